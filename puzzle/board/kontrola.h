// The fit test: may this oriented piece be laid with its anchor cell on
// (pozice_x, pozice_y)? Reads the state, writes nothing.
#pragma once

#include "puzzle/state/stav.h"

namespace tilesmith {

// 1 when the piece fits, else 0. The piece is taken by value, as the rules
// describe it; the search's fast path answers the same question elsewhere.
int kontrola(const Stav& s, Prvek p);

// The closing check, for a piece that would cover every open point: it must
// open a new one on an empty cell inside the region corners (start corners
// exclusive, end corners inclusive), unless it is the 209th piece.
bool smi_uzavrit(const Stav& s, const Prvek& p);

// The board value at (x, y), reading 100 outside the matrix like the frame.
inline int cti_matici(const Stav& s, int x, int y) { return na_matici(x, y) ? s.matice[x][y] : 100; }

}  // namespace tilesmith
