/*
 * Turns an argument list into a checked MakerCommand or an exit status, and builds from such a
 * command the shell lines that solve and check its puzzle. Parsing gathers raw values first, then
 * converts the seed and share, then tests ranges and geometry; a refusal at any of these steps is
 * thrown as a CLI11 error and ends in the one catch block. options_valid needs only a
 * MakerOptions, so it can also judge options that were not typed. The two command builders test
 * nothing themselves and rely on values that passed. Paths are joined and compared as text,
 * without looking at the disk.
 */
#include "tools/maker/command.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <vector>

#include "puzzle/board/matice.h"
#include "puzzle/files/desetinne_cislo.h"
#include "puzzle/files/radkovy_vstup.h"
#include "verze.h"

namespace tilesmith::maker {
namespace {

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
    "The two files are written as a pair: both are written in full to temporaries first; then\n"
    "the earlier solution file is removed and the new files are renamed into place, so that a\n"
    "piece file never lies beside the solution of another puzzle.\n\n"
    "Exit status: 0 written, 1 no puzzle could be made, 2 bad arguments, 3 a file not written.";

const char* const kExamples =
    "Examples:\n"
    "  tilesmith-maker --region 5 10 15 30 --seed 7 --dir cut\n"
    "      cut rows 6..15 and columns 11..30 into pieces (solve it with --engine cover)\n"
    "  tilesmith-maker --grown --restrict --seed 1 --dir grown\n"
    "      grow pieces the search lays one per iteration in the window's default region\n"
    "It prints the commands that solve and check the puzzle it wrote.";

// A path or number as a POSIX shell reads it back.
std::string quoted(const std::string& text) {
  // Empty text must be quoted, or the argument would vanish from the line and the next word would
  // take its place.
  if (!text.empty() &&
      text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+=./,:@%") ==
          std::string::npos)
    return text;
  std::string out = "'";
  // A single quote cannot be escaped inside single quotes, so each one closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (const char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

// Highest indices of the board array, its frame included. Zero and these ends are accepted as
// corners because ZX and ZY lie just outside the rectangle they bound.
constexpr int kLastRow = kRadkuMatice - 1, kLastColumn = kSloupcuMatice - 1;

std::string numbers(std::initializer_list<int> v) {
  std::string out;
  for (int n : v) out += (out.empty() ? "" : " ") + std::to_string(n);
  return out;
}

// A seed is a whole number 0..2^64-1, written out: no sign, nothing after it.
uint64_t parse_seed(const std::string& text) {
  uint64_t seed = 0;
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, seed);
  // For an unsigned type from_chars takes no sign and skips no blanks, so "-1" and " 7" fail at
  // once. "12x" converts to 12 but stops at the x, which p != end catches, and
  // 18446744073709551616 sets ec as out of range.
  if (text.empty() || ec != std::errc() || p != end)
    throw CLI::ValidationError("--seed", "'" + citelne(text) + "' is not a whole number 0..18446744073709551615");
  return seed;
}

double parse_share(const std::string& text) {
  double share = 0;
  // The upper bound is the same constant that options_valid tests, so the two cannot drift apart.
  if (std::string why; !cti_desetinne(text, 0.0, kMostHalves, share, why)) throw CLI::ValidationError("--halves", why);
  return share;
}

std::string outside(const char* what, int value, int most) {
  return std::string(what) + " " + std::to_string(value) + " is outside 0.." + std::to_string(most);
}

// The arguments after the program's name, last first, as CLI11 takes them;
// none when argc is 0.
std::vector<std::string> arguments(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // CLI11's vector overload takes arguments from the back, so "--seed 7" must arrive as {"7",
  // "--seed"}. A null entry becomes an empty string because building a std::string from null is
  // undefined.
  for (int i = argc - 1; i >= 1; --i) args.emplace_back(argv[i] ? argv[i] : "");
  return args;
}

}  // namespace

bool options_valid(const MakerOptions& o, std::string& why) {
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // too.
  if (!(o.half_share >= 0.0 && o.half_share <= kMostHalves))
    return why = "--halves: the share of halves is outside 0..0.5", false;
  const Rect r = o.corners();
  // Rows and columns have different limits, so each value carries its own. The first offender in
  // this order supplies the message.
  const struct {
    const char* name;
    int value, most;
  } fields[] = {
      {"--region ZX", r.zx, kLastRow},     {"--region ZY", r.zy, kLastColumn},
      {"--region KX", r.kx, kLastRow},     {"--region KY", r.ky, kLastColumn},
      {"--gaps MZX", o.gaps[0], kLastRow}, {"--gaps MZY", o.gaps[1], kLastColumn},
      {"--gaps MKX", o.gaps[2], kLastRow}, {"--gaps MKY", o.gaps[3], kLastColumn},
      {"--first X", o.first_x, kLastRow},  {"--first Y", o.first_y, kLastColumn},
  };
  for (const auto& f : fields)
    if (f.value < 0 || f.value > f.most) return why = outside(f.name, f.value, f.most), false;
  // Every value is small now: no sum below can overflow.
  if (r.zx >= r.kx || r.zy >= r.ky)
    return why =
               "--region " + numbers({r.zx, r.zy, r.kx, r.ky}) + ": the corners are reversed or leave no row or column",
           false;
  // A cut uses neither the gaps nor the first point, so the remaining tests concern growing alone.
  if (!o.grown) return true;
  // The gaps shrink the region from both ends: 0 0 20 40 with gaps 0 0 3 5 leaves rows 1..17 and
  // columns 1..35. Equal bounds already mean an empty range, since the lower one is exclusive.
  if (o.restricted && (r.zx + o.gaps[0] >= r.kx - o.gaps[2] || r.zy + o.gaps[1] >= r.ky - o.gaps[3]))
    return why = "--gaps " + numbers({o.gaps[0], o.gaps[1], o.gaps[2], o.gaps[3]}) +
                 " leave no row or column of --region " + numbers({r.zx, r.zy, r.kx, r.ky}) + " to fill",
           false;
  // The frame test comes first, so the empty board's value is asked only for points inside the
  // frame. Code 100 is a whole filled triangle: such a cell has no room for a piece even before
  // anything is laid.
  if (!uvnitr_ramu(o.first_x, o.first_y) || hodnota_prazdne_desky(o.first_x, o.first_y) == 100)
    return why = "--first " + numbers({o.first_x, o.first_y}) + " is off the board", false;
  if (o.restricted && !r.contains(o.first_x, o.first_y))
    return why = "--first " + numbers({o.first_x, o.first_y}) + " lies outside --region " +
                 numbers({r.zx, r.zy, r.kx, r.ky}),
           false;
  return true;
}

// With std::filesystem's / an absolute file name replaces dir instead of being appended to it.
std::string MakerCommand::piece_path() const { return (std::filesystem::path(dir) / pieces).string(); }
std::string MakerCommand::solution_path() const { return (std::filesystem::path(dir) / solution).string(); }

std::variant<MakerCommand, int> parse_maker_command(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err) {
  CLI::App app{kAbout, "tilesmith-maker"};
  MakerCommand c;
  MakerOptions& o = c.options;
  // Both stay text until parse_seed and parse_share read them, so those functions' rules and
  // messages apply instead of CLI11's own number conversion.
  std::string seed = "1", halves = "0.2";
  // An empty region means the option was not given. The other two start with their defaults and
  // are replaced only by exactly four or two values, which keeps the fixed indexing below in
  // range.
  std::vector<int> region, gaps{0, 0, 3, 5}, first{1, 18};
  app.set_version_flag("--version", std::string("tilesmith-maker ") + TILESMITH_VERZE);
  app.footer(kExamples);
  app.add_option("--seed", seed, "Seed of the random choices, 0..18446744073709551615")->capture_default_str();
  app.add_option("--halves", halves, "Share of growth steps that add a half triangle, 0..0.5")->capture_default_str();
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
  app.add_option("--dir", c.dir, "Folder to write the files into")->capture_default_str();
  app.add_option("--pieces", c.pieces, "Name of the piece file")->capture_default_str();
  app.add_option("--solution", c.solution, "Name of the solution file")->capture_default_str();
  app.add_flag("--quiet", c.quiet, "No progress lines");
  try {
    app.parse(arguments(argc, argv));
    // count() tells a typed option from a default, which the values cannot: "--gaps 0 0 3 5"
    // without --grown is refused although it repeats the defaults.
    if (!o.grown && (o.restricted || app.count("--gaps") || app.count("--first")))
      throw CLI::ValidationError("--restrict, --gaps and --first", "they go with --grown");
    if (o.grown && !o.restricted && (app.count("--gaps") || app.count("--region")))
      throw CLI::ValidationError(app.count("--region") ? "--region" : "--gaps",
                                 "it sets the area of restricted mode: add --restrict, or leave it out to grow "
                                 "the whole board");
    o.seed = parse_seed(seed);
    o.half_share = parse_share(halves);
    // Without --region the optional stays unset, which the command builders read as a cut of the
    // whole board.
    if (region.size() == 4) o.region = Rect{region[0], region[1], region[2], region[3]};
    o.gaps = {gaps[0], gaps[1], gaps[2], gaps[3]};
    o.first_x = first[0], o.first_y = first[1];
    // The reason already begins with the option's name, so it is passed alone, without a separate
    // name argument.
    if (std::string why; !options_valid(o, why)) throw CLI::ValidationError(why);
    if (c.dir.empty() || c.pieces.empty() || c.solution.empty())
      throw CLI::ValidationError("--dir, --pieces and --solution", "each must name something");
    // Normalising makes spellings such as "a/../x.txt" and "x.txt" compare equal; with one shared
    // path the second file written would replace the first.
    if (std::filesystem::path(c.piece_path()).lexically_normal() ==
        std::filesystem::path(c.solution_path()).lexically_normal())
      throw CLI::ValidationError("--pieces and --solution", "they name the same file");
  } catch (const CLI::ParseError& e) {
    // --help and --version also arrive here as exceptions; exit() prints them and returns 0. CLI11
    // has its own numbers for real errors, so any other result is mapped to kBadArguments.
    return app.exit(e, out, err) == 0 ? kWritten : kBadArguments;
  }
  return c;
}

std::string solve_command(const MakerCommand& c) {
  const MakerOptions& o = c.options;
  std::string cmd = "tilesmith --headless";
  if (c.dir != ".") cmd += " --dir " + quoted(c.dir);
  const auto area = [&](const Rect& r, const std::array<int, 4>& g) {
    return " --restrict --region " + numbers({r.zx, r.zy, r.kx, r.ky}) + " --gaps " + numbers({g[0], g[1], g[2], g[3]});
  };
  if (!o.grown) {
    cmd += " --engine cover";
    // The rectangle was cut right up to its edges, so the gaps are zero: --region 5 10 15 30 adds
    // "--restrict --region 5 10 15 30 --gaps 0 0 0 0".
    if (o.region) cmd += area(*o.region, {0, 0, 0, 0});
    return cmd;
  }
  // corners() is used rather than the optional region, so the rectangle is spelled out even when
  // --region was omitted.
  if (o.restricted) cmd += area(o.corners(), o.gaps);
  return cmd + " --first " + numbers({o.first_x, o.first_y});
}

std::string check_command(const MakerCommand& c, const std::string& solution) {
  const MakerOptions& o = c.options;
  // A given name is taken relative to dir, like the command's own solution file.
  const std::string file = solution.empty() ? c.solution_path() : (std::filesystem::path(c.dir) / solution).string();
  std::string cmd = "tilesmith-check --pieces " + quoted(c.piece_path()) + " --solution " + quoted(file);
  // Grown with the switch: the region's inner part; cut: the rectangle; else the whole board.
  if (o.grown && o.restricted) {
    // Grown pieces may reach into the band between the corners and the gaps, but only the inner
    // part has to be full. The gaps therefore go along with the corners to describe the area that
    // was filled.
    const Rect r = o.corners();
    cmd += " --region " + numbers({r.zx, r.zy, r.kx, r.ky}) + " --gaps " +
           numbers({o.gaps[0], o.gaps[1], o.gaps[2], o.gaps[3]});
  } else if (!o.grown && o.region) {
    cmd += " --region " + numbers({o.region->zx, o.region->zy, o.region->kx, o.region->ky}) + " --gaps 0 0 0 0";
  }
  return cmd;
}

}  // namespace tilesmith::maker
