// The board: a fixed twelve-sided outline on the triangle grid.
#pragma once

#include "puzzle/state/stav.h"

namespace tilesmith {

// Fills all of s.matice: 100 outside the outline and on the frame, 0 inside,
// and the outside half's code on every triangle that the outline cuts.
void napln_matici(Stav& s);

// The board value of one cell as the outline defines it.
int hodnota_prazdne_desky(int radek, int sloupec);

}  // namespace tilesmith
