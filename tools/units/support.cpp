#include "tools/units/support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>

#include "puzzle/pieces/hadanka.h"
#include "tools/units/cover.h"
#include "tools/units/parts.h"

namespace tilesmith::units {

int fail(std::ostream& err, int status, const std::string& why) {
  err << kMe << why << '\n';
  return status;
}

bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::size_t count_units(const std::vector<Polozka>& entries) {
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(), [](const Polozka& p) { return p.je_jednotka(); }));
}

const char* ending(KonecUseku k) {
  switch (k) {
    case KonecUseku::Vyplneno:
      return "the region was filled";
    case KonecUseku::Hotovo:
      return "a complete solution";
    case KonecUseku::Zbytecne:
      return "not needed";
    default:
      return "searched";
  }
}

// The probes' view of a split: the estimates' sum and the largest, and how
// many units stay above the target (too deep to cut further).
std::string estimate_line(const std::vector<Polozka>& entries, int64_t target) {
  double sum = 0;
  int64_t most = 0;
  std::size_t above = 0;
  for (const Polozka& p : entries) {
    if (!p.je_jednotka() || p.odhad < 0) continue;
    sum += static_cast<double>(p.odhad);
    most = std::max(most, p.odhad);
    above += target > 0 && p.odhad > target;
  }
  char text[160];
  std::snprintf(text, sizeof text, "the probes expect %.3g iterations in the units in all, %.3g in the largest", sum,
                static_cast<double>(most));
  std::string line = text;
  if (above > 0) line += "; " + std::to_string(above) + " stay above the target at the deepest cut";
  return line;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> v;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    v.push_back(text.substr(at, end - at));
  return v;
}

std::string names(const std::vector<std::string>& list, std::size_t most) {
  std::string t;
  for (std::size_t i = 0; i < list.size() && i < most; ++i) t += "  " + list[i] + "\n";
  if (list.size() > most) t += "  and " + std::to_string(list.size() - most) + " more\n";
  return t;
}

bool check_pieces(const WorkDir& w, const Zadani& z, std::string& why) {
  std::string bytes;
  if (!read_bytes(w.pieces(), bytes, why)) return why = "the piece file cannot be read: " + why, false;
  if (otisk(bytes) == z.otisk_prvku) return true;
  why = shown(w.pieces()) + " is not the piece file the plan was made with";
  return false;
}

// Every unit file in the folder is an entry of the plan: a plan cut short or
// one of another split does not name them all. Parts of a planned unit that
// the plan does not name were left by a cut killed before its plan; they
// are not the plan's, and the unit's next cut or end removes them.
bool every_unit_planned(const WorkDir& w, const Plan& plan, std::string& why) {
  std::set<std::string> planned;
  for (const Polozka& p : plan.entries)
    if (p.je_jednotka()) planned.insert(p.jmeno);
  std::error_code ec;
  for (fs::directory_iterator i(w.units(), ec), end; !ec && i != end; i.increment(ec)) {
    const fs::path f = i->path();
    // A unit whose parts took its place, killed before it renamed its file aside.
    const std::string stem = f.stem().string();
    const auto next = planned.lower_bound(stem + "-");
    const bool split = next != planned.end() && next->compare(0, stem.size() + 1, stem + "-") == 0;
    if (f.extension() == kUnitExt && !planned.count(stem) && !split && !part_of_planned(plan, stem)) {
      why = shown(f) + " is not in the plan " + shown(w.plan()) + ": the plan is not the one of this folder's units";
      return false;
    }
  }
  if (ec) return why = "cannot list " + shown(w.units()) + ": " + ec.message(), false;
  return true;
}

// The files of new units, and the results of those the splitter ran at once.
// On failure the files written so far are removed.
bool write_units(const fs::path& folder, const Zadani& z, const std::vector<Polozka>& entries, std::string& why) {
  std::vector<fs::path> written;
  auto put = [&](const fs::path& path, const std::string& text) {
    if (!write_file(path, text, why)) return false;
    written.push_back(path);
    return true;
  };
  for (const Polozka& p : entries) {
    if (!p.je_jednotka()) continue;
    if (put(folder / (p.jmeno + kUnitExt), unit_text(z, p)) &&
        (!p.vysledek || put(folder / (p.jmeno + kResultExt), result_text(z, p, *p.vysledek, false))))
      continue;
    std::error_code ec;
    for (const fs::path& f : written) fs::remove(f, ec);
    return false;
  }
  return true;
}

std::string unit_range(const std::vector<Polozka>& entries) {
  std::string first, last;
  for (const Polozka& p : entries)
    if (p.je_jednotka()) (first.empty() ? first : last) = p.jmeno;
  return last.empty() ? first : first + " .. " + last;
}

std::unique_ptr<Stav> load_pieces(const fs::path& path, std::string& why) {
  auto s = std::make_unique<Stav>();
  if (nacti_hadanku(*s, path.c_str()) != 0) {
    why = "the piece file " + shown(path) + " cannot be read";
    return nullptr;
  }
  return s;
}

bool can_take_split(const UnitsCommand& c, const WorkDir& w, std::string& bytes, bool& copy, std::string& why) {
  std::error_code ec;
  if (present(w.plan()))
    return why = shown(w.root) + " already holds a plan (" + shown(w.plan()) + "); split into a folder of its own",
           false;
  if (present(w.root) && !fs::is_directory(w.root, ec)) return why = shown(w.root) + " is not a folder", false;
  if (present(w.units()) && !(fs::is_directory(w.units(), ec) && fs::is_empty(w.units(), ec)))
    return why = shown(w.units()) + " is there but there is no plan (a split cut short?); remove it first", false;
  if (!read_bytes(c.pieces, bytes, why)) return why = "the piece file cannot be read: " + why, false;
  copy = !present(w.pieces());
  if (!copy) {
    std::string there;
    if (!read_bytes(w.pieces(), there, why) || there != bytes)
      return why = shown(w.pieces()) + " holds another piece file than " + shown(c.pieces), false;
  }
  return true;
}

// The unit files go into a folder of their own (written there by
// `write_units`), renamed into place whole; the plan comes last: a WORK
// without it holds no saved work. kOk, else the status after the message.
int place_split(const WorkDir& w, const std::string& bytes, bool copy,
                const std::function<bool(const fs::path&, std::string&)>& write_units, const std::string& plan,
                std::ostream& err) {
  std::error_code ec;
  std::string why;
  const bool made_root = !present(w.root);
  const fs::path staging = w.root / (".units-" + std::to_string(::getpid()));
  bool units_placed = false, pieces_copied = false;
  auto undo = [&](const std::string& reason) {
    std::error_code e;
    fs::remove_all(staging, e);
    if (units_placed) fs::remove_all(w.units(), e);
    if (pieces_copied) fs::remove(w.pieces(), e);
    if (made_root) fs::remove(w.root, e);
    return fail(err, kNotWritten, reason + "; nothing was written");
  };
  fs::create_directories(w.root, ec);
  if (ec) return undo("cannot make the folder " + shown(w.root) + ": " + ec.message());
  fs::remove_all(staging, ec);
  if (!fs::create_directory(staging, ec)) return undo("cannot make the folder " + shown(staging) + ": " + ec.message());
  if (!write_units(staging, why)) return undo(why);
  if (present(w.units())) fs::remove(w.units(), ec);  // empty, as checked
  fs::rename(staging, w.units(), ec);
  if (ec) return undo("cannot rename " + shown(staging) + " to " + shown(w.units()) + ": " + ec.message());
  units_placed = true;
  if (copy) {
    if (!write_file(w.pieces(), bytes, why)) return undo(why);
    pieces_copied = true;
  }
  if (!write_file(w.plan(), plan, why)) return undo(why);
  return kOk;
}

bool engines_match(const WorkDir& w, const std::string& name, std::string& why) {
  const fs::path unit = w.file(name, kUnitExt);
  const bool cover_plan = is_cover_file(w.plan());
  if (!present(unit) || !present(w.plan()) || cover_plan == is_cover_file(unit)) return true;
  why = shown(unit) + " is a unit of " + (cover_plan ? "the rule-based search" : "the cover engine") + ", but " +
        shown(w.plan()) + " is a plan of " + (cover_plan ? "the cover engine" : "the rule-based search") +
        ": files of two splits are mixed";
  return false;
}

}  // namespace tilesmith::units
