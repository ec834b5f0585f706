/*
 * Turns run inputs into the allowed and the must-fill rectangles.
 */
#include "solver/cover/plocha_kryti.h"

namespace tilesmith {

PlochaKryti plocha_ze_vstupu(const Vstupy& v) {
  PlochaKryti p;
  if (v.omezeni != 1) return p;
  p.cela_deska = false;
  p.oblast = vyrez_plochy(v.zacatek_x, v.zacatek_y, v.konec_x, v.konec_y);
  // Widening first keeps extreme inputs from overflowing int32; 20 less gap 3 gives 17.
  p.povinna = vyrez_plochy(int64_t{v.zacatek_x} + v.mezera_zacatek_x, int64_t{v.zacatek_y} + v.mezera_zacatek_y,
                           int64_t{v.konec_x} - v.mezera_konec_x, int64_t{v.konec_y} - v.mezera_konec_y);
  return p;
}

}  // namespace tilesmith
