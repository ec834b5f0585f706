// The cover engine's work units (--engine cover): split at a depth of the
// option tree, each unit run whole (no checkpoint), merged in the one run's
// order as the cover engine's threads hand their results on.
#include <memory>
#include <ostream>

#include "puzzle/board/matice.h"
#include "puzzle/board/overeni.h"
#include "puzzle/pieces/prvky.h"
#include "solver/cover/deleni_kryti.h"
#include "solver/cover/plocha_kryti.h"
#include "solver/cover/zapis_reseni.h"
#include "solver/search/plocha_slovy.h"
#include "solver/search/reseni_soubor.h"
#include "solver/units/motor_kryti.h"
#include "tools/units/claims.h"
#include "tools/units/cover.h"
#include "tools/units/engine.h"
#include "tools/units/stopping.h"
#include "tools/units/support.h"

namespace tilesmith::units {
namespace {

// The rule tilesmith --headless --engine cover searches with.
constexpr PravidloVolby kCoverRule = PravidloVolby::Pritulne;

// The pieces as tilesmith --headless --engine cover loads them.
std::unique_ptr<Stav> cover_pieces(const fs::path& path, std::string& why) {
  // Whoever builds a Kryti from these pieces depends on loading them the same way each time,
  // because entries and results name placements only by option number. A nonzero return from
  // nacti_prvky becomes a null pointer with the reason in why, so callers test the pointer.
  auto s = std::make_unique<Stav>();
  napln_matici(*s);
  if (nacti_prvky(*s, path.c_str()) != 0) {
    why = "the piece file " + shown(path) + " cannot be read";
    return nullptr;
  }
  return s;
}

// Solutions above the cut have an empty name, so a real unit name can match only a unit. The
// pointer leads into plan.entries and holds only while that plan lives unchanged.
const CoverEntry* find_cover_unit(const CoverPlan& plan, const std::string& name) {
  for (const CoverEntry& e : plan.entries)
    if (e.name == name) return &e;
  return nullptr;
}

// Compares the position as well as the name: the merge adds nodes_before to a unit's own counts,
// so an entry with the right name but another place in the order would give wrong totals.
bool same_cover_entry(const CoverEntry& a, const CoverEntry& b) {
  return a.name == b.name && a.path == b.path && a.nodes_before == b.nodes_before && a.floor == b.floor;
}

// A unit's file (and with `result` its result) read and checked against the plan.
bool load_cover_unit(const WorkDir& w, const CoverPlan& plan, const std::string& name, CoverResult* result,
                     std::string& why) {
  // The plan is the authority here: the file must repeat both its setup and its entry. Names like
  // c00001 recur in every split, so the name alone cannot show that a file belongs to this plan. A
  // null result selects the unit file, otherwise the result file is read into it.
  const CoverEntry* e = find_cover_unit(plan, name);
  if (!e) return why = shown(w.plan()) + " has no unit " + name, false;
  const fs::path path = result ? w.file(name, kResultExt) : w.file(name, kUnitExt);
  CoverSetup s;
  CoverEntry unit;
  if (result ? !read_cover_result(path, s, unit, *result, why) : !read_cover_unit(path, s, unit, why)) return false;
  if (!same_cover_setup(s, plan.setup) || !same_cover_entry(unit, *e)) {
    why = shown(path) + " belongs to another plan: its inputs or its entry differ from those of " + shown(w.plan());
    return false;
  }
  return true;
}

int split_cover(const UnitsCommand& c, std::ostream& out, std::ostream& err) {
  const WorkDir w{c.work};
  // Every use of refuse comes before place_split, which is what lets its message promise that
  // nothing was written.
  auto refuse = [&](const std::string& why) { return fail(err, kBadInput, why + "; nothing was written"); };
  std::string bytes, why;
  bool copy = false;
  if (!can_take_split(c, w, bytes, copy, why)) return refuse(why);
  const std::unique_ptr<Stav> s = cover_pieces(c.pieces, why);
  if (!s) return refuse(why);
  const Kryti k = zakoduj(*s, plocha_ze_vstupu(c.inputs));
  // Without --units the depth is chosen for 100 units. That default is a silent goal: the note
  // about falling short is printed only when a number was asked for and no depth was given.
  const std::size_t wanted = c.units > 0 ? static_cast<std::size_t>(c.units) : 100;
  CoverPlan plan;
  plan.setup = {Zadani{c.inputs, otisk(bytes)}, c.most, c.numbered, static_cast<int>(kCoverRule)};
  plan.depth = hloubka_pro_jednotek(k, kCoverRule, {}, c.depth, wanted);
  std::size_t units = 0;
  // Pieces stay in the order the splitter returns them, which the merge later walks as the search
  // order. Only units take a number: a unit, a solution and another unit become c00001, an empty
  // name and c00002.
  for (KusKryti& kus : rozdel_kryti(k, kCoverRule, {}, plan.depth, plan.splitter_nodes)) {
    char name[16] = "";
    if (!kus.je_reseni) std::snprintf(name, sizeof name, "c%05zu", ++units);
    plan.entries.push_back({name, std::move(kus.cesta), kus.uzlu_pred, kus.dno});
  }
  // Writes one file per unit into whatever folder it is handed and stops at the first failure.
  // Solutions get no file, since their path is already complete in the plan.
  const auto units_into = [&](const fs::path& folder, std::string& failure) {
    for (const CoverEntry& e : plan.entries)
      if (!e.name.empty() && !write_file(folder / (e.name + kUnitExt), cover_unit_text(plan.setup, e), failure))
        return false;
    return true;
  };
  if (const int st = place_split(w, bytes, copy, units_into, cover_plan_text(plan), err); st != kOk) return st;
  out << units << " units of the cover engine rooted at depth " << plan.depth << " in " << shown(w.units()) << " (plan "
      << shown(w.plan()) << ")\n";
  if (units < wanted && c.depth == 0 && c.units > 0)
    out << "no depth up to " << plan.depth << " gives " << wanted << " units\n";
  // Entries are either units or solutions, so the difference counts the solutions: 130 entries
  // with 127 units leave 3.
  out << "the splitter ran " << plan.splitter_nodes << " nodes itself and found " << plan.entries.size() - units
      << " solutions above the cut; unit sizes are not estimated\n";
  return kOk;
}

int list_cover(const WorkDir& w, std::ostream& out, std::ostream& err) {
  CoverPlan plan;
  std::string why, text;
  if (!read_cover_plan(w.plan(), plan, why)) return fail(err, kBadInput, why);
  // A unit is listed until its result exists, so one that is running or was stopped still appears.
  // The paths are collected first and printed one per line, in plan order.
  for (const CoverEntry& e : plan.entries)
    if (!e.name.empty() && !present(w.file(e.name, kResultExt))) text += w.file(e.name, kUnitExt).string() + "\n";
  out << text;
  return kOk;
}

// Keeps a unit's first solutions, each with the node count it was found at,
// as the threads' units do.
class CoverUnitKeep : public NalezyKryti {
 public:
  // Keeps references to the setup and the result, so both must outlive this object. The motor
  // takes the keeper in its constructor, so the keeper learns of the motor afterwards through
  // counts_of, which has to be called before the search starts because reseni reads the motor's
  // counters.
  CoverUnitKeep(const CoverSetup& s, CoverResult& v) : s_(s), v_(v) {}
  void counts_of(const MotorKryti& motor) { motor_ = &motor; }
  // Returning false ends the search. The test relies on the motor's counter already including this
  // solution: with 3 wanted, the third call sees 3 < 3 and stops. With most at 0 it goes on to
  // exhaustion, keeping only the first solution while the motor counts the rest.
  bool reseni(std::span<const int32_t> m) override {
    if (static_cast<int64_t>(v_.kept.size()) < cover_kept(s_)) {
      v_.kept.emplace_back(m.begin(), m.end());
      v_.nodes_at.push_back(motor_->citace().uzlu);
    }
    return s_.most == 0 || motor_->citace().reseni < s_.most;
  }
  void dalsi_reseni(int64_t) override {}  // one thread hands on every solution

 private:
  const CoverSetup& s_;
  CoverResult& v_;
  const MotorKryti* motor_ = nullptr;
};

// Checks the plan, the unit and the pieces before claiming anything, then searches the unit in one
// go. A result file is written only after the search ended by itself, so a stopped or failed unit
// has no result and stays on the list.
int run_cover(const WorkDir& w, const std::string& name, std::ostream& out, std::ostream& err) {
  CoverPlan plan;
  std::string why;
  if (!read_cover_plan(w.plan(), plan, why) || !load_cover_unit(w, plan, name, nullptr, why) ||
      !check_pieces(w, plan.setup.zadani, why))
    return fail(err, kBadInput, why);
  const fs::path result = w.file(name, kResultExt);
  // Cleared before the signal object exists; clearing it afterwards could wipe out a stop that had
  // just arrived.
  g_command.store(kBez);
  StopSignals signals;  // before the mark, so that a stop never leaves it behind
  RunningMark mark;
  // When the claim fails, status holds the exit status to return. The mark is declared after
  // signals and is therefore destroyed first, on every way out of the function.
  if (int status; !claim_to_run(w, name, mark, status, out, err)) return status;
  const std::unique_ptr<Stav> s = cover_pieces(w.pieces(), why);
  if (!s) return fail(err, kBadInput, why);
  const Kryti k = zakoduj(*s, plocha_ze_vstupu(plan.setup.zadani.vstupy));
  // Cannot be null: load_cover_unit has already found this name in the same plan.
  const CoverEntry& unit = *find_cover_unit(plan, name);
  CoverResult v;
  CoverUnitKeep keep(plan.setup, v);
  // The rule comes from the plan, not from kCoverRule, so a unit is searched by the rule it was
  // split with even if the constant changes later.
  MotorKryti motor(k, static_cast<PravidloVolby>(plan.setup.rule), {unit.path, unit.floor}, keep);
  keep.counts_of(motor);
  UnitDriver driver;
  const KonecMotoru end = motor.bez(driver, why);
  if (end == KonecMotoru::Chyba)
    return fail(err, kBadInput, "unit " + name + " does not fit the puzzle of its plan: " + why);
  if (end == KonecMotoru::Zastaveno) {
    out << "unit " << name << " stopped after " << motor.citace().uzlu
        << " nodes; the cover engine keeps no checkpoint of a unit: the same command runs it again from its start\n";
    return kStopped;
  }
  v.enough = end == KonecMotoru::DostReseni;
  v.nodes = motor.citace().uzlu;
  v.solutions = motor.citace().reseni;
  if (!write_file(result, cover_result_text(plan.setup, unit, v), why)) return fail(err, kNotWritten, why);
  out << "unit " << name << ": " << v.solutions << " solutions after " << v.nodes << " nodes; result " << shown(result)
      << '\n';
  return kOk;
}

// The one run's outcome from the plan and the results at hand.
struct CoverMerge {
  // Units after the point where the outcome is settled are not listed, so this can be empty while
  // some units are still waiting.
  std::vector<std::string> missing;              // units that decide it, without a result
  std::vector<std::vector<int32_t>> written;     // the solutions the one run writes, in order
  int64_t solutions = 0, nodes = 0, beyond = 0;  // beyond: nodes run in parts the one run never reaches
  int done = 0, running = 0, waiting = 0;
};

// Walks the entries as the threads hand them on (solver/units/vlakna_kryti.cpp).
bool merge_cover_results(const WorkDir& w, const CoverPlan& plan, const Kryti* k, CoverMerge& m, std::string& why) {
  // Replays the single search from left to right. Solutions above the cut and those kept by units
  // are taken in plan order until enough are found, while from_units sums the nodes of the units
  // passed completely. Adding that sum to an entry's nodes_before gives the node count the single
  // search would have there.
  const CoverSetup& s = plan.setup;
  const auto keep = static_cast<std::size_t>(s.numbered ? s.most : 1);
  int64_t from_units = 0;
  bool decided = false, overflow = false;
  // Counts are bounded where read; their sums are checked all the same.
  auto add = [&](int64_t& to, int64_t n) {
    // The limit of 2^61 trips before the type itself overflows. The flag is never cleared, so a
    // check after several additions still catches an earlier one.
    if (__builtin_add_overflow(to, n, &to) || to > (int64_t{1} << 61)) overflow = true;
  };
  // Taking solution number most fixes the outcome and its node count. Solutions past the first
  // keep are counted but not stored.
  auto take = [&](const std::vector<int32_t>& solution, int64_t nodes) {
    ++m.solutions;
    if (m.written.size() < keep) m.written.push_back(solution);
    if (s.most > 0 && m.solutions == s.most) decided = true, m.nodes = nodes;
  };
  for (const CoverEntry& e : plan.entries) {
    if (e.name.empty()) {
      // With nodes_before at 40 and earlier units of 1000 and 500 nodes, this solution falls at
      // node 1540. It is taken even after a missing unit: that unit could only add solutions, so
      // once enough are known, nothing later can matter.
      if (!decided) take(e.path, e.nodes_before + from_units);
      continue;
    }
    const bool has_result = present(w.file(e.name, kResultExt));
    if (!has_result) {
      ++(present(w.file(e.name, kRunningExt)) ? m.running : m.waiting);
      if (!decided) m.missing.push_back(e.name);
      continue;
    }
    ++m.done;
    CoverResult v;
    if (!load_cover_unit(w, plan, e.name, &v, why)) return false;
    // Later code indexes k->moznosti with these numbers, so they are checked here. Status passes
    // null because it has no encoded puzzle and only counts.
    if (k)
      for (const auto& solution : v.kept)
        for (const int32_t o : solution)
          if (o >= static_cast<int32_t>(k->moznosti.size()))
            return why = shown(w.file(e.name, kResultExt)) + ": option " + std::to_string(o) + " is not in the puzzle",
                   false;
    // Past the decision, or behind a gap, a result is only tallied. A caller should read beyond
    // only when missing is empty, since until then it may include nodes the single search does
    // reach.
    if (decided || !m.missing.empty()) {
      add(m.beyond, v.nodes);
      continue;
    }
    for (std::size_t t = 0; t < v.kept.size() && !decided; ++t)
      take(v.kept[t], e.nodes_before + from_units + v.nodes_at[t]);
    if (decided) {
      // Each unit searched for the full number wanted, so it may have run past the solution that
      // settles the merge. With nodes_before 40, from_units 1500 and the solution at the unit's
      // node 200, m.nodes is 1740; a unit of 900 nodes then leaves 700 beyond.
      add(m.beyond, v.nodes - (m.nodes - e.nodes_before - from_units));
      continue;
    }
    // When all are counted, a unit keeps only its first solution, which the loop has just taken. A
    // unit with 50 solutions therefore adds the other 49 here.
    if (s.most == 0) add(m.solutions, v.solutions - static_cast<int64_t>(v.kept.size()));
    add(from_units, v.nodes);
    if (overflow) return why = "the node counts of the results add up past 2^63", false;
  }
  // Undecided means the whole tree was searched, so the total is all the splitter's nodes plus
  // those of every unit. The assignment yields m.nodes itself, which add then increases.
  if (!decided) add(m.nodes = plan.splitter_nodes, from_units);
  if (overflow) return why = "the node counts of the results add up past 2^63", false;
  // Partial totals are dropped so that they cannot pass for an outcome; the unit counts and the
  // missing list remain for the caller's report.
  if (!m.missing.empty()) m.solutions = 0, m.written.clear();
  return true;
}

int status_cover(const WorkDir& w, std::ostream& out, std::ostream& err) {
  CoverPlan plan;
  CoverMerge m;
  std::string why;
  if (!read_cover_plan(w.plan(), plan, why) || !merge_cover_results(w, plan, nullptr, m, why))
    return fail(err, kBadInput, why);
  out << m.done + m.running + m.waiting << " units of the cover engine: " << m.done << " done, " << m.running
      << " running, " << m.waiting << " waiting; " << m.done << " of " << m.done + m.running + m.waiting << " done, "
      << m.running + m.waiting << " left\n";
  // This can hold while units are still left, when earlier entries already supply the solutions
  // wanted.
  if (m.missing.empty())
    out << "merge can decide everything now\n";
  else
    out << "merge needs the results of " << m.missing.size() << " more units\n";
  return kOk;
}

int merge_cover(const UnitsCommand& c, const WorkDir& w, std::ostream& out, std::ostream& err) {
  CoverPlan plan;
  CoverMerge m;
  std::string why;
  if (!read_cover_plan(w.plan(), plan, why) || !check_pieces(w, plan.setup.zadani, why))
    return fail(err, kBadInput, why);
  const std::unique_ptr<Stav> s = cover_pieces(w.pieces(), why);
  if (!s) return fail(err, kBadInput, why);
  const Kryti k = zakoduj(*s, plocha_ze_vstupu(plan.setup.zadani.vstupy));
  // Solutions above the cut are written straight from their paths, so the plan's option numbers
  // need the same range check as those in the results.
  for (const CoverEntry& e : plan.entries)
    for (const int32_t o : e.path)
      if (o >= static_cast<int32_t>(k.moznosti.size()))
        return fail(err, kBadInput, shown(w.plan()) + ": option " + std::to_string(o) + " is not in the puzzle");
  if (!merge_cover_results(w, plan, &k, m, why)) return fail(err, kBadInput, why);
  if (!m.missing.empty()) {
    std::vector<std::string> listed = m.missing;
    out << "not complete: " << m.missing.size() << " units that decide the outcome have no result yet:\n"
        << names(listed, 20) << "nothing was written\n";
    return kIncomplete;
  }
  // Each solution is checked on a board of its own before anything is written.
  for (std::size_t i = 0; i < m.written.size(); ++i) {
    std::vector<Umisteni> stack;
    for (const int32_t o : m.written[i]) stack.push_back(k.moznosti[o].umisteni);
    // Rebuilds the solution from its option numbers and checks it against the pieces and the area.
    // A stack that is valid but not complete has a gap to report; otherwise the first problem is
    // named.
    const KontrolaVyplne check = zkontroluj_zasobnik(*s, stack, oblast_vstupu(plan.setup.zadani.vstupy));
    if (!check.complete())
      return fail(err, kBadInput,
                  "solution " + std::to_string(i + 1) + " of the results is no filling of the area: " +
                      (check.valid() ? "cell " + check.gaps.front() + " is not full" : check.problems.front()) +
                      "; nothing was written");
  }
  const fs::path dir = c.out;
  std::error_code ec;
  // A folder that already exists is no error here; is_directory then rejects anything else at that
  // path.
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) return fail(err, kNotWritten, "cannot make the folder " + shown(dir));
  std::string written;
  for (std::size_t i = 0; i < m.written.size(); ++i) {
    // Numbers follow the single search's order, starting at 1. Without --solutions at most one
    // solution was stored, so the fixed name is used once.
    const std::string file = plan.setup.numbered ? "cover_" + std::to_string(i + 1) + ".txt" : kVychoziReseni;
    if (std::string failure; !uloz_reseni(k, m.written[i], (dir / file).string(), failure))
      return fail(err, kNotWritten, failure);
    written += " " + file;
  }
  out << m.beyond << " further nodes were run in parts the one run never reaches\n";
  // Finding no solution is an outcome too: no file is written and the status is still kOk.
  out << (written.empty() ? "wrote nothing into " + shown(dir) : "wrote into " + shown(dir) + ":" + written) << '\n';
  out << "area: " << plocha_slovy(plan.setup.zadani.vstupy) << '\n';
  if (plan.setup.most == 0)
    out << "solutions: " << m.solutions << " after " << m.nodes << " nodes, as the one run counts them\n";
  else
    out << m.solutions << " solution" << (m.solutions == 1 ? "" : "s") << " after " << m.nodes
        << " nodes, as the one run counts them\n";
  return kOk;
}

// Holds no state, passing each action to the functions above. Resplit and verify are refused with
// kBadInput.
class CoverUnits final : public UnitEngine {
 public:
  int split(const UnitsCommand& c, std::ostream& out, std::ostream& err) const override {
    return split_cover(c, out, err);
  }
  int list(const WorkDir& w, std::ostream& out, std::ostream& err) const override { return list_cover(w, out, err); }
  // The command is ignored, so checkpoint_minutes and to_end have no effect on a cover unit.
  int run(const UnitsCommand&, const WorkDir& w, const std::string& name, std::ostream& out,
          std::ostream& err) const override {
    return run_cover(w, name, out, err);
  }
  int resplit(const UnitsCommand&, const WorkDir&, const std::string&, std::ostream&,
              std::ostream& err) const override {
    return fail(err, kBadInput, kNoCoverResplit);
  }
  int status(const WorkDir& w, std::ostream& out, std::ostream& err) const override {
    return status_cover(w, out, err);
  }
  int merge(const UnitsCommand& c, const WorkDir& w, std::ostream& out, std::ostream& err) const override {
    return merge_cover(c, w, out, err);
  }
  int verify(const UnitsCommand&, const WorkDir&, std::ostream&, std::ostream& err) const override {
    return fail(err, kBadInput, "verify takes the rule-based search's units; the cover engine's are not run again");
  }
};

}  // namespace

// The engine is built on the first call and lives until the program ends, so callers may keep the
// reference.
const UnitEngine& cover_units() {
  static const CoverUnits engine;
  return engine;
}

}  // namespace tilesmith::units
