// What the commands of tilesmith-units share, whichever engine's work they
// handle: messages, the unit files of a split, and placing a new split.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "tools/units/command.h"
#include "tools/units/work.h"

namespace tilesmith::units {

inline constexpr const char* kMe = "tilesmith-units: ";

inline constexpr const char* kNoCoverResplit =
    "resplit does not take units of the cover engine: split the work again with a greater --depth";

// A split cut by size stops with an error beyond this many units.
inline constexpr std::size_t kMostSizedUnits = 100'000;

// Writes why to err after the program's name; returns status.
int fail(std::ostream& err, int status, const std::string& why);

// Whether anything is at p, a dangling link included.
bool present(const fs::path& p);

std::size_t count_units(const std::vector<Polozka>& entries);

// How a unit ended, in words.
const char* ending(KonecUseku k);

// The probes' view of a split: the estimates' sum and the largest, and how
// many units stay above the target.
std::string estimate_line(const std::vector<Polozka>& entries, int64_t target);

std::vector<std::string> lines_of(const std::string& text);

// The first `most` of a list, a line each, and how many more there are.
std::string names(const std::vector<std::string>& list, std::size_t most);

// The folder's piece file is the one the plan was made with.
bool check_pieces(const WorkDir& w, const Zadani& z, std::string& why);

// Every unit file in the folder is an entry of the plan.
bool every_unit_planned(const WorkDir& w, const Plan& plan, std::string& why);

// The files of new units, and the results of those the splitter ran at once;
// on failure the files written so far are removed.
bool write_units(const fs::path& folder, const Zadani& z, const std::vector<Polozka>& entries, std::string& why);

// "first .. last" of the units' names.
std::string unit_range(const std::vector<Polozka>& entries);

// A state with the pieces of the file loaded, or null with the reason.
std::unique_ptr<Stav> load_pieces(const fs::path& path, std::string& why);

// Whether WORK can take a new split; reads the piece file into `bytes`, and
// `copy` says whether WORK/zdroj.txt is still to be written.
bool can_take_split(const UnitsCommand& c, const WorkDir& w, std::string& bytes, bool& copy, std::string& why);

// Puts a new split in place: the unit files first, the plan last. kOk, else
// the status after the message.
int place_split(const WorkDir& w, const std::string& bytes, bool copy,
                const std::function<bool(const fs::path&, std::string&)>& write_units, const std::string& plan,
                std::ostream& err);

// False, with why, when a unit's file and the plan are of two engines.
bool engines_match(const WorkDir& w, const std::string& name, std::string& why);

}  // namespace tilesmith::units
