#include "solver/cover/resitel.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace tilesmith {
namespace {

// Cells of the matrix that hold an item: the free area.
std::vector<uint8_t> volne_bunky(const Kryti& k) {
  std::vector<uint8_t> volna(kRadkuMatice * kSloupcuMatice, 0);
  for (int32_t b : k.bunka_polozky)
    if (b >= 0) volna[b] = 1;
  return volna;
}

// Calls f with each of the cell's four neighbours in the matrix, -1 off it.
template <typename F>
void sousede(int32_t b, F&& f) {
  const int x = b / kSloupcuMatice, y = b % kSloupcuMatice;
  const int s[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
  for (const auto& c : s) f(na_matici(c[0], c[1]) ? c[0] * kSloupcuMatice + c[1] : -1);
}

// Minus how many of the cell's neighbours lie outside the free area. Pieces get 0.
std::vector<int32_t> okrajove_priority(const Kryti& k) {
  const std::vector<uint8_t> volna = volne_bunky(k);
  // Indexed by header number, which is the item number plus one; entry 0 belongs to the root and
  // stays 0.
  std::vector<int32_t> priorita(k.pocet_polozek + 1, 0);
  for (int i = 0; i < k.pocet_polozek; ++i)
    if (const int32_t b = k.bunka_polozky[i]; b >= 0)
      sousede(b, [&](int32_t n) { priorita[i + 1] -= n < 0 || !volna[n]; });
  return priorita;
}

// A splitmix step: the seeded orders' random numbers.
uint64_t dalsi_nahodne(uint64_t& stav) {
  uint64_t z = (stav += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

std::vector<int32_t> poradi_moznosti(const Kryti& k, PravidloVolby pravidlo, uint64_t semeno) {
  std::vector<int32_t> poradi(k.moznosti.size());
  for (std::size_t m = 0; m < poradi.size(); ++m) poradi[m] = static_cast<int32_t>(m);
  if (semeno != 0) {  // ties of the rule's order fall at random
    uint64_t stav = semeno;
    for (std::size_t m = poradi.size(); m > 1; --m) std::swap(poradi[m - 1], poradi[dalsi_nahodne(stav) % m]);
  }
  if (pravidlo == PravidloVolby::Prvni || pravidlo == PravidloVolby::Okraj) return poradi;
  const std::vector<uint8_t> volna = volne_bunky(k);
  std::vector<int32_t> skore(k.moznosti.size(), 0);
  for (std::size_t m = 0; m < poradi.size(); ++m) {
    const Moznost& o = k.moznosti[m];
    int32_t predchozi = -1;
    for (int32_t i = 0; i < o.pocet; ++i) {
      const int32_t b = k.bunka_polozky[k.polozky_moznosti[o.prvni + i]];
      if (b < 0 || b == predchozi) continue;  // a cell's parts are listed together
      predchozi = b;
      sousede(b, [&](int32_t n) { skore[m] += n < 0 || !volna[n]; });
    }
  }
  std::stable_sort(poradi.begin(), poradi.end(), [&](int32_t a, int32_t b) { return skore[a] > skore[b]; });
  return poradi;
}

Resitel::Resitel(const Kryti& k, PravidloVolby pravidlo, PravidloPlochy plocha, uint64_t semeno)
    : k_(k), polozek_(k.pocet_polozek) {
  const std::size_t uzlu = 1 + polozek_ + k.polozky_moznosti.size();
  uzly_.assign(uzlu, Uzel{0, 0, 0, -1});
  vlevo_.resize(polozek_ + 1), vpravo_.resize(polozek_ + 1), delka_.resize(polozek_ + 1, 0);
  priorita_ = pravidlo == PravidloVolby::Okraj ? okrajove_priority(k) : std::vector<int32_t>(polozek_ + 1, 0);

  int posledni = 0;
  for (int h = 1; h <= polozek_; ++h) {
    uzly_[h].nahoru = uzly_[h].dolu = uzly_[h].polozka = h;
    if (!k.primarni[h - 1]) {
      vlevo_[h] = vpravo_[h] = h;  // secondary: never chosen, only hidden
      continue;
    }
    vlevo_[h] = posledni, vpravo_[posledni] = h, posledni = h;
  }
  vpravo_[posledni] = 0, vlevo_[0] = posledni;
  const std::size_t moznosti = k.moznosti.size();
  zacatek_.resize(moznosti), konec_.resize(moznosti);
  int32_t x = polozek_ + 1;
  for (const int32_t m : poradi_moznosti(k, pravidlo, semeno)) {
    zacatek_[m] = x;
    const Moznost& o = k.moznosti[m];
    for (int32_t i = 0; i < o.pocet; ++i, ++x) {
      const int h = k.polozky_moznosti[o.prvni + i] + 1;
      uzly_[x].polozka = h, uzly_[x].moznost = static_cast<int32_t>(m);
      uzly_[x].nahoru = uzly_[h].nahoru, uzly_[x].dolu = h;
      uzly_[uzly_[h].nahoru].dolu = x, uzly_[h].nahoru = x;
      ++delka_[h];
    }
    konec_[m] = x - 1;
  }
  // Every option holds a piece item, so a path is at most one level per piece.
  const std::size_t urovni = static_cast<std::size_t>(k.pocet_prvku) + 1;
  polozka_.resize(urovni), uzel_.resize(urovni), poradi_.resize(urovni), delka_urovne_.resize(urovni);
  cesta_.resize(urovni), odchylka_.resize(urovni, 0), dosah_.resize(urovni, 0);
  nejhlubsi_.reserve(urovni);
  if (pravidlo == PravidloVolby::Setrne || pravidlo == PravidloVolby::Predvidave) {
    for (int h = 1; h <= polozek_; ++h) nejdelsi_ = std::max(nejdelsi_, delka_[h]);
    razeni_.resize(urovni * static_cast<std::size_t>(nejdelsi_));
    klice_.resize(nejdelsi_);
  }
  if (pravidlo == PravidloVolby::Predvidave) {
    zbyva_.resize(polozek_ + 1), videna_.assign(polozek_ + 1, 0), vzata_.assign(k.moznosti.size(), 0);
  } else {
    hloubka_nahledu_ = 0;
  }
  pokryta_.assign(polozek_ + 1, INT32_MAX);
  slov_ = static_cast<int>((urovni + 63) / 64);
  konflikt_.assign(slov_, 0), konflikty_.assign(urovni * slov_, 0);
  plocha_ = plocha == PravidloPlochy::Zapnuto && volna_.priprav(k);
}

void Resitel::hloubka_nahledu(int urovni) {
  if (!zbyva_.empty()) hloubka_nahledu_ = urovni;
}

void Resitel::zpetne_skoky(bool ano) {
  skoky_ = ano;
  for (int l = 0; l < uroven_; ++l) konflikt_vsech(&konflikty_[static_cast<std::size_t>(l) * slov_], l);
  if (!ano || !moznosti_od_.empty()) return;
  // Every item's options, so that a dead end can read what ruled them out.
  moznosti_od_.assign(polozek_ + 2, 0);
  for (int32_t p : k_.polozky_moznosti) ++moznosti_od_[p + 2];
  for (int h = 2; h <= polozek_ + 1; ++h) moznosti_od_[h] += moznosti_od_[h - 1];
  moznosti_polozky_.resize(k_.polozky_moznosti.size());
  std::vector<int32_t> dalsi(moznosti_od_.begin() + 1, moznosti_od_.end());
  for (std::size_t m = 0; m < k_.moznosti.size(); ++m) {
    const Moznost& o = k_.moznosti[m];
    for (int32_t i = 0; i < o.pocet; ++i)
      moznosti_polozky_[dalsi[k_.polozky_moznosti[o.prvni + i]]++] = static_cast<int32_t>(m);
  }
  int32_t nejvic = 0;
  for (int h = 1; h <= polozek_; ++h) nejvic = std::max(nejvic, moznosti_od_[h + 1] - moznosti_od_[h]);
  nevysvetlene_.resize(nejvic);
}

void Resitel::mez_odchylek(std::optional<MezOdchylek> mez) {
  mez_ = mez ? std::max(mez->mez, 0) : -1;
  if (mez) jak_odchylky_ = *mez;
  spocti_odchylky();
}

// The path's levels count their places: how deep their options' subtrees
// went before is not known any more.
void Resitel::spocti_odchylky() {
  odchylek_ = 0;
  if (mez_ < 0) return;
  for (int l = 0; l < uroven_; ++l) odchylek_ += cena(l, odchylka_[l] = poradi_[l]), dosah_[l] = uroven_;
}

std::vector<OdchylkaUrovne> Resitel::odchylky_cesty() const {
  std::vector<OdchylkaUrovne> urovne(static_cast<std::size_t>(uroven_));
  for (int l = 0; l < uroven_; ++l) urovne[l] = {odchylka_[l], dosah_[l]};
  return urovne;
}

bool Resitel::nastav_odchylky(std::span<const OdchylkaUrovne> urovne, std::string& proc) {
  if (mez_ < 0) return proc = "no limit of departures is set", false;
  if (urovne.size() != static_cast<std::size_t>(uroven_))
    return proc = std::to_string(urovne.size()) + " levels of departures for a path of " + std::to_string(uroven_),
           false;
  const int urovni = static_cast<int>(polozka_.size());
  int32_t odchylek = 0;
  for (int l = 0; l < uroven_; ++l) {
    const OdchylkaUrovne& u = urovne[l];
    // A level counts no more departures than options before its own, and its subtree lies below it.
    if (u.odchylka < 0 || u.odchylka > poradi_[l] || u.dosah <= l || u.dosah > urovni)
      return proc = "the departures of level " + std::to_string(l) + " do not fit its option", false;
    odchylek += cena(l, u.odchylka);
  }
  if (odchylek > mez_)
    return proc = "the path departs " + std::to_string(odchylek) + " times, more than the limit " +
                  std::to_string(mez_) + " allows",
           false;
  for (int l = 0; l < uroven_; ++l) odchylka_[l] = urovne[l].odchylka, dosah_[l] = urovne[l].dosah;
  odchylek_ = odchylek;
  return true;
}

int32_t Resitel::cena(int uroven, int32_t odchylka) const {
  if (uroven >= jak_odchylky_.hloubka) return 0;
  return jak_odchylky_.pocitani == PocitaniOdchylek::Kazda ? (odchylka > 0 ? 1 : 0) : odchylka;
}

// Whether the level's next option keeps the path within the limit; it then
// counts it, else the level is left at once (a later option costs no less).
// The option before it is passed over for free when its subtree ended
// within `zdarma` levels.
bool Resitel::v_mezi() {
  const int l = uroven_;
  const bool melka = dosah_[l] - l <= jak_odchylky_.zdarma;
  if (l > 0) dosah_[l - 1] = std::max(dosah_[l - 1], dosah_[l]);
  dosah_[l] = l + 1;
  const int32_t bylo = cena(l, odchylka_[l]);
  const int32_t odchylka = odchylka_[l] + (melka ? 0 : 1);
  const int32_t bude = cena(l, odchylka);
  if (odchylek_ - bylo + bude > mez_) {
    opust_uroven();
    ++citace_.orezanych;
    return false;
  }
  odchylek_ += bude - bylo;
  odchylka_[l] = odchylka;
  return true;
}

// The current level is left: its departures no longer count, and how deep
// its subtree went counts for the level above.
void Resitel::opust_uroven() {
  const int l = uroven_;
  odchylek_ -= cena(l, odchylka_[l]);
  if (l > 0) dosah_[l - 1] = std::max(dosah_[l - 1], dosah_[l]);
}

// Every level above `pod`: a dead end whose cause is not known, a solution,
// or a subtree handed on; no jump goes past any of them.
void Resitel::konflikt_vsech(uint64_t* konflikt, int pod) const {
  for (int w = 0; w < slov_; ++w) {
    const int od = w * 64;
    konflikt[w] = pod >= od + 64 ? ~uint64_t{0} : pod <= od ? 0 : (uint64_t{1} << (pod - od)) - 1;
  }
}

// Adds levels above `pod` whose options together leave the item (1-based)
// none of its own. An option is ruled out by each level that covered one of
// its items; the levels taken are first those that alone rule out an
// option, then for every option not explained by a level taken already
// (the conflict's own explain theirs for free) the lowest of its levels.
void Resitel::pridej_pricinu(int polozka, int pod, uint64_t* konflikt) {
  const int32_t od = moznosti_od_[polozka], pocet = moznosti_od_[polozka + 1] - od;
  int32_t zbyva = 0;
  for (int32_t i = 0; i < pocet; ++i) {
    const Moznost& o = k_.moznosti[moznosti_polozky_[od + i]];
    // An option no level rules out was still the item's at `pod`: tried there, not lost.
    int32_t nejnizsi = INT32_MAX;
    bool vysvetlena = false, jina = false;
    for (int32_t j = 0; j < o.pocet && !vysvetlena; ++j)
      if (const int32_t l = pokryta_[k_.polozky_moznosti[o.prvni + j] + 1]; l < pod) {
        vysvetlena = ((konflikt[l >> 6] >> (l & 63)) & 1) != 0;
        jina |= nejnizsi != INT32_MAX && l != nejnizsi;
        nejnizsi = std::min(nejnizsi, l);
      }
    if (vysvetlena || nejnizsi == INT32_MAX) continue;
    if (!jina) {
      konflikt[nejnizsi >> 6] |= uint64_t{1} << (nejnizsi & 63);
    } else {
      nevysvetlene_[zbyva++] = i;
    }
  }
  for (int32_t n = 0; n < zbyva; ++n) {
    const Moznost& o = k_.moznosti[moznosti_polozky_[od + nevysvetlene_[n]]];
    int32_t nejnizsi = INT32_MAX;
    bool vysvetlena = false;
    for (int32_t j = 0; j < o.pocet && !vysvetlena; ++j)
      if (const int32_t l = pokryta_[k_.polozky_moznosti[o.prvni + j] + 1]; l < pod) {
        vysvetlena = ((konflikt[l >> 6] >> (l & 63)) & 1) != 0;
        nejnizsi = std::min(nejnizsi, l);
      }
    if (!vysvetlena) konflikt[nejnizsi >> 6] |= uint64_t{1} << (nejnizsi & 63);
  }
}

// The area rule's dead end: the levels whose options lie in the refused
// part or next to it. They alone fix its cells and its weight.
void Resitel::konflikt_plochy() {
  std::fill(konflikt_.begin(), konflikt_.end(), 0);
  volna_.oznac_okoli();
  for (int l = 0; l < uroven_; ++l)
    if (volna_.dotyka(k_, cesta_[l])) konflikt_[l >> 6] |= uint64_t{1} << (l & 63);
}

int Resitel::vyber_polozku() const {
  if (celo_ > 0) return vyber_u_cela();
  int nejlepsi = vpravo_[0];
  for (int h = vpravo_[nejlepsi]; h != 0; h = vpravo_[h]) {
    if (delka_[nejlepsi] == 0) break;
    if (delka_[h] < delka_[nejlepsi] || (delka_[h] == delka_[nejlepsi] && priorita_[h] < priorita_[nejlepsi]))
      nejlepsi = h;
  }
  return nejlepsi;
}

// The front: the fewest options among the first celo_ cell items of the
// list, unless the scan of all, which the fewest anywhere costs no more
// than, finds an item with 0 (the node's end) or 1 (a forced move).
int Resitel::vyber_u_cela() const {
  const auto lepsi = [&](int a, int b) {
    return delka_[a] < delka_[b] || (delka_[a] == delka_[b] && priorita_[a] < priorita_[b]);
  };
  int nejlepsi = vpravo_[0], u_cela = 0, bunek = 0;
  for (int h = nejlepsi; h != 0; h = vpravo_[h]) {
    if (lepsi(h, nejlepsi)) nejlepsi = h;
    if (delka_[nejlepsi] == 0) return nejlepsi;
    if (bunek < celo_ && k_.bunka_polozky[h - 1] >= 0) {
      if (bunek == 0 || lepsi(h, u_cela)) u_cela = h;
      ++bunek;
    }
  }
  return delka_[nejlepsi] <= 1 || u_cela == 0 ? nejlepsi : u_cela;
}

// How many other live options taking the option of node `uzel` removes:
// the live lengths of its other items (its own item is covered already, so
// each counts only the options that do not share it).
int32_t Resitel::skore(int uzel) const {
  const int m = uzly_[uzel].moznost;
  int32_t soucet = 0;
  for (int q = zacatek_[m]; q <= konec_[m]; ++q)
    if (q != uzel) soucet += delka_[uzly_[q].polozka];
  return soucet;
}

// Setrne and Predvidave: the covered item's options at the current level,
// fewest removed first, ties in the list's order; where the look-ahead is on,
// without those it finds dead ends (nothing lies below them). Returns how many.
int Resitel::seradit(int polozka) {
  const bool nahled = uroven_ < hloubka_nahledu_;
  int32_t* rada = &razeni_[static_cast<std::size_t>(uroven_) * nejdelsi_];
  int n = 0;
  for (int p = uzly_[polozka].dolu; p != polozka; p = uzly_[p].dolu) {
    if (nahled && !vede_dal(p)) {
      ++citace_.marnych;
      continue;
    }
    klice_[n] = (static_cast<int64_t>(skore(p)) << 32) | n;
    rada[n++] = p;
  }
  std::sort(klice_.begin(), klice_.begin() + n);
  // The kept nodes in the list's order, then their keys' order over them.
  for (int j = 0; j < n; ++j)
    klice_[j] = (klice_[j] & 0xFFFFFFFF) | (static_cast<int64_t>(rada[klice_[j] & 0xFFFFFFFF]) << 32);
  for (int j = 0; j < n; ++j) rada[j] = static_cast<int32_t>(klice_[j] >> 32);
  return n;
}

// The look-ahead: whether the option of node `uzel`, laid, passes the area
// rule and leaves every primary item an option. Its cover is counted, not
// made: every option holding one of its other items (each once) would go,
// and what that leaves the other items is counted down, the links untouched;
// the first primary item left bare ends the count.
bool Resitel::vede_dal(int uzel) {
  const int m = uzly_[uzel].moznost;
  if (plocha_) {
    volna_.poloz(k_, m, -1);
    const bool projde = volna_.projde(k_, m);
    volna_.poloz(k_, m, 1);
    if (!projde) return false;
  }
  if (++pruchod_ == 0) {
    std::fill(videna_.begin(), videna_.end(), 0), std::fill(vzata_.begin(), vzata_.end(), 0);
    pruchod_ = 1;
  }
  const int od = zacatek_[m], konec = konec_[m];
  for (int q = od; q <= konec; ++q) videna_[uzly_[q].polozka] = pruchod_, zbyva_[uzly_[q].polozka] = INT32_MAX;
  for (int q = od; q <= konec; ++q) {
    if (q == uzel) continue;
    const int sloupec = uzly_[q].polozka;
    for (int r = uzly_[sloupec].dolu; r != sloupec; r = uzly_[r].dolu) {
      const int o = uzly_[r].moznost;
      if (vzata_[o] == pruchod_) continue;
      vzata_[o] = pruchod_;
      for (int t = zacatek_[o]; t <= konec_[o]; ++t) {
        const int x = uzly_[t].polozka;
        if (videna_[x] != pruchod_) videna_[x] = pruchod_, zbyva_[x] = delka_[x];
        if (--zbyva_[x] == 0 && k_.primarni[x - 1]) return false;
      }
    }
  }
  return true;
}

// Takes node q out of its item's list, or puts it back.
void Resitel::odpoj(int q) {
  Uzel* u = uzly_.data();
  const int nahoru = u[q].nahoru, dolu = u[q].dolu;
  u[nahoru].dolu = dolu, u[dolu].nahoru = nahoru;
  --delka_[u[q].polozka];
}

void Resitel::pripoj(int q) {
  Uzel* u = uzly_.data();
  u[u[q].nahoru].dolu = q, u[u[q].dolu].nahoru = q;
  ++delka_[u[q].polozka];
}

// The other nodes of the node's option, after it and round to it (hide);
// unhide walks them back in the opposite order.
void Resitel::hide(int uzel) {
  const int m = uzly_[uzel].moznost, od = zacatek_[m], konec = konec_[m];
  for (int q = uzel + 1; q <= konec; ++q) odpoj(q);
  for (int q = od; q < uzel; ++q) odpoj(q);
  citace_.aktualizaci += konec - od;
}

void Resitel::unhide(int uzel) {
  const int m = uzly_[uzel].moznost, od = zacatek_[m], konec = konec_[m];
  for (int q = uzel - 1; q >= od; --q) pripoj(q);
  for (int q = konec; q > uzel; --q) pripoj(q);
}

void Resitel::zakryj(int h) {
  pokryta_[h] = uroven_;
  for (int p = uzly_[h].dolu; p != h; p = uzly_[p].dolu) hide(p);
  vpravo_[vlevo_[h]] = vpravo_[h], vlevo_[vpravo_[h]] = vlevo_[h];
}

void Resitel::odkryj(int h) {
  pokryta_[h] = INT32_MAX;
  vpravo_[vlevo_[h]] = h, vlevo_[vpravo_[h]] = h;
  for (int p = uzly_[h].nahoru; p != h; p = uzly_[p].nahoru) unhide(p);
}

// Covers the other items of the node's option: the option joins the path.
void Resitel::zakryj_ostatni(int uzel) {
  const int m = uzly_[uzel].moznost, od = zacatek_[m], konec = konec_[m];
  for (int q = uzel + 1; q <= konec; ++q) zakryj(uzly_[q].polozka);
  for (int q = od; q < uzel; ++q) zakryj(uzly_[q].polozka);
}

void Resitel::odkryj_ostatni(int uzel) {
  const int m = uzly_[uzel].moznost, od = zacatek_[m], konec = konec_[m];
  for (int q = uzel - 1; q >= od; --q) odkryj(uzly_[q].polozka);
  for (int q = konec; q > uzel; --q) odkryj(uzly_[q].polozka);
}

// Takes option node `uzel` of the item chosen at the current level.
void Resitel::vstup(int uzel) {
  zakryj_ostatni(uzel);
  if (plocha_) volna_.poloz(k_, uzly_[uzel].moznost, -1);
  uzel_[uroven_] = uzel;
  cesta_[uroven_] = uzly_[uzel].moznost;
  ++uroven_;
  ++citace_.uzlu;
  if (uroven_ > static_cast<int>(nejhlubsi_.size())) nejhlubsi_.assign(cesta_.begin(), cesta_.begin() + uroven_);
}

// The next option at the level above the current one; false when none is left
// there (that level's item is then uncovered and the level left).
bool Resitel::dalsi_na_urovni() {
  --uroven_;
  odkryj_ostatni(uzel_[uroven_]);
  if (plocha_) volna_.poloz(k_, uzly_[uzel_[uroven_]].moznost, 1);
  ++poradi_[uroven_];
  const int dalsi = razeni_.empty() ? uzly_[uzel_[uroven_]].dolu
                    : poradi_[uroven_] < delka_urovne_[uroven_]
                        ? razeni_[static_cast<std::size_t>(uroven_) * nejdelsi_ + poradi_[uroven_]]
                        : polozka_[uroven_];
  if (dalsi != polozka_[uroven_]) {
    if (mez_ >= 0 && !v_mezi()) {
      odkryj(polozka_[uroven_]);
      return false;
    }
    vstup(dalsi);
    return true;
  }
  odkryj(polozka_[uroven_]);
  if (mez_ >= 0) opust_uroven();
  return false;
}

// The backtrack with a conflict: the level above takes its next option only
// if its option was part of the conflict; else none of its options can do
// better, and it is left at once with the conflict carried up. A level left
// when every option failed carries up its children's conflicts and the
// levels that took its item's other options away.
bool Resitel::dalsi_po_konfliktu() {
  const int d = uroven_ - 1;
  uint64_t* konflikt = konflikt_.data();
  const uint64_t bit = uint64_t{1} << (d & 63);
  if (!(konflikt[d >> 6] & bit)) {
    --uroven_;
    odkryj_ostatni(uzel_[uroven_]);
    if (plocha_) volna_.poloz(k_, uzly_[uzel_[uroven_]].moznost, 1);
    odkryj(polozka_[uroven_]);
    if (mez_ >= 0) opust_uroven();
    ++citace_.preskocenych;
    return false;
  }
  uint64_t* urovne = &konflikty_[static_cast<std::size_t>(d) * slov_];
  for (int w = 0; w < slov_; ++w) urovne[w] |= konflikt[w];
  urovne[d >> 6] &= ~bit;
  const int64_t orezanych = citace_.orezanych;
  if (dalsi_na_urovni()) return true;
  // Options the limit left untried count on every departure above: no level is jumped past.
  if (citace_.orezanych != orezanych) return konflikt_vsech(konflikt, d), false;
  std::copy(urovne, urovne + slov_, konflikt);
  pridej_pricinu(polozka_[d], d, konflikt);
  return false;
}

void Resitel::zpet_na_koren() {
  while (uroven_ > 0) {
    --uroven_;
    odkryj_ostatni(uzel_[uroven_]);
    if (plocha_) volna_.poloz(k_, uzly_[uzel_[uroven_]].moznost, 1);
    odkryj(polozka_[uroven_]);
  }
  po_reseni_ = false;
  odchylek_ = 0;
}

bool Resitel::nastav(std::span<const int32_t> cesta, std::string& proc) {
  zpet_na_koren();
  if (cesta.size() >= polozka_.size()) return proc = "the path is longer than the pieces allow", false;
  const int64_t uzlu = citace_.uzlu, marnych = citace_.marnych;
  for (std::size_t l = 0; l < cesta.size(); ++l) {
    const int32_t m = cesta[l];
    if (m < 0 || static_cast<std::size_t>(m) >= k_.moznosti.size()) {
      zpet_na_koren();
      return proc = "option " + std::to_string(m) + " at level " + std::to_string(l) + " does not exist", false;
    }
    if (vpravo_[0] == 0) {
      zpet_na_koren();
      return proc = "the path goes on past a solution at level " + std::to_string(l), false;
    }
    const int h = vyber_polozku();
    zakryj(h);
    const int n = razeni_.empty() ? 0 : seradit(h);
    const int32_t* rada = razeni_.empty() ? nullptr : &razeni_[static_cast<std::size_t>(uroven_) * nejdelsi_];
    int uzel = razeni_.empty() ? uzly_[h].dolu : n > 0 ? rada[0] : h, poradi = 0;
    while (uzel != h && uzly_[uzel].moznost != m) {
      ++poradi;
      uzel = razeni_.empty() ? uzly_[uzel].dolu : poradi < n ? rada[poradi] : h;
    }
    if (uzel == h) {
      odkryj(h);
      zpet_na_koren();
      citace_.marnych = marnych;
      return proc = "option " + std::to_string(m) + " is not among the choices at level " + std::to_string(l), false;
    }
    polozka_[uroven_] = h, poradi_[uroven_] = poradi, delka_urovne_[uroven_] = razeni_.empty() ? delka_[h] : n;
    // The conflicts of the options tried here before are not known: all levels.
    konflikt_vsech(&konflikty_[static_cast<std::size_t>(uroven_) * slov_], uroven_);
    vstup(uzel);
    citace_.uzlu = uzlu, citace_.marnych = marnych;  // a replay tries nothing new
  }
  spocti_odchylky();
  return true;
}

KonecKryti Resitel::hledej(PozorovatelKryti& pozorovatel, int dno, int rez) {
  int do_kontroly = 0;
  bool zpet = po_reseni_;
  po_reseni_ = false;
  if (zpet && skoky_) konflikt_vsech(konflikt_.data(), uroven_);
  for (;;) {
    if (!zpet) {
      if (citace_.uzlu >= strop_uzlu_) return KonecKryti::Zastaveno;
      if (++do_kontroly >= kontrola_kazdych_) {
        do_kontroly = 0;
        if (!pozorovatel.pokracovat()) return KonecKryti::Zastaveno;
      }
      // An option the look-ahead kept has passed the area rule already.
      if (plocha_ && uroven_ > hloubka_nahledu_ && !volna_.projde(k_, cesta_[uroven_ - 1])) {
        ++citace_.uzavrenych;
        if (skoky_) konflikt_plochy();
      } else if (vpravo_[0] == 0) {
        ++citace_.reseni;
        if (skoky_) konflikt_vsech(konflikt_.data(), uroven_);
        if (!pozorovatel.reseni(pozice())) {
          po_reseni_ = true;
          return KonecKryti::DostReseni;
        }
      } else if (uroven_ >= rez) {
        if (skoky_) konflikt_vsech(konflikt_.data(), uroven_);
        pozorovatel.podstrom(pozice());
      } else {
        const int h = vyber_polozku();
        polozka_[uroven_] = h, poradi_[uroven_] = 0, delka_urovne_[uroven_] = delka_[h];
        zakryj(h);
        const int64_t marnych = citace_.marnych;
        if (!razeni_.empty() && uzly_[h].dolu != h) delka_urovne_[uroven_] = seradit(h);
        // Options the look-ahead left out were dead ends of causes not kept: every level.
        const bool vynechane = citace_.marnych != marnych;
        if (delka_urovne_[uroven_] > 0) {
          if (skoky_ && vynechane) {
            konflikt_vsech(&konflikty_[static_cast<std::size_t>(uroven_) * slov_], uroven_);
          } else if (skoky_) {
            std::fill_n(konflikty_.begin() + static_cast<std::ptrdiff_t>(uroven_) * slov_, slov_, uint64_t{0});
          }
          if (mez_ >= 0) odchylka_[uroven_] = 0, dosah_[uroven_] = uroven_ + 1;
          vstup(razeni_.empty() ? uzly_[h].dolu : razeni_[static_cast<std::size_t>(uroven_) * nejdelsi_]);
          continue;
        }
        odkryj(h);
        if (skoky_ && vynechane) {
          konflikt_vsech(konflikt_.data(), uroven_);
        } else if (skoky_) {  // an item without options: the levels that took them away
          std::fill(konflikt_.begin(), konflikt_.end(), 0);
          pridej_pricinu(h, uroven_, konflikt_.data());
        }
      }
    }
    zpet = false;
    // Back up to the nearest level with an option left (with backjumping:
    // the nearest in the conflict), never above dno.
    for (;;) {
      if (uroven_ <= dno) return KonecKryti::Vycerpano;
      if (skoky_ ? dalsi_po_konfliktu() : dalsi_na_urovni()) break;
    }
  }
}

// A view into cesta_, not a copy: its contents change as the search moves on.
std::span<const int32_t> Resitel::pozice() const { return {cesta_.data(), static_cast<std::size_t>(uroven_)}; }

double Resitel::prozkoumano() const {
  double hotovo = 0, podil = 1;
  for (int l = 0; l < uroven_; ++l) {
    if (delka_urovne_[l] <= 0) break;
    // Place 1 of 4, then place 2 of 5 below it, gives 1/4 + 1/4 * 2/5 = 0.35. Multiplying by podil
    // first keeps the division in floating point.
    hotovo += podil * poradi_[l] / delka_urovne_[l];
    podil /= delka_urovne_[l];
  }
  return hotovo;
}

}  // namespace tilesmith
