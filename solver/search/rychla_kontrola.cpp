#include "solver/search/rychla_kontrola.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "puzzle/board/kontrola.h"
#include "solver/search/rychla_pecet.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
            sez.bunky[sez.pocet++] = {int16_t((i - r.kotva_x) * kSirka + (j - r.kotva_y)),
                                      int16_t(i * kSloupcuMatice + j), r.bunky[i][j]};
          }
      for (auto& radek : sez.kody)
        for (int8_t& k : radek) k = 0;
      for (int c = 0; c < sez.pocet; ++c)
        sez.kody[sez.bi[c] + 1][sez.bj[c] + Seznam::kOkrajKodu] = int8_t(sez.bunky[c].kod);
      masky_pecete(sez);
    }
  priprav_okoli(s);
  sloty_.priprav(s);
  slova_kusu_.priprav(s);
}

// The seal test's cells as bit rows: beside the piece's cells and its half
// cells, and the rest of the window.
void RychlaKontrola::masky_pecete(Seznam& sez) {
  uint32_t kod[kRadkuMrizky + 2] = {}, cele[kRadkuMrizky + 2] = {};  // rows -1..7 at i + 1, column j at bit j + 1
  for (int c = 0; c < sez.pocet; ++c) {
    kod[sez.bi[c] + 1] |= 1u << (sez.bj[c] + 1);
    if (sez.bunky[c].kod == 100) cele[sez.bi[c] + 1] |= 1u << (sez.bj[c] + 1);
  }
  // Groups 0 and 1: beside the piece, its half cells.
  uint32_t skupina[2][kRadkuMrizky] = {};    // rows 1..6, bit j + 1
  constexpr uint32_t sloupce = 0x7FEu << 1;  // columns 1..10
  for (int i = 1; i <= 6; ++i) {
    const uint32_t nahoru = (i % 2 == 0 ? 0x55555555u : 0xAAAAAAAAu) << 1;  // (i + j) even
    const uint32_t r = kod[i + 1];
    const uint32_t vedle = (r << 1) | (r >> 1) | (kod[i + 2] & nahoru) | (kod[i] & ~nahoru);
    skupina[0][i] = vedle & ~r & sloupce;
    skupina[1][i] = r & ~cele[i + 1] & sloupce;
  }
  for (int i = 0; i <= kRadkuMrizky; ++i) sez.maska[i] = uint16_t(kod[i + 1] >> 1);
  sez.u_prvku[0] = sez.dale[0] = sez.u_prvku[kRadkuMrizky] = sez.dale[kRadkuMrizky] = 0;
  for (int i = 1; i <= 6; ++i) {
    sez.u_prvku[i] = uint16_t((skupina[0][i] | skupina[1][i]) >> 1);
    sez.dale[i] = uint16_t(0x7FEu & ~((skupina[0][i] >> 1) | sez.maska[i]));
  }
}

void RychlaKontrola::priprav_okoli(const Stav& s) {
  int volno = 0;  // the next free entry of bazen_
  for (int t = 1; t <= kPocetTypu; ++t) {
    constexpr int kR = 2 * kRadkuMrizky, kS = 2 * kSloupcuMrizky;  // offsets from the spike, shifted
    int pocty[kR][kS] = {};
    int n = 1;
    for (; n < kSlotuHrotu && s.hroty[t][n].prvek != 0; ++n) {
      const Hrot& h = s.hroty[t][n];
      const Seznam& sez = seznamy_[h.prvek][h.natoceni];
      for (int c = 0; c < sez.pocet; ++c) ++pocty[sez.bi[c] - h.x + kRadkuMrizky][sez.bj[c] - h.y + kSloupcuMrizky];
    }
    // The kBunekOkoli offsets with the most cells, ties to the first in row order.
    std::array<int16_t, kBunekOkoli> poradi;
    int vybrano = 0;
    for (int k = 0; k < kR * kS; ++k) {
      const int n = pocty[k / kS][k % kS];
      if (vybrano == kBunekOkoli && n <= pocty[poradi[vybrano - 1] / kS][poradi[vybrano - 1] % kS]) continue;
      int kam = std::min(vybrano, kBunekOkoli - 1);
      for (; kam > 0 && pocty[poradi[kam - 1] / kS][poradi[kam - 1] % kS] < n; --kam) poradi[kam] = poradi[kam - 1];
      poradi[kam] = int16_t(k);
      vybrano = std::min(vybrano + 1, kBunekOkoli);
    }
    Okoli& o = okoli_[t];
    o = {};
    int8_t kde[kR][kS];  // the offset's index in the surroundings, or -1
    std::fill(&kde[0][0], &kde[0][0] + kR * kS, int8_t{-1});
    for (int k = 0; k < vybrano && pocty[poradi[k] / kS][poradi[k] % kS] > 0; ++k) {
      const int i = poradi[k] / kS, j = poradi[k] % kS;
      kde[i][j] = int8_t(o.pocet);
      o.posun[o.pocet++] = (i - kRadkuMrizky) * kSirka + (j - kSloupcuMrizky);
    }
    for (int k = 1; k < n; ++k) {
      const Hrot& h = s.hroty[t][k];
      const Prvek& r = s.prvky[h.prvek][h.natoceni];
      const Seznam& sez = seznamy_[h.prvek][h.natoceni];
      const int32_t ke_kotve = (r.kotva_x - h.x) * kSirka + (r.kotva_y - h.y);
      const uint64_t bit = uint64_t{1} << (k % 64);
      BunkaKandidata pulky[kRadkuMrizky * kSloupcuMrizky];  // its half cells on the surroundings
      int pocet_pulek = 0;
      const int od = volno;
      for (int c = 0; c < sez.pocet; ++c) {
        const BunkaKandidata bunka{ke_kotve + sez.bunky[c].posun, 100 - sez.bunky[c].kod};
        const int b = kde[sez.bi[c] - h.x + kRadkuMrizky][sez.bj[c] - h.y + kSloupcuMrizky];
        if (b < 0) {
          bazen_[volno++] = bunka;
          continue;
        }
        o.odmita[b][kJina].w[k / 64] |= bit;
        if (sez.bunky[c].kod == 100)
          o.odmita[b][kPulkova].w[k / 64] |= bit;
        else
          pulky[pocet_pulek++] = bunka;
      }
      for (int q = 0; q < pocet_pulek; ++q) bazen_[volno++] = pulky[q];
      kandidati_[t][k] = {od, volno - od};
    }
  }
}

// Cells off the matrix stay full, as the rules read them.
void RychlaKontrola::srovnej_desku(const Stav& s) {
  std::fill(std::begin(deska_), std::end(deska_), int8_t{100});
  for (int x = 0; x < kRadkuMatice; ++x)
    for (int y = 0; y < kSloupcuMatice; ++y) deska_[index(x, y)] = bajt(s.matice[x][y]);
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

void RychlaKontrola::pricti(const Stav& s, const Prvek& p, int x, int y) {
  const Seznam& sez = seznamy_[p.prvek][p.natoceni];
  for (int k = 0; k < sez.pocet; ++k) {
    const int i = x + sez.bi[k] - p.kotva_x, j = y + sez.bj[k] - p.kotva_y;
    if (!na_matici(i, j)) continue;
    int8_t& d = deska_[index(i, j)];
    const bool byla_plna = d == 100;
    d = bajt(s.matice[i][j]);
    if (sleduj_ && byla_plna != (d == 100) && vyrez_.obsahuje(i, j)) zbytek_ += byla_plna ? 1 : -1;
  }
}

void RychlaKontrola::pricti_s_matici(Stav& s, const Prvek& p, int x, int y, int znamenko) {
  const Seznam& sez = seznamy_[p.prvek][p.natoceni];
  const int bx = x - p.kotva_x, by = y - p.kotva_y;
  if (bx < 0 || by < 0 || bx + kRadkuMrizky > kRadkuMatice || by + kSloupcuMrizky > kSloupcuMatice) {
    for (int k = 0; k < sez.pocet; ++k) {
      const int i = bx + sez.bi[k], j = by + sez.bj[k];
      if (na_matici(i, j)) s.matice[i][j] += znamenko * sez.bunky[k].kod;
    }
    pricti(s, p, x, y);
    return;
  }
  // The piece's grid lies on the matrix: no cell needs a bounds test.
  int8_t* deska = &deska_[index(x, y)];
  int32_t* matice = &s.matice[0][0] + bx * kSloupcuMatice + by;
  if (znamenko > 0)
    sleduj_ ? pricti_uvnitr<1, true>(sez, deska, matice, bx, by) : pricti_uvnitr<1, false>(sez, deska, matice, bx, by);
  else
    sleduj_ ? pricti_uvnitr<-1, true>(sez, deska, matice, bx, by)
            : pricti_uvnitr<-1, false>(sez, deska, matice, bx, by);
}

// The walk of pricti_s_matici for a grid on the matrix with its corner on
// (bx, by), one for each sign and for a region counted or not.
template <int kZnamenko, bool kSleduj>
void RychlaKontrola::pricti_uvnitr(const Seznam& sez, int8_t* deska, int32_t* matice, int bx, int by) {
  for (int k = 0; k < sez.pocet; ++k) {
    int32_t& m = matice[sez.bunky[k].v_matici];
    const bool byla_plna = m == 100;
    m += kZnamenko * sez.bunky[k].kod;
    deska[sez.bunky[k].posun] = bajt(m);
    if (kSleduj && byla_plna != (m == 100) && vyrez_.obsahuje(bx + sez.bi[k], by + sez.bj[k]))
      zbytek_ += byla_plna ? 1 : -1;
  }
}

// Step 1 in short: the piece leaves no open point uncovered. It mostly stops
// at the second open point, so the list is read where it stands.
bool RychlaKontrola::pokryje_vse(const Stav& s, const Prvek& p, int bx, int by, int od) {
  for (int k = od; k <= kMaxVolnych && s.volny[k].typ > 0; ++k) {
    if (s.volny[k].zaplneno != 0) continue;
    const int i = s.volny[k].x - bx, j = s.volny[k].y - by;
    if (i < p.kotva_x || i >= kRadkuMrizky || j < 1 || j >= kSloupcuMrizky || p.bunky[i][j] == 0) return false;
  }
  return true;
}

namespace {
constexpr RychlaPecet<RychlaKontrola::kSirka, RychlaKontrola::kSirkaKoduPeceti> kPecet;

#if defined(__SSE2__)
// Row kRadek of a window from d on, sixteen cells of a byte each, as bits
// into lane kRadek: those holding 0, those holding 100.
template <int kRadek>
void vloz_radek(const int8_t* d, __m128i& nuly, __m128i& plne) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + kRadek * RychlaKontrola::kSirka));
  nuly = _mm_insert_epi16(nuly, _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())), kRadek);
  plne = _mm_insert_epi16(plne, _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(100))), kRadek);
}
template <int... kRadky>
void vloz_radky(const int8_t* d, __m128i& nuly, __m128i& plne, std::integer_sequence<int, kRadky...>) {
  (vloz_radek<kRadky>(d, nuly, plne), ...);
}
#else
// Twelve board cells from d on (a byte each) as bits: those holding 0, those holding 100.
struct RadekBitu {
  uint32_t nuly, plne;
};
RadekBitu radek_bitu(const int8_t* d) {
  RadekBitu r{0, 0};
  for (int j = 0; j < 12; ++j) {
    r.nuly |= uint32_t(d[j] == 0) << j;
    r.plne |= uint32_t(d[j] == 100) << j;
  }
  return r;
}
#endif

}  // namespace

// The seal test of the window's cells for p with its window's corner on
// (bx, by), as a cell that passes or fails.
struct RychlaKontrola::PecetMrizky {
  const int8_t* deska;
  const int8_t* kody;
  bool projde(const BunkaPecete& b) const {
    const int s = deska[b.deska] + kody[b.kod];
    return s == 100 || kPecet.projde(s, b.nahoru, deska + b.deska, kody + b.kod);
  }
};

bool RychlaKontrola::projde(const Seznam& sez, const int8_t* okno, const BunkaPecete& b) {
  return PecetMrizky{okno, &sez.kody[0][0]}.projde(b);
}

bool RychlaKontrola::mrizka_uvnitr(int bx, int by) { return bx >= 0 && bx + 6 <= 30 && by >= 0 && by + 10 <= 53; }

// Every cell of a window that is not on the board whole; cells off the
// board proper are not tested.
bool RychlaKontrola::pecet_mimo(const Prvek& p, int bx, int by) const {
  const Seznam& sez = seznamy_[p.prvek][p.natoceni];
  const PecetMrizky mrizka{&deska_[index(bx, by)], &sez.kody[0][0]};
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 10; ++j)
      if (bx + i >= 1 && bx + i <= 30 && by + j >= 1 && by + j <= 53 && !mrizka.projde(bunka_pecete(i, j)))
        return false;
  return true;
}

// Step 1 and the closing check: the piece covers every open point left and
// opens none.
bool RychlaKontrola::bod_odmita(const Stav& s, const Prvek& p, int bx, int by, int od) {
  return pokryje_vse(s, p, bx, by, od) && !smi_uzavrit(s, p);
}

// The seal test of a window on the board whole, its rows loaded once: the
// board's rows 0..7 of the window as bits (bit j, column j), the cells that
// stay empty with the piece laid and the full ones.
struct RychlaKontrola::RadkyPeceti {
  PecetMrizky mrizka;
  alignas(16) uint16_t projde_hned[kRadkuMrizky + 1];  // rows 1..6

  RadkyPeceti(const RychlaKontrola& k, const Seznam& sez, int bx, int by)
      : mrizka{&k.deska_[index(bx, by)], &sez.kody[0][0]} {
#if defined(__SSE2__)
    // The eight rows as the eight 16-bit lanes of one vector: row i's
    // neighbours across the horizontal edges are the lanes beside it. Of
    // the sixteen columns a lane holds, those past the window's twelve
    // reach only column 11 across an edge, which is not tested.
    __m128i nuly = _mm_setzero_si128(), plne = _mm_setzero_si128();
    vloz_radky(&k.deska_[index(bx, by)], nuly, plne, std::make_integer_sequence<int, kRadkuMrizky + 1>{});
    const __m128i e = _mm_andnot_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sez.maska)), nuly);
    const __m128i nahoru = _mm_set1_epi32(int32_t(0xAAAA5555u));  // (i + j) even: bit j of lane i
    const __m128i svisle =
        _mm_or_si128(_mm_and_si128(_mm_srli_si128(e, 2), nahoru), _mm_andnot_si128(nahoru, _mm_slli_si128(e, 2)));
    const __m128i sousede = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(e, 1), _mm_srli_epi16(e, 1)), svisle);
    _mm_store_si128(reinterpret_cast<__m128i*>(projde_hned), _mm_or_si128(_mm_and_si128(e, sousede), plne));
#else
    uint32_t prazdne[kRadkuMrizky + 1], plne[kRadkuMrizky + 1];
#pragma GCC unroll 8
    for (int i = 0; i <= kRadkuMrizky; ++i) {
      const RadekBitu r = radek_bitu(&k.deska_[index(bx + i, by)]);
      prazdne[i] = r.nuly & ~uint32_t{sez.maska[i]};
      plne[i] = r.plne;
    }
    // An empty cell with an empty neighbour across an edge passes, and so
    // does a full cell the piece leaves alone: only the rest are read.
#pragma GCC unroll 6
    for (int i = 1; i <= 6; ++i) {
      const uint32_t nahoru = i % 2 == 0 ? 0x55555555u : 0xAAAAAAAAu;  // (i + j) even
      const uint32_t e = prazdne[i];
      projde_hned[i] =
          uint16_t((e & ((e << 1) | (e >> 1) | (prazdne[i + 1] & nahoru) | (prazdne[i - 1] & ~nahoru))) | plne[i]);
    }
#endif
  }
  // The first cell of `bunky` (rows 0..7, bit j, rows 0 and 7 empty, 16-byte
  // aligned) that fails, as bunka_mrizky(i, j), or -1.
  int selze(const uint16_t* bunky) const {
    alignas(16) uint16_t cist[kRadkuMrizky + 1];
#if defined(__SSE2__)
    const __m128i c = _mm_andnot_si128(_mm_load_si128(reinterpret_cast<const __m128i*>(projde_hned)),
                                       _mm_load_si128(reinterpret_cast<const __m128i*>(bunky)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(c, _mm_setzero_si128())) == 0xFFFF) return -1;
    _mm_store_si128(reinterpret_cast<__m128i*>(cist), c);
#else
    for (int i = 0; i <= kRadkuMrizky; ++i) cist[i] = uint16_t(bunky[i] & ~projde_hned[i]);
#endif
#pragma GCC unroll 6
    for (int i = 1; i <= 6; ++i)
      for (uint32_t m = cist[i]; m; m &= m - 1) {
        const int j = __builtin_ctz(m);
        if (!mrizka.projde(bunka_pecete(i, j))) return bunka_mrizky(i, j);
      }
    return -1;
  }
};

int RychlaKontrola::kontrola(const Stav& s, const Prvek& p) const {
  const int bx = s.pozice_x - p.kotva_x, by = s.pozice_y - p.kotva_y;
  // The window and its neighbours must lie within the frame; far off, ask the rules.
  if (bx < -kOkraj + 1 || bx + 8 > kRadkuMatice + kOkraj || by < -kOkraj + 3 || by + 13 > kSloupcuMatice + kOkraj)
    return tilesmith::kontrola(s, p);

  // Step 3 first: it refuses most candidates, and only the answer counts.
  const Seznam& sez = seznamy_[p.prvek][p.natoceni];
  const int zaklad = index(s.pozice_x, s.pozice_y);
  for (int k = 0; k < sez.pocet; ++k) {
    const int m = deska_[zaklad + sez.bunky[k].posun];
    if (m != 0 && m != 100 - sez.bunky[k].kod) return 0;
  }
  return po_bunkach(s, p, 1, nullptr);
}

int RychlaKontrola::po_bunkach(const Stav& s, const Prvek& p, int od, uint8_t* odmitnuti) const {
  const int bx = s.pozice_x - p.kotva_x, by = s.pozice_y - p.kotva_y;
  // The steps only answer, so the cheap ones that refuse most go first: the
  // seal test beside the piece and of its half cells, the open-point step,
  // the rest of the seal test; and before them what refused the candidate
  // last time (a seal cell named is read before the cell test).
  if (!mrizka_uvnitr(bx, by)) return pecet_mimo(p, bx, by) && !bod_odmita(s, p, bx, by, od) ? 1 : 0;
  const bool bod_prvni = odmitnuti && *odmitnuti == kOdmitlBod;
  if (bod_prvni && bod_odmita(s, p, bx, by, od)) return 0;
  const Seznam& sez = seznamy_[p.prvek][p.natoceni];
  const RadkyPeceti radky(*this, sez, bx, by);
  int c = radky.selze(sez.u_prvku);
  if (c < 0) {
    if (!bod_prvni && bod_odmita(s, p, bx, by, od)) {
      if (odmitnuti) *odmitnuti = kOdmitlBod;
      return 0;
    }
    c = radky.selze(sez.dale);
    if (c < 0) return 1;
  }
  if (odmitnuti) *odmitnuti = uint8_t(kOdmitlaPecet + c);
  return 0;
}

}  // namespace tilesmith
