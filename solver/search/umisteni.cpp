/*
 * Lays a piece on the state and takes the last one back, keeping the matrix, the placement stack,
 * the flags of used pieces and the open-point list in step. Laying adds the codes, marks the
 * points covered, then pushes the placement and appends the piece's holes. Removal undoes this
 * from the top of the stack and finds in the spike lists the slot where the scan resumes, going
 * down further levels while a point has no candidate left. The order of the open-point list
 * matters, because the lowest open index is the point worked on next.
 */
#include "solver/search/umisteni.h"

#include "puzzle/board/kontrola.h"

namespace tilesmith {
namespace {

// The start is excluded and the end included: with zacatek_x 2 and konec_x 5, rows 3, 4 and 5 are
// inside.
bool v_oblasti(const Stav& s, int X, int Y) {
  return s.zacatek_x < X && X <= s.konec_x && s.zacatek_y < Y && Y <= s.konec_y;
}

// Adds (znamenko 1) or subtracts (-1) the piece's codes anchored on (bx, by).
void pricti_bunky(Stav& s, const Prvek& p, int bx, int by, int znamenko) {
  for (int i = p.kotva_x; i <= 6; ++i)
    for (int j = 1; j <= 10; ++j) {
      const int v = p.bunky[i][j];
      const int X = bx + i - p.kotva_x, Y = by + j - p.kotva_y;
      // Cells off the matrix are skipped for both signs, so subtracting at the same anchor undoes
      // the adding exactly.
      if (v != 0 && na_matici(X, Y)) s.matice[X][Y] += znamenko * v;
    }
}

// Scan end of the open-point list: the first entry whose piece is 0.
int konec_volnych(const Stav& s) {
  int k = 1;
  while (k <= kMaxVolnych && s.volny[k].prvek != 0) ++k;
  return k;
}

}  // namespace

int prvni_otevreny(const Stav& s) {
  for (int k = 1; k <= s.pocet_volnych && k <= kMaxVolnych; ++k)
    if (s.volny[k].zaplneno == 0) return k;
  return 0;
}

int najdi_slot(const Stav& s, int typ, const Prvek& p, const Umisteni& r, int px, int py) {
  // Inverts the scan's placement formula: spike row 4 with kotva_x 2 on a point in row 10 gave
  // pozice_x 8, and 10 - 8 + 2 is row 4 again.
  const int hx = px - r.x + p.kotva_x, hy = py - r.y + p.kotva_y;
  for (int c = 1; c < kSlotuHrotu && s.hroty[typ][c].prvek != 0; ++c) {
    const Hrot& h = s.hroty[typ][c];
    if (h.prvek == p.prvek && h.natoceni == p.natoceni && h.x == hx && h.y == hy) return c;
  }
  return 0;
}

int posledni_obsazeny_slot(const Stav& s, int typ) {
  // The list is packed from slot 1, so its last slot is found by halving.
  int posledni = 0, za = kSlotuHrotu;  // slot `posledni` is taken (or 0), slot `za` is free (or past the end)
  while (za - posledni > 1) {
    // The gap is at least 2 here, so stred is at least 1 and slot 0 is not read.
    const int stred = (posledni + za) / 2;
    (s.hroty[typ][stred].prvek != 0 ? posledni : za) = stred;
  }
  return posledni;
}

int posledni_volny_slot(const Stav& s, int typ) {
  for (int c = posledni_obsazeny_slot(s, typ); c >= 1; --c)
    if (s.pouzity[s.hroty[typ][c].prvek] == 0) return c;
  return 0;
}

bool dira_se_otevre(const Stav& s, int X, int Y) {
  if (cti_matici(s, X, Y) == 100) return false;
  return s.omezeni != 1 || v_oblasti(s, X, Y);
}

int pocet_novych_bodu(const Stav& s, const Prvek& p) {
  int pocet = 0;
  for (int k = 1; k <= kMaxDer && p.diry[k].typ > 0; ++k) {
    const Dira& d = p.diry[k];
    const int X = s.pozice_x + d.x - p.kotva_x, Y = s.pozice_y + d.y - p.kotva_y;
    // The piece is not laid yet, so its own code is added here; dira_se_otevre reads the matrix
    // after laying. A 30 there and a 70 of the piece make 100, and no point opens.
    const int hodnota = cti_matici(s, X, Y) + p.bunky[d.x][d.y];
    if (hodnota != 100 && (s.omezeni != 1 || v_oblasti(s, X, Y))) ++pocet;
  }
  return pocet;
}

void pridej_prvek(Stav& s, Prvek p) {
  pricti_bunky(s, p, s.pozice_x, s.pozice_y, 1);
  const int konec = konec_volnych(s);
  for (int i = p.kotva_x; i <= 6; ++i)
    for (int j = 1; j <= 10; ++j) {
      if (p.bunky[i][j] == 0) continue;
      const int X = s.pozice_x + i - p.kotva_x, Y = s.pozice_y + j - p.kotva_y;
      // There is no early exit: holes are appended without a search for duplicates, so several
      // entries may name this cell and all need the mark.
      for (int k = 1; k < konec; ++k)
        if (s.volny[k].x == X && s.volny[k].y == Y) {
          s.volny[k].zaplneno = 1;
          s.volny[k].zaplnil = p.prvek;
        }
    }

  // Must follow pricti_bunky, since a hole opens or not by the matrix with this piece in it.
  dokonci_pridani(s, p);
}

void dokonci_pridani(Stav& s, const Prvek& p) {
  s.stupen++;
  s.reseni[s.stupen] = Umisteni{p.prvek, s.pozice_x, s.pozice_y, p.natoceni};
  s.pouzity[p.prvek] = 1;

  for (int k = 1; k <= kMaxDer && p.diry[k].typ > 0; ++k) {
    const Dira& d = p.diry[k];
    const int X = s.pozice_x + d.x - p.kotva_x, Y = s.pozice_y + d.y - p.kotva_y;
    if (!dira_se_otevre(s, X, Y) || s.pocet_volnych >= kMaxVolnych) continue;
    s.volny[++s.pocet_volnych] = Bod{p.prvek, d.typ, X, Y, 0, 0};
  }
  s.dalsi_kandidat = 1;
}

void smaz(Stav& s, int index) {
  for (int k = index; k <= kMaxVolnych && s.volny[k].typ > 0; ++k)
    s.volny[k] = k < kMaxVolnych ? s.volny[k + 1] : s.prazdny_bod;
  s.pocet_volnych--;
}

void odeber_prvek(Stav& s) { odeber_prvek(s, nullptr, nullptr); }

void odeber_prvek(Stav& s, PriOdebrani pri_odebrani, void* kontext) {
  int f = 0;
  while (s.stupen >= 1) {
    // A copy, because the stack entry is cleared below while r is still needed to find the slot.
    const Umisteni r = s.reseni[s.stupen];
    const Prvek& p = s.prvky[r.prvek][r.natoceni];
    pricti_bunky(s, p, r.x, r.y, -1);
    if (pri_odebrani) pri_odebrani(kontext, p, r);
    s.reseni[s.stupen] = s.prazdne_reseni;
    s.stupen--;
    // Freed before the slot search below, so that posledni_volny_slot counts the removed piece as
    // available.
    s.pouzity[p.prvek] = 0;

    for (int k = 1; k <= kMaxVolnych && s.volny[k].prvek > 0;) {
      // After a deletion k stays, as the next entry has moved into its place.
      if (s.volny[k].prvek == p.prvek)
        smaz(s, k);
      else
        ++k;
    }
    if (s.reseni[1].prvek == 0) {
      s.dalsi_kandidat = f + 1;
      return;
    }
    for (int k = 1; k <= kMaxVolnych && s.volny[k].typ > 0; ++k)
      if (s.volny[k].zaplnil == p.prvek) s.volny[k].zaplneno = s.volny[k].zaplnil = 0;

    const int bod = prvni_otevreny(s);
    const int typ = bod ? s.volny[bod].typ : 0;
    if (typ >= 1 && typ <= kPocetTypu) {
      if (const int c = najdi_slot(s, typ, p, r, s.volny[bod].x, s.volny[bod].y)) f = c;
    }
    const int l = (typ >= 1 && typ <= kPocetTypu) ? posledni_volny_slot(s, typ) : 0;
    // No available slot at all can only follow a resume: take the next one back too.
    if (l == 0 || f == l) continue;
    // If the removed piece sat in slot 7 and the last available slot is 9, the scan resumes at 8;
    // had 7 been the last, the next level would be taken back.
    s.dalsi_kandidat = f + 1;
    return;
  }
}

}  // namespace tilesmith
