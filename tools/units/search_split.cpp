// Splitting the rule-based search into units, and a unit into smaller ones.
#include <memory>
#include <ostream>

#include "solver/search/reseni_soubor.h"
#include "solver/units/vlakna.h"
#include "tools/units/claims.h"
#include "tools/units/cover.h"
#include "tools/units/parts.h"
#include "tools/units/search_units.h"
#include "tools/units/support.h"

namespace tilesmith::units {

// Built at the first call and shared from then on; its methods are const, and what a command needs
// comes in through their arguments.
const UnitEngine& search_units() {
  static const SearchUnits engine;
  return engine;
}

// Cuts the search on boards in memory, estimates the units, and only then lets place_split write
// the folder. Each refusal before that goes through refuse, whose message says that nothing was
// written.
int SearchUnits::split(const UnitsCommand& c, std::ostream& out, std::ostream& err) const {
  const WorkDir w{c.work};
  auto refuse = [&](const std::string& why) { return fail(err, kBadInput, why + "; nothing was written"); };
  std::string bytes, why;
  bool copy = false;
  if (!can_take_split(c, w, bytes, copy, why)) return refuse(why);
  std::unique_ptr<Stav> s = load_pieces(c.pieces, why);
  if (!s) return refuse(why);
  // Copied before a file to resume from is read into s, so the helper has the same pieces but not
  // the resumed stack. Moving this below nacti_reseni would change that.
  auto helper = std::make_unique<Stav>(*s);
  nastav_vstupy(*helper, c.inputs);
  if (!c.resume.empty()) {
    if (je_zaloha(c.resume))
      return refuse(shown(c.resume) + " is a checkpoint of tilesmith --headless --threads: go on with that");
    if (!nacti_reseni(*s, c.resume.c_str(), &why)) return refuse("the file to resume from cannot be read: " + why);
  }
  // By depth: without one, the shallowest giving enough units (the splitter
  // runs everything above the cut, so deeper costs more). Depths count from
  // the resumed stack (on an empty board, from the top).
  const bool by_size = c.unit_iterations > 0;
  const std::size_t wanted = c.units > 0 ? static_cast<std::size_t>(c.units) : 100;
  // A fresh board cut by depth starts at 2 and may go to 7, a resumed one goes from 1 to 6. A
  // given depth, or a split by size, makes a single pass.
  int depth = c.depth > 0 ? c.depth : (s->stupen > 0 || by_size ? 1 : 2);
  const int deepest = c.depth > 0 || by_size ? depth : depth + 5;
  auto copy_of = std::make_unique<Stav>();
  Rozdeleni r;
  for (;; ++depth) {
    *copy_of = *s;
    // Each pass cuts a new copy of s, so a try that gave too few units leaves nothing behind for
    // the next depth.
    JakDelit how;
    how.hloubka = depth;
    if (by_size) {
      how.cil = static_cast<double>(c.unit_iterations);
      how.rozptyl_nad = c.spread;
      how.nejvice_jednotek = kMostSizedUnits;
    }
    r = rozdel_hledani(*copy_of, c.inputs, *helper, how);
    if (!r.chyba.empty()) return refuse("the search cannot be split: " + r.chyba);
    // With 100 wanted, 40 units at depth 2 and 130 at depth 3, the loop ends at 3. At the deepest
    // level it takes what it got, even if that is too few.
    if (c.depth > 0 || by_size || count_units(r.polozky) >= wanted || depth >= deepest) break;
  }
  // Cut by depth, the units are estimated too, for status.
  odhadni_jednotky(*helper, r, JakDelit{}.sond);

  // r.polozky is moved away here, so the counts below are taken from plan.entries. A target of 0,
  // for a split by depth, tells run to set no limit and never cut a unit again.
  const Plan plan{Zadani{c.inputs, otisk(bytes)}, std::move(r.polozky), by_size ? c.unit_iterations : 0};
  const auto units_into = [&](const fs::path& folder, std::string& failure) {
    return write_units(folder, plan.zadani, plan.entries, failure);
  };
  if (const int st = place_split(w, bytes, copy, units_into, plan_text(plan), err); st != kOk) return st;

  const std::size_t units = count_units(plan.entries);
  std::size_t ran = 0;
  int64_t by_splitter = 0;
  for (const Polozka& p : plan.entries) {
    if (p.je_jednotka() && p.vysledek) ++ran;
    // An entry that is not a unit was searched by the splitter and must carry its result, so it is
    // read without a test.
    if (!p.je_jednotka()) by_splitter += p.vysledek->kroku;
  }
  if (by_size)
    out << units << " units of at most about " << c.unit_iterations << " iterations each, as the probes expect, in "
        << shown(w.units()) << " (plan " << shown(w.plan()) << ")\n";
  else
    out << units << " units rooted at depth " << depth << " in " << shown(w.units()) << " (plan " << shown(w.plan())
        << ")\n";
  if (units < wanted && c.depth == 0 && c.units > 0)
    out << "no depth up to " << depth << " gives " << wanted << " units\n";
  out << "the splitter ran " << by_splitter << " iterations itself";
  if (ran > 0) out << " and " << ran << " of the units, whose results are written";
  out << '\n' << estimate_line(plan.entries, c.unit_iterations) << '\n';
  return kOk;
}

// Cuts a unit that is not done into parts, either from its beginning or, if it has a checkpoint,
// from where it stopped.
int SearchUnits::resplit(const UnitsCommand& c, const WorkDir& w, const std::string& name, std::ostream& out,
                         std::ostream& err) const {
  if (is_cover_file(w.file(name, kUnitExt))) return fail(err, kBadInput, kNoCoverResplit);
  std::string why;
  const FolderLock lock(w);  // held to the end: the plan is read and rewritten
  if (!lock.why().empty()) return fail(err, kBadInput, lock.why());
  Plan plan;
  Polozka unit;
  if (!read_plan(w.plan(), plan, why) || !load_unit(w, plan, name, unit, why) || !check_pieces(w, plan.zadani, why))
    return fail(err, kBadInput, why);
  const fs::path checkpoint = w.file(name, kCheckpointExt);
  if (present(w.file(name, kResultExt)))
    return fail(err, kBadInput, "unit " + name + " is done: nothing is left to split");
  // The lock guards the plan, the mark keeps a run of this unit out. The checkpoint is looked for
  // only after the mark is held, so no run can be writing it meanwhile.
  RunningMark mark;
  if (const int st = mark.claim(w.file(name, kRunningExt), why); st != kOk)
    return fail(err, st, "unit " + name + " cannot be split while it runs: " + why);
  const bool stopped = present(checkpoint);
  if (stopped && (c.depth > 0 || c.units > 0))
    return fail(err, kBadInput,
                "a stopped unit is split at every level of its stack: --depth and --units do not apply");
  std::unique_ptr<Stav> s = load_pieces(w.pieces(), why);
  if (!s) return fail(err, kBadInput, why);
  nastav_vstupy(*s, plan.zadani.vstupy);

  Rozdeleni r;
  if (stopped) {
    Vysledek so_far;
    if (!load_result(w, plan, unit, true, so_far, why)) return fail(err, kBadInput, why);
    // The rest is cut from the stack in the checkpoint, so the iterations already spent are not
    // run again.
    r = rozdel_zbytek(*s, unit, so_far, name);
  } else {
    auto helper = std::make_unique<Stav>(*s);
    int depth = c.depth > 0 ? c.depth : 1;
    // With --units the depth grows up to 6 until there are enough parts; otherwise one depth is
    // tried.
    const int deepest = c.units > 0 ? 6 : depth;
    for (;; ++depth) {
      JakDelit how;
      how.hloubka = depth;
      // The parts must be named after the unit, since parts.cpp finds them by that prefix.
      how.predpona = name;
      r = rozdel_jednotku(*s, unit.zacatek, *helper, how);
      if (!r.chyba.empty() || c.units == 0 || count_units(r.polozky) >= static_cast<std::size_t>(c.units) ||
          depth >= deepest)
        break;
    }
  }
  if (!r.chyba.empty()) return fail(err, kBadInput, "unit " + name + " cannot be split: " + r.chyba);

  // From here the plan names the parts, and the unit's own files are set aside.
  if (const int st = hand_over(w, plan, name, r.polozky, err, why); st != kOk) return fail(err, st, why);
  const std::size_t units = count_units(r.polozky);
  std::size_t ran = 0;
  for (const Polozka& p : r.polozky) ran += p.je_jednotka() && p.vysledek;
  // The parts are then all finished stretches, which still take the unit's place in the plan so
  // that merge finds their results.
  if (units == 0)
    out << "unit " << name << " was searched whole while splitting it: nothing is left to run\n";
  else
    out << "unit " << name << " split into " << units << " units (" << unit_range(r.polozky) << ") in "
        << shown(w.units()) << (ran > 0 ? "; " + std::to_string(ran) + " of them run already" : std::string()) << '\n';
  return kOk;
}

}  // namespace tilesmith::units
