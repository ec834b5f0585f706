// Running a unit of the rule-based search, with checkpoints and a stop on
// a signal; and the units still to run.
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>

#include "solver/units/motor_jednotky.h"
#include "tools/units/claims.h"
#include "tools/units/parts.h"
#include "tools/units/search_units.h"
#include "tools/units/stopping.h"
#include "tools/units/support.h"
#include "tools/units/survey.h"

namespace tilesmith::units {

int SearchUnits::list(const WorkDir& w, std::ostream& out, std::ostream& err) const {
  Plan plan;
  std::string why;
  if (!read_plan(w.plan(), plan, why)) return fail(err, kBadInput, why);
  std::string text;
  for (const Polozka& p : plan.entries)
    if (p.je_jednotka() && !present(w.file(p.jmeno, kResultExt))) text += w.file(p.jmeno, kUnitExt).string() + "\n";
  out << text;
  return kOk;
}

int SearchUnits::run(const UnitsCommand& c, const WorkDir& w, const std::string& name, std::ostream& out,
                     std::ostream& err) const {
  std::string why;
  Plan plan;
  Polozka unit;
  if (!read_plan(w.plan(), plan, why)) return fail(err, kBadInput, why);
  if (!find_unit(plan, name) && parts_planned(plan, name)) {  // its cut was killed before the renames
    set_aside(w, name, err);
    return split_further(out, name);
  }
  if (!load_unit(w, plan, name, unit, why) || !check_pieces(w, plan.zadani, why)) return fail(err, kBadInput, why);
  const fs::path result = w.file(name, kResultExt), checkpoint = w.file(name, kCheckpointExt);
  g_command.store(kBez);
  StopSignals signals;  // before the mark, so that a stop never leaves it behind
  RunningMark mark;
  if (int status; !claim_to_run(w, name, mark, status, out, err)) return status;
  if (!present(w.file(name, kUnitExt))) return split_further(out, name);  // by another process meanwhile
  std::optional<Vysledek> so_far;
  if (present(checkpoint)) {
    if (!load_result(w, plan, unit, true, so_far.emplace(), why)) return fail(err, kBadInput, why);
  }
  std::unique_ptr<Stav> s = load_pieces(w.pieces(), why);
  if (!s) return fail(err, kBadInput, why);
  nastav_vstupy(*s, plan.zadani.vstupy);

  // A unit the one search never reaches ends at once; its result keeps the
  // iterations an earlier run of it spent.
  if (const std::string by = ended_before(w, plan, unit); !by.empty()) {
    Vysledek v;
    v.konec = KonecUseku::Zbytecne;
    v.kroku = so_far ? so_far->kroku : 0;
    v.milisekund = so_far ? std::max<int64_t>(so_far->milisekund, 0) : 0;
    if (!write_file(result, result_text(plan.zadani, unit, v, false), why)) return fail(err, kNotWritten, why);
    std::error_code ec;
    fs::remove(checkpoint, ec);
    remove_unplanned_parts(w, plan, name);
    out << "unit " << name << " is not needed: " << by << " earlier in its first piece; result " << shown(result)
        << '\n';
    return kOk;
  }

  // Where the plan can be changed, a run far past the target is cut again
  // (a run killed while cutting it stopped there already).
  int64_t limit = plan.target > 0 && !c.to_end ? kRecutAfter * plan.target : 0;
  if (limit > 0 && so_far && so_far->kroku >= limit) {
    bool cut = false;
    if (const int st = recut_rest(w, plan, unit, *so_far, out, err, cut); st != kOk || cut) return st;
    limit = 0;
  }
  UnitDriver driver;
  CheckpointTimer timer(c.checkpoint_minutes);
  const int64_t ms_before = so_far ? std::max<int64_t>(so_far->milisekund, 0) : 0;
  const auto began = std::chrono::steady_clock::now();
  for (;;) {
    const Zacatek start = so_far ? *so_far->pokracovani : unit.zacatek;
    MotorJednotky motor(*s, start, so_far ? &*so_far : nullptr);
    if (limit > 0) motor.strop(limit - (so_far ? so_far->kroku : 0));
    if (motor.bez(driver, why) == KonecMotoru::Chyba)
      return fail(err, kBadInput, "unit " + name + " cannot be built: " + why);
    std::optional<Vysledek>& v = motor.vysledek();
    v->milisekund =
        ms_before +
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
    if (v->konec != KonecUseku::Zastaveno) {
      so_far = std::move(v);
      break;
    }
    int asked = kCheckpointNow;
    const bool periodic = g_command.compare_exchange_strong(asked, kBez);
    const bool at_limit = limit > 0 && v->kroku >= limit && g_command.load() != kZastav;
    const bool written = write_file(checkpoint, result_text(plan.zadani, unit, *v, true), why);
    if (at_limit) {  // cut again, or where that cannot be done, on to its end
      bool cut = false;
      if (!written)
        err << kMe << why << "; the unit is not cut again and runs to its end\n";
      else if (const int st = recut_rest(w, plan, unit, *v, out, err, cut); st != kOk || cut)
        return st;
      limit = 0;
      so_far = std::move(v);
      continue;
    }
    const std::string after = std::to_string(v->kroku) + " iterations";
    if (!periodic) {
      if (!written) return fail(err, kNotWritten, "unit " + name + " stopped after " + after + ", but " + why);
      out << "unit " << name << " stopped after " << after << "; checkpoint " << shown(checkpoint)
          << ": the same command goes on from it\n";
      return kStopped;
    }
    if (written)
      err << kMe << name << ": checkpoint after " << after << '\n';
    else
      err << kMe << why << "; the unit goes on\n";
    so_far = std::move(v);
  }
  if (!write_file(result, result_text(plan.zadani, unit, *so_far, false), why)) return fail(err, kNotWritten, why);
  std::error_code ec;
  fs::remove(checkpoint, ec);
  remove_unplanned_parts(w, plan, name);  // a cut of it killed before its plan
  out << "unit " << name << ": " << ending(so_far->konec) << " after " << so_far->kroku << " iterations; result "
      << shown(result) << '\n';
  return kOk;
}

}  // namespace tilesmith::units
