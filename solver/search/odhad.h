// How big the search tree is, estimated by random probes: from a node, follow
// one fitting candidate chosen at random down to a dead end, and add up the
// iterations of every node met, each weighted by the product of the numbers
// of candidates above it. The mean over many probes is an unbiased estimate
// of the iterations the search spends under that node. The probes lay and
// take back pieces on a copy of the search's part of the state and leave
// the search's order and files alone.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "puzzle/state/stav.h"

namespace tilesmith {

// One estimate: the mean of the probes and the variance of that mean.
struct Odhad {
  double kroku = 0;
  double rozptyl = 0;
  // A probe ended in a filled region (restricted runs): the search under the
  // node is sure to find a filling there, or an earlier one.
  bool vyplni = false;
  Odhad& operator+=(const Odhad& o) {
    kroku += o.kroku;
    rozptyl += o.rozptyl;
    vyplni = vyplni || o.vyplni;
    return *this;
  }
};

struct OdhadKusu {
  int prvni_prvek = 0;
  bool rozpracovany = false;  // only what is left of it after the resumed stack
  Odhad odhad;
};

struct VolbyOdhadu {
  int sond = 200;  // probes per first piece (and per level of a resumed stack)
  uint64_t semeno = 1;
  // Asked between probes: false stops the estimate where it is.
  std::function<bool()> pokracovat;
  // Told of every first piece as its estimate is done.
  std::function<void(const OdhadKusu&)> po_kusu;
};

struct VysledekOdhadu {
  std::vector<OdhadKusu> kusy;  // the first pieces that fit, in the search's order
  Odhad celkem;
  bool dokonceno = true;  // false: stopped before every first piece was probed
};

// The iterations left to the search from state s: with an empty stack every
// first piece from prvni_prvek + 1 on, else what is left under the stack and
// then the later first pieces. The inputs must already be in s, as a start
// sets them. s is the same afterwards.
VysledekOdhadu odhadni(Stav& s, const VolbyOdhadu& volby);

// The iterations under the node s is on, its point scanned from slot `od`,
// down to the removal of its top placement: what a work unit rooted there
// runs. s is the same afterwards.
Odhad odhadni_uzel(Stav& s, int od, const VolbyOdhadu& volby);

}  // namespace tilesmith
