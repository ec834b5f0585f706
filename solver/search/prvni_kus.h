// Laying the first piece of a run: every hole is listed, without the tests
// that placement of later pieces makes.
#pragma once

#include "solver/state/stav.h"

namespace tilesmith {

// Whether p, its anchor cell on board cell (x, y), lies on triangles of its
// own kind: a piece's cell (i, j) points up when i + j is even, a board cell
// (x, y) when x + y is odd. The fit test does not ask; at the first point
// nothing else does, and a piece laid there on the other kind is a mirror image.
constexpr bool kotva_na_svem_druhu(const Prvek& p, int x, int y) {
  return ((int64_t{x} - p.kotva_x + y - p.kotva_y) & 1) != 0;
}

// Lays p with its anchor on the first point (prvni_bod_x, prvni_bod_y).
void poloz_prvni_prvek(Stav& s, const Prvek& p);

}  // namespace tilesmith
