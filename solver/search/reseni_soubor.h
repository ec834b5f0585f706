// Solution files: one placement per line, "prvek x y natoceni".
#pragma once

#include "solver/state/stav.h"

namespace tilesmith {

constexpr const char* kVychoziReseni = "tuton.txt";

// Writes the placement stack; no name or an empty name means "tuton.txt".
// The file is written to a fresh temporary beside its final name and renamed
// over it, so a reader never sees half a file and a failed write keeps the
// old one. Returns 0, or -1 with a message on the error stream.
int ulozit(const Stav& s, const char* jmeno = nullptr);

// Replaces the stack, board, open points and used flags by those of the file.
// A group that cannot be a placement (piece outside 1..209, orientation
// outside 1..6, a cell off the board, a piece listed twice, a 210th group, an
// open-point list over 300) stops the reading with a message; the placements
// before it are kept.
void nacti_reseni(Stav& s, const char* jmeno);

}  // namespace tilesmith
