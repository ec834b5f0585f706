// The fit test answered fast: the same answer as kontrola for every piece and
// position, from per-orientation cell lists as board offsets and a board with
// a wide frame of full cells, so that no cell needs a bounds test.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "puzzle/state/stav.h"
#include "solver/search/index_slotu.h"
#include "solver/search/plocha.h"
#include "solver/search/sloty_pouzitych.h"

namespace tilesmith {

class RychlaKontrola {
 public:
  static constexpr int kOkraj = 16;  // frame width around the matrix
  static constexpr int kSirka = kSloupcuMatice + 2 * kOkraj;
  static constexpr int kVyska = kRadkuMatice + 2 * kOkraj;
  static constexpr int kSirkaKoduPeceti = kSloupcuMrizky + 4;  // a piece's code grid, with its margin

  // Builds the cell lists of every piece and orientation of s, the slot
  // index and the slots of each piece.
  void priprav(const Stav& s);
  const IndexSlotu& sloty() const { return sloty_; }
  const SlotyPouzitych::Tabulky& slova_kusu() const { return slova_kusu_; }
  // Copies s.matice into the framed board; the region count starts afresh.
  void srovnej_desku(const Stav& s);
  // The cells of v that are not full, as zbytek_plochy counts them; kept
  // up to date by pricti while v stays the region asked for.
  int zbytek_plochy(const Vyrez& v);
  // Copies the cells of p with its anchor on (x, y) from s.matice, where
  // its codes were just added or subtracted.
  void pricti(const Stav& s, const Prvek& p, int x, int y);
  // Adds (znamenko 1) or subtracts (-1) p's codes on s.matice and the
  // framed board, in one walk.
  void pricti_s_matici(Stav& s, const Prvek& p, int x, int y, int znamenko);

  // The answer kontrola(s, p) gives with p's anchor on (pozice_x, pozice_y).
  int kontrola(const Stav& s, const Prvek& p) const;

  // Where the cell test of the candidates at open point (x, y) reads the
  // board; null far from the board, where the test answers true and leaves
  // everything to kontrola_zbytku. Taken once per scan.
  const int8_t* bod_desky(int x, int y) const { return bezpecny_bod(x, y) ? &deska_[index(x, y)] : nullptr; }

  // A set of slots of one spike list, as bits.
  static constexpr int kSlovSlotu = (kSlotuHrotu + 63) / 64;
  struct Sloty {
    uint64_t w[kSlovSlotu];
  };
  // The slots of list `typ` but those whose candidate, with its spike cell
  // on the open point of bod_desky, meets a cell of the point's surroundings
  // it may not lie on: a few word operations per board cell instead of a
  // look at every candidate. The loop is unrolled whole and the sets met a
  // vector at a time; a cell not used lies on the spike and refuses none.
  // The slots of pieces in use that pouzite keeps are taken out with them.
  Sloty ponechane_okolim(int typ, const int8_t* bod, const SlotyPouzitych& pouzite) const {
    const Okoli& o = okoli_[typ];
    SlotyOkoli v;
    for (int w = 0; w < SlotyOkoli::kSlov; ++w) v.w[w] = pouzite.bity(typ)[w];
#pragma GCC unroll 24
    for (int c = 0; c < kBunekOkoli; ++c) {
      const int8_t m = bod[o.posun[c]];
      if (m == 0) continue;
      const SlotyOkoli& z = o.odmita[c][kDruhKodu[uint8_t(m)]];
      for (int w = 0; w < SlotyOkoli::kSlov; ++w) v.w[w] |= z.w[w];
    }
    Sloty r;
    for (int w = 0; w < kSlovSlotu; ++w) r.w[w] = ~v.w[w];
    return r;
  }

  // The cell test of the candidate in slot `slot` of spike list `typ` with
  // its spike cell on the open point of bod_desky, for a slot vyrad left
  // there: false when it fails. Refusing most candidates so touches neither
  // the piece record nor its cell list. The cells vyrad settled (the whole
  // ones on the surroundings, which it left only on empty cells) are not
  // read; of the rest those off the surroundings come first.
  // The slot's refusal (below) names the cell that refused it last time:
  // that cell is read first, and a refusal records its cell.
  bool muze_sedet(int typ, int slot, const int8_t* bod, uint8_t& odmitnuti) const {
    const Kandidat& k = kandidati_[typ][slot];
    const BunkaKandidata* const prvni = &bazen_[k.od];
    const unsigned znama = unsigned(odmitnuti - kOdmitlaBunka);
    if (znama < unsigned(k.pocet) && !sedi(prvni[znama], bod)) return false;
    for (const BunkaKandidata* b = prvni; b != prvni + k.pocet; ++b)
      if (!sedi(*b, bod)) {
        odmitnuti = uint8_t(kOdmitlaBunka + (b - prvni));
        return false;
      }
    return true;
  }

  // Whether the seal cell the slot's refusal names, if it names one, still
  // fails for candidate h with its spike cell on the open point (x, y).
  bool pecet_stale_odmita(const Hrot& h, int x, int y, uint8_t odmitnuti) const {
    const unsigned k = unsigned(odmitnuti - kOdmitlaPecet);
    if (k >= kBunekMrizky) return false;
    const Seznam& sez = seznamy_[h.prvek][h.natoceni];
    const int bx = x - h.x, by = y - h.y;
    return mrizka_uvnitr(bx, by) && !projde(sez, &deska_[index(bx, by)], kBunkyMrizky[k]);
  }

  // With muze_sedet true for the same point: the answer of kontrola for p
  // with its anchor on (pozice_x, pozice_y). Every open point before index
  // `od` of the list is covered, by the board or by p, so the open-point
  // step starts there. The slot's refusal, when given, is tried first and
  // records what refuses.
  int kontrola_zbytku(const Stav& s, const Prvek& p, int x, int y, int od, uint8_t* odmitnuti) const {
    return bezpecny_bod(x, y) ? po_bunkach(s, p, od, odmitnuti) : kontrola(s, p);
  }

  // What refused each slot's candidate when it was last tried at the open
  // point on (x, y): a cell of its cell test, a cell of its seal test beside
  // the piece, or the open-point step; null far from the board. That cause
  // is tried first the next time. It is read again, never trusted, so an
  // entry that no longer holds (the board changed, or it is left from other
  // pieces) costs one look and the answer stays the plain reading's.
  uint8_t* odmitnuti(int x, int y) {
    return bezpecny_bod(x, y) ? odmitnuti_[(x + kBezpecnyOkraj) * kSloupcuOdmitnuti + y + kBezpecnyOkraj] : nullptr;
  }

  // Calls f(x * kSloupcuMatice + y) for every non-empty cell of p's grid
  // that lies on matrix cell (x, y), the grid's corner on (bx, by); with no
  // bounds test where the grid lies on the matrix whole.
  template <class F>
  void pro_bunky_na_matici(const Prvek& p, int bx, int by, F&& f) const {
    const Seznam& sez = seznamy_[p.prvek][p.natoceni];
    if (bx >= 0 && by >= 0 && bx + kRadkuMrizky <= kRadkuMatice && by + kSloupcuMrizky <= kSloupcuMatice) {
      const int roh = bx * kSloupcuMatice + by;
      for (int k = 0; k < sez.pocet; ++k) f(roh + sez.bunky[k].v_matici);
      return;
    }
    for (int k = 0; k < sez.pocet; ++k)
      if (na_matici(bx + sez.bi[k], by + sez.bj[k])) f((bx + sez.bi[k]) * kSloupcuMatice + by + sez.bj[k]);
  }

 private:
  // Steps 1, 2 and 4 for a piece whose cells fit, its window inside the frame.
  int po_bunkach(const Stav& s, const Prvek& p, int od, uint8_t* odmitnuti) const;
  // Open points this near the matrix keep every cell and seal neighbour of a
  // candidate inside the frame.
  static constexpr int kBezpecnyOkraj = 3;
  // A refusal: 0 none known, kOdmitlaBunka + the index of a cell in the
  // candidate's cell list, kOdmitlaPecet + bunka_mrizky of a cell of its seal
  // test, or kOdmitlBod.
  static constexpr int kOdmitlaBunka = 1, kOdmitlaPecet = 96, kOdmitlBod = 255;
  static constexpr unsigned kBunekMrizky = 60;  // the seal test's cells, i 1..6, j 1..10
  static int bunka_mrizky(int i, int j) { return (i - 1) * 10 + j - 1; }
  static constexpr int kRadkuOdmitnuti = kRadkuMatice + 2 * kBezpecnyOkraj;
  static constexpr int kSloupcuOdmitnuti = kSloupcuMatice + 2 * kBezpecnyOkraj;
  static bool bezpecny_bod(int x, int y) {
    return x >= -kBezpecnyOkraj && x < kRadkuMatice + kBezpecnyOkraj && y >= -kBezpecnyOkraj &&
           y < kSloupcuMatice + kBezpecnyOkraj;
  }

  struct Seznam;
  template <int kZnamenko, bool kSleduj>
  void pricti_uvnitr(const Seznam& sez, int8_t* deska, int32_t* matice, int bx, int by);
  static void masky_pecete(Seznam& sez);
  static int index(int x, int y) { return (x + kOkraj) * kSirka + (y + kOkraj); }
  struct BunkaPecete;
  static constexpr auto kPulka = [] {
    std::array<bool, 101> p{};
    for (int v : {5, 10, 15, 20, 25, 30, 70, 75, 80, 85, 90, 95}) p[v] = true;
    return p;
  }();
  // The surroundings of every spike list, and the cells muze_sedet reads of each candidate.
  void priprav_okoli(const Stav& s);
  static bool pokryje_vse(const Stav& s, const Prvek& p, int bx, int by, int od);
  struct PecetMrizky;
  static bool projde(const Seznam& sez, const int8_t* okno, const BunkaPecete& b);
  static bool mrizka_uvnitr(int bx, int by);
  bool pecet_mimo(const Prvek& p, int bx, int by) const;
  struct RadkyPeceti;
  static bool bod_odmita(const Stav& s, const Prvek& p, int bx, int by, int od);

  struct Bunka {
    int16_t posun;     // board offset from the anchor cell
    int16_t v_matici;  // offset in s.matice from the grid's corner
    int32_t kod;
  };
  // A spike list entry with its cells as board offsets from the spike cell,
  // so that refusing it touches neither the piece record nor its cell list.
  struct Kandidat {
    int32_t od;
    int32_t pocet;
  };
  // A cell (i, j) of the seal test's window.
  struct BunkaPecete {
    int16_t deska;  // board offset from the window's corner
    uint8_t kod;    // index into a piece's kody
    bool nahoru;
  };
  struct Seznam {
    int32_t pocet;
    Bunka bunky[kRadkuMrizky * kSloupcuMrizky];
    int8_t bi[kRadkuMrizky * kSloupcuMrizky], bj[kRadkuMrizky * kSloupcuMrizky];
    // The seal test's cells, rows 1..6, bit j: beside the piece's cells and
    // the piece's half cells (u_prvku), which refuse most candidates that are
    // refused and so are read first, and the rest of the window (dale). The
    // piece's whole cells are not read: on a cell the cell test let them lie
    // on (an empty one) they make it full.
    // Rows 0 and 7 are empty; a group is read with one aligned vector load.
    alignas(16) uint16_t u_prvku[kRadkuMrizky + 1], dale[kRadkuMrizky + 1];
    uint16_t maska[kRadkuMrizky + 1];  // the piece's cells, rows 0..7, bit j
    // The piece's codes with a margin of empty cells: a neighbour of a seal
    // cell reads its code without a bounds test.
    static constexpr int kOkrajKodu = 2, kSirkaKodu = kSirkaKoduPeceti;
    int8_t kody[kRadkuMrizky + 2][kSirkaKodu];
  };
  static BunkaPecete bunka_pecete(int i, int j) {
    return {int16_t(i * kSirka + j), uint8_t((i + 1) * Seznam::kSirkaKodu + j + Seznam::kOkrajKodu), (i + j) % 2 == 0};
  }
  static constexpr auto kBunkyMrizky = [] {
    std::array<BunkaPecete, kBunekMrizky> b{};
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 10; ++j)
        b[(i - 1) * 10 + j - 1] = {int16_t(i * kSirka + j),
                                   uint8_t((i + 1) * Seznam::kSirkaKodu + j + Seznam::kOkrajKodu), (i + j) % 2 == 0};
    return b;
  }();
  Seznam seznamy_[kPocetPrvku + 1][kPocetNatoceni + 1];
  // The board a byte a cell, where the seal test reads a window row with one
  // load; values off 0..100 as -1. Every test answers alike for them: the
  // cell test refuses a piece cell on any of them, and a cell with no piece
  // cell passes the seal test and opens no neighbour, whichever it holds.
  int8_t deska_[kVyska * kSirka];
  static int8_t bajt(int m) { return unsigned(m) <= 100 ? int8_t(m) : int8_t{-1}; }
  Kandidat kandidati_[kPocetTypu + 1][kSlotuHrotu];
  struct BunkaKandidata {
    int32_t posun;    // board offset from the spike cell
    int32_t doplnek;  // the one code besides 0 the cell may hold: 100 - the piece's
  };
  BunkaKandidata bazen_[kPocetTypu * (kSlotuHrotu - 1) * kRadkuMrizky * kSloupcuMrizky];
  static bool sedi(const BunkaKandidata& b, const int8_t* bod) {
    const int m = bod[b.posun];
    return m == 0 || m == b.doplnek;
  }
  uint8_t odmitnuti_[kRadkuOdmitnuti * kSloupcuOdmitnuti][kSlotuHrotu] = {};
  // The cells around a spike where the candidates of its list have the
  // most cells, each with the slots it refuses by the kind of a code other
  // than 0: those with a whole cell there on a half, those with any cell
  // there on anything else. Cells past pocet lie on the spike and refuse none.
  static constexpr int kBunekOkoli = 24;
  // Sloty padded to whole vectors, so that the sets are met a vector at a time.
  struct alignas(16) SlotyOkoli {
    static constexpr int kSlov = SlotyPouzitych::kSlov;
    uint64_t w[kSlov];
  };
  static_assert(SlotyOkoli::kSlov >= kSlovSlotu && SlotyOkoli::kSlov % 2 == 0);
  enum DruhKodu : uint8_t { kPulkova, kJina };
  struct Okoli {
    int32_t pocet;
    int32_t posun[kBunekOkoli];         // board offset from the spike cell
    SlotyOkoli odmita[kBunekOkoli][2];  // by DruhKodu
  };
  // The kind of every byte of the board but 0, -1 (a value off 0..100) as 255.
  static constexpr auto kDruhKodu = [] {
    std::array<uint8_t, 256> d{};
    for (int m = 1; m < 256; ++m) d[m] = m <= 100 && kPulka[m] ? kPulkova : kJina;
    return d;
  }();
  Okoli okoli_[kPocetTypu + 1];
  IndexSlotu sloty_;
  SlotyPouzitych::Tabulky slova_kusu_;
  bool sleduj_ = false;  // vyrez_ and zbytek_ are kept
  Vyrez vyrez_{};
  int zbytek_ = 0;
};

}  // namespace tilesmith
