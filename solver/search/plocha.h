// The restricted region: is the inner part of the rectangle full?
#pragma once

#include "puzzle/state/stav.h"

namespace tilesmith {

constexpr const char* kNejlepsiReseni = "big.txt";

// 1 when every cell of rows od_x + 1 .. do_x and columns od_y + 1 .. do_y is
// full (cells outside the matrix count as full). Otherwise 0; a count of
// non-full cells below the best of the run stores the stack in "big.txt";
// *zapis_big, when given, then receives what the writer returned (0 or -1).
int plocha_naplnena(Stav& s, int64_t od_x, int64_t od_y, int64_t do_x, int64_t do_y, int* zapis_big = nullptr);

// The count behind it: the cells of the inner part that are not full.
int zbytek_plochy(const Stav& s, int64_t od_x, int64_t od_y, int64_t do_x, int64_t do_y);

// The inner part clipped to the matrix: rows r0..r1 and columns c0..c1
// (empty when r0 > r1 or c0 > c1).
struct Vyrez {
  int r0, r1, c0, c1;
  bool operator==(const Vyrez&) const = default;
  bool obsahuje(int r, int c) const { return r0 <= r && r <= r1 && c0 <= c && c <= c1; }
};
Vyrez vyrez_plochy(int64_t od_x, int64_t od_y, int64_t do_x, int64_t do_y);
int zbytek_vyrezu(const Stav& s, const Vyrez& v);

}  // namespace tilesmith
