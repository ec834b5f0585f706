// The cover search on threads: the tree is cut at a depth into work units
// (solver/cover/deleni_kryti.h), the scheduler's threads run them, and their
// results are handed on in the one search's order, so that a run on threads
// finds the same solutions, in the same order, with the same node count.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "solver/cover/nejlepsi_cesta.h"
#include "solver/cover/resitel.h"

namespace tilesmith {

// Receives the results in the one search's order, on the calling thread.
class VystupVlaken {
 public:
  virtual ~VystupVlaken() = default;
  // The next solution; false: enough, the run ends here.
  virtual bool reseni(std::span<const int32_t> moznosti) = 0;
  // Solutions counted but not kept (only the first is kept with --all).
  virtual void dalsi_reseni(int64_t kolik) = 0;
  // Polled about twenty times a second with the figures so far: the nodes
  // handed on in the one search's order, the units, and the nodes the run
  // has run in all (units not yet handed on and running ones too, as they
  // last polled); false stops the run.
  virtual bool pokracovat(int64_t uzlu, int hotovych_jednotek, int jednotek, int64_t probehlo) = 0;
};

struct VolbyVlakenKryti {
  int vlaken = 2;
  int hloubka = 0;            // units rooted this deep; 0: chosen for a few dozen per thread
  int64_t nejvic_reseni = 0;  // 0: all
  PravidloVolby pravidlo = PravidloVolby::Pritulne;
  NejlepsiCesta* nejlepsi = nullptr;  // given: every unit offers its deepest path to it
  int celo = 0;  // the front's width (Resitel::celo); 0: none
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
