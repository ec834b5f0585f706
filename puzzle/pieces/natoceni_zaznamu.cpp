/*
 * Turns a piece straight from a list of records, without a Stav: the cells are gathered into one
 * grid, their codes turned in place, and then the cells moved by presun_bunky.
 */
#include "puzzle/pieces/natoceni_zaznamu.h"

#include "puzzle/pieces/kody.h"
#include "puzzle/pieces/natoceni.h"

namespace tilesmith {

std::int32_t Otoc_kod(std::int32_t kod, std::int32_t natoceni) {
  if (natoceni < 1 || natoceni > 6) return kod;
  return otoc_kod(kod, natoceni);
}

Natoceny_prvek Napln_prvek(const std::vector<Bunka>& seznam_bunek, std::int32_t prvek, std::int32_t natoceni) {
  Natoceny_prvek zdroj;
  for (const Bunka& b : seznam_bunek)
    if (b.prvek == prvek && b.x >= 1 && b.x <= kRadku && b.y >= 1 && b.y <= kSloupcu) zdroj.kod(b.x, b.y) = b.kod;

  Natoceny_prvek vysledek;
  vysledek.prvek = prvek;
  vysledek.natoceni = natoceni;
  // Leaves before presun_bunky, which has targets for orientations 2..6 only.
  if (natoceni < 1 || natoceni > 6) return vysledek;

  for (int r = 1; r <= kRadku; ++r)
    for (int s = 1; s <= kSloupcu; ++s) zdroj.kod(r, s) = Otoc_kod(zdroj.kod(r, s), natoceni);

  // Returning the whole grid keeps rows 5 and 6 and columns 9 and 10, which the loop below would
  // drop.
  if (natoceni == 1) return Natoceny_prvek{prvek, zdroj.bunky, natoceni};

  for (int r = 1; r <= 4; ++r)
    for (int s = 1; s <= 8; ++s) {
      const BunkaMrizky c = presun_bunky(natoceni, r, s);
      vysledek.kod(c.x, c.y) = zdroj.kod(r, s);
    }
  return vysledek;
}

}  // namespace tilesmith
