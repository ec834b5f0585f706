/*
 * Writes and reads the text files of a split cover search: the plan, a unit and a unit's result. A
 * text is a header line, the setup, then the records, closed by uzavri_souctem, and the readers
 * take the records in the order the writers put them. The helpers for the setup, a unit entry and
 * a path are shared, so that the same entry is spelled alike in the three kinds of file and can be
 * compared between them. Readers check ranges and also how numbers depend on one another. After a
 * failure the output arguments may be partly filled and only the reason counts.
 */
#include "tools/units/cover.h"
#include "puzzle/files/hlavicky.h"

#include <fstream>
#include <set>

#include "puzzle/files/radkovy_vstup.h"
#include "solver/units/text_jednotek.h"

namespace tilesmith::units {
namespace {

constexpr const char* kPlanHeader = kHlavickaPlanuKryti;
constexpr const char* kUnitHeader = kHlavickaJednotkyKryti;
constexpr const char* kResultHeader = kHlavickaVysledkuKryti;
// Far more options than any puzzle has; paths and solutions are shorter still.
constexpr int64_t kLongestPath = 100'000;

// Passes on the reader's own message for a record it could not take; fail_at is used instead where
// the record was read but its numbers make no sense.
bool fail(CteniJednotek& c, std::string& why) {
  why = c.chyba();
  return false;
}

// The key and its numbers go on one line with single spaces: "split" with 3 and 120 gives "split 3
// 120".
void put(std::string& t, const char* key, std::initializer_list<int64_t> numbers) {
  t += key;
  for (const int64_t n : numbers) t += ' ' + std::to_string(n);
  t += '\n';
}

// "KEY LENGTH" and one line "o INDEX" per option.
void put_path(std::string& t, const char* key, const std::vector<int32_t>& path) {
  // A path of options 4 and 17 takes three lines: the key with the length 2, then "o 4" and "o
  // 17". The length goes first so that the reader knows how many lines belong to the path.
  put(t, key, {static_cast<int64_t>(path.size())});
  for (const int32_t o : path) put(t, "o", {o});
}

bool read_path(CteniJednotek& c, const char* key, std::vector<int32_t>& path, std::string& why) {
  std::vector<int64_t> n;
  if (!c.cti(key, n, 1)) return fail(c, why);
  // The length is judged before the loop, so a damaged count cannot send it through a huge number
  // of records. A length may equal the limit, while an option's number has to stay below it.
  if (n[0] < 0 || n[0] > kLongestPath) return fail_at(c, "a path of " + std::to_string(n[0]) + " options", why);
  path.clear();
  for (int64_t i = 0; i < n[0]; ++i) {
    std::vector<int64_t> o;
    if (!c.cti("o", o, 1)) return fail(c, why);
    if (o[0] < 0 || o[0] >= kLongestPath) return fail_at(c, "no option has the number " + std::to_string(o[0]), why);
    path.push_back(static_cast<int32_t>(o[0]));
  }
  return true;
}

void put_setup(std::string& t, const CoverSetup& s) {
  zapis_vstupy(t, s.zadani);
  put(t, "solutions", {s.most, s.numbered ? 1 : 0, s.rule});
}

bool read_setup(CteniJednotek& c, CoverSetup& s, std::string& why) {
  if (!c.cti_vstupy(s.zadani)) return fail(c, why);
  std::vector<int64_t> n;
  if (!c.cti("solutions", n, 3)) return fail(c, why);
  // Numbered files go with a definite count of wanted solutions, so numbered together with 0 (all)
  // is refused. merge_cover_results uses the count as the number of files to keep and relies on
  // this.
  if (n[0] < 0 || (n[1] != 0 && n[1] != 1) || (n[1] == 1 && n[0] == 0) || n[2] < 0 || n[2] > 2)
    return fail_at(c, "'solutions' wants the count (0: all), 0 or 1 for numbered files, and the rule 0..2", why);
  s.most = n[0], s.numbered = n[1] == 1, s.rule = static_cast<int>(n[2]);
  return true;
}

void put_unit(std::string& t, const CoverEntry& u) {
  t += "unit " + u.name + ' ' + std::to_string(u.nodes_before) + ' ' + std::to_string(u.floor) + '\n';
  put_path(t, "path", u.path);
}

bool read_unit_entry(CteniJednotek& c, CoverEntry& u, std::string& why) {
  std::vector<int64_t> n;
  if (!c.cti("unit", n, 2, &u.name)) return fail(c, why);
  if (n[0] < 0 || n[0] > kNejvetsiPocet || n[1] < 1 || n[1] > kLongestPath)
    return fail_at(c, "'unit' wants its nodes before and a depth", why);
  u.nodes_before = n[0], u.floor = static_cast<int>(n[1]);
  if (!read_path(c, "path", u.path, why)) return false;
  // The floor is the depth of the unit's root and its path is the choices down to that root, so
  // the two must agree: a floor of 3 needs three options.
  if (static_cast<int>(u.path.size()) != u.floor) return fail_at(c, "the unit's path is not as long as its depth", why);
  return true;
}

}  // namespace

bool is_cover_file(const fs::path& path) {
  // Searching backwards from position 0 can match at the start only, so this asks whether the
  // first line begins with the prefix.
  return prvni_radek(path.c_str(), RadkovyVstup::Druh::VlastniSoubor).rfind(kPredponaKryti, 0) == 0;
}

// Compares the setups as they would be written, so a field added to put_setup takes part without a
// change here. The fingerprint of the pieces is compared on its own besides.
bool same_cover_setup(const CoverSetup& a, const CoverSetup& b) {
  std::string ta, tb;
  put_setup(ta, a);
  put_setup(tb, b);
  return ta == tb && a.zadani.otisk_prvku == b.zadani.otisk_prvku;
}

std::string cover_plan_text(const CoverPlan& p) {
  std::string t = hlavicka(kPlanHeader) + "\n";
  put_setup(t, p.setup);
  put(t, "split", {p.depth, p.splitter_nodes});
  for (const CoverEntry& e : p.entries) {
    // A name marks a unit. An entry without one is a solution found above the cut, written as
    // "found" with the node count at which it turned up.
    if (!e.name.empty()) {
      put_unit(t, e);
      continue;
    }
    put(t, "found", {e.nodes_before});
    put_path(t, "path", e.path);
  }
  uzavri_souctem(t);
  return t;
}

std::string cover_unit_text(const CoverSetup& s, const CoverEntry& unit) {
  std::string t = hlavicka(kUnitHeader) + "\n";
  put_setup(t, s);
  put_unit(t, unit);
  uzavri_souctem(t);
  return t;
}

std::string cover_result_text(const CoverSetup& s, const CoverEntry& unit, const CoverResult& r) {
  std::string t = hlavicka(kResultHeader) + "\n";
  put_setup(t, s);
  put_unit(t, unit);
  // The number of kept solutions is written apart from the number found, since with --all a unit
  // may find 5 and keep 1. The reader needs the former to know how many "solution" records follow.
  put(t, "result", {r.enough ? 1 : 0, r.nodes, r.solutions, static_cast<int64_t>(r.kept.size())});
  for (std::size_t i = 0; i < r.kept.size(); ++i) {
    put(t, "solution", {r.nodes_at[i]});
    put_path(t, "path", r.kept[i]);
  }
  uzavri_souctem(t);
  return t;
}

bool read_cover_plan(const fs::path& path, CoverPlan& p, std::string& why) {
  CteniJednotek c;
  // Starts from an empty plan, so entries from an earlier use of the object are not mixed with
  // those read now.
  p = CoverPlan{};
  if (!open_file(c, path, kPlanHeader, why) || !read_setup(c, p.setup, why)) return false;
  std::vector<int64_t> n;
  if (!c.cti("split", n, 2)) return fail(c, why);
  if (n[0] < 1 || n[0] > kLongestPath || n[1] < 0 || n[1] > kNejvetsiPocet)
    return fail_at(c, "'split' wants a depth and the splitter's nodes", why);
  p.depth = static_cast<int>(n[0]), p.splitter_nodes = n[1];
  std::set<std::string> names;
  std::string last_name;
  int64_t before = 0;
  while (c.dalsi_klic() != "end") {
    // At the end of a file cut short no "end" will come, so without this test the loop would have
    // no proper way out.
    if (c.konec()) return fail_at(c, "the file ends before 'end'", why);
    CoverEntry e;
    if (c.dalsi_klic() == "unit") {
      if (!read_unit_entry(c, e, why)) return false;
      if (e.floor != p.depth) return fail_at(c, "a unit not at the plan's depth", why);
      if (!names.insert(e.name).second) return fail_at(c, "unit " + e.name + " is listed twice", why);
      // Names have to rise as strings, as c00002 after c00001. Since the first is compared with an
      // empty text, a unit without a name is refused here too. A repeated name is caught just
      // before, for the clearer message.
      if (e.name <= last_name)
        return fail_at(c, "unit " + e.name + " comes after " + last_name + ": the plan's entries are out of order",
                       why);
      last_name = e.name;
    } else {
      if (!c.cti("found", n, 1)) return fail(c, why);
      e.nodes_before = n[0];
      if (!read_path(c, "path", e.path, why)) return false;
    }
    // Entries stand in search order, so the splitter's node count can stay or rise from one to the
    // next and ends at its total at most. The first is compared with 0, which rules out a negative
    // count.
    if (e.nodes_before < before || e.nodes_before > p.splitter_nodes)
      return fail_at(c, "the splitter's nodes go back or beyond its total", why);
    before = e.nodes_before;
    p.entries.push_back(std::move(e));
  }
  return close_file(c, why);
}

bool read_cover_unit(const fs::path& path, CoverSetup& s, CoverEntry& unit, std::string& why) {
  CteniJednotek c;
  return open_file(c, path, kUnitHeader, why) && read_setup(c, s, why) && read_unit_entry(c, unit, why) &&
         close_file(c, why);
}

bool read_cover_result(const fs::path& path, CoverSetup& s, CoverEntry& unit, CoverResult& r, std::string& why) {
  CteniJednotek c;
  if (!open_file(c, path, kResultHeader, why) || !read_setup(c, s, why) || !read_unit_entry(c, unit, why)) return false;
  std::vector<int64_t> n;
  if (!c.cti("result", n, 4)) return fail(c, why);
  const int64_t keep = cover_kept(s);
  // The four numbers have to agree. With 3 solutions wanted, a unit that found 2 is exhausted and
  // keeps 2, while one that found 3 stopped with enough and keeps 3; 4 is refused. With 0 wanted,
  // a unit that found 5 keeps 1 and is not marked as having enough. Solutions may exceed the nodes
  // by one at most.
  if ((n[0] != 0 && n[0] != 1) || n[1] < 0 || n[1] > kNejvetsiPocet || n[2] < 0 || n[2] > n[1] + 1 ||
      n[3] != std::min(n[2], keep) || (n[0] == 1) != (s.most > 0 && n[2] == s.most) || (s.most > 0 && n[2] > s.most))
    return fail_at(c, "'result' wants how it ended, its nodes and solutions and those kept, which do not agree", why);
  r.enough = n[0] == 1, r.nodes = n[1], r.solutions = n[2];
  r.kept.assign(static_cast<std::size_t>(n[3]), {});
  r.nodes_at.assign(r.kept.size(), 0);
  int64_t at = 0;
  for (std::size_t i = 0; i < r.kept.size(); ++i) {
    if (!c.cti("solution", n, 1)) return fail(c, why);
    // Solutions are listed in the order found, so their node counts do not fall and stay within
    // the unit's total. The merge computes the one run's node count from these numbers.
    if (n[0] < at || n[0] > r.nodes) return fail_at(c, "a solution's nodes go back or beyond the unit's", why);
    r.nodes_at[i] = at = n[0];
    if (!read_path(c, "path", r.kept[i], why)) return false;
  }
  return close_file(c, why);
}

}  // namespace tilesmith::units
