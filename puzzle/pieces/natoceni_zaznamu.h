// A piece of the piece file's records turned, for a reader that takes the
// file as it is (the viewer): the same turns as the solver's (natoceni.h).
#pragma once

#include "puzzle/files/zaznamy.h"

#include <cstdint>
#include <vector>

namespace tilesmith {

// A cell code turned from orientation 1 to orientation natoceni (1..6): each
// step of 60 degrees runs 5 -> 10 -> ... -> 30 -> 5 and 95 -> 90 -> ... ->
// 70 -> 95; 0 and 100 stay (otoc_kod). Orientations outside 1..6 leave the
// code as it is.
std::int32_t Otoc_kod(std::int32_t kod, std::int32_t natoceni);

// Gathers the cells of piece prvek from the piece file's records and turns
// them to orientation natoceni. Records outside the 6 x 10 grid are ignored;
// a later record for a cell overwrites an earlier one. Orientation 1 keeps
// all 60 cells, orientations 2..6 carry rows 1..4 x columns 1..8 only, and
// any other orientation gives an empty grid. The result is not moved.
Natoceny_prvek Napln_prvek(const std::vector<Bunka>& seznam_bunek, std::int32_t prvek, std::int32_t natoceni);

}  // namespace tilesmith
