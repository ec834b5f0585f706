// The spike index and the hole lists by which the search finds candidates.
#pragma once

#include "puzzle/pieces/hlaseni.h"
#include "puzzle/state/stav.h"

namespace tilesmith {

// Lists, per connection type, every piece in every orientation with a spike of
// that type, ordered by piece, orientation, row and column. A piece whose
// spikes would overflow a list (299 candidates per type) is refused whole,
// with a message: it loses its cells and enters no list.
void nacti_hroty(Stav& s, Hlaseni* hlaseni = nullptr);
void pridej_hrot(Stav& s, int typ, int prvek, int natoceni, int x, int y);

// Fills the hole list of every piece and orientation.
void nacti_diry(Stav& s);
void pridej_diru(Stav& s, int typ, int prvek, int natoceni, int x, int y);

}  // namespace tilesmith
