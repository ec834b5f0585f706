// The first solution only, by limited discrepancy search: the time to it
// has a heavy tail because a wrong choice high up is followed by the whole
// walk of a subtree without a solution. Round k searches the same tree, but
// enters no branch whose path departs from the order's advice by more than
// k (Resitel::mez_odchylek), so the paths that follow the order but for a
// few departures, wherever they lie, come before the deep walks. Only the
// order of visiting changes, never the tree: a round that cut nothing
// searched it all, and no solution exists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "solver/cover/resitel.h"

namespace tilesmith {

// Where a stopped search is, for a checkpoint: the round's limit, the nodes
// of every round so far (the last is the stopped round's own), the path
// with what each of its levels counts, and whether the stopped round has
// left anything out yet (a round that left nothing out searched it all).
struct PoziceOdchylek {
  int32_t mez = 0;
  std::vector<int64_t> uzlu_kol{0};
  std::vector<int32_t> cesta;
  std::vector<OdchylkaUrovne> urovne;
  bool orezano = false;
  CitaceKryti citace;
};

struct VolbyOdchylek {
  PravidloVolby pravidlo = PravidloVolby::Pritulne;
  uint64_t semeno = 0;
  MezOdchylek jak;     // its mez is the first round's limit; each round allows one more
  bool skoky = false;  // the rounds backjump (Resitel::zpetne_skoky)
  int64_t strop = 0;   // stop after this many further nodes of all rounds together; 0: none
  const PoziceOdchylek* odkud = nullptr;  // go on from there (a checkpoint's), not from the first round
  int celo = 0;  // the front's width (Resitel::celo); 0: none
};

struct VysledekOdchylek {
  bool nalezeno = false;
  bool vycerpano = false;         // a round cut nothing: there is no solution
  int32_t mez = -1;               // the limit of the round that found it, or that cut nothing
  std::vector<int32_t> reseni;    // its options
  int64_t uzlu = 0;               // the nodes of every round
  std::vector<int64_t> uzlu_kol;  // per round its nodes
  PoziceOdchylek pozice;          // where it stopped, when it did
  std::string chyba;              // why the search could not go on from odkud; nothing was searched
};

// Runs rounds until a solution, until a round cuts nothing, until the node
// limit, or until `pokracovat` (asked every few hundred nodes with the
// round's limit and its solver, for a progress line) says no.
using PokracovatOdchylky = std::function<bool(int32_t mez, const Resitel& r)>;
VysledekOdchylek s_odchylkami(const Kryti& k, const VolbyOdchylek& volby, const PokracovatOdchylky& pokracovat);

}  // namespace tilesmith
