// The search loop, written once for every engine. An engine answers the fit
// test and does placement and removal; the loop owns the order of the search.
#pragma once

#include <cstdio>

#include "solver/search/hledej.h"
#include "solver/search/plocha.h"
#include "solver/search/prozkoumano.h"
#include "solver/search/prvni_kus.h"
#include "solver/search/reseni_soubor.h"

namespace tilesmith {

// The findings of a plain run: solution files, each reported to the host.
class NalezyDoSouboru : public Nalezy {
 public:
  NalezyDoSouboru(SearchHost& host, const SearchOptions& volby)
      : host_(host), posun_snimku_(volby.posun_snimku), big_na_disku_(volby.big_na_disku) {}
  bool oblast_plna(const Stav& s) override {
    const std::string jmeno = jmeno_vyplne_volne(s, s.pocet_kroku);
    host_.file_saved(jmeno.c_str(), ulozit(s, jmeno.c_str()) == 0);
    return true;
  }
  // big.txt is replaced only by a filling at least as good as the one there.
  void nejlepsi(const Stav& s, int zbytek) override {
    if (zbytek > big_na_disku_) return;
    big_na_disku_ = zbytek;
    host_.file_saved(kNejlepsiReseni, ulozit(s, kNejlepsiReseni) == 0);
  }
  void uloz_s_cislem(const Stav& s, const char* predpona, int64_t posun = 0) {
    char jmeno[48];
    std::snprintf(jmeno, sizeof jmeno, "%s%lld.txt", predpona, static_cast<long long>(s.pocet_kroku + posun));
    host_.file_saved(jmeno, ulozit(s, jmeno) == 0);
  }
  void uloz_snimek(const Stav& s) { uloz_s_cislem(s, "res_", posun_snimku_); }

 private:
  SearchHost& host_;
  int64_t posun_snimku_;
  int big_na_disku_;
};

template <class Engine>
class Smycka {
 public:
  Smycka(Stav& s, SearchHost& host, const SearchOptions& volby, Engine& e)
      : s_(s),
        host_(host),
        volby_(volby),
        e_(e),
        soubory_(host, volby),
        nalezy_(volby.nalezy ? *volby.nalezy : static_cast<Nalezy&>(soubory_)) {}

  int bez() {
    zacni();
    while (s_.stupen != kPocetPrvku && s_.bezi != 0) {
      if (s_.omezeni == 1 && oblast_naplnena()) {
        if (!nalezy_.oblast_plna(s_)) break;
        vynuluj_pro_novou_oblast(s_);
        e_.po_vynulovani();
      }
      if (s_.reseni[1].prvek == 0 && !poloz_prvni_prvek()) break;
      const bool polozil = krok();
      s_.pocet_kroku++;
      if (s_.pocet_kroku % 100 == 0) ukaz_postup();
      if (volby_.snapshot_period > 0 && s_.pocet_kroku % volby_.snapshot_period == 0) soubory_.uloz_snimek(s_);
      // Only a piece laid on a real open point is cut off: the backtrack over
      // it then ends exactly as it would after its whole subtree.
      if (polozil && mel_bod_ && s_.stupen >= volby_.rez && nalezy_.rezat(s_)) preskoc_podstrom();
      host_.process_messages();
      if (s_.stupen < volby_.dno) break;
    }
    skonci();
    return 0;
  }

 private:
  void preskoc_podstrom() {
    nalezy_.podstrom(s_);
    // A removal may take more back (the last candidate of a point), as the
    // subtree's own last iteration would.
    const int po_rezu = nalezy_.stupen_po_rezu(s_);
    do e_.odeber_prvek();
    while (s_.stupen > po_rezu);
    nalezy_.po_podstromu(s_);
  }

  void zacni() {
    if (volby_.sloty) {
      *volby_.sloty = {};  // levels already on the stack were not laid here
      for (int t = 1; t <= kPocetTypu; ++t) delky_[t] = static_cast<int16_t>(delka_seznamu(s_, t));
    }
    if (volby_.pripraveno) {
      e_.zacni();
      return;
    }
    nastav_vstupy(s_, host_.read_inputs());
    s_.nejmensi_zbytek = kZadnyZbytek;
    s_.pocet_kroku = 0;
    s_.prvni_prvek = s_.reseni[1].prvek;
    s_.dalsi_kandidat = 1;
    host_.show_started();
    e_.zacni();
  }

  bool oblast_naplnena() {
    const int zbytek = e_.zbytek_plochy(
        vyrez_plochy(int64_t{s_.zacatek_x} + s_.mezera_zacatek_x, int64_t{s_.zacatek_y} + s_.mezera_zacatek_y,
                     int64_t{s_.konec_x} - s_.mezera_konec_x, int64_t{s_.konec_y} - s_.mezera_konec_y));
    if (zbytek == 0) return true;
    if (zbytek < s_.nejmensi_zbytek) {
      nalezy_.nejlepsi(s_, zbytek);
      s_.nejmensi_zbytek = zbytek;
    }
    return false;
  }

  // Lays the next first piece that fits at the first point in its first
  // fitting orientation and has holes there; false when none is left.
  bool poloz_prvni_prvek() {
    for (;;) {
      if (++s_.prvni_prvek >= kPocetPrvku + 1) {
        s_.prvni_prvek = kPocetPrvku + 1;
        return false;
      }
      s_.pozice_x = s_.prvni_bod_x;
      s_.pozice_y = s_.prvni_bod_y;
      for (int o = 1; o <= kPocetNatoceni; ++o) {
        const Prvek& p = s_.prvky[s_.prvni_prvek][o];
        if (!kotva_na_svem_druhu(p, s_.pozice_x, s_.pozice_y) || !e_.kontrola(p)) continue;
        if (p.diry[1].typ == 0) break;
        e_.poloz_prvni(p);
        s_.dalsi_kandidat = 1;
        return true;
      }
    }
  }

  // Steps 3 to 5 of an iteration: the lowest open point, the candidate scan,
  // and the backtrack when nothing was laid. True when a piece was laid.
  bool krok() {
    const Bod* b = e_.prvni_otevreny();
    mel_bod_ = b != nullptr;
    if (b) {
      s_.pozice_x = b->x;
      s_.pozice_y = b->y;
      s_.typ_bodu = b->typ;
    }
    const int bod_x = s_.pozice_x, bod_y = s_.pozice_y;
    if (s_.typ_bodu >= 1 && s_.typ_bodu <= kPocetTypu) {
      const Hrot* seznam = s_.hroty[s_.typ_bodu];
      const Hrot* posledni = nullptr;
      e_.zacni_sken(bod_x, bod_y);
      for (int k = e_.dalsi(s_.dalsi_kandidat); k < kSlotuHrotu && seznam[k].prvek != 0; k = e_.dalsi(k + 1)) {
        const Hrot& h = seznam[k];
        if (s_.pouzity[h.prvek] == 1) continue;
        posledni = &h;
        if (!e_.muze_sedet(s_.typ_bodu, k)) continue;
        const Prvek& p = s_.prvky[h.prvek][h.natoceni];
        s_.pozice_x = bod_x + p.kotva_x - h.x;
        s_.pozice_y = bod_y + p.kotva_y - h.y;
        if (e_.kontrola_zbytku(p, bod_x, bod_y) && e_.vejde_se(p)) {
          e_.pridej_prvek(p);
          if (volby_.sloty) {
            volby_.sloty->slot[s_.stupen] = static_cast<int16_t>(k);
            volby_.sloty->delka[s_.stupen] = delky_[s_.typ_bodu];
          }
          return true;
        }
      }
      // Every candidate not in use moves pozice onto itself, refused early or
      // not: a later iteration with no open point works where the scan ended.
      posledni = e_.posledni_volny(posledni);
      if (posledni) {
        const Prvek& p = s_.prvky[posledni->prvek][posledni->natoceni];
        s_.pozice_x = bod_x + p.kotva_x - posledni->x;
        s_.pozice_y = bod_y + p.kotva_y - posledni->y;
      }
    }
    if (s_.stupen >= 1) e_.odeber_prvek();
    return false;
  }

  void ukaz_postup() {
    host_.show_iterations(s_.pocet_kroku);
    host_.show_degree(s_.stupen);
  }

  void skonci() {
    if (!volby_.nalezy) host_.file_saved(kVychoziReseni, ulozit(s_, kVychoziReseni) == 0);
    s_.bezi = 0;
    // The labels follow the search only every hundred iterations: the end
    // shows where it really stopped.
    ukaz_postup();
    if (const Konec k = jak_skoncilo(s_); k != Konec::Zastaveno) host_.show_end(k);
  }

  Stav& s_;
  SearchHost& host_;
  const SearchOptions& volby_;
  Engine& e_;
  NalezyDoSouboru soubory_;
  Nalezy& nalezy_;
  bool mel_bod_ = false;                // the last scan had an open point to work on
  int16_t delky_[kPocetTypu + 1] = {};  // spike list lengths, when slots are noted
};

}  // namespace tilesmith
