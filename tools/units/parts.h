// A unit's place in the plan handed to the parts it was cut into: by
// resplit, and by a run that cuts its own rest again.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "tools/units/work.h"

namespace tilesmith::units {

// Puts `parts` (stretches and units, in the search's order) into the plan in
// place of the unit `name`: the new units' files first, then the plan, and
// last the unit's own files renamed aside. Files of parts that no plan names
// (a cut killed before its plan was written) are removed first. Call it
// holding the folder's lock, with `plan` read under it. kOk, else the status
// with why (the plan is then unchanged).
int hand_over(const WorkDir& w, const Plan& plan, const std::string& name, const std::vector<Polozka>& parts,
              std::ostream& err, std::string& why);

// Removes the files of parts of `name` that `plan` does not name: what a cut
// killed before its plan left. A run that ends its unit without cutting it
// calls it holding the unit's mark, so that no such file outlives it.
void remove_unplanned_parts(const WorkDir& w, const Plan& plan, const std::string& name);

// Whether `stem` is a part of a unit the plan names (PLANNED-...): a file a
// cut killed before its plan left, not the sign of another plan.
bool part_of_planned(const Plan& plan, const std::string& stem);

// Whether the plan holds parts of the unit `name` (NAME-...): the unit was
// split further, even where its files were not yet renamed aside.
bool parts_planned(const Plan& plan, const std::string& name);

// Renames the unit file and checkpoint of a unit split further to
// NAME.unit.split and NAME.checkpoint.split.
void set_aside(const WorkDir& w, const std::string& name, std::ostream& err);

// What `run` of a unit split further says: its work is its parts' now, so
// nothing is left to run and the run succeeds, as for a unit done (so that a
// task run again after it was killed mid-cut ends well). kOk.
int split_further(std::ostream& out, const std::string& name);

}  // namespace tilesmith::units
