// Cell codes: 0 empty, 100 whole, and twelve halves where v and 100 - v are
// the two halves of one triangle cut along the same height.
#pragma once

namespace tilesmith {

// The code v of orientation 1 as it reads in orientation o (1..6): each 60
// degree step runs 5 -> 10 -> ... -> 30 -> 5 and 95 -> 90 -> ... -> 70 -> 95.
int otoc_kod(int v, int natoceni);

// True for the six halves that belong on an upward triangle (5, 15, 25, 75, 85, 95).
bool je_horni_pulka(int v);
// True for the six halves that belong on a downward triangle (10, 20, 30, 70, 80, 90).
bool je_dolni_pulka(int v);
// True when v may stand on a grid cell of the given kind (upward when x + y is even).
bool kod_pasuje(int v, bool nahoru);

}  // namespace tilesmith
