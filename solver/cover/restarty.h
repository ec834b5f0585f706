// The first solution only: the time to it has a heavy tail (a few hundred
// nodes on one order of the branches, hundreds of thousands on another), so
// short runs on seeded orders (Resitel's seed), each longer than the last by
// Luby's sequence, and on threads a portfolio of such runs, the first to find
// winning. Only the order changes, never the tree: the solution found is one
// of the solutions --all counts, and the seed that found it repeats it: the
// one search Resitel(k, pravidlo, Zapnuto, semeno) finds it first.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "solver/cover/nejlepsi_cesta.h"
#include "solver/cover/resitel.h"

namespace tilesmith {

struct VolbyRestartu {
  PravidloVolby pravidlo = PravidloVolby::Pritulne;
  uint64_t semeno = 1;      // the first run's seed (0: the plain order); the runs take semeno, semeno + 1, ...
  int64_t jednotka = 4000;  // nodes of the shortest run; 0: one run per thread, to the end
  int vlaken = 1;           // thread t takes the seeds semeno + t, semeno + t + vlaken, ...
  bool skoky = false;       // every run backjumps (Resitel::zpetne_skoky)
  NejlepsiCesta* nejlepsi = nullptr;  // given: every run offers its deepest path to it
  int celo = 0;  // the front's width (Resitel::celo); 0: none
};

struct VysledekRestartu {
  bool nalezeno = false;
  bool vycerpano = false;       // a run without limit tried everything: there is no solution
  uint64_t semeno = 0;          // the run that found it
  std::vector<int32_t> reseni;  // its options
  int64_t uzlu_behu = 0;        // the nodes of that run: the one search with its seed finds it after as many
  int64_t uzlu = 0;             // the nodes of every run on every thread
  int64_t behu = 0;             // runs started
  int nejhloubeji = 0;          // the most options on a path any run held
};

// Luby's sequence 1, 1, 2, 1, 1, 2, 4, 1, ... (i from 1).
int64_t luby(int64_t i);

// Runs until a solution, until a run without limit ends, or until
// `pokracovat` (asked on the calling thread a few times a second) says no.
VysledekRestartu prvni_reseni(const Kryti& k, const VolbyRestartu& volby, const std::function<bool()>& pokracovat);

}  // namespace tilesmith
