// The fit test answered fast: the same answer as kontrola for every piece and
// position, from per-orientation cell lists as board offsets and a board with
// a wide frame of full cells, so that no cell needs a bounds test.
#pragma once

#include <cstdint>

#include "solver/state/stav.h"

namespace tilesmith {

class RychlaKontrola {
 public:
  static constexpr int kOkraj = 16;  // frame width around the matrix
  static constexpr int kSirka = kSloupcuMatice + 2 * kOkraj;
  static constexpr int kVyska = kRadkuMatice + 2 * kOkraj;

  // Builds the cell lists of every piece and orientation of s.
  void priprav(const Stav& s);
  // Copies s.matice into the framed board.
  void srovnej_desku(const Stav& s);
  // Notes the open points of s; the fit test reads this note, so it is taken
  // again whenever the open-point list changes.
  void srovnej_body(const Stav& s);
  // Adds (znamenko 1) or subtracts (-1) p's codes with its anchor on (x, y).
  void pricti(const Prvek& p, int x, int y, int znamenko);

  // The answer kontrola(s, p) gives with p's anchor on (pozice_x, pozice_y).
  int kontrola(const Stav& s, const Prvek& p) const;

  // False when the candidate in slot `slot` of spike list `typ`, with its
  // spike on (x, y), fails the cell test; true says only that it may fit.
  bool muze_sedet(int typ, int slot, int x, int y) const {
    const Kandidat& k = kandidati_[typ][slot];
    if (x < -kBezpecnyOkraj || x >= kRadkuMatice + kBezpecnyOkraj || y < -kBezpecnyOkraj ||
        y >= kSloupcuMatice + kBezpecnyOkraj)
      return true;
    const int zaklad = index(x, y);
    for (const Bunka* b = &bazen_[k.od]; b != &bazen_[k.od + k.pocet]; ++b) {
      const int m = deska_[zaklad + b->posun];
      if (m != 0 && m != 100 - b->kod) return false;
    }
    return true;
  }

 private:
  void priprav_kandidaty(const Stav& s);
  static int index(int x, int y) { return (x + kOkraj) * kSirka + (y + kOkraj); }
  bool pokryje_vse(const Prvek& p, int bx, int by) const;
  bool nic_neuzavira(const Prvek& p, int bx, int by) const;

  struct Bunka {
    int32_t posun;  // board offset from the anchor cell
    int32_t kod;
  };
  // A spike list entry with its cells as board offsets from the spike cell,
  // so that refusing it touches neither the piece record nor its cell list.
  struct Kandidat {
    int32_t od;
    int32_t pocet;
  };
  // Spike cells this near the matrix keep every cell offset inside the frame.
  static constexpr int kBezpecnyOkraj = kOkraj - 11;
  struct Seznam {
    int32_t pocet;
    Bunka bunky[kRadkuMrizky * kSloupcuMrizky];
  };
  Seznam seznamy_[kPocetPrvku + 1][kPocetNatoceni + 1];
  int32_t deska_[kVyska * kSirka];
  int32_t otevrene_x_[kMaxVolnych + 1], otevrene_y_[kMaxVolnych + 1];
  int32_t pocet_otevrenych_ = 0;
  Kandidat kandidati_[kPocetTypu + 1][kSlotuHrotu];
  Bunka bazen_[kPocetTypu * (kSlotuHrotu - 1) * kRadkuMrizky * kSloupcuMrizky];
};

}  // namespace tilesmith
