/*
 * Turns the arguments into a CheckOptions or an exit status. CLI11 fills the plain options and two
 * vectors; the rules that span several options are then tested inside the same try block and throw
 * the library's own error type, so help, version and every complaint leave through one handler. A
 * region that reaches the caller has therefore passed region_valid.
 */
#include "tools/checker/command.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <vector>

#include "verze.h"

namespace tilesmith::checker {
namespace {

// Repeats in words the values of ExitStatus and the row and column formula of region_valid, so a
// change to either belongs here too.
const char* const kAbout =
    "Checks a piece file (zdroj.txt) against every limit the solver has, and a solution file\n"
    "against it: whether its placements are a valid filling (every cell on the board, no cell\n"
    "over-full or filled by two halves that do not match, no piece twice, no piece mirrored) and\n"
    "whether it is complete (every free half of the board, or of the part the search must fill,\n"
    "covered exactly once). --region and --gaps take the search's own values: rows\n"
    "ZX+MZX+1..KX-MKX and columns ZY+MZY+1..KY-MKY must be full.\n\n"
    "Exit status: 0 valid (and complete, with --solution), 1 a valid but incomplete filling,\n"
    "2 a broken or unreadable piece file, an invalid or unreadable solution file, or bad\n"
    "arguments (as in the project's other programs).";

const char* const kExamples =
    "Examples:\n"
    "  tilesmith-check --pieces demo/zdroj.txt\n"
    "      does the piece file keep every limit of the solver?\n"
    "  tilesmith-check --pieces demo/zdroj.txt --solution demo-run/var_113.txt --region 0 0 20 40 --gaps 0 0 3 5\n"
    "      is var_113.txt a valid filling with rows 1..17 and columns 1..35 full?\n\n"
    "The gaps default to 0 0 0 0 here, and to the window's 0 0 3 5 in tilesmith: give --gaps\n"
    "to both to mean the same area.";

// The arguments after the program's name, last first, as CLI11 takes them;
// none when argc is 0.
std::vector<std::string> arguments(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // A null entry becomes an empty argument, because a std::string must not be built from a null
  // pointer.
  for (int i = argc - 1; i >= 1; --i) args.emplace_back(argv[i] ? argv[i] : "");
  return args;
}

}  // namespace

std::variant<CheckOptions, int> parse_check_command(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err) {
  CLI::App app{kAbout, "tilesmith-check"};
  CheckOptions o;
  // Stay empty unless their option is given; expected(4) refuses other lengths, so a size of 4
  // below means the option was present.
  std::vector<int> region, gaps;
  app.set_version_flag("--version", std::string("tilesmith-check ") + TILESMITH_VERZE);
  app.footer(kExamples);
  app.add_option("--pieces", o.pieces, "Piece file")->capture_default_str();
  app.add_option("--solution", o.solution, "Solution file to check against the pieces");
  app.add_option("--region", region, "The search's region corners ZX ZY KX KY (default the whole board)")->expected(4);
  app.add_option("--gaps", gaps, "The search's gaps MZX MZY MKX MKY (default 0 0 0 0)")->expected(4);
  app.add_flag("--quiet", o.quiet, "Print the verdict only");
  try {
    app.parse(arguments(argc, argv));
    if (o.pieces.empty()) throw CLI::ValidationError("--pieces", "names no file");
    // An absent option and an empty argument both leave solution empty; the count tells them
    // apart, so an empty name is an error instead of a check of the pieces alone.
    if (app.count("--solution") && o.solution.empty()) throw CLI::ValidationError("--solution", "names no file");
    if ((app.count("--region") || app.count("--gaps")) && o.solution.empty())
      throw CLI::ValidationError("--region and --gaps", "they go with --solution");
    if (region.size() == 4) {
      o.region.top = region[0], o.region.left = region[1];
      o.region.bottom = region[2], o.region.right = region[3];
    }
    if (gaps.size() == 4) {
      o.region.gap_top = gaps[0], o.region.gap_left = gaps[1];
      o.region.gap_bottom = gaps[2], o.region.gap_right = gaps[3];
    }
    // Corners and gaps are judged together, defaults included: --region 0 0 20 40 alone means rows
    // 1..20 and columns 1..40.
    if (std::string why; !region_valid(o.region, why)) throw CLI::ValidationError("--region/--gaps", why);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help and --version too, and exit returns 0 for these after printing. Its
    // various error codes all become kBadArguments.
    return app.exit(e, out, err) == 0 ? kValid : kBadArguments;
  }
  return o;
}

}  // namespace tilesmith::checker
