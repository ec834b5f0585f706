#include "solver/cover/volna_plocha.h"

#include <algorithm>
#include <numeric>

namespace tilesmith {
namespace {

// A cell's neighbours across its three sides under one reading of the
// matrix: left, right, and the cell above or below by the cell's kind
// (vychod 0 or 1 picks which way), or with vychod 2 both of them.
template <typename F>
void sousede_triangl(int32_t b, int vychod, F&& f) {
  const int x = b / kSloupcuMatice, y = b % kSloupcuMatice;
  const bool nahoru = (x + y) % 2 == 1;
  int s[4][2] = {{x, y - 1}, {x, y + 1}, {x + (nahoru == (vychod == 0) ? 1 : -1), y}, {x - 1, y}};
  const int pocet = vychod == 2 ? 4 : 3;
  if (vychod == 2) s[2][0] = x + 1;
  for (int i = 0; i < pocet; ++i)
    if (na_matici(s[i][0], s[i][1])) f(s[i][0] * kSloupcuMatice + s[i][1]);
}

// Whether the cells are connected under the reading vychod.
bool spojite(const std::vector<int32_t>& bunky, int vychod) {
  std::vector<int32_t> fronta{bunky.front()};
  std::vector<uint8_t> videna(bunky.size(), 0);
  videna[0] = 1;
  for (std::size_t h = 0; h < fronta.size(); ++h)
    sousede_triangl(fronta[h], vychod, [&](int32_t n) {
      for (std::size_t i = 0; i < bunky.size(); ++i)
        if (bunky[i] == n && !videna[i]) videna[i] = 1, fronta.push_back(n);
    });
  return fronta.size() == bunky.size();
}

}  // namespace

bool VolnaPlocha::priprav(const Kryti& k) {
  const int polozek = k.pocet_polozek;
  if (k.sestin_polozky.size() != static_cast<std::size_t>(polozek) || k.moznosti.empty()) return false;
  // The weights of the options: their gcd and the lightest.
  std::vector<std::vector<int32_t>> bunky_moznosti(k.moznosti.size());
  int32_t delitel = 0, nejlehci = 1 << 30;
  for (std::size_t m = 0; m < k.moznosti.size(); ++m) {
    const Moznost& o = k.moznosti[m];
    int32_t vaha = 0;
    for (int32_t i = 0; i < o.pocet; ++i) {
      const int32_t p = k.polozky_moznosti[o.prvni + i];
      if (k.bunka_polozky[p] < 0) continue;
      vaha += k.sestin_polozky[p];
      if (std::find(bunky_moznosti[m].begin(), bunky_moznosti[m].end(), k.bunka_polozky[p]) == bunky_moznosti[m].end())
        bunky_moznosti[m].push_back(k.bunka_polozky[p]);
    }
    if (vaha == 0) return false;
    delitel = std::gcd(delitel, vaha), nejlehci = std::min(nejlehci, vaha);
  }
  // The reading of neighbours under which every piece is connected.
  int vychod = 0;
  for (; vychod < 3; ++vychod) {
    bool vsechny = true;
    for (const auto& b : bunky_moznosti)
      if (!spojite(b, vychod)) {
        vsechny = false;
        break;
      }
    if (vsechny) break;
  }
  if (vychod == 3) return false;
  // The area's cells in a compact numbering.
  std::vector<int32_t> cislo(kRadkuMatice * kSloupcuMatice, -1);
  std::vector<int32_t> bunky;
  bunka_polozky_.assign(polozek, -1);
  for (int i = 0; i < polozek; ++i) {
    const int32_t b = k.bunka_polozky[i];
    if (b < 0) continue;
    if (cislo[b] < 0) {
      cislo[b] = static_cast<int32_t>(bunky.size());
      bunky.push_back(b);
      volno_.push_back(0), sekundarni_.push_back(0);
    }
    bunka_polozky_[i] = cislo[b];
    volno_[cislo[b]] += k.sestin_polozky[i];
    sekundarni_[cislo[b]] |= !k.primarni[i];
  }
  for (const int32_t b : bunky) {
    sousede_od_.push_back(static_cast<int32_t>(sousede_.size()));
    sousede_triangl(b, vychod, [&](int32_t n) {
      if (cislo[n] >= 0) sousede_.push_back(cislo[n]);
    });
  }
  sousede_od_.push_back(static_cast<int32_t>(sousede_.size()));
  znacka_.assign(bunky.size(), 0);
  fronta_.resize(bunky.size());
  volnych_bunek_ = static_cast<int32_t>(bunky.size());
  delitel_ = delitel, nejlehci_ = nejlehci;
  return true;
}

// Takes the option's cells off the free area (znamenko -1) or gives them back (+1).
void VolnaPlocha::poloz(const Kryti& k, int32_t moznost, int32_t znamenko) {
  const Moznost& o = k.moznosti[moznost];
  for (int32_t i = 0; i < o.pocet; ++i) {
    const int32_t p = k.polozky_moznosti[o.prvni + i];
    const int32_t c = bunka_polozky_[p];
    if (c < 0) continue;
    const bool byla = volno_[c] > 0;
    volno_[c] += znamenko * k.sestin_polozky[p];
    volnych_bunek_ += (volno_[c] > 0) - byla;
  }
}

// The free parts next to the option just laid, each searched until it is
// larger than half the free area: a larger one is the rest, which the
// parts already checked above this node and the smaller ones vouch for.
// A part with a cell that need not be full is not checked.
bool VolnaPlocha::projde(const Kryti& k, int32_t moznost) {
  if (razitko_ > UINT32_MAX - static_cast<uint32_t>(fronta_.size()) - 64) {
    std::fill(znacka_.begin(), znacka_.end(), 0);
    razitko_ = 0;
  }
  const uint32_t prvni_znacka = razitko_ + 1;
  const int32_t mez = volnych_bunek_ / 2;
  const Moznost& o = k.moznosti[moznost];
  for (int32_t i = 0; i < o.pocet; ++i) {
    const int32_t c = bunka_polozky_[k.polozky_moznosti[o.prvni + i]];
    if (c < 0) continue;
    for (int32_t s = sousede_od_[c]; s < sousede_od_[c + 1]; ++s) {
      const int32_t zacatek = sousede_[s];
      if (volno_[zacatek] == 0 || znacka_[zacatek] >= prvni_znacka) continue;
      const uint32_t z = ++razitko_;
      znacka_[zacatek] = z, fronta_[0] = zacatek;
      int32_t hlava = 0, konec = 1, vaha = 0;
      bool volna = false, velka = false;
      while (hlava < konec && !velka) {
        const int32_t b = fronta_[hlava++];
        vaha += volno_[b];
        volna |= sekundarni_[b] != 0;
        for (int32_t t = sousede_od_[b]; t < sousede_od_[b + 1]; ++t) {
          const int32_t n = sousede_[t];
          if (volno_[n] == 0 || znacka_[n] == z) continue;
          // A cell of an earlier part of this check: that part was the large one.
          if (znacka_[n] >= prvni_znacka || konec > mez) {
            velka = true;
            break;
          }
          znacka_[n] = z, fronta_[konec++] = n;
        }
      }
      if (!velka && !volna && (vaha % delitel_ != 0 || vaha < nejlehci_)) {
        odmitnuta_ = konec;
        return false;
      }
    }
  }
  return true;
}

void VolnaPlocha::oznac_okoli() {
  const uint32_t z = ++razitko_;  // projde leaves room for it
  for (int32_t i = 0; i < odmitnuta_; ++i) {
    const int32_t c = fronta_[i];
    znacka_[c] = z;
    for (int32_t s = sousede_od_[c]; s < sousede_od_[c + 1]; ++s) znacka_[sousede_[s]] = z;
  }
}

bool VolnaPlocha::dotyka(const Kryti& k, int32_t moznost) const {
  const Moznost& o = k.moznosti[moznost];
  for (int32_t i = 0; i < o.pocet; ++i)
    if (const int32_t c = bunka_polozky_[k.polozky_moznosti[o.prvni + i]]; c >= 0 && znacka_[c] == razitko_)
      return true;
  return false;
}

}  // namespace tilesmith
