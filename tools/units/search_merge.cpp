// The results of the rule-based search's units: their status, their merge
// into the one search's files, and their verification by running them again.
#include <algorithm>
#include <memory>
#include <ostream>
#include <random>

#include "puzzle/board/overeni.h"
#include "solver/search/plocha_slovy.h"
#include "solver/search/reseni_soubor.h"
#include "solver/units/beh_jednotky.h"
#include "solver/units/slouceni.h"
#include "solver/units/zapis_vysledku.h"
#include "tools/units/claims.h"
#include "tools/units/search_units.h"
#include "tools/units/stopping.h"
#include "tools/units/support.h"
#include "tools/units/survey.h"

namespace tilesmith::units {

// Runs the same sluc as merge, over whatever results exist so far, so that it can tell beforehand
// whether merge would refuse the plan, still wait for units or go through.
int SearchUnits::status(const WorkDir& w, std::ostream& out, std::ostream& err) const {
  Plan plan;
  Survey s;
  std::string why;
  if (!survey(w, plan, s, true, why)) return fail(err, kBadInput, why);
  const Slouceni m = sluc(plan.entries);
  out << s.done + s.running + s.stopped + s.waiting << " units: " << s.done << " done, " << s.running << " running, "
      << s.stopped << " stopped with a checkpoint, " << s.waiting << " waiting; " << s.done << " of "
      << s.done + s.running + s.stopped + s.waiting << " done, " << s.running + s.stopped + s.waiting << " left\n";
  out << "iterations run so far: " << s.iterations << " (" << s.by_splitter
      << " by the splitter, or by units before they were split further)";
  if (s.unneeded > 0) out << "; " << s.unneeded << " units ended at once as not needed";
  out << '\n' << estimate_status(plan, s, m) << '\n';
  // These two refusals come in the same order as in merge and return before any word on
  // completeness, since waiting for more results would not cure either of them.
  if (!m.nesedi.empty()) {
    out << "merge cannot use this plan: units ended where the split did not expect them:\n" << names(m.nesedi, 20);
    return kBadInput;
  }
  if (!m.bez_duvodu.empty()) {
    out << "merge cannot use these results: units were left as not needed with no filling of their first piece "
           "before them (remove their .result files and run them):\n"
        << names(m.bez_duvodu, 20);
    return kBadInput;
  }
  // Open units and missing units are different counts. With 3 running, 0 stopped and 7 waiting,
  // open is 10; if m.chybi names only 4 units, the other 6 are reported as no longer mattering.
  const int open = s.running + s.stopped + s.waiting;
  if (m.uplne)
    out << "merge can decide everything now";
  else
    out << "merge needs the results of " << m.chybi.size() << " more units";
  if (open > static_cast<int>(m.chybi.size()))
    out << "; " << open - static_cast<int>(m.chybi.size()) << " units without a result no longer matter";
  out << '\n';
  return kOk;
}

// Reads, checks, then writes. Every check that can refuse the plan or its results comes before the
// first output file, which is what lets those messages say that nothing was written.
int SearchUnits::merge(const UnitsCommand& c, const WorkDir& w, std::ostream& out, std::ostream& err) const {
  Plan plan;
  Survey s;
  std::string why;
  {
    // Read under the lock: a unit cut again as it runs writes its parts'
    // files before the plan that names them.
    const FolderLock lock(w);
    // The plan and the results are in memory when this block ends, so the slower checks below do
    // not hold the folder's lock.
    if (!lock.why().empty()) return fail(err, kBadInput, lock.why() + "; nothing was written");
    if (!survey(w, plan, s, false, why) || !check_pieces(w, plan.zadani, why) || !every_unit_planned(w, plan, why))
      return fail(err, kBadInput, why + "; nothing was written");
  }
  // Every stack a result reports is checked on a board of its own before
  // anything is written.
  const std::unique_ptr<Stav> pieces = load_pieces(w.pieces(), why);
  if (!pieces) return fail(err, kBadInput, why + "; nothing was written");
  for (const Polozka& p : plan.entries) {
    // An entry without a result is no error here; sluc decides below whether the outcome depends
    // on it. A stretch the splitter ran has its result in the plan itself, so the message then
    // names the plan and the stretch's first piece instead of a result file.
    if (!p.vysledek) continue;
    if (std::string bad; !over_vysledek(*pieces, plan.zadani.vstupy, *p.vysledek, bad))
      return fail(err, kBadInput,
                  (p.je_jednotka() ? shown(w.file(p.jmeno, kResultExt))
                                   : shown(w.plan()) + ", the stretch of piece " + std::to_string(p.prvni_prvek)) +
                      ": " + bad + "; nothing was written");
  }
  const Slouceni m = sluc(plan.entries);
  if (m.preteceni)
    return fail(err, kBadInput, "the iteration counts of the results add up past 2^63; nothing was written");
  if (!m.nesedi.empty())
    return fail(err, kBadInput,
                "units ended where the split did not expect them, so the plan cannot be merged:\n" +
                    names(m.nesedi, 20) + "nothing was written");
  if (!m.bez_duvodu.empty())
    return fail(err, kBadInput,
                "units were left as not needed, but no filling of their first piece comes before them; remove "
                "their .result files and run them:\n" +
                    names(m.bez_duvodu, 20) + "nothing was written");
  // Complete does not mean that every unit has a result, only that the missing ones cannot change
  // the outcome. The status differs from kBadInput, so a script can tell waiting for units from a
  // plan that was refused.
  if (!m.uplne) {
    out << "not complete: " << m.chybi.size() << " units that decide the outcome have no result yet:\n"
        << names(m.chybi, 20) << "nothing was written\n";
    return kIncomplete;
  }
  const fs::path dir = c.out;
  std::error_code ec;
  // A folder that exists already is no error. The second test catches a path that is there but is
  // something else.
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) return fail(err, kNotWritten, "cannot make the folder " + shown(dir));
  // The pointers lead into m, which therefore has to live until the writing loop is done; z is
  // bound by reference so that &z is the element in m and not a copy.
  std::vector<std::pair<std::string, const Zasobnik*>> files;
  for (const auto& [n, z] : m.vyplne) files.emplace_back(jmeno_vyplne_v(dir.string(), n, z), &z);
  // big.txt is replaced only by a filling at least as good as the one there.
  const int big_there = zbytek_na_disku(*pieces, plan.zadani.vstupy, (dir / kNejlepsiReseni).c_str());
  // Fewer cells not full is better, and a tie replaces the file: 12 there and 9 or 12 here is
  // written, 9 there and 12 here is not. A negative big_there marks a file that is no filling of
  // these pieces; no count of cells is that low, so such a file is kept.
  if (m.nejlepsi && m.zbytek <= big_there) files.emplace_back(kNejlepsiReseni, &*m.nejlepsi);
  if (m.nejlepsi && m.zbytek > big_there)
    out << shown(dir / kNejlepsiReseni) << " is left as it is: "
        << (big_there < 0 ? std::string("it is no filling of these pieces")
                          : "it holds a better partial filling (" + std::to_string(big_there) + " cells not full, " +
                                std::to_string(m.zbytek) + " here)")
        << '\n';
  // Last in the list, so it is left untouched if writing any of the fillings fails.
  files.emplace_back(kVychoziReseni, &m.konec);
  std::string written;
  for (const auto& [file, z] : files) {
    // The first failure ends the merge; files written before it stay in the folder.
    if (!uloz_zasobnik(*z, (dir / file).string(), &why))
      return fail(err, kNotWritten, "cannot write " + shown(dir / file) + ": " + why);
    written += " " + file;
  }
  out << (m.hotovo ? "complete solution: all 209 pieces placed after " : "every first piece tried after ") << m.kroku
      << " iterations, as the one search counts them\n";
  out << m.navic << " further iterations were run in parts the one search never reaches\n";
  out << "wrote into " << shown(dir) << ":" << written << '\n';
  out << "area: " << plocha_slovy(plan.zadani.vstupy) << '\n';
  return kOk;
}

// Runs finished units again from their beginning, not from a checkpoint, and compares each outcome
// with the stored result as text.
int SearchUnits::verify(const UnitsCommand& c, const WorkDir& w, std::ostream& out, std::ostream& err) const {
  Plan plan;
  std::string why;
  if (!read_plan(w.plan(), plan, why) || !check_pieces(w, plan.zadani, why)) return fail(err, kBadInput, why);
  // Units left as not needed have nothing to run again (merge checks that a
  // filling comes before them).
  std::vector<std::string> done;
  std::size_t unneeded = 0;
  for (const Polozka& p : plan.entries) {
    if (!p.je_jednotka() || !present(w.file(p.jmeno, kResultExt))) continue;
    Polozka unit;
    Vysledek stored;
    // Every stored result is read once before any search starts, so an unreadable one is reported
    // at once and not after hours of running.
    if (!load_unit(w, plan, p.jmeno, unit, why) || !load_result(w, plan, unit, false, stored, why))
      return fail(err, kBadInput, why);
    if (stored.konec == KonecUseku::Zbytecne)
      ++unneeded;
    else
      done.push_back(p.jmeno);
  }
  // A sample of 0, or one not smaller than the list, runs everything. With 500 done and a sample
  // of 20, the list is shuffled, its first 20 names are kept and then sorted, so the units still
  // run in name order. The seed is random, so repeated calls check different units.
  if (c.sample > 0 && static_cast<std::size_t>(c.sample) < done.size()) {
    std::shuffle(done.begin(), done.end(), std::mt19937_64(std::random_device{}()));
    done.resize(static_cast<std::size_t>(c.sample));
    std::sort(done.begin(), done.end());
  }
  std::unique_ptr<Stav> s = load_pieces(w.pieces(), why);
  if (!s) return fail(err, kBadInput, why);
  nastav_vstupy(*s, plan.zadani.vstupy);
  // Cleared before the first unit, so that a command left in the flag does not stop it; how.prikaz
  // points the runs at the same flag.
  g_command.store(kBez);
  StopSignals signals;
  BehJednotky how;
  how.prikaz = &g_command;
  std::size_t differ = 0;
  for (const std::string& name : done) {
    // Only names were kept from the first pass, so the unit and its result are loaded again, one
    // at a time.
    Polozka unit;
    Vysledek stored;
    if (!load_unit(w, plan, name, unit, why) || !load_result(w, plan, unit, false, stored, why))
      return fail(err, kBadInput, why);
    std::optional<Vysledek> again = spust_jednotku(*s, unit.zacatek, nullptr, how, &why);
    if (!again) return fail(err, kBadInput, "unit " + name + " cannot be built: " + why);
    // A stop ends the whole check with kStopped, even if differences were already found.
    if (again->konec == KonecUseku::Zastaveno) {
      out << "stopped: " << done.size() << " units to run again, " << differ << " differences so far\n";
      return kStopped;
    }
    again->milisekund = stored.milisekund;  // the time a run takes is no finding
    // Comparing the texts covers what a result file holds, with no list of fields to keep up to
    // date here.
    const std::string a = result_text(plan.zadani, unit, stored, false),
                      b = result_text(plan.zadani, unit, *again, false);
    if (a == b) continue;
    ++differ;
    // The first line that differs, as the files would show it.
    const std::vector<std::string> la = lines_of(a), lb = lines_of(b);
    std::size_t i = 0;
    while (i < la.size() && i < lb.size() && la[i] == lb[i]) ++i;
    err << kMe << "unit " << name << " differs from its result " << shown(w.file(name, kResultExt)) << " at line "
        << i + 1 << ": the result says '" << (i < la.size() ? la[i] : "") << "', a second run '"
        << (i < lb.size() ? lb[i] : "") << "'\n";
  }
  out << done.size()
      << " units run again: " << (differ == 0 ? "every result agrees" : std::to_string(differ) + " differ");
  if (unneeded > 0) out << "; " << unneeded << " not needed were not run";
  out << '\n';
  return differ == 0 ? kOk : kBadInput;
}

}  // namespace tilesmith::units
