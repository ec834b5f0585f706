#include "solver/search/plocha.h"

#include <algorithm>

#include "solver/search/reseni_soubor.h"

namespace tilesmith {

int zbytek_plochy(const Stav& s, int64_t od_x, int64_t od_y, int64_t do_x, int64_t do_y) {
  const int64_t r0 = std::max<int64_t>(od_x + 1, 0), r1 = std::min<int64_t>(do_x, kRadkuMatice - 1);
  const int64_t c0 = std::max<int64_t>(od_y + 1, 0), c1 = std::min<int64_t>(do_y, kSloupcuMatice - 1);
  int zbytek = 0;
  for (int64_t r = r0; r <= r1; ++r)
    for (int64_t c = c0; c <= c1; ++c)
      if (s.matice[r][c] != 100) ++zbytek;
  return zbytek;
}

int plocha_naplnena(Stav& s, int64_t od_x, int64_t od_y, int64_t do_x, int64_t do_y, int* zapis_big) {
  const int zbytek = zbytek_plochy(s, od_x, od_y, do_x, do_y);
  if (zbytek == 0) return 1;
  if (zbytek < s.nejmensi_zbytek) {
    const int zapsano = ulozit(s, kNejlepsiReseni);
    if (zapis_big) *zapis_big = zapsano;
    s.nejmensi_zbytek = zbytek;
  }
  return 0;
}

}  // namespace tilesmith
