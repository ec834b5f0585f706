#include "solver/cover/ridky_resitel.h"

namespace tilesmith {

RidkyResitel::RidkyResitel(const Kryti& k, PravidloVolby pravidlo, PravidloPlochy plocha, uint64_t semeno) : k_(k) {
  const int32_t polozek = k.pocet_polozek;
  const std::size_t uzlu = k.polozky_moznosti.size();
  zacatek_.assign(polozek + 1, 0);
  for (const int32_t p : k.polozky_moznosti) ++zacatek_[p + 1];
  for (int32_t p = 0; p < polozek; ++p) zacatek_[p + 1] += zacatek_[p];
  konec_.assign(zacatek_.begin(), zacatek_.end() - 1);
  clen_.resize(uzlu), misto_.resize(uzlu);
  // Each item's nodes in the order their options are tried, so that a
  // fresh set reads in that order (the search itself asks poradi_).
  const std::vector<int32_t> poradi = poradi_moznosti(k, pravidlo, semeno);
  poradi_.resize(k.moznosti.size());
  for (std::size_t i = 0; i < poradi.size(); ++i) {
    const int32_t m = poradi[i];
    poradi_[m] = static_cast<int32_t>(i);
    const Moznost& o = k.moznosti[m];
    for (int32_t u = o.prvni; u < o.prvni + o.pocet; ++u) {
      const int32_t p = k.polozky_moznosti[u];
      const int32_t kde = konec_[p]++;
      clen_[kde] = u, misto_[u] = kde;
    }
  }
  // Options list their items one after another in k.polozky_moznosti.
  prvni_uzel_.resize(k.moznosti.size() + 1);
  for (std::size_t m = 0; m < k.moznosti.size(); ++m) prvni_uzel_[m] = k.moznosti[m].prvni;
  prvni_uzel_.back() = static_cast<int32_t>(uzlu);
  moznost_bloku_.assign((uzlu >> kBlok) + 1, 0);
  for (std::size_t m = 0; m < k.moznosti.size(); ++m)
    for (int32_t b = (prvni_uzel_[m] + (1 << kBlok) - 1) >> kBlok; b << kBlok < prvni_uzel_[m + 1]; ++b)
      moznost_bloku_[b] = static_cast<int32_t>(m);
  vaha_.assign(polozek, 1);
  misto_primarni_.assign(polozek, -1);
  for (int32_t p = 0; p < polozek; ++p)
    if (k.primarni[p]) misto_primarni_[p] = static_cast<int32_t>(primarni_.size()), primarni_.push_back(p);
  zivych_primarnich_ = static_cast<int32_t>(primarni_.size());
  // A path holds at most one try per piece and one rule-out per option.
  zaznamy_.resize(k.moznosti.size() + static_cast<std::size_t>(k.pocet_prvku) + 1);
  cesta_.resize(static_cast<std::size_t>(k.pocet_prvku) + 1);
  nejhlubsi_.reserve(cesta_.size());
  plocha_ = plocha == PravidloPlochy::Zapnuto && volna_.priprav(k);
}

// Takes the node's option out of the node's item p: swapped behind the live front.
void RidkyResitel::vyrad_uzel(int32_t uzel, int32_t p) {
  const int32_t posledni = --konec_[p];
  const int32_t kde = misto_[uzel], jiny = clen_[posledni];
  clen_[kde] = jiny, misto_[jiny] = kde;
  clen_[posledni] = uzel, misto_[uzel] = posledni;
  ++citace_.aktualizaci;
}

// Covers the item: every other live option on it leaves its other items. A
// live option's items are all live (covering one takes it out of the rest),
// but for the one being covered, which is its node x here.
void RidkyResitel::zakryj(int32_t polozka, int32_t moznost) {
  if (const int32_t kde = misto_primarni_[polozka]; kde >= 0) {
    const int32_t posledni = --zivych_primarnich_, jina = primarni_[posledni];
    primarni_[kde] = jina, misto_primarni_[jina] = kde;
    primarni_[posledni] = polozka, misto_primarni_[polozka] = posledni;
  }
  const int32_t od = zacatek_[polozka], konec = konec_[polozka];
  for (int32_t i = od; i < konec; ++i) {
    const int32_t x = clen_[i], m = moznost_uzlu(x);
    if (m == moznost) continue;
    for (int32_t y = prvni_uzel_[m], konec_m = prvni_uzel_[m + 1]; y < konec_m; ++y)
      if (y != x) vyrad_uzel(y, k_.polozky_moznosti[y]);
  }
}

// Undoes zakryj: the same nodes in the opposite order, each back by its item's size.
void RidkyResitel::odkryj(int32_t polozka, int32_t moznost) {
  const int32_t od = zacatek_[polozka];
  for (int32_t i = konec_[polozka] - 1; i >= od; --i) {
    const int32_t x = clen_[i], m = moznost_uzlu(x);
    if (m == moznost) continue;
    for (int32_t y = prvni_uzel_[m + 1] - 1, od_m = prvni_uzel_[m]; y >= od_m; --y)
      if (y != x) ++konec_[k_.polozky_moznosti[y]];
  }
  if (misto_primarni_[polozka] >= 0) ++zivych_primarnich_;
}

// Lays the option: its items are covered.
void RidkyResitel::poloz(int32_t moznost) {
  const Moznost& o = k_.moznosti[moznost];
  for (int32_t u = o.prvni; u < o.prvni + o.pocet; ++u) zakryj(k_.polozky_moznosti[u], moznost);
  if (plocha_) volna_.poloz(k_, moznost, -1);
  cesta_[hloubka_++] = moznost;
  ++citace_.uzlu;
  if (hloubka_ > static_cast<int>(nejhlubsi_.size())) nejhlubsi_.assign(cesta_.begin(), cesta_.begin() + hloubka_);
}

void RidkyResitel::zvedni(int32_t moznost) {
  const Moznost& o = k_.moznosti[moznost];
  for (int32_t u = o.prvni + o.pocet - 1; u >= o.prvni; --u) odkryj(k_.polozky_moznosti[u], moznost);
  if (plocha_) volna_.poloz(k_, moznost, 1);
  --hloubka_;
}

// Rules the option out; false when that leaves one of its primary items bare.
bool RidkyResitel::vyrad(int32_t moznost) {
  const Moznost& o = k_.moznosti[moznost];
  bool zije = true;
  for (int32_t u = o.prvni; u < o.prvni + o.pocet; ++u) {
    const int32_t p = k_.polozky_moznosti[u];
    vyrad_uzel(u, p);
    if (konec_[p] == zacatek_[p] && misto_primarni_[p] >= 0) zije = false, selhala(p);
  }
  return zije;
}

void RidkyResitel::vrat(int32_t moznost) {
  const Moznost& o = k_.moznosti[moznost];
  for (int32_t u = o.prvni + o.pocet - 1; u >= o.prvni; --u) ++konec_[k_.polozky_moznosti[u]];
}

// The live primary item with the fewest options (with failure weights: the
// fewest per weight), ties to the lower item.
int32_t RidkyResitel::vyber_polozku() const {
  int32_t nejlepsi = primarni_[0];
  for (int32_t i = 1; i < zivych_primarnich_ && velikost(nejlepsi) > 0; ++i) {
    const int32_t p = primarni_[i];
    const int64_t a = int64_t{velikost(p)} * vaha_[nejlepsi], b = int64_t{velikost(nejlepsi)} * vaha_[p];
    if (a < b || (a == b && p < nejlepsi)) nejlepsi = p;
  }
  return nejlepsi;
}

void RidkyResitel::selhala(int32_t polozka) {
  if (vahy_ && vaha_[polozka] < (1 << 30)) ++vaha_[polozka];
}

// The item's live option that comes first in the order.
int32_t RidkyResitel::prvni_moznost(int32_t polozka) const {
  const int32_t od = zacatek_[polozka], konec = konec_[polozka];
  int32_t nejlepsi = moznost_uzlu(clen_[od]);
  for (int32_t i = od + 1; i < konec; ++i) {
    const int32_t m = moznost_uzlu(clen_[i]);
    if (poradi_[m] < poradi_[nejlepsi]) nejlepsi = m;
  }
  return nejlepsi;
}

// Undoes the path to the last try, rules its option out and goes on there;
// false when no try is left (everything searched).
bool RidkyResitel::zpet() {
  while (zaznamu_ > 0) {
    const Zaznam z = zaznamy_[--zaznamu_];
    if (!z.zkouska) {
      vrat(z.moznost);
      continue;
    }
    zvedni(z.moznost);
    zaznamy_[zaznamu_++] = {z.moznost, false};
    if (vyrad(z.moznost)) return true;
  }
  return false;
}

KonecKryti RidkyResitel::hledej(PozorovatelKryti& pozorovatel) {
  int do_kontroly = 0;
  if (po_reseni_) {
    po_reseni_ = false;
    if (!zpet()) return KonecKryti::Vycerpano;
  }
  for (;;) {
    if (citace_.uzlu >= strop_uzlu_) return KonecKryti::Zastaveno;
    if (++do_kontroly >= kontrola_kazdych_) {
      do_kontroly = 0;
      if (!pozorovatel.pokracovat()) return KonecKryti::Zastaveno;
    }
    bool dal = true;
    if (zivych_primarnich_ == 0) {
      ++citace_.reseni;
      if (!pozorovatel.reseni(pozice())) {
        po_reseni_ = true;
        return KonecKryti::DostReseni;
      }
      dal = false;
    } else if (const int32_t p = vyber_polozku(); velikost(p) == 0) {
      selhala(p);
      dal = false;
    } else {
      const int32_t m = prvni_moznost(p);
      poloz(m);
      zaznamy_[zaznamu_++] = {m, true};
      if (plocha_ && !volna_.projde(k_, m)) ++citace_.uzavrenych, selhala(p), dal = false;
    }
    if (!dal && !zpet()) return KonecKryti::Vycerpano;
  }
}

}  // namespace tilesmith
