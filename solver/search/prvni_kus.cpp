/*
 * Enters one piece in the board, stack, used flags and open points together.
 */
#include "solver/search/prvni_kus.h"

namespace tilesmith {

void poloz_prvni_prvek(Stav& s, const Prvek& p) {
  // Board position of grid cell (0, 0): point 5 with anchor 2 gives 3.
  const int bx = s.prvni_bod_x - p.kotva_x, by = s.prvni_bod_y - p.kotva_y;
  for (int i = p.kotva_x; i <= 6; ++i)
    for (int j = 1; j <= 10; ++j)
      if (p.bunky[i][j] != 0 && na_matici(bx + i, by + j)) s.matice[bx + i][by + j] += p.bunky[i][j];
  s.stupen++;
  s.reseni[s.stupen] = Umisteni{p.prvek, s.prvni_bod_x, s.prvni_bod_y, p.natoceni};
  s.pouzity[p.prvek] = 1;
  // A type of 0 or less ends the piece's hole list early.
  for (int k = 1; k <= kMaxDer && p.diry[k].typ > 0 && s.pocet_volnych < kMaxVolnych; ++k)
    s.volny[++s.pocet_volnych] = Bod{p.prvek, p.diry[k].typ, bx + p.diry[k].x, by + p.diry[k].y, 0, 0};
}

}  // namespace tilesmith
