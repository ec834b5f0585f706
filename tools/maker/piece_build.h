// Building a piece the way the solver loads it, to learn what the solver will
// see: its six orientations, anchors, holes and spikes.
#pragma once

#include <string>
#include <vector>

#include "puzzle/state/stav.h"
#include "tools/maker/shape.h"

namespace tilesmith::maker {

// Stores the file cells of piece p in s and builds its six orientations with
// their hole lists, as loading the piece file does. Returns false, with the
// reason, when loading would refuse the piece (too large in an orientation,
// more than four holes); the piece's records are then empty.
bool build_piece(Stav& s, int p, const std::vector<FileCell>& cells, std::string* why = nullptr);

// Empties the six records of piece p.
void clear_piece(Stav& s, int p);

// One spike of a piece, in the order the spike index lists them.
struct Spike {
  int typ, orientation, x, y;
};
std::vector<Spike> spikes_of(const Stav& s, int p);

// The board cells of orientation record p laid with its anchor on (X, Y).
Shape placed_cells(const Prvek& p, int X, int Y);

// Number of holes of a record (its hole list).
int hole_count(const Prvek& p);

}  // namespace tilesmith::maker
