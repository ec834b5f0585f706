/*
 * Picks the engine for each command and hands the command over; all state between commands lies in
 * the work folder. A split goes by the command's cover flag, while the other commands go by the
 * kind of the plan file already in the folder. Run and resplit are given a unit's path instead of
 * a folder, so they work out the folder and name from it before an engine can be chosen.
 */
#include "tools/units/units.h"

#include <ostream>

#include "tools/units/cover.h"
#include "tools/units/engine.h"
#include "tools/units/parts.h"
#include "tools/units/support.h"

namespace tilesmith::units {
namespace {

// The engine whose plan the folder holds.
const UnitEngine& engine_of(const WorkDir& w) { return is_cover_file(w.plan()) ? cover_units() : search_units(); }

enum class Found { Unit, SplitFurther, Refused };

// The folder and name of the unit c names, for run and resplit; SplitFurther
// for one whose files were set aside when its parts went into the plan.
Found find_unit(const UnitsCommand& c, WorkDir& w, std::string& name, std::ostream& err) {
  std::string why;
  // The comma drops the status fail returns; the message is out by then, so callers answer Refused
  // with kBadInput and print nothing more.
  if (!locate_unit(c.unit, w, name, why)) return fail(err, kBadInput, why), Found::Refused;
  // A unit file in place wins over a copy set aside. With neither there the answer is still Unit,
  // which leaves the absent file to the engine.
  if (present(w.file(name, kUnitExt)) || !present(w.units() / (name + kUnitExt + kAsideExt))) return Found::Unit;
  return Found::SplitFurther;
}

}  // namespace

int split_work(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  return (c.cover ? cover_units() : search_units()).split(c, out, err);
}

int list_units(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  const WorkDir w{c.work};
  return engine_of(w).list(w, out, err);
}

int run_unit(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  WorkDir w;
  std::string name, why;
  switch (find_unit(c, w, name, err)) {
    case Found::Refused:
      return kBadInput;
    case Found::SplitFurther:  // its work is its parts' now: nothing is left to run, as for a unit done
      return split_further(out, name);
    case Found::Unit:
      break;
  }
  // The engine is chosen from the plan alone, so a unit file of the other kind has to be refused
  // before that. An absent unit or plan passes this check.
  if (!engines_match(w, name, why)) return fail(err, kBadInput, why);
  return engine_of(w).run(c, w, name, out, err);
}

int resplit_unit(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  WorkDir w;
  std::string name;
  switch (find_unit(c, w, name, err)) {
    case Found::Refused:
      return kBadInput;
    case Found::SplitFurther:
      // Unlike run, which treats such a unit as done, a second cut is an error.
      return fail(err, kBadInput, "unit " + name + " was split further already");
    case Found::Unit:
      break;
  }
  return engine_of(w).resplit(c, w, name, out, err);
}

int show_status(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  const WorkDir w{c.work};
  return engine_of(w).status(w, out, err);
}

int merge_work(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  const WorkDir w{c.work};
  return engine_of(w).merge(c, w, out, err);
}

int verify_work(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  const WorkDir w{c.work};
  return engine_of(w).verify(c, w, out, err);
}

int run_command(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  switch (c.action) {
    case Action::Split:
      return split_work(c, out, err);
    case Action::List:
      return list_units(c, out, err);
    case Action::Run:
      return run_unit(c, out, err);
    case Action::Resplit:
      return resplit_unit(c, out, err);
    case Action::Status:
      return show_status(c, out, err);
    case Action::Merge:
      return merge_work(c, out, err);
    case Action::Verify:
      return verify_work(c, out, err);
  }
  return kBadInput;
}

}  // namespace tilesmith::units
