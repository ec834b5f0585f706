// The reference engine: the fit test, placement and removal exactly as the
// rules are written, scans and copies included.
#include "puzzle/board/kontrola.h"
#include "solver/search/prvni_kus.h"
#include "solver/search/smycka.h"
#include "solver/search/umisteni.h"

namespace tilesmith {
namespace {

// Gives the shared loop Smycka the engine members it is built on, each forwarding to a plain
// function on the state. It keeps no tables of its own, so the preparing calls are empty.
class PravidlovyMotor {
 public:
  explicit PravidlovyMotor(Stav& s) : s_(s) {}
  void zacni() {}
  void po_vynulovani() {}
  int kontrola(const Prvek& p) { return tilesmith::kontrola(s_, p); }
  void zacni_sken(int, int) {}
  // Returns k unchanged, and muze_sedet accepts everything, so no candidate is filtered out ahead
  // of the full fit test.
  int dalsi(int k) const { return k; }
  const Hrot* posledni_volny(const Hrot* posledni) const { return posledni; }
  bool muze_sedet(int, int) const { return true; }
  int kontrola_zbytku(const Prvek& p, int, int) { return kontrola(p); }
  // Counts the new points before anything is laid, so that the list of open points cannot outgrow
  // kMaxVolnych.
  bool vejde_se(const Prvek& p) { return s_.pocet_volnych + pocet_novych_bodu(s_, p) <= kMaxVolnych; }
  void pridej_prvek(const Prvek& p) { tilesmith::pridej_prvek(s_, p); }
  void poloz_prvni(const Prvek& p) { poloz_prvni_prvek(s_, p); }
  void odeber_prvek() { tilesmith::odeber_prvek(s_); }
  int zbytek_plochy(const Vyrez& v) const { return zbytek_vyrezu(s_, v); }
  // Entries count from 1, and the lowest open one wins; null when none is open.
  const Bod* prvni_otevreny() const {
    for (int k = 1; k <= s_.pocet_volnych && k <= kMaxVolnych; ++k)
      if (s_.volny[k].zaplneno == 0) return &s_.volny[k];
    return nullptr;
  }

 private:
  Stav& s_;
};

}  // namespace

int hledej_podle_pravidel(Stav& s, SearchHost& host, const SearchOptions& volby) {
  PravidlovyMotor motor(s);
  return Smycka<PravidlovyMotor>(s, host, volby, motor).bez();
}

}  // namespace tilesmith
