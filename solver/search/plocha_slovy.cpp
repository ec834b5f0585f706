/*
 * Turns a run's region settings into one phrase, with the raw numbers appended so that the derived
 * ranges can be traced back.
 */
#include "solver/search/plocha_slovy.h"

#include "puzzle/state/stav.h"

namespace tilesmith {

std::string plocha_slovy(const Vstupy& v) {
  if (v.omezeni != 1) return "the whole board (all " + std::to_string(kPocetPrvku) + " pieces)";
  const auto n = [](int a) { return std::to_string(a); };
  // The rows and columns the region check reads (plocha_naplnena).
  const int od_x = v.zacatek_x + v.mezera_zacatek_x + 1, do_x = v.konec_x - v.mezera_konec_x;
  // The start is exclusive and the end inclusive: start 0, end 10 and gaps 2 and 1 give 3..9.
  const int od_y = v.zacatek_y + v.mezera_zacatek_y + 1, do_y = v.konec_y - v.mezera_konec_y;
  // One empty range is enough, since no cell then lies in both.
  std::string text = od_x > do_x || od_y > do_y ? std::string("no row or column must be full")
                                                : "rows " + n(od_x) + ".." + n(do_x) + " and columns " + n(od_y) +
                                                      ".." + n(do_y) + " must be full";
  return text + " (region " + n(v.zacatek_x) + " " + n(v.zacatek_y) + " " + n(v.konec_x) + " " + n(v.konec_y) +
         ", gaps " + n(v.mezera_zacatek_x) + " " + n(v.mezera_zacatek_y) + " " + n(v.mezera_konec_x) + " " +
         n(v.mezera_konec_y) + ")";
}

}  // namespace tilesmith
