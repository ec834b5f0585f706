// The engine the programs run: the fast fit test over a framed board kept in
// step with the state's own, placement that marks covered points in one walk,
// and removal that looks its slots up in tables. Every answer and every
// change of the state is the plain reading's.
#pragma once

#include "solver/search/index_bodu.h"
#include "solver/search/prvni_kus.h"
#include "solver/search/rychla_kontrola.h"
#include "solver/search/umisteni.h"

namespace tilesmith {

class RychlyMotor {
 public:
  RychlyMotor(Stav& s, RychlaKontrola& k, bool hotove) : s_(s), k_(k), hotove_(hotove), pouzite_(k.slova_kusu()) {}
  RychlyMotor(const RychlyMotor&) = delete;  // the scan points into its own record
  void zacni() {
    if (!hotove_) k_.priprav(s_);
    po_vynulovani();
  }
  void po_vynulovani() {
    k_.srovnej_desku(s_);
    seznam_zmenen();
    zapomen_okoli();
    pouzite_.vynuluj(s_);
  }
  // Called with the open point's type in typ_bodu (1..36): the slots that
  // may fit there. The scan asks from dalsi_kandidat on and stops at the
  // list's end (its first empty slot), so the set need not know either.
  void zacni_sken(int x, int y) {
    bod_desky_ = k_.bod_desky(x, y);
    bod_x_ = x, bod_y_ = y;
    odmitnuti_ = k_.odmitnuti(x, y);
    zbyva_ = bod_desky_ ? &ponechane_okolim(x, y) : &kVsechny;
  }
  // The first slot from k on that may fit (an empty slot past the list's
  // end among them), or kSlotuHrotu or more.
  int dalsi(int k) const {
    int w = k >> 6;
    if (w >= RychlaKontrola::kSlovSlotu) return kSlotuHrotu;
    uint64_t m = zbyva_->w[w] & (~uint64_t{0} << (k & 63));
    while (m == 0) {
      if (++w == RychlaKontrola::kSlovSlotu) return kSlotuHrotu;
      m = zbyva_->w[w];
    }
    return w * 64 + __builtin_ctzll(m);
  }
  // The last slot from dalsi_kandidat on whose piece is free: the scan
  // skips slots, yet ends where the plain one does.
  const Hrot* posledni_volny(const Hrot*) const {
    const int c = k_.sloty().posledni_volny(s_, s_.typ_bodu);
    return c >= s_.dalsi_kandidat ? &s_.hroty[s_.typ_bodu][c] : nullptr;
  }
  bool muze_sedet(int typ, int slot) {
    if (!bod_desky_) return true;
    uint8_t& o = odmitnuti_[slot];
    odmitnuti_slotu_ = &o;
    // A seal cell that still fails spares the cell test too.
    if (k_.pecet_stale_odmita(s_.hroty[typ][slot], bod_x_, bod_y_, o)) return false;
    return k_.muze_sedet(typ, slot, bod_desky_, o);
  }
  // With muze_sedet true for the same slot.
  int kontrola_zbytku(const Prvek& p, int x, int y) const {
    // Every candidate of the scan covers its point with its spike cell.
    return k_.kontrola_zbytku(s_, p, x, y, prvni_bod_ + 1, bod_desky_ ? odmitnuti_slotu_ : nullptr);
  }
  int kontrola(const Prvek& p) const { return k_.kontrola(s_, p); }
  bool vejde_se(const Prvek& p) const {
    return s_.pocet_volnych + kMaxDer <= kMaxVolnych || s_.pocet_volnych + pocet_novych_bodu(s_, p) <= kMaxVolnych;
  }
  int zbytek_plochy(const Vyrez& v) { return k_.zbytek_plochy(v); }
  void pridej_prvek(const Prvek& p);
  void poloz_prvni(const Prvek& p) {
    poloz_prvni_prvek(s_, p);
    k_.pricti(s_, p, s_.prvni_bod_x, s_.prvni_bod_y);
    seznam_zmenen();
    zapomen_okoli();
    pouzite_.vynuluj(s_);
  }
  void odeber_prvek();
  // Called once per iteration before the candidate scan; the fit tests of
  // the scan skip the covered points found here.
  const Bod* prvni_otevreny() {
    const int k = dalsi_bod_ != kNevime ? dalsi_bod_ : tilesmith::prvni_otevreny(s_);
    dalsi_bod_ = kNevime;
    prvni_presne_ = k ? k : s_.pocet_volnych + 1;
    prvni_bod_ = k ? k : 1;
    return k ? &s_.volny[k] : nullptr;
  }

 private:
  static constexpr int kNevime = -1;
  // The open-point list was changed by a plain function: what was known of it is not.
  void seznam_zmenen() {
    dalsi_bod_ = prvni_presne_ = kNevime;
    body_.postav(s_);
  }
  // The surroundings' verdict at a scan, kept per depth: the board at a
  // depth is the same until a piece is laid at that depth again, so the scan
  // after a backtrack reuses it when its point and list are the same. So do
  // the pieces in use, whose kept slots the verdict takes out with it.
  struct OkoliStupne {
    int32_t x, y, typ;
    bool platne;
    RychlaKontrola::Sloty ponechane;
  };
  const RychlaKontrola::Sloty& ponechane_okolim(int x, int y) {
    if (unsigned(s_.stupen) > unsigned(kPocetPrvku))
      return okoli_mimo_ = k_.ponechane_okolim(s_.typ_bodu, bod_desky_, pouzite_);
    OkoliStupne& o = okoli_[s_.stupen];
    if (!o.platne || o.x != x || o.y != y || o.typ != s_.typ_bodu)
      o = {x, y, s_.typ_bodu, true, k_.ponechane_okolim(s_.typ_bodu, bod_desky_, pouzite_)};
    return o.ponechane;
  }
  static constexpr RychlaKontrola::Sloty kVsechny = [] {
    RychlaKontrola::Sloty v{};
    for (uint64_t& w : v.w) w = ~uint64_t{0};
    return v;
  }();
  void zapomen_okoli() {
    for (OkoliStupne& o : okoli_) o.platne = false;
  }
  int otevreny_od(int od) const;
  int prvni_presne();
  void odecti(const Prvek& p, const Umisteni& r);
  int smaz_body(const Prvek& p, const Umisteni& r, bool odznacit);
  int smaz_body_pruchodem(int prvek, bool odznacit);

  Stav& s_;
  RychlaKontrola& k_;
  bool hotove_;
  SlotyPouzitych pouzite_;              // the slots of pieces in use that the scan passes as bits
  int prvni_bod_ = 1;                   // the index of the point the scan works on
  const int8_t* bod_desky_ = nullptr;   // and where its cell test reads the board
  uint8_t* odmitnuti_ = nullptr;        // the refusals of its slots, with bod_desky_
  int bod_x_ = 0, bod_y_ = 0;           // the point itself
  uint8_t* odmitnuti_slotu_ = nullptr;  // the slot muze_sedet was last asked
  // The slots the scan tries: the surroundings' verdict it reads.
  const RychlaKontrola::Sloty* zbyva_ = &kVsechny;
  // The first open point as placement or removal left the list, found on
  // their own walks over it; kNevime when the list changed otherwise.
  int dalsi_bod_ = kNevime;
  // The first open point, or pocet_volnych + 1 when none is; kNevime when not known.
  int prvni_presne_ = kNevime;
  IndexBodu body_;
  OkoliStupne okoli_[kPocetPrvku + 1] = {};
  RychlaKontrola::Sloty okoli_mimo_{};
};

}  // namespace tilesmith
