#include "tools/units/survey.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "solver/search/zbyvajici_cas.h"
#include "tools/units/support.h"

namespace tilesmith::units {

// Reads every result into the plan's entries (and counts what the folder
// holds); every file read is checked against the plan.
bool survey(const WorkDir& w, Plan& plan, Survey& s, bool with_checkpoints, std::string& why) {
  if (!read_plan(w.plan(), plan, why)) return false;
  s.progress.assign(plan.entries.size(), 0);
  for (std::size_t i = 0; i < plan.entries.size(); ++i) {
    Polozka& p = plan.entries[i];
    if (!p.je_jednotka()) {
      if (__builtin_add_overflow(s.iterations, p.vysledek->kroku, &s.iterations) ||
          __builtin_add_overflow(s.by_splitter, p.vysledek->kroku, &s.by_splitter))
        return why = "the iteration counts add up past 2^63", false;
      continue;
    }
    const bool done = present(w.file(p.jmeno, kResultExt));
    const bool stopped = present(w.file(p.jmeno, kCheckpointExt));
    if (!done && present(w.file(p.jmeno, kRunningExt)))
      ++s.running;
    else if (!done && stopped)
      ++s.stopped;
    else if (!done)
      ++s.waiting;
    if (!done && !(stopped && with_checkpoints)) continue;
    Polozka unit;
    Vysledek v;
    if (!load_unit(w, plan, p.jmeno, unit, why)) return false;
    if (!load_result(w, plan, unit, !done, v, why)) {
      if (!done && !present(w.file(p.jmeno, kCheckpointExt))) continue;  // its run ended meanwhile
      return false;
    }
    if (__builtin_add_overflow(s.iterations, v.kroku, &s.iterations))
      return why = "the iteration counts add up past 2^63", false;
    if (!done) {
      s.progress[i] = v.kroku;
      continue;
    }
    ++s.done;
    if (v.konec == KonecUseku::Zbytecne) ++s.unneeded;
    if (v.konec != KonecUseku::Zbytecne && v.milisekund > 0 &&
        !__builtin_add_overflow(s.timed_iterations, v.kroku, &s.timed_iterations))
      s.timed_ms += v.milisekund;
    p.vysledek = std::move(v);
  }
  return true;
}

// An entry before `unit`, of its first piece, whose result ends that first
// piece (a region filled, or the search complete): the one search never
// reaches the unit. Only results beside it are read; one that cannot be read
// proves nothing, and merge decides in the end. The entry's name, or empty.
std::string ended_before(const WorkDir& w, const Plan& plan, const Polozka& unit) {
  std::string by;
  for (const Polozka& p : plan.entries) {
    if (p.je_jednotka() && p.jmeno == unit.jmeno) break;
    if (p.prvni_prvek != unit.prvni_prvek) continue;
    Polozka earlier;
    Vysledek v;
    std::string why;
    const Vysledek* r = p.je_jednotka() ? nullptr : &*p.vysledek;
    if (p.je_jednotka() && present(w.file(p.jmeno, kResultExt)) && load_unit(w, plan, p.jmeno, earlier, why) &&
        load_result(w, plan, earlier, false, v, why))
      r = &v;
    if (r && (r->konec == KonecUseku::Vyplneno || r->konec == KonecUseku::Hotovo))
      by = (p.je_jednotka() ? "unit " + p.jmeno : std::string("the splitter's own part")) +
           (r->konec == KonecUseku::Hotovo ? " completed the search" : " filled the region");
  }
  return by;
}

// The share of the estimated work settled (done, or no longer needed) and
// the time the rest takes at the rate seen so far, on as many runs at once as
// are running now (at least one).
std::string estimate_status(const Plan& plan, const Survey& s, const Slouceni& m) {
  const std::set<std::string> open(m.chybi.begin(), m.chybi.end());
  double all = 0, left = 0;
  for (std::size_t i = 0; i < plan.entries.size(); ++i) {
    const Polozka& p = plan.entries[i];
    if (!p.je_jednotka()) continue;
    if (p.odhad < 0)
      return "the plan holds no estimates of its units (an earlier version split it): no share done or time left";
    all += static_cast<double>(p.odhad);
    if (open.count(p.jmeno)) left += static_cast<double>(std::max<int64_t>(p.odhad - s.progress[i], 0));
  }
  char text[200];
  const double share = all > 0 ? 100.0 * (all - left) / all : 100.0;
  std::snprintf(text, sizeof text, "estimated: %.1f %% of the units' work settled, %.3g iterations left", share, left);
  std::string line = text;
  if (left <= 0) return line;
  if (s.timed_ms <= 0) return line + "; the time left is known once a unit has run to its end";
  const double rate = 1000.0 * static_cast<double>(s.timed_iterations) / static_cast<double>(s.timed_ms);
  if (rate <= 0) return line;
  const int runs = std::max(s.running, 1);
  std::snprintf(text, sizeof text, " left at %.3g iterations a second per run, %d at once", rate, runs);
  return line + "; about " + doba(left / (rate * runs)) + text;
}

}  // namespace tilesmith::units
