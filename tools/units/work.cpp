/*
 * Writes and reads the plan, unit, result and checkpoint files, and checks that they belong
 * together. The four kinds share one shape: a header with kind and version, the split's inputs,
 * one or more entries, and a closing sum. Reading builds up in steps: read_plan gives the entries,
 * load_unit checks a unit file against its entry, and load_result checks a result or checkpoint
 * against that loaded unit. Failures come back as false with the reason in why.
 */
#include "tools/units/work.h"
#include "puzzle/files/hlavicky.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "puzzle/files/atomicky_zapis.h"
#include "puzzle/files/radkovy_vstup.h"
#include "solver/units/text_jednotek.h"

namespace tilesmith::units {
namespace {

constexpr const char* kPlanHeader = kHlavickaPlanu;
constexpr const char* kUnitHeader = kHlavickaJednotky;
constexpr const char* kResultHeader = kHlavickaVysledku;
constexpr const char* kCheckpointHeader = kHlavickaZalohyJednotky;

// A piece file is a few thousand lines; anything far larger is not one.
constexpr std::uintmax_t kLargestPieceFile = 64u << 20;

std::string header(const char* kind) { return hlavicka(kind) + "\n"; }

bool fail(CteniJednotek& c, std::string& why) {
  why = c.chyba();
  return false;
}

// Starts are compared through their written form, so two are equal when the writer would put out
// the same text for both.
std::string start_text(const Zacatek& z) {
  std::string t;
  zapis_zacatek(t, z);
  return t;
}

}  // namespace

bool fail_at(CteniJednotek& c, const std::string& what, std::string& why) {
  c.chyba_na_radku(what);
  return fail(c, why);
}

bool open_file(CteniJednotek& c, const fs::path& path, const char* kind, std::string& why) {
  if (!c.otevri(path.string(), 20'000'000, true)) return fail(c, why);
  std::vector<int64_t> n;
  // The key is looked at before it is read, so that a file of another kind is named as such
  // instead of failing as a malformed line.
  if (c.dalsi_klic() != kind) return fail_at(c, std::string("not a file of the kind '") + kind + " 1'", why);
  if (!c.cti(kind, n, 1)) return fail(c, why);
  if (n[0] != 1) return fail_at(c, "version " + std::to_string(n[0]) + " of this file is not known", why);
  return true;
}

bool close_file(CteniJednotek& c, std::string& why) { return c.cti_konec() || fail(c, why); }

std::string shown(const fs::path& p) { return "'" + citelne(p.string(), 4096) + "'"; }

bool locate_unit(const std::string& path, WorkDir& work, std::string& name, std::string& why) {
  const fs::path p(path);
  if (p.extension() != kUnitExt || p.stem().empty()) {
    why = shown(p) + " is not a unit file: its name ends in " + kUnitExt;
    return false;
  }
  const fs::path folder = p.parent_path();
  if (folder.filename() != "units") {
    why = shown(p) + " is not in the units folder of a split (WORK/units/NAME.unit)";
    return false;
  }
  // Works on the path's text only: W/units/a.unit gives root W and name a. For units/a.unit the
  // parent is empty, and the root becomes the current folder.
  work.root = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
  name = p.stem().string();
  return true;
}

std::string plan_text(const Plan& plan) {
  std::string t = header(kPlanHeader);
  zapis_vstupy(t, plan.zadani);
  // A target of 0 means none and leaves the line out; read_plan refuses a written target below 1.
  if (plan.target > 0) t += "target " + std::to_string(plan.target) + "\n";
  for (const Polozka& p : plan.entries) zapis_polozku(t, p, false);
  uzavri_souctem(t);
  return t;
}

std::string unit_text(const Zadani& z, const Polozka& unit) {
  std::string t = header(kUnitHeader);
  zapis_vstupy(t, z);
  Polozka p = unit;
  // An entry the splitter ran at once already carries its result, which write_units puts in a file
  // of its own; read_unit refuses a unit file that holds one.
  p.vysledek.reset();
  zapis_polozku(t, p, true);
  uzavri_souctem(t);
  return t;
}

std::string result_text(const Zadani& z, const Polozka& unit, const Vysledek& v, bool checkpoint) {
  std::string t = header(checkpoint ? kCheckpointHeader : kResultHeader);
  zapis_vstupy(t, z);
  Polozka p = unit;
  p.vysledek = v;
  zapis_polozku(t, p, true);
  uzavri_souctem(t);
  return t;
}

bool read_plan(const fs::path& path, Plan& plan, std::string& why) {
  CteniJednotek c;
  // Old content goes first, so entries of an earlier read cannot mix with these. After a failure
  // the plan may hold the entries read up to the bad one.
  plan = Plan{};
  if (!open_file(c, path, kPlanHeader, why)) return false;
  if (!c.cti_vstupy(plan.zadani)) return fail(c, why);
  if (c.dalsi_klic() == "target") {  // plans cut by depth, and of earlier versions, have none
    std::vector<int64_t> n;
    if (!c.cti("target", n, 1)) return fail(c, why);
    if (n[0] < 1 || n[0] > kNejvetsiPocet) return fail_at(c, "a target out of range", why);
    plan.target = n[0];
  }
  std::set<std::string> names;
  std::string last_name;
  int64_t total = 0;
  while (c.dalsi_klic() != "end") {
    if (c.konec()) return fail_at(c, "the file ends before 'end'", why);
    Polozka p;
    bool with_start = false;
    if (!c.cti_polozku(p, with_start)) return fail(c, why);
    if (p.je_jednotka() && p.vysledek) return fail_at(c, "a unit of the plan has its result in a file of its own", why);
    // An entry that is not a unit carries its result in the plan itself, and this check and the
    // next count on cti_polozku having set it.
    if (!p.je_jednotka() && p.vysledek->konec == KonecUseku::Zastaveno)
      return fail_at(c, "a stretch run by the splitter cannot have stopped", why);
    if (!p.je_jednotka() && p.vysledek->konec == KonecUseku::Zbytecne)
      return fail_at(c, "a stretch run by the splitter is never left as not needed", why);
    // The order check below would refuse a repeated name too; the set gives it the clearer
    // message. For a, c, a the error is that a is listed twice, not that it comes after c.
    if (p.je_jednotka() && !names.insert(p.jmeno).second)
      return fail_at(c, "unit " + p.jmeno + " is listed twice", why);
    // Names sort in the search's order (a resplit's parts between the unit
    // and the next): entries out of order are a damaged plan.
    if (p.je_jednotka() && !last_name.empty() && p.jmeno <= last_name)
      return fail_at(c, "unit " + p.jmeno + " comes after " + last_name + ": the plan's entries are out of order", why);
    // The splitter's own stretches leave last_name alone, so the units on either side of one are
    // still compared with each other.
    if (p.je_jednotka()) last_name = p.jmeno;
    // Only the overflow matters here: the total is dropped, and survey adds the counts up again.
    if (!p.je_jednotka() && __builtin_add_overflow(total, p.vysledek->kroku, &total))
      return fail_at(c, "the iteration counts add up past 2^63", why);
    plan.entries.push_back(std::move(p));
  }
  return close_file(c, why);
}

bool read_unit(const fs::path& path, Zadani& z, Polozka& unit, std::string& why) {
  CteniJednotek c;
  if (!open_file(c, path, kUnitHeader, why)) return false;
  if (!c.cti_vstupy(z)) return fail(c, why);
  bool with_start = false;
  if (c.dalsi_klic() != "unit") return fail_at(c, "expected the line 'unit NAME ...'", why);
  if (!c.cti_polozku(unit, with_start)) return fail(c, why);
  if (!with_start) return fail_at(c, "the unit has no start", why);
  if (unit.vysledek) return fail_at(c, "a unit file holds no result", why);
  return close_file(c, why);
}

bool read_result(const fs::path& path, bool checkpoint, Zadani& z, Polozka& unit, std::string& why) {
  CteniJednotek c;
  if (!open_file(c, path, checkpoint ? kCheckpointHeader : kResultHeader, why)) return false;
  if (!c.cti_vstupy(z)) return fail(c, why);
  bool with_start = false;
  if (c.dalsi_klic() != "unit") return fail_at(c, "expected the line 'unit NAME ...'", why);
  if (!c.cti_polozku(unit, with_start)) return fail(c, why);
  if (!with_start || !unit.vysledek) return fail_at(c, "expected the unit's start and its result", why);
  // The ending must agree with the kind of file: Zastaveno belongs in a checkpoint and any other
  // ending in a result, so a stopped run is not taken for a finished one.
  const bool stopped = unit.vysledek->konec == KonecUseku::Zastaveno;
  if (stopped != checkpoint)
    return fail_at(c, checkpoint ? "a checkpoint holds a stopped run" : "a result holds a finished run", why);
  return close_file(c, why);
}

// Comparing the written text covers whatever zapis_vstupy writes, with no list of fields to keep
// in step here.
bool same_inputs(const Zadani& a, const Zadani& b) {
  std::string ta, tb;
  zapis_vstupy(ta, a);
  zapis_vstupy(tb, b);
  return ta == tb;
}

// Start, estimate and result are left out: plan_text writes entries without their starts, so a
// unit read from its file could not match its plan entry on that. load_result compares the starts
// itself.
bool same_unit(const Polozka& a, const Polozka& b) {
  return a.jmeno == b.jmeno && a.prvni_prvek == b.prvni_prvek && a.cekany_stupen == b.cekany_stupen &&
         a.cekany_kandidat == b.cekany_kandidat;
}

// The pointer leads into plan.entries and holds only until that vector changes.
const Polozka* find_unit(const Plan& plan, const std::string& name) {
  for (const Polozka& p : plan.entries)
    if (p.je_jednotka() && p.jmeno == name) return &p;
  return nullptr;
}

bool load_unit(const WorkDir& w, const Plan& plan, const std::string& name, Polozka& unit, std::string& why) {
  const Polozka* entry = find_unit(plan, name);
  if (!entry) {
    why = "unit " + name + " is not in the plan " + shown(w.plan());
    return false;
  }
  const fs::path path = w.file(name, kUnitExt);
  Zadani z;
  if (!read_unit(path, z, unit, why)) return false;
  if (!same_inputs(z, plan.zadani)) {
    why = shown(path) + " belongs to another plan: its piece file or inputs differ from those of " + shown(w.plan());
    return false;
  }
  if (!same_unit(unit, *entry)) {
    why = shown(path) + " is not the unit " + name + " of the plan " + shown(w.plan());
    return false;
  }
  return true;
}

// The unit has to come from load_unit, not straight from the plan, because its start is compared
// here with the one in the result file.
bool load_result(const WorkDir& w, const Plan& plan, const Polozka& unit, bool checkpoint, Vysledek& v,
                 std::string& why) {
  const fs::path path = w.file(unit.jmeno, checkpoint ? kCheckpointExt : kResultExt);
  Zadani z;
  Polozka p;
  if (!read_result(path, checkpoint, z, p, why)) return false;
  if (!same_inputs(z, plan.zadani)) {
    why = shown(path) + " belongs to another plan: its piece file or inputs differ from those of " + shown(w.plan());
    return false;
  }
  if (!same_unit(p, unit) || start_text(p.zacatek) != start_text(unit.zacatek)) {
    why = shown(path) + " belongs to another unit than " + shown(w.file(unit.jmeno, kUnitExt));
    return false;
  }
  // v is set only after every check has passed; on failure it keeps what it held.
  v = std::move(*p.vysledek);
  return true;
}

bool write_file(const fs::path& path, const std::string& text, std::string& why) {
  AtomickyZapis zapis(path.c_str());
  if (zapis.soubor() && std::fputs(text.c_str(), zapis.soubor()) >= 0 && zapis.dokonci(true)) return true;
  // A failure that left no error number is reported as EIO, so the message still gives a cause.
  why = "cannot write " + shown(path) + ": " + popis_chyby(zapis.chyba() ? zapis.chyba() : EIO);
  return false;
}

bool read_bytes(const fs::path& path, std::string& bytes, std::string& why) {
  std::error_code ec;
  // The link itself is looked at, not its target: a dangling link counts as existing and gets the
  // reader's message below.
  if (!fs::exists(fs::symlink_status(path, ec))) {
    why = shown(path) + " does not exist";
    return false;
  }
  std::string proc;
  if (cely_soubor(path.c_str(), bytes, proc, kLargestPieceFile)) return true;
  // The reader's reason picks the wording: one that begins with "it is " goes in brackets after
  // "is not a regular file", any other follows a colon.
  why = shown(path) + (proc.rfind("it is ", 0) == 0 ? " is not a regular file (" + proc + ")" : ": " + proc);
  return false;
}

}  // namespace tilesmith::units
