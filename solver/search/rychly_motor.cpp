#include "solver/search/rychly_motor.h"

namespace tilesmith {

// The plain placement, but the covered open points are marked in one walk
// over the list instead of one walk per cell.
void RychlyMotor::pridej_prvek(const Prvek& p) {
  const int bx = s_.pozice_x - p.kotva_x, by = s_.pozice_y - p.kotva_y;
  k_.pro_bunky(p, [&](int i, int j, int kod) {
    if (na_matici(bx + i, by + j)) s_.matice[bx + i][by + j] += kod;
  });
  int prvni = 0;
  for (int k = 1; k <= kMaxVolnych && s_.volny[k].prvek != 0; ++k) {
    Bod& b = s_.volny[k];
    const int i = b.x - bx, j = b.y - by;
    if (i >= p.kotva_x && i < kRadkuMrizky && j >= 1 && j < kSloupcuMrizky && p.bunky[i][j] != 0) {
      b.zaplneno = 1;
      b.zaplnil = p.prvek;
    }
    if (prvni == 0 && b.zaplneno == 0 && k <= s_.pocet_volnych) prvni = k;
  }
  const int pred = s_.pocet_volnych;
  dokonci_pridani(s_, p);
  k_.pricti(p, s_.pozice_x, s_.pozice_y, 1);
  // The new holes are open, after every point there was.
  dalsi_bod_ = prvni != 0 ? prvni : (s_.pocet_volnych > pred ? pred + 1 : 0);
}

void RychlyMotor::odecti(const Prvek& p, const Umisteni& r) {
  const int bx = r.x - p.kotva_x, by = r.y - p.kotva_y;
  k_.pro_bunky(p, [&](int i, int j, int kod) {
    if (na_matici(bx + i, by + j)) s_.matice[bx + i][by + j] -= kod;
  });
  k_.pricti(p, r.x, r.y, -1);
}

// The removed piece's holes leave the list in one pass that keeps the order
// (as deleting them one by one does); with `odznacit` the points it covered
// are open again.
// Returns the first open point left, or 0.
int RychlyMotor::smaz_body(int prvek, bool odznacit) {
  int w = 1, k = 1, prvni = 0;
  for (; k <= kMaxVolnych && s_.volny[k].prvek > 0; ++k) {
    if (s_.volny[k].prvek == prvek) continue;
    if (w != k) s_.volny[w] = s_.volny[k];
    if (odznacit && s_.volny[w].zaplnil == prvek) s_.volny[w].zaplneno = s_.volny[w].zaplnil = 0;
    if (prvni == 0 && s_.volny[w].zaplneno == 0) prvni = w;
    ++w;
  }
  s_.pocet_volnych -= k - w;
  for (; w < k; ++w) s_.volny[w] = s_.prazdny_bod;
  return prvni <= s_.pocet_volnych ? prvni : 0;
}

// The plain removal, step for step.
void RychlyMotor::odeber_prvek() {
  const IndexSlotu& sloty = k_.sloty();
  int f = 0;
  while (s_.stupen >= 1) {
    const Umisteni r = s_.reseni[s_.stupen];
    const Prvek& p = s_.prvky[r.prvek][r.natoceni];
    odecti(p, r);
    s_.reseni[s_.stupen] = s_.prazdne_reseni;
    s_.stupen--;
    s_.pouzity[p.prvek] = 0;
    const bool prazdny = s_.reseni[1].prvek == 0;
    const int bod = smaz_body(p.prvek, !prazdny);
    dalsi_bod_ = prazdny ? kNevime : bod;
    if (prazdny) {
      s_.dalsi_kandidat = f + 1;
      return;
    }
    const int typ = bod ? s_.volny[bod].typ : 0;
    if (typ < 1 || typ > kPocetTypu) continue;  // no available slot: take the next one back too
    if (const int c = sloty.najdi(s_, typ, p, r, s_.volny[bod].x, s_.volny[bod].y)) f = c;
    const int l = sloty.posledni_volny(s_, typ);
    if (l == 0 || f == l) continue;
    s_.dalsi_kandidat = f + 1;
    return;
  }
}

}  // namespace tilesmith
