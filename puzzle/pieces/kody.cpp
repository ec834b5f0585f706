/*
 * Turns cell codes between orientations and tells which triangle kind a half belongs on.
 */
#include "puzzle/pieces/kody.h"

namespace tilesmith {

int otoc_kod(int v, int natoceni) {
  if (v == 0 || v == 100) return v;
  // 25 in orientation 3 becomes 35 and wraps to 5, while 75 becomes 65 and wraps to 95, so
  // complements stay complements.
  const int krok = 5 * (natoceni - 1);
  if (v < 50) {
    const int r = v + krok;
    return r > 30 ? r - 30 : r;
  }
  const int r = v - krok;
  return r < 70 ? r + 30 : r;
}

bool je_horni_pulka(int v) { return v == 5 || v == 15 || v == 25 || v == 75 || v == 85 || v == 95; }

bool je_dolni_pulka(int v) { return v == 10 || v == 20 || v == 30 || v == 70 || v == 80 || v == 90; }

bool kod_pasuje(int v, bool nahoru) {
  if (v == 0 || v == 100) return true;
  return nahoru ? je_horni_pulka(v) : je_dolni_pulka(v);
}

}  // namespace tilesmith
