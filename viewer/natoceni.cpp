/*
 * Builds a piece in one of its six orientations on the 6 x 10 grid. Napln_prvek collects the
 * piece's cells from the list, turns each cell code with Otoc_kod and then moves the cells to the
 * places Permutace looks up. Code and place must turn by the same orientation, or the half cells
 * would be cut along the wrong side.
 */
#include "natoceni.h"

#include <array>

namespace tileview {

namespace {

using Tabulka = std::array<std::array<Cil, 8>, 4>;

// Targets of rows 1..4 (outer) by columns 1..8 (inner), for orientations 2..6.
// Each turns the piece by a further 60 degrees counterclockwise as drawn and
// then moves it so that it stays inside the 6 x 10 grid.
constexpr std::array<Tabulka, 5> kTabulky{{
    // orientation 2
    {{{{{5, 2}, {4, 2}, {4, 3}, {3, 3}, {3, 4}, {2, 4}, {2, 5}, {1, 5}}},
      {{{5, 3}, {5, 4}, {4, 4}, {4, 5}, {3, 5}, {3, 6}, {2, 6}, {2, 7}}},
      {{{6, 5}, {5, 5}, {5, 6}, {4, 6}, {4, 7}, {3, 7}, {3, 8}, {2, 8}}},
      {{{6, 6}, {6, 7}, {5, 7}, {5, 8}, {4, 8}, {4, 9}, {3, 9}, {3, 10}}}}},
    // orientation 3
    {{{{{6, 6}, {6, 5}, {5, 5}, {5, 4}, {4, 4}, {4, 3}, {3, 3}, {3, 2}}},
      {{{6, 7}, {5, 7}, {5, 6}, {4, 6}, {4, 5}, {3, 5}, {3, 4}, {2, 4}}},
      {{{5, 9}, {5, 8}, {4, 8}, {4, 7}, {3, 7}, {3, 6}, {2, 6}, {2, 5}}},
      {{{5, 10}, {4, 10}, {4, 9}, {3, 9}, {3, 8}, {2, 8}, {2, 7}, {1, 7}}}}},
    // orientation 4
    {{{{{4, 9}, {4, 8}, {4, 7}, {4, 6}, {4, 5}, {4, 4}, {4, 3}, {4, 2}}},
      {{{3, 9}, {3, 8}, {3, 7}, {3, 6}, {3, 5}, {3, 4}, {3, 3}, {3, 2}}},
      {{{2, 9}, {2, 8}, {2, 7}, {2, 6}, {2, 5}, {2, 4}, {2, 3}, {2, 2}}},
      {{{1, 9}, {1, 8}, {1, 7}, {1, 6}, {1, 5}, {1, 4}, {1, 3}, {1, 2}}}}},
    // orientation 5
    {{{{{2, 10}, {3, 10}, {3, 9}, {4, 9}, {4, 8}, {5, 8}, {5, 7}, {6, 7}}},
      {{{2, 9}, {2, 8}, {3, 8}, {3, 7}, {4, 7}, {4, 6}, {5, 6}, {5, 5}}},
      {{{1, 7}, {2, 7}, {2, 6}, {3, 6}, {3, 5}, {4, 5}, {4, 4}, {5, 4}}},
      {{{1, 6}, {1, 5}, {2, 5}, {2, 4}, {3, 4}, {3, 3}, {4, 3}, {4, 2}}}}},
    // orientation 6
    {{{{{1, 6}, {1, 7}, {2, 7}, {2, 8}, {3, 8}, {3, 9}, {4, 9}, {4, 10}}},
      {{{1, 5}, {2, 5}, {2, 6}, {3, 6}, {3, 7}, {4, 7}, {4, 8}, {5, 8}}},
      {{{2, 3}, {2, 4}, {3, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 6}, {5, 7}}},
      {{{2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}, {5, 4}, {5, 5}, {6, 5}}}}},
}};

}  // namespace

// Half codes run in two cycles of six: 5 to 30 step up by 5 per turn, 70 to 95 step down. In
// orientation 3, 25 becomes 35 and wraps to 5, while 75 becomes 65 and wraps to 95. The shift is
// at most 25, so one wrap is enough. The two halves of a cut sum to 100 before and after: 25 + 75,
// then 5 + 95.
std::int32_t Otoc_kod(std::int32_t kod, std::int32_t natoceni) {
    if (kod == 0 || kod == 100 || natoceni < 1 || natoceni > 6)
        return kod;
    const std::int32_t posun = 5 * (natoceni - 1);
    if (kod < 50) {
        kod += posun;
        if (kod > 30)
            kod -= 30;
    } else {
        kod -= posun;
        if (kod < 70)
            kod += 30;
    }
    return kod;
}

// Needs natoceni 2..6, radek 1..4 and sloupec 1..8, as nothing is checked here; orientation 1 has
// no table.
Cil Permutace(int natoceni, int radek, int sloupec) {
    return kTabulky[natoceni - 2][radek - 1][sloupec - 1];
}

Natoceny_prvek Napln_prvek(const std::vector<Bunka>& seznam_bunek, std::int32_t prvek, std::int32_t natoceni) {
    Natoceny_prvek zdroj;
    // Cells outside the grid are skipped; if a cell is listed twice, the later code stays.
    for (const Bunka& b : seznam_bunek)
        if (b.prvek == prvek && b.x >= 1 && b.x <= kRadku && b.y >= 1 && b.y <= kSloupcu)
            zdroj.kod(b.x, b.y) = b.kod;

    Natoceny_prvek vysledek;
    vysledek.prvek = prvek;
    vysledek.natoceni = natoceni;
    if (natoceni < 1 || natoceni > 6)
        return vysledek;

    for (int r = 1; r <= kRadku; ++r)
        for (int s = 1; s <= kSloupcu; ++s)
            zdroj.kod(r, s) = Otoc_kod(zdroj.kod(r, s), natoceni);

    // Orientation 1 keeps the whole grid as read, since its cells do not move.
    if (natoceni == 1)
        return Natoceny_prvek{prvek, zdroj.bunky, natoceni};

    // Only rows 1..4 and columns 1..8 are carried over, so a piece must lie within them to be
    // turned whole. In orientation 2 a code 5 at (1, 2) has already become 10 and lands at (4, 2).
    for (int r = 1; r <= 4; ++r)
        for (int s = 1; s <= 8; ++s) {
            const Cil c = Permutace(natoceni, r, s);
            vysledek.kod(c.radek, c.sloupec) = zdroj.kod(r, s);
        }
    return vysledek;
}

}  // namespace tileview
