// The two ways a puzzle is made; make_puzzle picks one.
#pragma once

#include <optional>
#include <string>

#include "tools/maker/maker.h"

namespace tilesmith::maker {

// Cuts the board, or part of it, at random into pieces of twelve units.
std::optional<Puzzle> cut_at_random(const MakerOptions& o, std::string* why);

// Grows the pieces one at a time in the order the search lays them.
std::optional<Puzzle> grow_in_search_order(const MakerOptions& o, std::string* why);

// Spike list lengths a set of pieces may reach by the time k of n pieces are
// made, so that early pieces leave room for the later ones.
int spike_budget(int k, int n);
int open_point_budget(int k, int n);

}  // namespace tilesmith::maker
