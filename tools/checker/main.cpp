// tilesmith-check: checks a piece file, and a solution file against it.
#include <cstdio>
#include <iostream>
#include <variant>

#include "puzzle/files/radkovy_vstup.h"
#include "tools/checker/checker.h"
#include "tools/checker/command.h"

int main(int argc, char** argv) {
  using namespace tilesmith::checker;
  const auto parsed = parse_check_command(argc, argv, std::cout, std::cerr);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const CheckOptions& o = std::get<CheckOptions>(parsed);

  const PieceReport pr = check_piece_file(o.pieces);
  for (const auto& p : pr.problems) std::printf("%s\n", p.c_str());
  // Tested before the problem count, because a failed read leaves a problem too and there are no
  // pieces to dereference below.
  if (!pr.pieces) {
    std::printf("piece file: not read\n");
    return kInvalid;
  }
  // A solution is judged only against a piece file without problems.
  if (!pr.problems.empty()) {
    std::printf("piece file: %zu problems\n", pr.problems.size());
    return kInvalid;
  }
  if (o.solution.empty()) {
    std::printf("piece file: keeps every rule\n");
    return kValid;
  }
  const SolutionReport sr = check_solution_file(*pr.pieces, o.solution, o.region);
  const std::string name = tilesmith::citelne(o.solution, 4096);
  for (const auto& p : sr.problems) std::printf("%s\n", p.c_str());
  // --quiet drops only the list of uncovered cells; problems are still printed.
  if (!o.quiet)
    for (const auto& g : sr.gaps) std::printf("not covered: %s\n", g.c_str());
  // An unreadable file also carries a problem, so it has to be told apart before valid() is asked.
  if (sr.unreadable) {
    std::printf("%s: not read\n", name.c_str());
    return kInvalid;
  }
  if (!sr.valid()) {
    std::printf("%s: %d placements, not a valid filling (%zu problems)\n", name.c_str(), sr.placements,
                sr.problems.size());
    return kInvalid;
  }
  // The temporary string behind c_str() lives until the end of this full expression, so printf may
  // read it.
  std::printf(
      "%s: %d placements, a valid filling, %s\n", name.c_str(), sr.placements,
      sr.complete() ? "complete" : ("incomplete: " + std::to_string(sr.gaps.size()) + " cells not full").c_str());
  return sr.complete() ? kValid : kIncomplete;
}
