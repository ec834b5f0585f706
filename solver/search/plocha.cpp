/*
 * Measures how much of the restricted region is still open. The corners are clipped to the matrix
 * once, and the cells inside that are not at 100 are counted. plocha_naplnena builds on this count
 * to report a full region or store a new best filling.
 */
#include "solver/search/plocha.h"

#include <algorithm>

#include "solver/search/reseni_soubor.h"

namespace tilesmith {

Vyrez vyrez_plochy(int64_t od_x, int64_t od_y, int64_t do_x, int64_t do_y) {
  // Clipped in 64 bits: the corners come from fields and may lie far off.
  const int64_t r0 = std::max<int64_t>(od_x + 1, 0), r1 = std::min<int64_t>(do_x, kRadkuMatice - 1);
  const int64_t c0 = std::max<int64_t>(od_y + 1, 0), c1 = std::min<int64_t>(do_y, kSloupcuMatice - 1);
  // Clamped before the cast, as an end may still be far outside: a do_x of minus five billion
  // becomes -1, below any r0, so the range stays empty.
  auto v_mezich = [](int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, -1, kSloupcuMatice + 1)); };
  return {v_mezich(r0), v_mezich(r1), v_mezich(c0), v_mezich(c1)};
}

int zbytek_plochy(const Stav& s, int64_t od_x, int64_t od_y, int64_t do_x, int64_t do_y) {
  return zbytek_vyrezu(s, vyrez_plochy(od_x, od_y, do_x, do_y));
}

int zbytek_vyrezu(const Stav& s, const Vyrez& v) {
  int zbytek = 0;
  for (int r = v.r0; r <= v.r1; ++r)
    for (int c = v.c0; c <= v.c1; ++c)
      if (s.matice[r][c] != 100) ++zbytek;
  return zbytek;
}

int plocha_naplnena(Stav& s, int64_t od_x, int64_t od_y, int64_t do_x, int64_t do_y, int* zapis_big) {
  const int zbytek = zbytek_plochy(s, od_x, od_y, do_x, do_y);
  // A region with no cells in the matrix also counts 0 and is reported full.
  if (zbytek == 0) return 1;
  // Strictly fewer: an equal count leaves the stored filling alone.
  if (zbytek < s.nejmensi_zbytek) {
    const int zapsano = ulozit(s, kNejlepsiReseni);
    if (zapis_big) *zapis_big = zapsano;
    s.nejmensi_zbytek = zbytek;
  }
  return 0;
}

}  // namespace tilesmith
