// The seal rules of pecet.h with every neighbour as a fixed offset into two
// grids (the board and a piece's codes), and the rule of a half cell found
// by its code instead of a search through the list. Same verdicts.
#pragma once

#include <cstdint>

#include "puzzle/board/pecet.h"

namespace tilesmith {

template <int kSirkaDesky, int kSirkaKodu>
class RychlaPecet {
 public:
  constexpr RychlaPecet() {
    for (int nahoru = 0; nahoru <= 1; ++nahoru) {
      const auto& prazdna = nahoru ? kPrazdnaNahoru : kPrazdnaDolu;
      for (int k = 0; k < 3; ++k)
        prazdne_[nahoru][k] = {posun(prazdna[k].di, prazdna[k].dj), prazdna[k].a, prazdna[k].b};
      for (const PravidloPulky& r : nahoru ? kPulkyNahoru : kPulkyDolu)
        pulky_[nahoru][r.s] = {true, soused(r.n1), soused(r.n2), soused(r.n3)};
    }
  }

  // Whether a cell of combined value s passes; deska and kod point at the
  // cell in the two grids.
  template <class Deska>
  bool projde(int s, bool nahoru, const Deska* deska, const int8_t* kod) const {
    auto hodnota = [&](const Posun& p) { return deska[p.deska] + kod[p.kod]; };
    if (s == 0) {
      for (const Otevreny& n : prazdne_[nahoru]) {
        const int v = hodnota(n.kde);
        if (v == 0 || v == n.a || v == n.b) return true;
      }
      return false;
    }
    if (s < 0 || s > 100) return true;
    const Pulka& r = pulky_[nahoru][s];
    if (!r.ma) return true;
    const int v1 = hodnota(r.n1.kde);
    if (v1 == 0) return true;
    if (v1 != r.n1.hodnota) return false;
    const int v2 = hodnota(r.n2.kde);
    if (v2 != r.n2.hodnota && v2 != 0) return false;
    const int v3 = hodnota(r.n3.kde);
    return v3 == r.n3.hodnota || v3 == 0;
  }

 private:
  struct Posun {
    int32_t deska = 0, kod = 0;
  };
  struct Otevreny {
    Posun kde;
    int32_t a = 0, b = 0;
  };
  struct Soused {
    Posun kde;
    int32_t hodnota = 0;
  };
  struct Pulka {
    bool ma = false;
    Soused n1, n2, n3;
  };
  static constexpr Posun posun(int di, int dj) { return {di * kSirkaDesky + dj, di * kSirkaKodu + dj}; }
  static constexpr Soused soused(const SousedPecete& n) { return {posun(n.di, n.dj), n.kod}; }

  Otevreny prazdne_[2][3];
  Pulka pulky_[2][101];
};

}  // namespace tilesmith
