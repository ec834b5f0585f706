// The spike rules: which local shapes of a piece's outline are spikes of
// which connection type. Holes are the same rules read on the complement.
#pragma once

#include "puzzle/state/stav.h"

namespace tilesmith {

// Calls emit(typ) for every rule that matches cell (x, y) of the grid, in the
// rules' order. With doplnek set every code v reads as 100 - v (the hole
// reading); the cell itself is then examined unless it is 100. Cells outside
// the 7 x 11 grid read as 0 before the complement is taken.
template <class Emit>
void projdi_pravidla(const int32_t (&bunky)[kRadkuMrizky][kSloupcuMrizky], int x, int y, bool doplnek, Emit&& emit);

// The rule table, exposed for the template above.
struct Podminka {
  int dx, dy;  // neighbour offset; dx == 0 && dy == 0 marks no condition
  int a, b;    // met when the neighbour reads a or b
};
struct Pravidlo {
  int kod;
  int typ;
  Podminka p1, p2;
};
// Rules of one cell kind, grouped by code in the table's order.
struct SadaPravidel {
  const Pravidlo* pravidla;
  int pocet;
};
SadaPravidel pravidla_pro(bool nahoru);

inline int cti_bunku(const int32_t (&bunky)[kRadkuMrizky][kSloupcuMrizky], int x, int y) {
  if (x < 0 || x >= kRadkuMrizky || y < 0 || y >= kSloupcuMrizky) return 0;
  return bunky[x][y];
}

template <class Emit>
void projdi_pravidla(const int32_t (&bunky)[kRadkuMrizky][kSloupcuMrizky], int x, int y, bool doplnek, Emit&& emit) {
  auto cti = [&](int cx, int cy) {
    const int v = cti_bunku(bunky, cx, cy);
    return doplnek ? 100 - v : v;
  };
  const int kod = cti(x, y);
  if (kod == 0) return;
  auto splneno = [&](const Podminka& c) {
    if (c.dx == 0 && c.dy == 0) return true;
    const int n = cti(x + c.dx, y + c.dy);
    return n == c.a || n == c.b;
  };
  const SadaPravidel sada = pravidla_pro((x + y) % 2 == 0);
  for (int i = 0; i < sada.pocet; ++i) {
    const Pravidlo& r = sada.pravidla[i];
    if (r.kod == kod && splneno(r.p1) && splneno(r.p2)) emit(r.typ);
  }
}

}  // namespace tilesmith
