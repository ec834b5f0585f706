// tilesmith-maker: makes a puzzle with a known solution: a piece file and the
// solution file of the cut it was made from.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <variant>

#include "puzzle/files/radkovy_vstup.h"
#include "tools/maker/command.h"
#include "tools/maker/maker.h"

namespace {

using namespace tilesmith::maker;

// A progress line on the error stream about once a second.
class Progress {
 public:
  // last_ starts equal to start_, so the first line comes no sooner than a second after
  // construction, and a quicker run prints none.
  explicit Progress(bool quiet) : quiet_(quiet), start_(Clock::now()), last_(start_) {}
  void operator()(int laid, long long dead_ends) {
    if (quiet_) return;
    const auto now = Clock::now();
    // A call within the second returns without touching last_, so the gap is measured from the
    // last printed line, not from the last call.
    if (now - last_ < std::chrono::seconds(1)) return;
    last_ = now;
    std::fprintf(stderr, "  %.0f s: %d pieces laid, %lld dead ends so far\n", seconds(), laid, dead_ends);
  }
  double seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

 private:
  using Clock = std::chrono::steady_clock;
  bool quiet_;
  // start_ has to stay declared before last_: members are initialised in declaration order, and
  // last_ is copied from start_.
  Clock::time_point start_, last_;
};

void report(const Puzzle& p, const MakerCommand& c, double seconds) {
  std::printf("%zu pieces (%d halves), known solution of %zu placements, in %.1f s\n", p.pieces.size(), p.half_cells,
              p.solution.size(), seconds);
  std::printf("limits: at most %d holes in one orientation, longest spike list %d, %d open points listed\n",
              p.most_holes, p.largest_list, p.listed_points);
  std::printf("work: %lld shapes tried, %d fresh starts\n", p.attempts, p.restarts);
  std::printf("wrote %s and %s\n", tilesmith::citelne(c.piece_path(), 4096).c_str(),
              tilesmith::citelne(c.solution_path(), 4096).c_str());
  // The search lays a grown filling one piece per iteration and stores it
  // when the next iteration starts: var_N.txt, N one less than the pieces.
  const std::string found =
      c.options.grown && c.options.restricted ? "var_" + std::to_string(p.pieces.size() - 1) + ".txt" : "tuton.txt";
  if (c.pieces != "zdroj.txt")
    std::printf("the solver reads zdroj.txt: rename %s to zdroj.txt before solving\n",
                tilesmith::citelne(c.piece_path(), 4096).c_str());
  std::printf("solve it with: %s\n", tilesmith::citelne(solve_command(c), 8192).c_str());
  std::printf("check the known solution with: %s\n", tilesmith::citelne(check_command(c), 8192).c_str());
  // A grown, restricted puzzle of 30 pieces gives var_29.txt here; without both of those options
  // the name is tuton.txt.
  std::printf("check what the solver stores (%s) with: %s\n", found.c_str(),
              tilesmith::citelne(check_command(c, found), 8192).c_str());
}

}  // namespace

// After parsing, each stage depends on the one before it, and a stage that fails prints its reason
// and ends the run. The report comes last, so its figures and commands appear only for a puzzle
// that was written and read back with matching placements.
int main(int argc, char** argv) {
  const auto parsed = parse_maker_command(argc, argv, std::cout, std::cerr);
  // An int in the parse result is an exit status and ends the run here; otherwise the variant
  // holds the command taken below.
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  MakerCommand c = std::get<MakerCommand>(parsed);
  Progress progress(c.quiet);
  // The callback holds a reference to progress, which lives in main until the end and so outlasts
  // make_puzzle.
  c.options.on_progress = [&](int laid, long long dead_ends) { progress(laid, dead_ends); };

  std::string why;
  // Checked first because growing may run for up to kGrowSeconds, 20 minutes, before a name that
  // cannot be written would show.
  if (!writable_names(c.piece_path(), c.solution_path(), &why)) {
    std::fprintf(stderr, "%s\nno puzzle made\n", why.c_str());
    return kNotWritten;
  }
  const auto puzzle = make_puzzle(c.options, &why);
  if (!puzzle) {
    std::fprintf(stderr, "no puzzle made: %s\n", why.c_str());
    return kNoPuzzle;
  }
  if (!write_puzzle(*puzzle, c.piece_path(), c.solution_path(), &why)) {
    std::fprintf(stderr, "%s\nno puzzle written\n", why.c_str());
    return kNotWritten;
  }
  // This reads the piece file back from disk, so it must follow write_puzzle.
  if (!verify_with_solver(*puzzle, c.piece_path(), &why)) {
    std::fprintf(stderr, "the solver reads the written puzzle differently: %s\n", why.c_str());
    return kNoPuzzle;
  }
  report(*puzzle, c, progress.seconds());
  return kWritten;
}
