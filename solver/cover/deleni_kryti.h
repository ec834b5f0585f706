// Splitting the cover search: the tree is cut at a depth into work units
// (the paths of options to their roots), listed in the one search's order
// with the solutions found above the cut.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/cover/resitel.h"

namespace tilesmith {

// One entry of the split, in the one search's order: a unit's root, or a
// solution found above the cut; with the splitter's nodes up to it.
struct KusKryti {
  std::vector<int32_t> cesta;
  bool je_reseni;
  int64_t uzlu_pred;
  int dno = 0;  // a unit searches from its path on, never above this level
};

// Cuts what is left of the tree after `start` at depth `hloubka`; the
// splitter's own nodes go to `uzlu`. A start at that depth or deeper is the
// first unit: the rest of the subtree it lies in.
// celo: the front's width (Resitel::celo), as the units will search.
std::vector<KusKryti> rozdel_kryti(const Kryti& k, PravidloVolby pravidlo, std::span<const int32_t> start, int hloubka,
                                   int64_t& uzlu, int celo = 0);

// The depth of the unit roots: `hloubka` when given (above 0), else the
// smallest from 1 to 6 giving at least `jednotek` entries (the splitter runs
// everything above the cut, so deeper costs more).
int hloubka_pro_jednotek(const Kryti& k, PravidloVolby pravidlo, std::span<const int32_t> start, int hloubka,
                         std::size_t jednotek, int celo = 0);

}  // namespace tilesmith
