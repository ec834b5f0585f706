// What a split folder holds: every result read and checked against the plan,
// counted, and the estimated share settled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solver/units/slouceni.h"
#include "tools/units/work.h"

namespace tilesmith::units {

struct Survey {
  int done = 0, running = 0, stopped = 0, waiting = 0, unneeded = 0;
  int64_t iterations = 0, by_splitter = 0;
  // Units run to their end with their time noted: what the rate is seen from.
  int64_t timed_iterations = 0, timed_ms = 0;
  std::vector<int64_t> progress;  // per entry: iterations of a unit's checkpoint, else 0
};

// Reads every result into the plan's entries (and counts what the folder
// holds); every file read is checked against the plan. With_checkpoints:
// the stopped units' checkpoints are read too.
bool survey(const WorkDir& w, Plan& plan, Survey& s, bool with_checkpoints, std::string& why);

// The name of an entry before `unit`, of its first piece, whose result ends
// that first piece, as read from the results beside it; empty when none.
std::string ended_before(const WorkDir& w, const Plan& plan, const Polozka& unit);

// The share of the estimated work settled and the time the rest takes.
std::string estimate_status(const Plan& plan, const Survey& s, const Slouceni& m);

}  // namespace tilesmith::units
