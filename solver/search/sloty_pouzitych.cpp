#include "solver/search/sloty_pouzitych.h"

namespace tilesmith {

// The lists are walked in order, so a piece meets its words in order: each
// word is listed once, with all of the piece's slots in it.
void SlotyPouzitych::Tabulky::priprav(const Stav& s) {
  int pocet[kPocetPrvku + 1] = {};
  int posledni[kPocetPrvku + 1];
  for (int& p : posledni) p = -1;
  auto projdi = [&](auto&& f) {
    for (int t = 1; t <= kPocetTypu; ++t)
      for (int c = 1; c < kSlotuHrotu && s.hroty[t][c].prvek != 0; ++c) {
        const int p = s.hroty[t][c].prvek;
        if (p < 1 || p > kPocetPrvku) continue;  // never in use
        const int slovo = t * kSlov + c / 64;
        f(p, slovo, posledni[p] != slovo, uint64_t{1} << (c % 64));
        posledni[p] = slovo;
      }
  };
  projdi([&](int p, int, bool novy, uint64_t) { pocet[p] += novy; });
  od_[0] = od_[1] = 0;
  for (int p = 1; p <= kPocetPrvku; ++p) od_[p + 1] = int16_t(od_[p] + pocet[p]);
  int volno[kPocetPrvku + 1];
  for (int p = 1; p <= kPocetPrvku; ++p) volno[p] = od_[p] - 1;
  for (int& p : posledni) p = -1;
  projdi([&](int p, int slovo, bool novy, uint64_t bit) {
    if (novy) {
      ++volno[p];
      slovo_[volno[p]] = uint16_t(slovo);
      maska_[volno[p]] = 0;
    }
    maska_[volno[p]] |= bit;
  });
}

void SlotyPouzitych::zvedni(const Stav& s) {
  const int az = dno_ < s.stupen ? dno_ : s.stupen;
  for (int d = hranice_ + 1; d <= az; ++d)
    if (const int p = s.reseni[d].prvek; p >= 1 && p <= kPocetPrvku) zmen<true>(p);
  if (az > hranice_) hranice_ = az;
  dno_ = s.stupen;
}

}  // namespace tilesmith
