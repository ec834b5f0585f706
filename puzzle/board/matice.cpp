/*
 * Computes the empty board cell by cell from its row and column, with one rule for each band of
 * rows. napln_matici stores the results in the state, overwriting whatever was laid there.
 */
#include "puzzle/board/matice.h"

namespace tilesmith {
namespace {

// Upper shallow sides, rows 1..4: three columns per row.
int horni_pas(int r, int c) {
  // Row 1 has 85 and 30 at columns 18 and 19, then 90 and 25 at 35 and 36; each row down moves
  // both edges outward by three columns.
  if (c <= 20 - 3 * r) return 100;
  if (c == 21 - 3 * r) return 85;
  if (c == 22 - 3 * r) return 30;
  if (c == 32 + 3 * r) return 90;
  if (c == 33 + 3 * r) return 25;
  if (c >= 34 + 3 * r) return 100;
  return 0;
}

// Lower shallow sides, rows 27..30.
int dolni_pas(int r, int c) {
  // Row 27 has its cut cells at columns 9, 10, 44 and 45; each row down moves them inward by
  // three.
  const int k = r - 27;
  if (c <= 8 + 3 * k) return 100;
  if (c == 9 + 3 * k) return 10;
  if (c == 10 + 3 * k) return 75;
  if (c == 44 - 3 * k) return 15;
  if (c == 45 - 3 * k) return 70;
  if (c >= 46 - 3 * k) return 100;
  return 0;
}

// Vertical sides, rows 12..19: the half code alternates with the triangle kind.
int svisly_pas(int r, int c) {
  const bool sudy = r % 2 == 0;
  if (c == 1) return sudy ? 5 : 80;
  if (c == 53) return sudy ? 95 : 20;
  return 0;
}

}  // namespace

int hodnota_prazdne_desky(int r, int c) {
  // The frame comes first, so the band rules need not handle it.
  if (r == 0 || r == kRadkuMatice - 1 || c == 0 || c == kSloupcuMatice - 1) return 100;
  if (r <= 4) return horni_pas(r, c);
  if (r <= 11) return (c <= 12 - r || c >= 42 + r) ? 100 : 0;
  if (r <= 19) return svisly_pas(r, c);
  if (r <= 26) return (c <= r - 19 || c >= 73 - r) ? 100 : 0;
  return dolni_pas(r, c);
}

void napln_matici(Stav& s) {
  for (int r = 0; r < kRadkuMatice; ++r)
    for (int c = 0; c < kSloupcuMatice; ++c) s.matice[r][c] = hodnota_prazdne_desky(r, c);
}

}  // namespace tilesmith
