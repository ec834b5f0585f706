/*
 * Files every usable spike under its piece and orientation, so that finding a placement's slot
 * compares a few records instead of walking a list. priprav must run before the look-ups and again
 * when the spike lists change. A spike out of range, or one too many for an orientation, clears
 * uplny_, and najdi then walks the lists.
 */
#include "solver/search/index_slotu.h"

#include "solver/search/umisteni.h"

namespace tilesmith {

void IndexSlotu::priprav(const Stav& s) {
  uplny_ = true;
  for (auto& radek : pocet_)
    for (uint8_t& n : radek) n = 0;
  for (int t = 1; t <= kPocetTypu; ++t) {
    for (int c = 1; c < kSlotuHrotu && s.hroty[t][c].prvek != 0; ++c) {
      const tilesmith::Hrot& h = s.hroty[t][c];
      if (h.prvek < 1 || h.prvek > kPocetPrvku || h.natoceni < 1 || h.natoceni > kPocetNatoceni || h.x < 0 ||
          h.x >= kRadkuMrizky || h.y < 0 || h.y >= kSloupcuMrizky) {
        uplny_ = false;
        continue;
      }
      uint8_t& n = pocet_[h.prvek][h.natoceni];
      Hrot* zaznamy = hroty_[h.prvek][h.natoceni];
      bool uz_je = false;  // an earlier slot of the same spike answers first
      for (int k = 0; k < n && !uz_je; ++k) uz_je = zaznamy[k].typ == t && zaznamy[k].x == h.x && zaznamy[k].y == h.y;
      if (uz_je) continue;
      if (n == kNaNatoceni) {
        uplny_ = false;
        continue;
      }
      zaznamy[n++] = {int16_t(t), int16_t(c), int8_t(h.x), int8_t(h.y)};
    }
  }
  for (int t = 1; t <= kPocetTypu; ++t) posledni_[t] = int16_t(posledni_obsazeny_slot(s, t));
}

int IndexSlotu::najdi(const Stav& s, int typ, const Prvek& p, const Umisteni& r, int px, int py) const {
  if (!uplny_) return najdi_slot(s, typ, p, r, px, py);
  // Reverses the placing rule, position = point + anchor - spike: point 10, anchor 2 and spike 5
  // give position 7, and 10 - 7 + 2 is 5 again.
  const int hx = px - r.x + p.kotva_x, hy = py - r.y + p.kotva_y;
  const Hrot* zaznamy = hroty_[p.prvek][p.natoceni];
  for (int k = 0; k < pocet_[p.prvek][p.natoceni]; ++k)
    if (zaznamy[k].typ == typ && zaznamy[k].x == hx && zaznamy[k].y == hy) return zaznamy[k].slot;
  return 0;
}

}  // namespace tilesmith
