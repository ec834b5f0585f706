// How much of the search tree lies behind the search's position, the classic
// level-by-level estimate: at every level of the stack, the slot the
// placement came from among the slots of its spike list, each level's share
// divided among the slots of the level above it. Read from the state alone,
// so that a runner can show it without slowing the search.
#pragma once

#include <cstdint>

#include "puzzle/state/stav.h"

namespace tilesmith {

// The slot every placement of the stack came from and the length of its
// spike list, as the search loop records them; 0 for a level it did not lay
// (a resumed one), which is then looked up in the state.
struct ZnameSloty {
  int16_t slot[kPocetPrvku + 1] = {};
  int16_t delka[kPocetPrvku + 1] = {};
};

struct Prozkoumano {
  double prvni_kus = 0;  // of the tree under the current first piece, 0..1
  double celkem = 0;     // of the whole run over the 209 first pieces, 0..1
};

Prozkoumano prozkoumano(const Stav& s, const ZnameSloty* zname = nullptr);

// The number of taken slots of spike list `typ`.
int delka_seznamu(const Stav& s, int typ);

}  // namespace tilesmith
