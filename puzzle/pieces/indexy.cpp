/*
 * Builds the lists that describe spikes and holes by connection type, both through
 * projdi_pravidla: spikes from the cell codes as they stand, holes from their complements.
 * nacti_hroty goes piece by piece and tests a whole piece before it enters any slot, so a refusal
 * leaves nothing to undo. It has to run before nacti_diry, which then finds no holes in a refused
 * piece.
 */
#include "puzzle/pieces/indexy.h"

#include <string>

#include "puzzle/pieces/pravidla.h"

namespace tilesmith {
namespace {

template <class Emit>
void projdi_hroty(const Prvek& r, Emit&& emit) {
  for (int x = 1; x <= 6; ++x)
    for (int y = 1; y <= 10; ++y)
      if (r.bunky[x][y] != 0) projdi_pravidla(r.bunky, x, y, false, [&](int typ) { emit(typ, x, y); });
}

// Relies on the lists being filled from slot 1 without gaps, so the first free slot ends the
// count; a full list gives 299.
int delka_seznamu(const Stav& s, int typ) {
  int k = 1;
  while (k < kSlotuHrotu && s.hroty[typ][k].prvek != 0) ++k;
  return k - 1;
}

// The first type whose list would overflow if piece p were added, or 0.
int preplneny_typ(const Stav& s, int p) {
  // All six orientations are summed because they share the same lists. With 290 entries of a type,
  // 9 more just fit and 10 are too many.
  int pridano[kPocetTypu + 1] = {};
  for (int o = 1; o <= kPocetNatoceni; ++o) projdi_hroty(s.prvky[p][o], [&](int typ, int, int) { ++pridano[typ]; });
  for (int typ = 1; typ <= kPocetTypu; ++typ)
    if (pridano[typ] > 0 && delka_seznamu(s, typ) + pridano[typ] > kSlotuHrotu - 1) return typ;
  return 0;
}

void odmitni_prvek(Stav& s, int p, int typ, Hlaseni* h) {
  nahlas(h, "piece " + std::to_string(p) + " is refused: its spikes of connection type " + std::to_string(typ) +
                " would pass the limit of 299 candidates per type");
  for (int o = 1; o <= kPocetNatoceni; ++o) {
    for (auto& radek : s.prvky[p][o].bunky)
      for (auto& bunka : radek) bunka = 0;
    s.prvky[p][o].kotva_x = s.prvky[p][o].kotva_y = 0;
  }
}

}  // namespace

void pridej_hrot(Stav& s, int typ, int prvek, int natoceni, int x, int y) {
  for (int k = 1; k < kSlotuHrotu; ++k) {
    if (s.hroty[typ][k].prvek != 0) continue;
    s.hroty[typ][k] = Hrot{prvek, natoceni, x, y};
    return;
  }
}

void nacti_hroty(Stav& s, Hlaseni* h) {
  for (auto& typ : s.hroty)
    for (auto& slot : typ) slot = Hrot{};
  for (int p = 1; p <= kPocetPrvku; ++p) {
    if (const int typ = preplneny_typ(s, p)) {
      odmitni_prvek(s, p, typ, h);
      continue;
    }
    for (int o = 1; o <= kPocetNatoceni; ++o) {
      const Prvek& r = s.prvky[p][o];
      projdi_hroty(r, [&](int typ, int x, int y) { pridej_hrot(s, typ, r.prvek, r.natoceni, x, y); });
    }
  }
}

void pridej_diru(Stav& s, int typ, int prvek, int natoceni, int x, int y) {
  Dira* diry = s.prvky[prvek][natoceni].diry;
  for (int k = 1; k <= kMaxDer; ++k) {
    if (diry[k].typ != 0) continue;
    diry[k].typ = typ;
    diry[k].x = x;
    diry[k].y = y;
    return;
  }
}

void nacti_diry(Stav& s) {
  for (int p = 1; p <= kPocetPrvku; ++p)
    for (int o = 1; o <= kPocetNatoceni; ++o) {
      Prvek& r = s.prvky[p][o];
      // Type 0 frees all four entries, so that pridej_diru fills them from entry 1 in row and
      // column order.
      for (int k = 1; k <= kMaxDer; ++k) r.diry[k] = Dira{p, 0, 0, 0, 0, 0};
      for (int x = 1; x <= 6; ++x)
        for (int y = 1; y <= 10; ++y)
          projdi_pravidla(r.bunky, x, y, true, [&](int typ) { pridej_diru(s, typ, r.prvek, r.natoceni, x, y); });
    }
}

}  // namespace tilesmith
