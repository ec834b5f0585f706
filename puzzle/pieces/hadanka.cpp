/*
 * Loads a puzzle in a fixed order: nacti_hroty and nacti_diry walk the orientations that
 * nacti_prvky has just built.
 */
#include "puzzle/pieces/hadanka.h"

#include "puzzle/board/matice.h"
#include "puzzle/pieces/indexy.h"

namespace tilesmith {

int nacti_hadanku(Stav& s, const char* soubor, Hlaseni* hlaseni) {
  napln_matici(s);
  const int precteno = nacti_prvky(s, soubor, hlaseni);
  nacti_hroty(s, hlaseni);
  nacti_diry(s);
  vynuluj_pri_vytvoreni(s);
  return precteno;
}

}  // namespace tilesmith
