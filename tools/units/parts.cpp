/*
 * Swaps one unit of a plan for its parts and clears up after cuts that died halfway. Parts are
 * known by name alone: the unit's name, a dash, then something more. hand_over ties the steps
 * together, and its order matters: the plan is written only after the files it names, and the old
 * unit's files are renamed only after the plan has changed.
 */
#include "tools/units/parts.h"

#include <ostream>
#include <set>

#include "tools/units/support.h"

namespace tilesmith::units {
namespace {

// For the name 0007, both 0007-0001 and 0007-0001-0002 are parts; 0007 itself, 0007- and
// 00071-0001 are not.
bool is_part_of(const std::string& candidate, const std::string& name) {
  return candidate.size() > name.size() + 1 && candidate.compare(0, name.size(), name) == 0 &&
         candidate[name.size()] == '-';
}

}  // namespace

void remove_unplanned_parts(const WorkDir& w, const Plan& plan, const std::string& name) {
  std::set<std::string> planned;
  for (const Polozka& p : plan.entries)
    if (p.je_jednotka()) planned.insert(p.jmeno);
  // Collected first and removed after the loop, so that the folder does not change under the
  // iterator.
  std::vector<fs::path> left;
  std::error_code ec;
  for (fs::directory_iterator i(w.units(), ec), end; !ec && i != end; i.increment(ec)) {
    const fs::path f = i->path();
    const std::string stem = f.stem().string();
    if ((f.extension() == kUnitExt || f.extension() == kResultExt) && is_part_of(stem, name) && !planned.count(stem))
      left.push_back(f);
  }
  for (const fs::path& f : left) fs::remove(f, ec);
}

bool part_of_planned(const Plan& plan, const std::string& stem) {
  // For 0007-0001-0002 this tries 0007, then 0007-0001, but not the whole stem.
  for (std::size_t dash = stem.find('-'); dash != std::string::npos; dash = stem.find('-', dash + 1))
    if (find_unit(plan, stem.substr(0, dash))) return true;
  return false;
}

bool parts_planned(const Plan& plan, const std::string& name) {
  for (const Polozka& p : plan.entries)
    if (p.je_jednotka() && is_part_of(p.jmeno, name)) return true;
  return false;
}

void set_aside(const WorkDir& w, const std::string& name, std::ostream& err) {
  for (const char* ext : {kUnitExt, kCheckpointExt}) {
    const fs::path from = w.file(name, ext);
    std::error_code ec;
    // A missing file leaves ec clear, so a unit without a checkpoint gives no warning.
    if (present(from)) fs::rename(from, fs::path(from.string() + kAsideExt), ec);
    if (ec)
      err << kMe << "cannot rename " << shown(from) << " aside: " << ec.message() << " (the plan no longer names it)\n";
  }
}

int hand_over(const WorkDir& w, const Plan& plan, const std::string& name, const std::vector<Polozka>& parts,
              std::ostream& err, std::string& why) {
  remove_unplanned_parts(w, plan, name);
  if (!write_units(w.units(), plan.zadani, parts, why)) return why += "; the plan is unchanged", kNotWritten;
  Plan changed{plan.zadani, {}, plan.target};
  for (const Polozka& p : plan.entries) {
    if (p.je_jednotka() && p.jmeno == name)
      changed.entries.insert(changed.entries.end(), parts.begin(), parts.end());
    else
      changed.entries.push_back(p);
  }
  // The old plan does not name the new parts, so this call deletes the files just written.
  if (!write_file(w.plan(), plan_text(changed), why)) {
    remove_unplanned_parts(w, plan, name);
    return why += "; the plan is unchanged", kNotWritten;
  }
  // The plan no longer names the unit; its files stay for the record.
  set_aside(w, name, err);
  return kOk;
}

int split_further(std::ostream& out, const std::string& name) {
  out << "unit " << name << " was split further: its parts are in the plan (tilesmith-units list)\n";
  return kOk;
}

}  // namespace tilesmith::units
