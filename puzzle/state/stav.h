// The solver's records and its one state record. Everything the solver knows
// lives in a Stav; every operation of the solver works on one Stav.
#pragma once

#include <cstdint>

namespace tilesmith {

constexpr int kPocetPrvku = 209;    // pieces 1..209
constexpr int kPocetNatoceni = 6;   // orientations 1..6
constexpr int kPocetTypu = 36;      // connection types 1..36
constexpr int kRadkuMrizky = 7;     // piece grid rows 0..6
constexpr int kSloupcuMrizky = 11;  // piece grid columns 0..10
constexpr int kMaxDer = 4;          // holes per piece and orientation
constexpr int kSlotuHrotu = 300;    // spike list slots 0..299 (1..299 used)
constexpr int kMaxVolnych = 300;    // open points 1..300
constexpr int kRadkuMatice = 32;    // board rows 0..31
constexpr int kSloupcuMatice = 55;  // board columns 0..54
constexpr int kPlny = 100;          // code of a full triangle
// The best remainder before any partial filling, and on disk when there is
// no big.txt: more cells than any region has.
constexpr int kZadnyZbytek = 10000;

// One hole of a piece in one orientation: connection type and grid cell.
struct Dira {
  int32_t prvek;
  int32_t typ;  // 0 marks a free entry
  int32_t x;
  int32_t y;
  int32_t rezerva1;
  int32_t rezerva2;
};

// One piece in one orientation.
struct Prvek {
  int32_t prvek;
  int32_t bunky[kRadkuMrizky][kSloupcuMrizky];
  Dira diry[kMaxDer + 1];  // entries 1..4
  int32_t kotva_x;
  int32_t kotva_y;
  int32_t natoceni;
};

// One entry of the spike index: a candidate piece, its orientation and the
// grid cell of its spike.
struct Hrot {
  int32_t prvek;  // 0 marks a free slot
  int32_t natoceni;
  int32_t x;
  int32_t y;
};

// One placement: an entry of the placement stack and one line of a solution file.
struct Umisteni {
  int32_t prvek;  // 0 marks an empty entry
  int32_t x;
  int32_t y;
  int32_t natoceni;

  friend bool operator==(const Umisteni&, const Umisteni&) = default;
};

// One open point: a hole of a placed piece that the search still has to fill.
struct Bod {
  int32_t prvek;  // 0 marks an empty entry
  int32_t typ;
  int32_t x;
  int32_t y;
  int32_t zaplneno;
  int32_t zaplnil;
};

// The whole solver state, fixed in size so that a search allocates nothing.
struct Stav {
  Prvek prvky[kPocetPrvku + 1][kPocetNatoceni + 1];
  Umisteni reseni[kPocetPrvku + 1];
  Bod volny[kMaxVolnych + 1];
  Hrot hroty[kPocetTypu + 1][kSlotuHrotu];
  Umisteni prazdne_reseni;
  Bod prazdny_bod;
  int32_t pouzity[kPocetPrvku + 1];
  int32_t stupen;
  int32_t nejmensi_zbytek;
  int32_t pocet_volnych;
  int32_t bezi;
  int32_t dalsi_kandidat;
  int32_t prvni_prvek;
  int32_t pozice_x;
  int32_t pozice_y;
  int32_t typ_bodu;
  int32_t matice[kRadkuMatice][kSloupcuMatice];
  // Wider than the other fields: a long run passes 2^31 iterations.
  int64_t pocet_kroku;
  int32_t omezeni;
  int32_t zacatek_x;
  int32_t zacatek_y;
  int32_t konec_x;
  int32_t konec_y;
  int32_t mezera_zacatek_x;
  int32_t mezera_zacatek_y;
  int32_t mezera_konec_x;
  int32_t mezera_konec_y;
  int32_t prvni_bod_x;
  int32_t prvni_bod_y;
};

// The three resets of the search part of the state. None of them touches the
// pieces, the spike index, prvni_prvek, dalsi_kandidat, pocet_kroku,
// nejmensi_zbytek or the input copies.
void vynuluj_pri_vytvoreni(Stav& s);     // once, after loading
void vynuluj_pro_novou_oblast(Stav& s);  // the restricted region was filled
void vynuluj_pro_obnoveni(Stav& s);      // before a solution file is replayed

// True when (x, y) lies inside the 32 x 55 board matrix.
inline bool na_matici(int x, int y) { return x >= 0 && x < kRadkuMatice && y >= 0 && y < kSloupcuMatice; }

// True when (x, y) lies on the board proper, inside the frame.
inline bool uvnitr_ramu(int x, int y) { return x >= 1 && x <= kRadkuMatice - 2 && y >= 1 && y <= kSloupcuMatice - 2; }

}  // namespace tilesmith
