// A puzzle as an exact-cover problem. Items: the parts of every cell of the
// area (a cell split only as far as the halves that can lie on it require,
// see sestiny.h), then one item per piece. Options: every piece in every
// orientation at every anchor where all its cells lie on free parts of the
// area, on its own kind of triangle; of placements of one piece that cover
// the same parts, only the first (lowest orientation) is kept.
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/state/stav.h"
#include "solver/cover/plocha_kryti.h"

namespace tilesmith {

struct Moznost {
  Umisteni umisteni;  // the solution-file line that lays it
  int32_t prvni;      // its items: polozky_moznosti[prvni .. prvni + pocet - 1]
  int32_t pocet;
};

struct Kryti {
  // Items 0..pocet_polozek - 1: cell parts first, row by row, then pieces.
  int32_t pocet_polozek = 0;
  std::vector<uint8_t> primarni;       // per item: must be covered exactly once
  std::vector<int32_t> bunka_polozky;  // per item: x * kSloupcuMatice + y, or -piece for a piece item
  std::vector<int8_t> sestin_polozky;  // per item: the sixths of its cell it stands for, 0 for a piece
  std::vector<Moznost> moznosti;       // in the order the pieces, orientations and anchors are read
  std::vector<int32_t> polozky_moznosti;
  int32_t pocet_prvku = 0;  // pieces that have cells
  bool cela_deska = true;
};

// The problem for the pieces of s (its board is not read: the outline is)
// over the area p. Pieces are primary items on the whole board, where every
// piece must be used, and secondary over a region.
Kryti zakoduj(const Stav& s, const PlochaKryti& p);

}  // namespace tilesmith
