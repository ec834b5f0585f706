#include "solver/search/rychly_motor.h"

namespace tilesmith {

// The first open point at or after index od (every point before it is
// covered), or pocet_volnych + 1 when there is none.
int RychlyMotor::otevreny_od(int od) const {
  int k = od;
  while (k <= s_.pocet_volnych && k <= kMaxVolnych && s_.volny[k].zaplneno != 0) ++k;
  return k;
}

int RychlyMotor::prvni_presne() {
  if (prvni_presne_ == kNevime) prvni_presne_ = otevreny_od(1);
  return prvni_presne_;
}

// The plain placement: the codes, the covered points marked, the holes
// appended. The points under the piece come from the index when it holds.
void RychlyMotor::pridej_prvek(const Prvek& p) {
  const int bx = s_.pozice_x - p.kotva_x, by = s_.pozice_y - p.kotva_y;
  k_.pricti_s_matici(s_, p, s_.pozice_x, s_.pozice_y, 1);
  int prvni;
  if (body_.platny()) {
    const int pred = prvni_presne();
    k_.pro_bunky_na_matici(p, bx, by, [&](int bunka) {
      body_.na_bunce(bunka, [&](int k) {
        s_.volny[k].zaplneno = 1;
        s_.volny[k].zaplnil = p.prvek;
      });
    });
    prvni = otevreny_od(pred);
  } else {
    for (int k = 1; k <= kMaxVolnych && s_.volny[k].prvek != 0; ++k) {
      Bod& b = s_.volny[k];
      const int i = b.x - bx, j = b.y - by;
      if (i >= p.kotva_x && i < kRadkuMrizky && j >= 1 && j < kSloupcuMrizky && p.bunky[i][j] != 0) {
        b.zaplneno = 1;
        b.zaplnil = p.prvek;
      }
    }
    prvni = otevreny_od(1);
  }
  const int pred = s_.pocet_volnych;
  dokonci_pridani(s_, p);
  if (body_.platny()) body_.pridane(s_, pred + 1);
  pouzite_.polozeno(s_);
  // The board at this depth is new.
  if (unsigned(s_.stupen) <= unsigned(kPocetPrvku)) okoli_[s_.stupen].platne = false;
  // The new holes are open, after every point there was.
  prvni_presne_ = prvni;
  dalsi_bod_ = prvni <= s_.pocet_volnych ? prvni : 0;
}

void RychlyMotor::odecti(const Prvek& p, const Umisteni& r) { k_.pricti_s_matici(s_, p, r.x, r.y, -1); }

// The removed piece's holes leave the list and, with `odznacit`, the points
// it covered are open again. Returns the first open point left, or
// pocet_volnych + 1.
int RychlyMotor::smaz_body(const Prvek& p, const Umisteni& r, bool odznacit) {
  const int prvni = prvni_presne();
  const int n = body_.odeber_konec(s_, p.prvek);
  if (n < 0) return smaz_body_pruchodem(p.prvek, odznacit);
  for (int k = s_.pocet_volnych - n + 1; k <= s_.pocet_volnych; ++k) s_.volny[k] = s_.prazdny_bod;
  s_.pocet_volnych -= n;
  int nejdriv = prvni <= s_.pocet_volnych ? prvni : s_.pocet_volnych + 1;
  if (!odznacit) return nejdriv;
  // Only points under the piece can carry its mark: marks are set by placement.
  const int bx = r.x - p.kotva_x, by = r.y - p.kotva_y;
  k_.pro_bunky_na_matici(p, bx, by, [&](int bunka) {
    body_.na_bunce(bunka, [&](int k) {
      Bod& b = s_.volny[k];
      if (b.zaplnil != p.prvek) return;
      b.zaplneno = b.zaplnil = 0;
      if (k < nejdriv) nejdriv = k;
    });
  });
  return nejdriv;
}

// The same in one pass over the whole list that keeps the order (as deleting
// the points one by one does); the index is built again after it.
int RychlyMotor::smaz_body_pruchodem(int prvek, bool odznacit) {
  int w = 1, k = 1;
  for (; k <= kMaxVolnych && s_.volny[k].prvek > 0; ++k) {
    if (s_.volny[k].prvek == prvek) continue;
    if (w != k) s_.volny[w] = s_.volny[k];
    if (odznacit && s_.volny[w].zaplnil == prvek) s_.volny[w].zaplneno = s_.volny[w].zaplnil = 0;
    ++w;
  }
  s_.pocet_volnych -= k - w;
  for (; w < k; ++w) s_.volny[w] = s_.prazdny_bod;
  body_.postav(s_);
  return otevreny_od(1);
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
    pouzite_.odebrano(s_.stupen, p.prvek);
    const bool prazdny = s_.reseni[1].prvek == 0;
    prvni_presne_ = smaz_body(p, r, !prazdny);
    const int bod = prvni_presne_ <= s_.pocet_volnych ? prvni_presne_ : 0;
    dalsi_bod_ = bod;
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
