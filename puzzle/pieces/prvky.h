// The piece file and the building of every orientation of every piece.
#pragma once

#include "puzzle/files/soubor_prvku.h"
#include "puzzle/pieces/hlaseni.h"
#include "puzzle/state/stav.h"

namespace tilesmith {

// Reads the piece file and fills s.prvky with all six orientations of every
// piece. Returns 0, or -1 when the file cannot be opened. Lines that break the
// file's rules are skipped with a message naming the file and the line; a
// piece that cannot be held in every orientation (too large after the move,
// more than four holes) is refused with a message and keeps six empty records.
int nacti_prvky(Stav& s, const char* soubor = kSouborPrvku, Hlaseni* hlaseni = nullptr);

// The number of holes orientation p has, by the same rules as its hole list.
int spocitej_diry(const Prvek& p);

}  // namespace tilesmith
