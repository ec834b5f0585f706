// Cutting again the rest of a unit that ran far past the split's target.
#include <memory>
#include <ostream>

#include "tools/units/claims.h"
#include "tools/units/parts.h"
#include "tools/units/search_units.h"
#include "tools/units/support.h"

namespace tilesmith::units {
namespace {

// Every cut adds "-NNNN" to the names of its parts; beyond this the names,
// with ".checkpoint.split" and a temporary suffix, come near the 255 bytes a
// file name may have, and the unit runs to its end instead.
constexpr std::size_t kLongestName = 200;

}  // namespace

int recut_rest(const WorkDir& w, const Plan& plan, const Polozka& unit, const Vysledek& so_far, std::ostream& out,
               std::ostream& err, bool& cut) {
  cut = false;
  const std::string& name = unit.jmeno;
  if (name.size() + 5 > kLongestName) {
    err << kMe << "unit " << name << " is not cut again: the names of its parts would pass " << kLongestName
        << " characters; it runs to its end\n";
    return kOk;
  }
  std::string why;
  std::unique_ptr<Stav> s = load_pieces(w.pieces(), why);
  if (!s) return fail(err, kBadInput, why);
  nastav_vstupy(*s, plan.zadani.vstupy);
  // The levels of its stack joined up to the target by their estimates:
  // only probes, no search here, so that this run ends at the limit. A part
  // that runs past it in turn is cut again when it gets there.
  const Rozdeleni r = rozdel_zbytek(*s, unit, so_far, name, static_cast<double>(plan.target));
  if (!r.chyba.empty()) {
    err << kMe << "unit " << name << " cannot be cut again (" << r.chyba << "): it runs to its end\n";
    return kOk;
  }

  // The plan is read again under the lock: other runs may have cut theirs.
  const FolderLock lock(w);
  if (!lock.why().empty()) return fail(err, kBadInput, lock.why());
  Plan now;
  if (!read_plan(w.plan(), now, why)) return fail(err, kBadInput, why);
  if (!find_unit(now, name))
    return fail(err, kBadInput, "unit " + name + " is no longer in the plan " + shown(w.plan()));
  if (const int st = hand_over(w, now, name, r.polozky, err, why); st != kOk) return fail(err, st, why);
  cut = true;
  out << "unit " << name << " ran " << so_far.kroku << " iterations, " << kRecutAfter
      << " times the split's target: its rest is cut again into " << count_units(r.polozky) << " units ("
      << unit_range(r.polozky) << "), which take its place in the plan\n";
  return kOk;
}

}  // namespace tilesmith::units
