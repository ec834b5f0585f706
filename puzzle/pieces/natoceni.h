// Turning a piece into its six orientations and moving it into place.
#pragma once

#include "puzzle/state/stav.h"

namespace tilesmith {

// Where cell (x, y) of the 4 x 8 file window (x 1..4, y 1..8) goes in
// orientation o (2..6): the turn by (o - 1) x 60 degrees counterclockwise.
struct BunkaMrizky {
  int x;
  int y;
};
BunkaMrizky presun_bunky(int natoceni, int x, int y);

// The piece with the given number turned to orientation o, built from the
// file's cells held in s.prvky[prvek][1]; not yet moved into place.
Prvek napln_prvek(const Stav& s, int prvek, int natoceni);

// Orientation o of piece p, turned and moved so that its top row is row 2 or 3
// and its left column 3 or 4, with its anchor cell set. Returns false when the
// moved piece would not fit the 7 x 11 grid; the record then holds no cells.
bool postav_natoceni(const Stav& s, int prvek, int natoceni, Prvek& vysledek);

// The first non-empty cell read row by row from row 1, columns 1..10.
void najdi_kotvu(Prvek& p);

// Whether p, its anchor cell on board cell (x, y), lies on triangles of its
// own kind: a piece's cell (i, j) points up when i + j is even, a board cell
// (x, y) when x + y is odd. The fit test does not ask; at the first point
// nothing else does, and a piece laid there on the other kind is a mirror image.
constexpr bool kotva_na_svem_druhu(const Prvek& p, int x, int y) {
  return ((int64_t{x} - p.kotva_x + y - p.kotva_y) & 1) != 0;
}

}  // namespace tilesmith
