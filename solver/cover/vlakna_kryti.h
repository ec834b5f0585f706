// The cover search on threads: the tree is cut at a depth into work units
// (the paths of options to their roots), the threads run them, and their
// results are handed on in the one search's order, so that a run on threads
// finds the same solutions, in the same order, with the same node count.
#pragma once

#include <atomic>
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
std::vector<KusKryti> rozdel_kryti(const Kryti& k, PravidloVolby pravidlo, std::span<const int32_t> start, int hloubka,
                                   int64_t& uzlu);

// The depth of the unit roots: `hloubka` when given (above 0), else the
// smallest from 1 to 6 giving at least `jednotek` entries (the splitter runs
// everything above the cut, so deeper costs more).
int hloubka_pro_jednotek(const Kryti& k, PravidloVolby pravidlo, std::span<const int32_t> start, int hloubka,
                         std::size_t jednotek);

// Receives the results in the one search's order, on the calling thread.
class VystupVlaken {
 public:
  virtual ~VystupVlaken() = default;
  // The next solution; false: enough, the run ends here.
  virtual bool reseni(std::span<const int32_t> moznosti) = 0;
  // Solutions counted but not kept (only the first is kept with --all).
  virtual void dalsi_reseni(int64_t kolik) = 0;
  // Polled about twenty times a second with the figures so far; false stops the run.
  virtual bool pokracovat(int64_t uzlu, int hotovych_jednotek, int jednotek) = 0;
};

struct VolbyVlakenKryti {
  int vlaken = 2;
  int hloubka = 0;            // units rooted this deep; 0: chosen for a few dozen per thread
  int64_t nejvic_reseni = 0;  // 0: all
  PravidloVolby pravidlo = PravidloVolby::Pritulne;
};

struct VysledekVlakenKryti {
  KonecKryti konec = KonecKryti::Vycerpano;
  CitaceKryti citace;           // as the one search counts them (updates: all threads' together)
  std::vector<int32_t> pozice;  // stopped: where the one search would go on from
  int64_t navic = 0;            // nodes run in parts the one search never reaches
  int jednotek = 0;
};

// Goes on from the path `start` with the counts `citace`, as Resitel::hledej would.
VysledekVlakenKryti hledej_kryti_ve_vlaknech(const Kryti& k, const VolbyVlakenKryti& volby,
                                             std::span<const int32_t> start, const CitaceKryti& citace,
                                             VystupVlaken& vystup);

}  // namespace tilesmith
