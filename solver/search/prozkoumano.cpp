#include "solver/search/prozkoumano.h"

#include <algorithm>

#include "solver/search/umisteni.h"

namespace tilesmith {
namespace {

// The open point placement r was laid on, and the slot it came from: among
// the points it covers, the first from which its piece has a spike. False
// when there is none (a resume laid it elsewhere).
bool bod_a_slot(const Stav& s, const Umisteni& r, const Bod*& bod, int& slot) {
  const Prvek& p = s.prvky[r.prvek][r.natoceni];
  for (int k = 1; k <= s.pocet_volnych && k <= kMaxVolnych; ++k) {
    const Bod& b = s.volny[k];
    if (b.zaplneno == 0 || b.zaplnil != r.prvek || b.typ < 1 || b.typ > kPocetTypu) continue;
    slot = najdi_slot(s, b.typ, p, r, b.x, b.y);
    if (slot > 0) {
      bod = &b;
      return true;
    }
  }
  return false;
}

}  // namespace

int delka_seznamu(const Stav& s, int typ) {
  int c = 1;
  while (c < kSlotuHrotu && s.hroty[typ][c].prvek != 0) ++c;
  return c - 1;
}

Prozkoumano prozkoumano(const Stav& s, const ZnameSloty* zname) {
  Prozkoumano p;
  if (s.prvni_prvek > kPocetPrvku) {
    p.celkem = 1;
    return p;
  }
  double vaha = 1;            // the share of one slot at the current level
  bool cely = s.stupen >= 1;  // every level of the stack is known
  for (int d = 2; d <= s.stupen && d <= kPocetPrvku && cely; ++d) {
    const Umisteni& r = s.reseni[d];
    if (r.prvek < 1 || r.prvek > kPocetPrvku || r.natoceni < 1 || r.natoceni > kPocetNatoceni) break;
    int slot = zname ? zname->slot[d] : 0, delka = zname ? zname->delka[d] : 0;
    if (slot <= 0) {
      const Bod* b = nullptr;
      if (!bod_a_slot(s, r, b, slot)) {  // the rest of the stack is not known
        cely = false;
        break;
      }
      delka = delka_seznamu(s, b->typ);
    }
    if (delka < slot) {
      cely = false;
      break;
    }
    vaha /= delka;
    p.prvni_kus += (slot - 1) * vaha;
  }
  // The level the next scan works on: the slots before dalsi_kandidat are behind it.
  const int bod = cely ? prvni_otevreny(s) : 0;
  if (bod && s.volny[bod].typ >= 1 && s.volny[bod].typ <= kPocetTypu) {
    const int delka = delka_seznamu(s, s.volny[bod].typ);
    if (delka >= 1) p.prvni_kus += std::clamp(s.dalsi_kandidat - 1, 0, delka) * (vaha / delka);
  }
  p.prvni_kus = std::clamp(p.prvni_kus, 0.0, 1.0);
  // With the stack empty the current first piece is done: the next one is laid next.
  const int hotove = std::max(s.stupen >= 1 ? s.prvni_prvek - 1 : s.prvni_prvek, 0);
  p.celkem = std::clamp((hotove + (s.prvni_prvek >= 1 ? p.prvni_kus : 0)) / kPocetPrvku, 0.0, 1.0);
  return p;
}

}  // namespace tilesmith
