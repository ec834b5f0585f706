// tilesmith-maker: makes a puzzle with a known solution: a piece file and the
// solution file of the cut it was made from.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/maker/maker.h"

namespace {

using namespace tilesmith::maker;

const char* const kAbout =
    "Makes a puzzle with a known solution: it cuts the whole board, or the part of it inside\n"
    "--region, into pieces of twelve half-triangle units, stores each piece in a random one of its\n"
    "six orientations in the piece file, and writes the cut as a solution file. The same seed\n"
    "gives the same puzzle.\n\n"
    "By default the cut is random; the search, which lays every piece at the lowest open point,\n"
    "mostly cannot find such a cut over large areas. With --grown the pieces are made in the\n"
    "search's own order, for the search run with the same --restrict, --region, --gaps and\n"
    "--first (the window's defaults when left out): started on the piece file, the search lays\n"
    "the known filling one piece per iteration.\n\n"
    "Exit status: 0 written, 1 no puzzle could be made, 2 bad arguments, 3 a file not written.";

// A progress line on the error stream about once a second.
class Progress {
 public:
  explicit Progress(bool quiet) : quiet_(quiet), start_(Clock::now()), last_(start_) {}
  void operator()(int laid, long long dead_ends) {
    if (quiet_) return;
    const auto now = Clock::now();
    if (now - last_ < std::chrono::seconds(1)) return;
    last_ = now;
    std::fprintf(stderr, "  %.0f s: %d pieces laid, %lld dead ends so far\n", seconds(), laid, dead_ends);
  }
  double seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

 private:
  using Clock = std::chrono::steady_clock;
  bool quiet_;
  Clock::time_point start_, last_;
};

std::string search_command(const MakerOptions& o) {
  const Rect r = o.corners();
  std::string cmd = "tilesmith --headless";
  if (o.restricted) cmd += " --restrict";
  cmd += " --region " + std::to_string(r.zx) + " " + std::to_string(r.zy) + " " + std::to_string(r.kx) + " " +
         std::to_string(r.ky);
  if (o.restricted)
    cmd += " --gaps " + std::to_string(o.gaps[0]) + " " + std::to_string(o.gaps[1]) + " " +
           std::to_string(o.gaps[2]) + " " + std::to_string(o.gaps[3]);
  cmd += " --first " + std::to_string(o.first_x) + " " + std::to_string(o.first_y);
  return cmd;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{kAbout};
  MakerOptions o;
  std::vector<int> region, gaps{0, 0, 3, 5}, first{1, 18};
  std::string dir = ".", pieces = "zdroj.txt", solution = "reseni.txt";
  bool quiet = false;
  app.add_option("--seed", o.seed, "Seed of the random choices")->capture_default_str();
  app.add_option("--halves", o.half_share, "Share of growth steps that add a half triangle, 0..1")
      ->check(CLI::Range(0.0, 1.0))
      ->capture_default_str();
  app.add_flag("--grown", o.grown, "Make the pieces in the search's order, so that the search finds them");
  app.add_option("--region", region,
                 "Corners ZX ZY KX KY: rows ZX+1..KX, columns ZY+1..KY. Cutting: the rectangle to cut "
                 "(default the whole board). Growing: the search's region (default 0 0 20 40)")
      ->expected(4);
  app.add_flag("--restrict", o.restricted, "Growing: fill the region's inner part, as the restricted search does");
  app.add_option("--gaps", gaps, "Growing with --restrict: the search's gaps MZX MZY MKX MKY")
      ->expected(4)
      ->capture_default_str();
  app.add_option("--first", first, "Growing: the search's first point X Y")->expected(2)->capture_default_str();
  app.add_option("--dir", dir, "Folder to write the files into")->capture_default_str();
  app.add_option("--pieces", pieces, "Name of the piece file")->capture_default_str();
  app.add_option("--solution", solution, "Name of the solution file")->capture_default_str();
  app.add_flag("--quiet", quiet, "No progress lines");
  try {
    app.parse(argc, argv);
    if (!o.grown && (o.restricted || app.count("--gaps") || app.count("--first")))
      throw CLI::ValidationError("--restrict, --gaps and --first", "they go with --grown");
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (region.size() == 4) o.region = Rect{region[0], region[1], region[2], region[3]};
  o.gaps = {gaps[0], gaps[1], gaps[2], gaps[3]};
  o.first_x = first[0], o.first_y = first[1];
  Progress progress(quiet);
  o.on_progress = [&](int laid, long long dead_ends) { progress(laid, dead_ends); };

  std::string why;
  const auto puzzle = make_puzzle(o, &why);
  if (!puzzle) {
    std::fprintf(stderr, "no puzzle made: %s\n", why.c_str());
    return 1;
  }
  const std::string piece_path = (std::filesystem::path(dir) / pieces).string();
  const std::string solution_path = (std::filesystem::path(dir) / solution).string();
  if (!write_piece_file(*puzzle, piece_path) || !write_solution_file(*puzzle, solution_path)) {
    std::fprintf(stderr, "cannot write %s or %s\n", piece_path.c_str(), solution_path.c_str());
    return 3;
  }
  if (!verify_with_solver(*puzzle, piece_path, &why)) {
    std::fprintf(stderr, "the solver reads the written puzzle differently: %s\n", why.c_str());
    return 1;
  }
  std::printf("%zu pieces (%d halves), known solution of %zu placements, in %.1f s\n", puzzle->pieces.size(),
              puzzle->half_cells, puzzle->solution.size(), progress.seconds());
  std::printf("limits: at most %d holes in one orientation, longest spike list %d, %d open points listed\n",
              puzzle->most_holes, puzzle->largest_list, puzzle->listed_points);
  std::printf("work: %lld shapes tried, %d fresh starts\n", puzzle->attempts, puzzle->restarts);
  std::printf("wrote %s and %s\n", piece_path.c_str(), solution_path.c_str());
  if (o.grown) std::printf("the search finds it with: %s\n", search_command(o).c_str());
  return 0;
}
