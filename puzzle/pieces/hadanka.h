// Loading a puzzle: the board, the piece file, the spike index and the hole
// lists, then the state reset for a first run. Every program loads it so.
#pragma once

#include "puzzle/pieces/hlaseni.h"
#include "puzzle/pieces/prvky.h"
#include "puzzle/state/stav.h"

namespace tilesmith {

// Returns 0, or -1 when the piece file cannot be opened. The state is loaded
// to the end either way (a window shows the empty puzzle); problems with
// single lines or pieces are reported through `hlaseni` as the steps find them.
int nacti_hadanku(Stav& s, const char* soubor = kSouborPrvku, Hlaseni* hlaseni = nullptr);

}  // namespace tilesmith
