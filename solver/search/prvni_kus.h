// Laying the first piece of a run: every hole is listed, without the tests
// that placement of later pieces makes.
#pragma once

#include "puzzle/pieces/natoceni.h"
#include "puzzle/state/stav.h"

namespace tilesmith {

// Lays p with its anchor on the first point (prvni_bod_x, prvni_bod_y).
void poloz_prvni_prvek(Stav& s, const Prvek& p);

}  // namespace tilesmith
