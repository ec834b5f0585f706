// The command line of tilesmith-units, parsed and checked without touching
// any file, so that it can be tried with any arguments.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>

#include "solver/search/hledej.h"

namespace tilesmith::units {

// The default target of a split: this machine runs 40 to 330 thousand
// iterations a second, depending on the puzzle, so about 0.5 to 4 minutes.
inline constexpr int64_t kUnitIterations = 10'000'000;

enum class Action { Split, List, Run, Resplit, Status, Merge, Verify };

struct UnitsCommand {
  Action action = Action::List;
  std::string work;  // split, list, status, merge
  std::string unit;  // run, resplit: WORK/units/NAME.unit
  // split
  std::string pieces = "zdroj.txt";
  std::string resume;
  Vstupy inputs;
  bool cover = false;     // --engine cover
  int64_t most = 1;       // cover: the solutions wanted (--solutions N), 0 with --all
  bool numbered = false;  // cover: --solutions given
  // split and resplit: the depth of the unit roots (0: chosen), or how many
  // units to reach at least (0: not asked)
  int depth = 0;
  int units = 0;
  // split: the most iterations the probes may expect of a unit (0: neither
  // given nor chosen; split then uses kUnitIterations unless depth or units is given)
  int64_t unit_iterations = 0;
  // split by size: cut a unit further when its probes spread above this
  // share of its estimate (0: never)
  double spread = 0;
  // run
  double checkpoint_minutes = 5;
  bool to_end = false;  // never cut again: the plan is not shared (units-ssh.sh)
  // merge: empty for WORK/out
  std::string out;
  // verify: how many units to run again, chosen at random (0: every one)
  int sample = 0;
};

// The command, or the exit status when the run ends here: 0 after --help,
// kBadInput after a message on err. Writes only to out and err.
std::variant<UnitsCommand, int> parse_units_command(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err);

}  // namespace tilesmith::units
