// The folder of a split search and its files: the plan, one file per unit,
// and what running a unit leaves beside it.
//
//   WORK/zdroj.txt              the piece file the plan was made with
//   WORK/plan.txt               the inputs and every entry of the split, in the search's order
//   WORK/units/NAME.unit        a unit: the inputs and its entry with its start
//   WORK/units/NAME.result      what running it found
//   WORK/units/NAME.checkpoint  a stopped run, to go on from
//   WORK/units/NAME.running     host and pid of the run under way
//   WORK/.lock                  locked while a unit is claimed, the plan rewritten or merge reads
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "solver/units/deleni.h"

namespace tilesmith {
class CteniJednotek;
}

namespace tilesmith::units {

namespace fs = std::filesystem;

// Exit statuses of tilesmith-units.
enum ExitStatus {
  kOk = 0,
  kIncomplete = 1,  // merge: units that decide the outcome have no result yet
  kBadInput = 2,    // bad arguments, or a file that is missing, unreadable or of another plan
  kNotWritten = 3,  // a file could not be written
  kStopped = 4,     // a unit was stopped; its checkpoint is written
};

constexpr const char* kUnitExt = ".unit";
constexpr const char* kResultExt = ".result";
constexpr const char* kCheckpointExt = ".checkpoint";
constexpr const char* kRunningExt = ".running";
constexpr const char* kAsideExt = ".split";  // appended to the files of a unit split further

struct WorkDir {
  fs::path root;
  fs::path plan() const { return root / "plan.txt"; }
  fs::path pieces() const { return root / "zdroj.txt"; }
  fs::path units() const { return root / "units"; }
  fs::path lock() const { return root / ".lock"; }  // taken while a unit is claimed, the plan rewritten or merge reads
  fs::path file(const std::string& name, const char* ext) const { return units() / (name + ext); }
};

// A unit given by the path of its file: WORK/units/NAME.unit. False, with the
// reason, for a path of any other shape.
bool locate_unit(const std::string& path, WorkDir& work, std::string& name, std::string& why);

struct Plan {
  Zadani zadani;
  std::vector<Polozka> entries;  // stretches with their results, units without their start
  // The target of a split by size (0: cut by depth, or by an earlier
  // version): a unit that runs far past it is cut again.
  int64_t target = 0;
};

// The contents of each file; the last line of each is "end".
std::string plan_text(const Plan& plan);
std::string unit_text(const Zadani& z, const Polozka& unit);  // the unit with its start, no result
// A result, or with `checkpoint` a stopped run; the unit's start goes with it.
std::string result_text(const Zadani& z, const Polozka& unit, const Vysledek& v, bool checkpoint);

// Each reader checks the header, the records and that nothing follows "end";
// false with "file:line: reason" in why.
bool read_plan(const fs::path& path, Plan& plan, std::string& why);
bool read_unit(const fs::path& path, Zadani& z, Polozka& unit, std::string& why);
// A result (konec other than stopped) or a checkpoint (stopped); the entry
// read holds the unit's start and the result.
bool read_result(const fs::path& path, bool checkpoint, Zadani& z, Polozka& unit, std::string& why);

// The same piece file and the same inputs.
bool same_inputs(const Zadani& a, const Zadani& b);
// The same unit: name, first piece, expected end and start.
bool same_unit(const Polozka& a, const Polozka& b);

// The plan's entry of a unit, or null.
const Polozka* find_unit(const Plan& plan, const std::string& name);

// Reads a unit's file and checks it against the plan; with its result or
// checkpoint, when asked for and present, checked against both. False with
// the reason.
bool load_unit(const WorkDir& w, const Plan& plan, const std::string& name, Polozka& unit, std::string& why);
bool load_result(const WorkDir& w, const Plan& plan, const Polozka& unit, bool checkpoint, Vysledek& v,
                 std::string& why);

// Writes text atomically and waits for the disk; false with the reason.
bool write_file(const fs::path& path, const std::string& text, std::string& why);
// The bytes of a regular file; false with the reason.
bool read_bytes(const fs::path& path, std::string& bytes, std::string& why);

// The header line "KIND 1" of a file opened for reading, and its closing
// "end" with nothing after it; false with "file:line: reason".
bool open_file(CteniJednotek& c, const fs::path& path, const char* kind, std::string& why);
bool close_file(CteniJednotek& c, std::string& why);
// Marks the reader's line with `what`; false with the message in why.
bool fail_at(CteniJednotek& c, const std::string& what, std::string& why);

// A path as a message shows it.
std::string shown(const fs::path& p);

}  // namespace tilesmith::units
