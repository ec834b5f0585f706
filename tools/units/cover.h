// The files of a split cover search (--engine cover): the same folder as the
// rule-based search's (work.h), with headers of their own so that files of
// the two engines are never taken for each other.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/units/work.h"

namespace tilesmith::units {

struct CoverSetup {
  Zadani zadani;
  int64_t most = 1;       // the solutions wanted; 0: all of them counted
  bool numbered = false;  // --solutions: each to cover_K.txt, not the first to tuton.txt
  int rule = 0;           // PravidloVolby
};

// An entry of the split in the one search's order: a unit (named) or a
// solution the splitter found above the cut (no name).
struct CoverEntry {
  std::string name;
  std::vector<int32_t> path;
  int64_t nodes_before = 0;  // the splitter's nodes up to it
  int floor = 0;
};

struct CoverPlan {
  CoverSetup setup;
  int depth = 0;
  int64_t splitter_nodes = 0;
  std::vector<CoverEntry> entries;
};

struct CoverResult {
  bool enough = false;  // stopped at the solutions wanted, not exhausted
  int64_t nodes = 0, solutions = 0;
  std::vector<std::vector<int32_t>> kept;  // the first ones, as many as may be needed
  std::vector<int64_t> nodes_at;           // the unit's nodes at each of them
};

// Solutions a unit keeps: with --solutions N its first N, else the first.
inline int64_t cover_kept(const CoverSetup& s) { return s.most > 0 ? s.most : 1; }

// True when the file's first line is a cover header.
bool is_cover_file(const fs::path& path);

std::string cover_plan_text(const CoverPlan& p);
std::string cover_unit_text(const CoverSetup& s, const CoverEntry& unit);
std::string cover_result_text(const CoverSetup& s, const CoverEntry& unit, const CoverResult& r);

// Each checks the header, every record, and that nothing follows "end";
// false with "file:line: reason".
bool read_cover_plan(const fs::path& path, CoverPlan& p, std::string& why);
bool read_cover_unit(const fs::path& path, CoverSetup& s, CoverEntry& unit, std::string& why);
bool read_cover_result(const fs::path& path, CoverSetup& s, CoverEntry& unit, CoverResult& r, std::string& why);

bool same_cover_setup(const CoverSetup& a, const CoverSetup& b);

}  // namespace tilesmith::units
