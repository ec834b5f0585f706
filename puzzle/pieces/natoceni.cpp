/*
 * Makes an orientation of a piece from the file's cells in its orientation 1 record.
 * postav_natoceni has napln_prvek turn the cells and codes, measures the result, shifts it and
 * sets the anchor with najdi_kotvu. The result goes to the caller's record and the state is only
 * read, so orientation 1 must still hold the unmoved file cells while the others are built.
 */
#include "puzzle/pieces/natoceni.h"

#include "puzzle/pieces/kody.h"

namespace tilesmith {
namespace {

// Target (row, column) of the 32 cells of rows 1..4 x columns 1..8, for
// orientations 2, 3, 5 and 6; orientation 4 is (5 - x, 10 - y).
constexpr BunkaMrizky kTabulky[7][4][8] = {
    {},
    {},
    {{{5, 2}, {4, 2}, {4, 3}, {3, 3}, {3, 4}, {2, 4}, {2, 5}, {1, 5}},
     {{5, 3}, {5, 4}, {4, 4}, {4, 5}, {3, 5}, {3, 6}, {2, 6}, {2, 7}},
     {{6, 5}, {5, 5}, {5, 6}, {4, 6}, {4, 7}, {3, 7}, {3, 8}, {2, 8}},
     {{6, 6}, {6, 7}, {5, 7}, {5, 8}, {4, 8}, {4, 9}, {3, 9}, {3, 10}}},
    {{{6, 6}, {6, 5}, {5, 5}, {5, 4}, {4, 4}, {4, 3}, {3, 3}, {3, 2}},
     {{6, 7}, {5, 7}, {5, 6}, {4, 6}, {4, 5}, {3, 5}, {3, 4}, {2, 4}},
     {{5, 9}, {5, 8}, {4, 8}, {4, 7}, {3, 7}, {3, 6}, {2, 6}, {2, 5}},
     {{5, 10}, {4, 10}, {4, 9}, {3, 9}, {3, 8}, {2, 8}, {2, 7}, {1, 7}}},
    {},
    {{{2, 10}, {3, 10}, {3, 9}, {4, 9}, {4, 8}, {5, 8}, {5, 7}, {6, 7}},
     {{2, 9}, {2, 8}, {3, 8}, {3, 7}, {4, 7}, {4, 6}, {5, 6}, {5, 5}},
     {{1, 7}, {2, 7}, {2, 6}, {3, 6}, {3, 5}, {4, 5}, {4, 4}, {5, 4}},
     {{1, 6}, {1, 5}, {2, 5}, {2, 4}, {3, 4}, {3, 3}, {4, 3}, {4, 2}}},
    {{{1, 6}, {1, 7}, {2, 7}, {2, 8}, {3, 8}, {3, 9}, {4, 9}, {4, 10}},
     {{1, 5}, {2, 5}, {2, 6}, {3, 6}, {3, 7}, {4, 7}, {4, 8}, {5, 8}},
     {{2, 3}, {2, 4}, {3, 4}, {3, 5}, {4, 5}, {4, 6}, {5, 6}, {5, 7}},
     {{2, 2}, {3, 2}, {3, 3}, {4, 3}, {4, 4}, {5, 4}, {5, 5}, {6, 5}}},
};

Prvek prazdny_prvek(int prvek, int natoceni) {
  Prvek p{};
  p.prvek = prvek;
  p.natoceni = natoceni;
  return p;
}

}  // namespace

BunkaMrizky presun_bunky(int natoceni, int x, int y) {
  // (1, 1) goes to (4, 9) and (4, 8) to (1, 2).
  if (natoceni == 4) return {5 - x, 10 - y};
  return kTabulky[natoceni][x - 1][y - 1];
}

Prvek napln_prvek(const Stav& s, int prvek, int natoceni) {
  const Prvek& zdroj = s.prvky[prvek][1];
  Prvek d{};
  d.prvek = zdroj.prvek;
  d.natoceni = natoceni;
  if (natoceni == 1) {
    for (int x = 1; x <= 6; ++x)
      for (int y = 1; y <= 10; ++y) d.bunky[x][y] = otoc_kod(zdroj.bunky[x][y], 1);
  } else if (natoceni >= 2 && natoceni <= 6) {
    // Cells outside rows 1..4 and columns 1..8 are not carried over, since kTabulky has no targets
    // for them.
    for (int x = 1; x <= 4; ++x)
      for (int y = 1; y <= 8; ++y) {
        const BunkaMrizky c = presun_bunky(natoceni, x, y);
        // Cell and code must turn together: orientation 2 takes (1, 1) to (5, 2), an upward cell
        // to a downward one, and code 5 to 10.
        d.bunky[c.x][c.y] = otoc_kod(zdroj.bunky[x][y], natoceni);
      }
  }
  return d;
}

void najdi_kotvu(Prvek& p) {
  p.kotva_x = p.kotva_y = 0;
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 10; ++y)
      if (p.bunky[x][y] != 0) {
        p.kotva_x = x;
        p.kotva_y = y;
        return;
      }
}

bool postav_natoceni(const Stav& s, int prvek, int natoceni, Prvek& r) {
  r = prazdny_prvek(prvek, natoceni);
  const Prvek t = napln_prvek(s, prvek, natoceni);
  int top = 0, bottom = 0, left = 0, right = 0;
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 10; ++y) {
      if (t.bunky[x][y] == 0) continue;
      if (top == 0) top = x;
      bottom = x;
      if (left == 0 || y < left) left = y;
      if (y > right) right = y;
    }
  if (top == 0) return true;  // a piece without cells stays empty

  int cil_radek, cil_sloupec;
  // Each target's parity matches that of top + left, so the shift keeps every cell on its own kind
  // of triangle. A piece in row 1, columns 1..8, is even and wide: it moves to row 3, column 3 and
  // ends at column 10, where a start at column 4 would overrun the grid.
  if ((top + left) % 2 == 1) {
    cil_radek = 2, cil_sloupec = 3;
  } else if (right - left >= 5) {
    cil_radek = 3, cil_sloupec = 3;
  } else {
    cil_radek = 2, cil_sloupec = 4;
  }
  const int dx = cil_radek - top, dy = cil_sloupec - left;
  if (bottom + dx > 6 || right + dy > 10) return false;

  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 10; ++y)
      if (t.bunky[x][y] != 0) r.bunky[x + dx][y + dy] = t.bunky[x][y];
  najdi_kotvu(r);
  return true;
}

}  // namespace tilesmith
