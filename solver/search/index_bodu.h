// Where the open points lie, so that placement and removal touch only the
// points under a piece instead of walking the whole list. It relies on the
// list growing and shrinking at its end only, the last piece laid owning the
// last points; a removal that finds otherwise says so, and the engine then
// walks the list as the plain removal does and builds the index again.
#pragma once

#include <cstdint>

#include "puzzle/state/stav.h"

namespace tilesmith {

class IndexBodu {
 public:
  // From the list as it stands; false (and no index) when a point lies off the matrix.
  bool postav(const Stav& s);
  bool platny() const { return platny_; }
  // Entries od..pocet_volnych were appended.
  void pridane(const Stav& s, int od);
  // Calls f(k) for every entry k at matrix cell (x, y), given as
  // x * kSloupcuMatice + y.
  template <class F>
  void na_bunce(int bunka, F&& f) const {
    for (int k = (&hlava_[0][0])[bunka]; k != 0; k = dalsi_[k]) f(k);
  }
  // The number of entries of `prvek` when they are the last ones of the list,
  // each the newest at its cell, and takes them out of the index; -1 (and
  // no index) otherwise.
  int odeber_konec(const Stav& s, int prvek);

 private:
  bool pridej(const Stav& s, int k);

  int16_t hlava_[kRadkuMatice][kSloupcuMatice];  // the newest entry at each cell, 0 for none
  int16_t dalsi_[kMaxVolnych + 1];               // the next older entry at the same cell
  int16_t der_[kPocetPrvku + 1];                 // entries of each piece
  bool platny_ = false;
};

}  // namespace tilesmith
