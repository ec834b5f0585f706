// Removal's two look-ups into the spike lists, answered from tables built once
// per piece set instead of by walking the lists: the slot a placement was
// laid from, and the last slot whose piece is free.
#pragma once

#include <cstdint>

#include "puzzle/state/stav.h"

namespace tilesmith {

class IndexSlotu {
 public:
  void priprav(const Stav& s);

  // The answer of najdi_slot(s, typ, p, r, px, py).
  int najdi(const Stav& s, int typ, const Prvek& p, const Umisteni& r, int px, int py) const;
  // The answer of posledni_volny_slot(s, typ).
  int posledni_volny(const Stav& s, int typ) const {
    for (int c = posledni_[typ]; c >= 1; --c)
      if (s.pouzity[s.hroty[typ][c].prvek] == 0) return c;
    return 0;
  }

 private:
  // One spike of an oriented piece: its list, its cell and its first slot there.
  struct Hrot {
    int16_t typ, slot;
    int8_t x, y;
  };
  static constexpr int kNaNatoceni = 32;  // spikes an orientation may have before the lists are walked

  int16_t posledni_[kPocetTypu + 1] = {};  // the last taken slot of each list
  uint8_t pocet_[kPocetPrvku + 1][kPocetNatoceni + 1] = {};
  Hrot hroty_[kPocetPrvku + 1][kPocetNatoceni + 1][kNaNatoceni];
  bool uplny_ = false;  // false: a piece set the tables do not fit; the lists are walked
};

}  // namespace tilesmith
