// The area the cover engine fills, taken from the search's own inputs: the
// whole board, or with the restriction switch the region, where pieces may
// lie, and its inner part inside the gaps, which must be full (the checker's
// and the search's reading of --region and --gaps).
#pragma once

#include "solver/search/hledej.h"
#include "solver/search/plocha.h"

namespace tilesmith {

struct PlochaKryti {
  bool cela_deska = true;
  Vyrez oblast{0, kRadkuMatice - 1, 0, kSloupcuMatice - 1};   // where pieces may lie
  Vyrez povinna{0, kRadkuMatice - 1, 0, kSloupcuMatice - 1};  // what must be full

  bool v_oblasti(int x, int y) const { return oblast.obsahuje(x, y); }
  bool povinna_bunka(int x, int y) const { return povinna.obsahuje(x, y); }
};

PlochaKryti plocha_ze_vstupu(const Vstupy& v);

}  // namespace tilesmith
