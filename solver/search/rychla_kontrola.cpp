#include "solver/search/rychla_kontrola.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "solver/board/kontrola.h"
#include "solver/search/rychla_pecet.h"

namespace tilesmith {

void RychlaKontrola::priprav(const Stav& s) {
  for (int p = 0; p <= kPocetPrvku; ++p)
    for (int o = 0; o <= kPocetNatoceni; ++o) {
      const Prvek& r = s.prvky[p][o];
      Seznam& sez = seznamy_[p][o];
      sez.pocet = 0;
      for (int i = 0; i < kRadkuMrizky; ++i)
        for (int j = 0; j < kSloupcuMrizky; ++j)
          if (r.bunky[i][j] != 0) {
            sez.bi[sez.pocet] = int8_t(i), sez.bj[sez.pocet] = int8_t(j);
            sez.bunky[sez.pocet++] = {(i - r.kotva_x) * kSirka + (j - r.kotva_y), r.bunky[i][j]};
          }
      serad_pecet(r, sez);
      for (auto& radek : sez.kody)
        for (int8_t& k : radek) k = 0;
      for (int c = 0; c < sez.pocet; ++c)
        sez.kody[sez.bi[c] + 1][sez.bj[c] + Seznam::kOkrajKodu] = int8_t(sez.bunky[c].kod);
    }
  priprav_kandidaty(s);
  priprav_okoli(s);
  sloty_.priprav(s);
}

namespace {

// 0 for a cell beside one of the piece's cells, 1 for a cell of the piece, 2 for the rest.
int skupina_pecete(const Prvek& r, int i, int j) {
  auto kod = [&](int x, int y) {
    return (unsigned)x < (unsigned)kRadkuMrizky && (unsigned)y < (unsigned)kSloupcuMrizky ? r.bunky[x][y] : 0;
  };
  if (kod(i, j) != 0) return 1;
  const bool nahoru = (i + j) % 2 == 0;
  return kod(i, j - 1) || kod(i, j + 1) || kod(nahoru ? i + 1 : i - 1, j) ? 0 : 2;
}

}  // namespace

void RychlaKontrola::serad_pecet(const Prvek& r, Seznam& sez) {
  int n = 0;
  for (int skupina = 0; skupina <= 2; ++skupina)
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 10; ++j)
        if (skupina_pecete(r, i, j) == skupina) sez.pecet[n++] = uint8_t(i * kSloupcuMrizky + j);
}

void RychlaKontrola::priprav_kandidaty(const Stav& s) {
  int volno = 0;
  for (int t = 1; t <= kPocetTypu; ++t)
    for (int k = 1; k < kSlotuHrotu && s.hroty[t][k].prvek != 0; ++k) {
      const Hrot& h = s.hroty[t][k];
      const Prvek& r = s.prvky[h.prvek][h.natoceni];
      const Seznam& sez = seznamy_[h.prvek][h.natoceni];
      const int32_t ke_kotve = (r.kotva_x - h.x) * kSirka + (r.kotva_y - h.y);
      kandidati_[t][k] = {volno, sez.pocet};
      for (int c = 0; c < sez.pocet; ++c) bazen_[volno++] = {ke_kotve + sez.bunky[c].posun, 100 - sez.bunky[c].kod};
    }
}

void RychlaKontrola::priprav_okoli(const Stav& s) {
  for (int t = 1; t <= kPocetTypu; ++t) {
    constexpr int kR = 2 * kRadkuMrizky, kS = 2 * kSloupcuMrizky;  // offsets from the spike, shifted
    int pocty[kR][kS] = {};
    int n = 1;
    for (; n < kSlotuHrotu && s.hroty[t][n].prvek != 0; ++n) {
      const Hrot& h = s.hroty[t][n];
      const Seznam& sez = seznamy_[h.prvek][h.natoceni];
      for (int c = 0; c < sez.pocet; ++c) ++pocty[sez.bi[c] - h.x + kRadkuMrizky][sez.bj[c] - h.y + kSloupcuMrizky];
    }
    delka_[t] = int16_t(n);
    Okoli& o = okoli_[t];
    o = {};
    int vybrano[kBunekOkoli][2];
    while (o.pocet < kBunekOkoli) {
      int nej = 0, bi = 0, bj = 0;
      for (int i = 0; i < kR; ++i)
        for (int j = 0; j < kS; ++j)
          if (pocty[i][j] > nej) nej = pocty[i][j], bi = i, bj = j;
      if (nej == 0) break;
      pocty[bi][bj] = 0;
      vybrano[o.pocet][0] = bi - kRadkuMrizky, vybrano[o.pocet][1] = bj - kSloupcuMrizky;
      o.posun[o.pocet++] = (bi - kRadkuMrizky) * kSirka + (bj - kSloupcuMrizky);
    }
    for (int k = 1; k < n; ++k) {
      const Hrot& h = s.hroty[t][k];
      const Seznam& sez = seznamy_[h.prvek][h.natoceni];
      for (int c = 0; c < sez.pocet; ++c)
        for (int b = 0; b < o.pocet; ++b)
          if (sez.bi[c] - h.x == vybrano[b][0] && sez.bj[c] - h.y == vybrano[b][1]) {
            const uint64_t bit = uint64_t{1} << (k % 64);
            o.vse[b].w[k / 64] |= bit;
            if (sez.bunky[c].kod == 100) o.cele[b].w[k / 64] |= bit;
          }
    }
  }
}

void RychlaKontrola::srovnej_desku(const Stav& s) {
  std::fill(std::begin(deska_), std::end(deska_), 100);
  for (int x = 0; x < kRadkuMatice; ++x)
    for (int y = 0; y < kSloupcuMatice; ++y) deska_[index(x, y)] = s.matice[x][y];
  sleduj_ = false;
}

int RychlaKontrola::zbytek_plochy(const Vyrez& v) {
  if (sleduj_ && v == vyrez_) return zbytek_;
  zbytek_ = 0;
  for (int r = v.r0; r <= v.r1; ++r)
    for (int c = v.c0; c <= v.c1; ++c)
      if (deska_[index(r, c)] != 100) ++zbytek_;
  vyrez_ = v;
  sleduj_ = true;
  return zbytek_;
}

void RychlaKontrola::pricti(const Prvek& p, int x, int y, int znamenko) {
  const Seznam& sez = seznamy_[p.prvek][p.natoceni];
  const int zaklad = index(x, y);
  for (int k = 0; k < sez.pocet; ++k) {
    const int kam = zaklad + sez.bunky[k].posun;
    if (kam < 0 || kam >= kVyska * kSirka) continue;
    const bool byla_plna = deska_[kam] == 100;
    deska_[kam] += znamenko * sez.bunky[k].kod;
    if (sleduj_ && byla_plna != (deska_[kam] == 100) &&
        vyrez_.obsahuje(x + sez.bi[k] - p.kotva_x, y + sez.bj[k] - p.kotva_y))
      zbytek_ += byla_plna ? 1 : -1;
  }
}

// Step 1 in short: the piece leaves no open point uncovered. It mostly stops
// at the second open point, so the list is read where it stands.
bool RychlaKontrola::pokryje_vse(const Stav& s, const Prvek& p, int bx, int by, int od) {
  for (int k = od; k <= kMaxVolnych && s.volny[k].typ > 0; ++k) {
    if (s.volny[k].zaplneno != 0) continue;
    const int i = s.volny[k].x - bx, j = s.volny[k].y - by;
    if (i < p.kotva_x || i >= kRadkuMrizky || j < 1 || j >= kSloupcuMrizky || p.bunky[i][j] == 0)
      return false;
  }
  return true;
}

namespace {
constexpr RychlaPecet<RychlaKontrola::kSirka, RychlaKontrola::kSirkaKoduPeceti> kPecet;
}  // namespace

// Where each cell (i, j) of the seal window lies in the board and in the
// code grid, relative to the window's corner, and which way it points.
struct BunkaOkna {
  int16_t deska, kod;
  int8_t i, j;
  bool nahoru;
};
constexpr auto kOkno = [] {
  std::array<BunkaOkna, kRadkuMrizky * kSloupcuMrizky> okno{};
  for (int i = 0; i < kRadkuMrizky; ++i)
    for (int j = 0; j < kSloupcuMrizky; ++j)
      okno[i * kSloupcuMrizky + j] = {int16_t(i * RychlaKontrola::kSirka + j),
                                      int16_t((i + 1) * RychlaKontrola::kSirkaKoduPeceti + j + 2), int8_t(i),
                                      int8_t(j), (i + j) % 2 == 0};
  return okno;
}();

bool RychlaKontrola::nic_neuzavira(const Prvek& p, int bx, int by) const {
  const Seznam& sez = seznamy_[p.prvek][p.natoceni];
  const bool cela_deska = bx >= 0 && bx + 6 <= 30 && by >= 0 && by + 10 <= 53;
  const int32_t* deska = &deska_[index(bx, by)];
  const int8_t* kody = &sez.kody[0][0];
  for (int k = 0; k < 60; ++k) {
    const BunkaOkna& b = kOkno[sez.pecet[k]];
    if (!cela_deska && (bx + b.i < 1 || bx + b.i > 30 || by + b.j < 1 || by + b.j > 53)) continue;
    const int s = deska[b.deska] + kody[b.kod];
    if (s == 100) continue;
    if (!kPecet.projde(s, b.nahoru, deska + b.deska, kody + b.kod)) return false;
  }
  return true;
}

int RychlaKontrola::kontrola(const Stav& s, const Prvek& p) const {
  const int bx = s.pozice_x - p.kotva_x, by = s.pozice_y - p.kotva_y;
  // The window and its neighbours must lie within the frame; far off, ask the rules.
  if (bx < -kOkraj + 1 || bx + 8 > kRadkuMatice + kOkraj || by < -kOkraj + 3 ||
      by + 13 > kSloupcuMatice + kOkraj)
    return tilesmith::kontrola(s, p);

  // Step 3 first: it refuses most candidates, and only the answer counts.
  const Seznam& sez = seznamy_[p.prvek][p.natoceni];
  const int zaklad = index(s.pozice_x, s.pozice_y);
  for (int k = 0; k < sez.pocet; ++k) {
    const int m = deska_[zaklad + sez.bunky[k].posun];
    if (m != 0 && m != 100 - sez.bunky[k].kod) return 0;
  }
  return po_bunkach(s, p, 1);
}

int RychlaKontrola::po_bunkach(const Stav& s, const Prvek& p, int od) const {
  const int bx = s.pozice_x - p.kotva_x, by = s.pozice_y - p.kotva_y;
  if (pokryje_vse(s, p, bx, by, od) && !smi_uzavrit(s, p)) return 0;
  return nic_neuzavira(p, bx, by) ? 1 : 0;
}

}  // namespace tilesmith
