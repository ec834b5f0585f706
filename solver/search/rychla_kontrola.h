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
  // Adds (znamenko 1) or subtracts (-1) p's codes with its anchor on (x, y).
  void pricti(const Prvek& p, int x, int y, int znamenko);

  // The answer kontrola(s, p) gives with p's anchor on (pozice_x, pozice_y).
  int kontrola(const Stav& s, const Prvek& p) const;

 private:
  static int index(int x, int y) { return (x + kOkraj) * kSirka + (y + kOkraj); }
  bool pokryje_vse(const Stav& s, const Prvek& p, int bx, int by) const;
  bool nic_neuzavira(const Prvek& p, int bx, int by) const;

  struct Bunka {
    int32_t posun;  // board offset from the anchor cell
    int32_t kod;
  };
  struct Seznam {
    int32_t pocet;
    Bunka bunky[kRadkuMrizky * kSloupcuMrizky];
  };
  Seznam seznamy_[kPocetPrvku + 1][kPocetNatoceni + 1];
  int32_t deska_[kVyska * kSirka];
};

}  // namespace tilesmith
