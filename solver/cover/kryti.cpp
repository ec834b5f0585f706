#include "solver/cover/kryti.h"

#include <algorithm>
#include <array>
#include <set>

#include "puzzle/board/matice.h"
#include "puzzle/pieces/kody.h"
#include "solver/cover/sestiny.h"
#include "solver/search/prvni_kus.h"

namespace tilesmith {
namespace {

constexpr int kBunek = kRadkuMatice * kSloupcuMatice;

// One cell of a placement: the board cell and the sixths it takes there.
struct Stopa {
  int32_t bunka;
  int32_t sestiny;
  bool operator<(const Stopa& o) const { return bunka != o.bunka ? bunka < o.bunka : sestiny < o.sestiny; }
  bool operator==(const Stopa&) const = default;
};

using Volne = std::array<int, kBunek>;

Volne volne_v_plose(const PlochaKryti& p) {
  Volne v{};
  for (int x = 0; x < kRadkuMatice; ++x)
    for (int y = 0; y < kSloupcuMatice; ++y)
      if (p.v_oblasti(x, y)) v[x * kSloupcuMatice + y] = volne_sestiny(hodnota_prazdne_desky(x, y));
  return v;
}

// The cells of orientation p anchored at (ax, ay), or false when one of them
// falls off the free parts of the area or a half on the other kind of triangle.
bool stopa_umisteni(const Prvek& p, int ax, int ay, const Volne& volne, std::vector<Stopa>& stopa) {
  stopa.clear();
  for (int i = 1; i < kRadkuMrizky; ++i)
    for (int j = 1; j < kSloupcuMrizky; ++j) {
      const int kod = p.bunky[i][j];
      if (kod == 0) continue;
      const int x = ax + i - p.kotva_x, y = ay + j - p.kotva_y;
      if (!na_matici(x, y)) return false;
      const bool nahoru = (x + y) % 2 == 1;  // a board cell's kind, as the checker reads it
      if ((je_horni_pulka(kod) && !nahoru) || (je_dolni_pulka(kod) && nahoru)) return false;
      const int bunka = x * kSloupcuMatice + y, sestiny = sestiny_kodu(kod);
      if ((sestiny & ~volne[bunka]) != 0) return false;
      stopa.push_back({bunka, sestiny});
    }
  return true;
}

// Every placement the area takes, each shape of a piece once, in the order of
// pieces, orientations and anchors.
template <typename F>
void projdi_umisteni(const Stav& s, const Volne& volne, F&& udelej) {
  std::vector<Stopa> stopa;
  for (int c = 1; c <= kPocetPrvku; ++c) {
    std::set<std::vector<Stopa>> videne;
    for (int o = 1; o <= kPocetNatoceni; ++o) {
      const Prvek& p = s.prvky[c][o];
      if (p.kotva_x == 0) continue;
      for (int ax = 0; ax < kRadkuMatice; ++ax)
        for (int ay = 0; ay < kSloupcuMatice; ++ay) {
          if (volne[ax * kSloupcuMatice + ay] == 0 || !kotva_na_svem_druhu(p, ax, ay)) continue;
          if (!stopa_umisteni(p, ax, ay, volne, stopa)) continue;
          std::sort(stopa.begin(), stopa.end());
          if (!videne.insert(stopa).second) continue;
          udelej(Umisteni{c, ax, ay, o}, stopa);
        }
    }
  }
}

// Each cell's free sixths grouped by which placements' codes hold them: the
// coarsest split in which every placement still takes whole parts.
void rozdel_bunky(const Volne& volne, const std::vector<uint64_t>& masky, const PlochaKryti& p, Kryti& k,
                  std::vector<std::array<int32_t, 6>>& cast) {
  cast.assign(kBunek, {});
  for (int b = 0; b < kBunek; ++b) {
    if (volne[b] == 0) continue;
    std::array<uint64_t, 6> podpis{};
    for (int m = 1; m < 64; ++m)
      if (masky[b] >> m & 1)
        for (int i = 0; i < 6; ++i)
          if (m >> i & 1) podpis[i] |= uint64_t{1} << m;
    for (int i = 0; i < 6; ++i) {
      if (!(volne[b] >> i & 1)) continue;
      int stejna = i;
      for (int j = 0; j < i; ++j)
        if ((volne[b] >> j & 1) && podpis[j] == podpis[i]) {
          stejna = j;
          break;
        }
      if (stejna != i) {
        cast[b][i] = cast[b][stejna];
        continue;
      }
      cast[b][i] = k.pocet_polozek++;
      k.primarni.push_back(p.cela_deska || p.povinna_bunka(b / kSloupcuMatice, b % kSloupcuMatice));
      k.bunka_polozky.push_back(b);
      k.sestin_polozky.push_back(0);
    }
    for (int i = 0; i < 6; ++i)
      if (volne[b] >> i & 1) ++k.sestin_polozky[cast[b][i]];
  }
}

}  // namespace

Kryti zakoduj(const Stav& s, const PlochaKryti& p) {
  Kryti k;
  k.cela_deska = p.cela_deska;
  const Volne volne = volne_v_plose(p);
  std::vector<uint64_t> masky(kBunek, 0);
  projdi_umisteni(s, volne, [&](const Umisteni&, const std::vector<Stopa>& stopa) {
    for (const Stopa& t : stopa) masky[t.bunka] |= uint64_t{1} << t.sestiny;
  });
  std::vector<std::array<int32_t, 6>> cast;
  rozdel_bunky(volne, masky, p, k, cast);

  std::array<int32_t, kPocetPrvku + 1> polozka_prvku{};
  for (int c = 1; c <= kPocetPrvku; ++c) {
    if (s.prvky[c][1].kotva_x == 0) continue;
    polozka_prvku[c] = k.pocet_polozek++;
    ++k.pocet_prvku;
    k.primarni.push_back(p.cela_deska);
    k.bunka_polozky.push_back(-c);
    k.sestin_polozky.push_back(0);
  }
  projdi_umisteni(s, volne, [&](const Umisteni& u, const std::vector<Stopa>& stopa) {
    Moznost m{u, static_cast<int32_t>(k.polozky_moznosti.size()), 0};
    for (const Stopa& t : stopa) {
      int pridane = 0;  // the parts of this cell already listed, as a set of sixths
      for (int i = 0; i < 6; ++i)
        if ((t.sestiny >> i & 1) && !(pridane >> i & 1)) {
          const int32_t polozka = cast[t.bunka][i];
          k.polozky_moznosti.push_back(polozka);
          for (int j = i; j < 6; ++j)
            if (cast[t.bunka][j] == polozka && (volne[t.bunka] >> j & 1)) pridane |= 1 << j;
        }
    }
    k.polozky_moznosti.push_back(polozka_prvku[u.prvek]);
    m.pocet = static_cast<int32_t>(k.polozky_moznosti.size()) - m.prvni;
    k.moznosti.push_back(m);
  });
  return k;
}

}  // namespace tilesmith
