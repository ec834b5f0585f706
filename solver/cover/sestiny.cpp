#include "solver/cover/sestiny.h"

#include <algorithm>

namespace tilesmith {

int sestiny_kodu(int kod) {
  if (kod <= 0) return 0;
  if (kod >= 100) return kVsechnySestiny;
  // The three cuts of a kind: 5/95, 15/85, 25/75 up, 10/90, 20/80, 30/70 down.
  const int rez = (std::min(kod, 100 - kod) / 5 - 1) / 2;
  const int nizsi = 0b111 << rez;
  return kod < 50 ? nizsi : kVsechnySestiny & ~nizsi;
}

int volne_sestiny(int hodnota_desky) { return kVsechnySestiny & ~sestiny_kodu(hodnota_desky); }

}  // namespace tilesmith
