#include "tools/units/units.h"

#include <ostream>

#include "tools/units/cover.h"
#include "tools/units/engine.h"
#include "tools/units/support.h"

namespace tilesmith::units {
namespace {

// The engine whose plan the folder holds.
const UnitEngine& engine_of(const WorkDir& w) { return is_cover_file(w.plan()) ? cover_units() : search_units(); }

// The folder and name of the unit c names, for run and resplit, and not one
// split further already; false after the message.
bool find_unit(const UnitsCommand& c, WorkDir& w, std::string& name, std::ostream& err) {
  std::string why;
  if (!locate_unit(c.unit, w, name, why)) return fail(err, kBadInput, why), false;
  if (present(w.file(name, kUnitExt)) || !present(w.units() / (name + kUnitExt + kAsideExt))) return true;
  fail(err, kBadInput,
       "unit " + name +
           (c.action == Action::Resplit ? " was split further already"
                                        : " was split further: its parts are in the plan (tilesmith-units list)"));
  return false;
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
  if (!find_unit(c, w, name, err)) return kBadInput;
  if (!engines_match(w, name, why)) return fail(err, kBadInput, why);
  return engine_of(w).run(c, w, name, out, err);
}

int resplit_unit(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  WorkDir w;
  std::string name;
  if (!find_unit(c, w, name, err)) return kBadInput;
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
