// Laying a piece, taking placements back, and deleting an open point.
#pragma once

#include "puzzle/state/stav.h"

namespace tilesmith {

// Lays p with its anchor on (pozice_x, pozice_y): adds its codes to the board,
// marks the open points it covers, pushes the placement and appends its holes
// (not those on full cells, nor with the switch on those outside the region).
void pridej_prvek(Stav& s, Prvek p);

// The placement after its codes are on the board and its covered open points
// marked: pushes it, lists its holes and resets the scan slot.
void dokonci_pridani(Stav& s, const Prvek& p);

// Takes back the last placement, and further ones while no available
// candidate follows the removed one at its point; sets dalsi_kandidat to the
// slot at which the scan resumes. Requires stupen >= 1.
void odeber_prvek(Stav& s);

// The same, telling pri_odebrani about every placement it takes back, so that
// an engine can keep tables of its own in step with the board.
using PriOdebrani = void (*)(void* kontext, const Prvek& p, const Umisteni& r);
void odeber_prvek(Stav& s, PriOdebrani pri_odebrani, void* kontext);

// Deletes open point `index`, closing the gap.
void smaz(Stav& s, int index);

// How many open points laying p at (pozice_x, pozice_y) would append. The
// list holds 300; a candidate that would overflow it counts as not fitting.
int pocet_novych_bodu(const Stav& s, const Prvek& p);

// The index of the first open point not yet covered, or 0: the point the
// next scan works on.
int prvni_otevreny(const Stav& s);

// The slot of the spike list of type `typ` from which placement r (of
// oriented piece p) covers open point (px, py), or 0.
int najdi_slot(const Stav& s, int typ, const Prvek& p, const Umisteni& r, int px, int py);

// The last taken slot of the list of type `typ`, or 0, as halving finds it:
// where a list has a gap this may differ from a walk, and the search's
// backtrack goes by this one.
int posledni_obsazeny_slot(const Stav& s, int typ);
// The last slot of the list of type `typ` whose piece is not on the stack, or 0.
int posledni_volny_slot(const Stav& s, int typ);

// True when hole (X, Y) of a newly laid piece becomes an open point.
bool dira_se_otevre(const Stav& s, int X, int Y);

}  // namespace tilesmith
