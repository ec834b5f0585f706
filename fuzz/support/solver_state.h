// The solver's state for the targets: one record per process (it is large)
// reset for every input, and the puzzle loaded as the programs load it.
#pragma once

#include "puzzle/pieces/hlaseni.h"
#include "puzzle/state/stav.h"

namespace tilesmith::fuzz {

// Overwrites s with a freshly made, all-zero state.
void reset(Stav& s);

// Board, piece file, spike index, hole lists and the first reset, in the
// order the programs run them.
void load_puzzle(Stav& s, const char* piece_file, Hlaseni* messages = nullptr);

// The puzzle of piece_file loaded once for the whole process and kept: for
// targets that only read the pieces (the checks of a stack).
const Stav& pieces_once(const char* piece_file);

}  // namespace tilesmith::fuzz
