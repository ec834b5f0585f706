// The commands of tilesmith-units. Each writes its outcome to out and its
// errors to err (the piece reader's own messages go to the error stream) and
// returns the exit status. Each finds the engine whose work it is given and
// hands over to it (engine.h).
#pragma once

#include <iosfwd>
#include <string>

#include "tools/units/command.h"
#include "tools/units/work.h"

namespace tilesmith::units {

int split_work(const UnitsCommand& c, std::ostream& out, std::ostream& err);
int list_units(const UnitsCommand& c, std::ostream& out, std::ostream& err);
// Stops on SIGINT and SIGTERM: the handlers are installed for the run only.
int run_unit(const UnitsCommand& c, std::ostream& out, std::ostream& err);
int resplit_unit(const UnitsCommand& c, std::ostream& out, std::ostream& err);
int show_status(const UnitsCommand& c, std::ostream& out, std::ostream& err);
int merge_work(const UnitsCommand& c, std::ostream& out, std::ostream& err);
// Runs units that are done again and compares; writes nothing.
int verify_work(const UnitsCommand& c, std::ostream& out, std::ostream& err);

int run_command(const UnitsCommand& c, std::ostream& out, std::ostream& err);

}  // namespace tilesmith::units
