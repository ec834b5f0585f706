// The slots of pieces in use as bits per spike list, so that the scan takes
// them out a word at a time instead of visiting each. Laying and taking back
// a piece would each set or clear its bits in every list it has slots in,
// which costs more than the visits save; so only the pieces laid at depths
// up to a bound (hranice) that lags the stack are kept. The bound falls with
// a removal below it and rises, every kObdobi placements, to the lowest
// depth the stack reached since the last rise: the pieces that stayed that
// long. Every bit set is a slot whose piece is in use, which the scan would
// pass anyway, so the scan's answer is the plain one.
#pragma once

#include <cstdint>

#include "puzzle/state/stav.h"

namespace tilesmith {

class SlotyPouzitych {
 public:
  // Words of a list's set, padded to whole vectors.
  static constexpr int kSlov = (kSlotuHrotu + 127) / 128 * 2;
  static constexpr int kObdobi = 64;  // placements between two rises of the bound

  // The words each piece has slots in, built once per piece set and shared
  // by every search on it; the sets themselves belong to one search.
  class Tabulky {
   public:
    void priprav(const Stav& s);

   private:
    friend class SlotyPouzitych;
    static constexpr int kNejvic = kPocetTypu * (kSlotuHrotu - 1);  // one a slot at most
    // Piece p's words are od_[p] .. od_[p + 1] - 1: each an index into the
    // sets as one array, and the piece's slots in it.
    int16_t od_[kPocetPrvku + 2] = {};
    uint16_t slovo_[kNejvic] = {};
    uint64_t maska_[kNejvic] = {};
  };

  explicit SlotyPouzitych(const Tabulky& t) : t_(t) {}
  // No piece is kept: the stack was laid or changed outside the engine's steps.
  void vynuluj(const Stav& s) {
    for (auto& seznam : bity_)
      for (uint64_t& w : seznam) w = 0;
    hranice_ = 0;
    dno_ = s.stupen;
  }
  // After a piece was laid at depth s.stupen.
  void polozeno(const Stav& s) {
    if (++polozeni_ % kObdobi == 0) zvedni(s);
  }
  // After the piece laid at depth stupen + 1 was taken back.
  void odebrano(int stupen, int prvek) {
    if (stupen < hranice_) {
      if (prvek >= 1 && prvek <= kPocetPrvku) zmen<false>(prvek);
      hranice_ = stupen;
    }
    if (stupen < dno_) dno_ = stupen;
  }
  // The kept slots of list typ, kSlov words aligned for vector loads.
  const uint64_t* bity(int typ) const { return bity_[typ]; }
  int hranice() const { return hranice_; }

 private:
  void zvedni(const Stav& s);
  template <bool kPolozit>
  void zmen(int prvek) {
    for (int e = t_.od_[prvek]; e < t_.od_[prvek + 1]; ++e) {
      uint64_t& w = (&bity_[0][0])[t_.slovo_[e]];
      w = kPolozit ? w | t_.maska_[e] : w & ~t_.maska_[e];
    }
  }

  const Tabulky& t_;
  alignas(16) uint64_t bity_[kPocetTypu + 1][kSlov] = {};
  int hranice_ = 0;  // the pieces at depths 1..hranice_ are kept
  int dno_ = 0;      // the lowest depth since the last rise
  uint32_t polozeni_ = 0;
};

}  // namespace tilesmith
