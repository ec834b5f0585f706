// tilesmith-check: checks a piece file, and a solution file against it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <vector>

#include "tools/checker/checker.h"

int main(int argc, char** argv) {
  using namespace tilesmith::checker;
  CLI::App app{
      "Checks a piece file (zdroj.txt) against every limit the solver has, and a solution file\n"
      "against it: whether its placements are a valid filling (every cell on the board, no cell\n"
      "over-full or filled by two halves that do not match, no piece twice) and whether it is\n"
      "complete (every free half of the board, or of --region, covered exactly once).\n\n"
      "Exit status: 0 valid (and complete, with --solution), 1 a valid but incomplete filling,\n"
      "2 a broken piece file or an invalid filling, 3 bad arguments."};
  std::string pieces = "zdroj.txt", solution;
  std::vector<int> region;
  bool quiet = false;
  app.add_option("--pieces", pieces, "Piece file")->capture_default_str();
  app.add_option("--solution", solution, "Solution file to check against the pieces");
  app.add_option("--region", region,
                 "Only rows ZX+1..KX and columns ZY+1..KY must be covered: ZX ZY KX KY")->expected(4);
  app.add_flag("--quiet", quiet, "Print the verdict only");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 3;
  }

  const PieceReport pr = check_piece_file(pieces);
  for (const auto& p : pr.problems) std::printf("%s\n", p.c_str());
  if (!pr.problems.empty() || !pr.pieces) {
    std::printf("piece file: %zu problems\n", pr.problems.size());
    return 2;
  }
  if (solution.empty()) {
    std::printf("piece file: keeps every rule\n");
    return 0;
  }
  Region r;
  if (region.size() == 4) r = {region[0], region[1], region[2], region[3]};
  const SolutionReport sr = check_solution_file(*pr.pieces, solution, r);
  for (const auto& p : sr.problems) std::printf("%s\n", p.c_str());
  if (!quiet)
    for (const auto& g : sr.gaps) std::printf("not covered: %s\n", g.c_str());
  if (!sr.valid()) {
    std::printf("%s: %d placements, not a valid filling (%zu problems)\n", solution.c_str(), sr.placements,
                sr.problems.size());
    return 2;
  }
  std::printf("%s: %d placements, a valid filling, %s\n", solution.c_str(), sr.placements,
              sr.complete() ? "complete" : ("incomplete: " + std::to_string(sr.gaps.size()) + " cells not full").c_str());
  return sr.complete() ? 0 : 1;
}
