// Half-triangle geometry for cutting pieces: which parts of its three sides a
// cell code touches, and so which cells of a shape hold together.
#pragma once

#include <array>

namespace tilesmith::maker {

// A side of a triangle split in two halves gives six side segments per cell:
//   bit 0/1 left side, upper/lower half; bit 2/3 right side, upper/lower half;
//   bit 4/5 the horizontal side (base of an upward cell, top of a downward
//   one), left/right half.
// Two cells sharing a side hold together when both touch a common half of it.
enum : unsigned {
  kLeftUpper = 1u,
  kLeftLower = 2u,
  kRightUpper = 4u,
  kRightLower = 8u,
  kFlatLeft = 16u,
  kFlatRight = 32u,
  kAllSides = 63u,
};

// Side segments touched by code v on a cell of the given kind; 0 for code 0 or
// a code that does not belong on that kind of cell.
unsigned side_mask(int code, bool up);

// Half-triangle units of a code: 2 for a whole triangle, 1 for a half, else 0.
int units(int code);

// The six half codes of a cell kind.
const std::array<int, 6>& half_codes(bool up);

// Board cells point up when row + column is odd.
inline bool board_up(int r, int c) { return ((r + c) & 1) != 0; }

// The three edge neighbours of a board cell, in the order left, right,
// vertical (below an upward cell, above a downward one).
struct Neighbour {
  int r, c;
};
std::array<Neighbour, 3> neighbours(int r, int c);

// True when (r1, c1) holding code1 and its edge neighbour (r2, c2) holding
// code2 hold together: they share a stretch of their common side.
bool joined(int r1, int c1, int code1, int r2, int c2, int code2);

// Same test on side masks, with the neighbour given by its index 0..2 in
// neighbours().
bool masks_joined(unsigned mine, unsigned theirs, int direction);

}  // namespace tilesmith::maker
