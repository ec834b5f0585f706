// Options no solution can hold, found before the search: an option whose
// cells the area rule refuses on the empty area, and an option that takes
// away every live option of an item that must be covered (each option of
// that item shares an item with it, so laying it leaves the item bare),
// again and again as options fall, until none falls. Only options under
// which no solution lies are taken out, so the solutions stay the same; the
// search's counts of live options, which choose its items and order its
// branches, tell the truth from the start.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/cover/kryti.h"

namespace tilesmith {

struct Prorezani {
  std::vector<uint8_t> ziva;  // per option: 1 when it may lie in a solution
  int64_t mrtvych = 0;        // options taken out
  bool bez_reseni = false;    // an item that must be covered has no option left: there is no solution
};

Prorezani prorez(const Kryti& k);

// The problem with the options taken out: the same items, the live options
// in their order; puvodni[m] is option m's number in k.
Kryti jen_ziva(const Kryti& k, const Prorezani& p, std::vector<int32_t>* puvodni = nullptr);

}  // namespace tilesmith
