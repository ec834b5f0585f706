#include "solver/search/hledej.h"

#include "solver/search/prvni_kus.h"
#include "solver/search/rychla_kontrola.h"
#include "solver/search/smycka.h"
#include "solver/search/umisteni.h"

namespace tilesmith {
namespace {

std::string mimo(const char* pole, const char* co, int hodnota, int od, int po) {
  return std::string(pole) + " (" + co + ") is " + std::to_string(hodnota) + "; it must lie in " +
         std::to_string(od) + ".." + std::to_string(po);
}

}  // namespace

std::string zkontroluj_vstupy(const Vstupy& v) {
  const int r = kRadkuMatice - 1, c = kSloupcuMatice - 1;
  struct Pole {
    const char* jmeno;
    const char* co;
    int hodnota, od, po;
  };
  const Pole pole[] = {
      {"Edit4", "region start X", v.zacatek_x, 0, r},
      {"Edit5", "region start Y", v.zacatek_y, 0, c},
      {"Edit2", "region end X", v.konec_x, 0, r},
      {"Edit3", "region end Y", v.konec_y, 0, c},
      {"Edit8", "gap at start X", v.mezera_zacatek_x, 0, r},
      {"Edit9", "gap at start Y", v.mezera_zacatek_y, 0, c},
      {"Edit6", "gap at end X", v.mezera_konec_x, 0, r},
      {"Edit7", "gap at end Y", v.mezera_konec_y, 0, c},
      {"Edit10", "first point X", v.prvni_bod_x, 0, r},
      {"Edit11", "first point Y", v.prvni_bod_y, 0, c},
  };
  for (const Pole& p : pole)
    if (p.hodnota < p.od || p.hodnota > p.po) return mimo(p.jmeno, p.co, p.hodnota, p.od, p.po);
  return {};
}

void nastav_vstupy(Stav& s, const Vstupy& v) {
  s.omezeni = v.omezeni;
  s.zacatek_x = v.zacatek_x;
  s.zacatek_y = v.zacatek_y;
  s.konec_x = v.konec_x;
  s.konec_y = v.konec_y;
  s.mezera_zacatek_x = v.mezera_zacatek_x;
  s.mezera_zacatek_y = v.mezera_zacatek_y;
  s.mezera_konec_x = v.mezera_konec_x;
  s.mezera_konec_y = v.mezera_konec_y;
  s.prvni_bod_x = v.prvni_bod_x;
  s.prvni_bod_y = v.prvni_bod_y;
}

Konec jak_skoncilo(const Stav& s) {
  if (s.stupen == kPocetPrvku) return Konec::Hotovo;
  if (s.prvni_prvek == kPocetPrvku + 1) return Konec::Vycerpano;
  return Konec::Zastaveno;
}

namespace {

// The engine the programs run: the fast fit test over a framed board kept in
// step with the state's own; placement and removal are the plain ones.
class RychlyMotor {
 public:
  RychlyMotor(Stav& s, RychlaKontrola& k, bool hotove) : s_(s), k_(k), hotove_(hotove) {}
  void zacni() {
    if (!hotove_) k_.priprav(s_);
    k_.srovnej_desku(s_);
    k_.srovnej_body(s_);
  }
  void po_vynulovani() {
    k_.srovnej_desku(s_);
    k_.srovnej_body(s_);
  }
  bool muze_sedet(int typ, int slot, int x, int y) const { return k_.muze_sedet(typ, slot, x, y); }
  int kontrola_zbytku(const Prvek& p, int x, int y) const { return k_.kontrola_zbytku(s_, p, x, y); }
  int kontrola(const Prvek& p) const { return k_.kontrola(s_, p); }
  bool vejde_se(const Prvek& p) const {
    return s_.pocet_volnych + kMaxDer <= kMaxVolnych ||
           s_.pocet_volnych + pocet_novych_bodu(s_, p) <= kMaxVolnych;
  }
  // The plain placement, but the covered open points are marked in one walk
  // over the list instead of one walk per cell.
  void pridej_prvek(const Prvek& p) {
    const int bx = s_.pozice_x - p.kotva_x, by = s_.pozice_y - p.kotva_y;
    k_.pro_bunky(p, [&](int i, int j, int kod) {
      if (na_matici(bx + i, by + j)) s_.matice[bx + i][by + j] += kod;
    });
    for (int k = 1; k <= kMaxVolnych && s_.volny[k].prvek != 0; ++k) {
      Bod& b = s_.volny[k];
      const int i = b.x - bx, j = b.y - by;
      if (i >= p.kotva_x && i < kRadkuMrizky && j >= 1 && j < kSloupcuMrizky && p.bunky[i][j] != 0) {
        b.zaplneno = 1;
        b.zaplnil = p.prvek;
      }
    }
    dokonci_pridani(s_, p);
    k_.pricti(p, s_.pozice_x, s_.pozice_y, 1);
  }
  void poloz_prvni(const Prvek& p) {
    poloz_prvni_prvek(s_, p);
    k_.pricti(p, s_.prvni_bod_x, s_.prvni_bod_y, 1);
  }
  void odeber_prvek() {
    tilesmith::odeber_prvek(s_, &odebrano, &k_);
    k_.srovnej_body(s_);
  }
  // Called once per iteration before the candidate scan: the note of open
  // points taken here serves every candidate of the scan.
  const Bod* prvni_otevreny() {
    k_.srovnej_body(s_);
    for (int k = 1; k <= s_.pocet_volnych && k <= kMaxVolnych; ++k)
      if (s_.volny[k].zaplneno == 0) return &s_.volny[k];
    return nullptr;
  }

 private:
  static void odebrano(void* k, const Prvek& p, const Umisteni& r) {
    static_cast<RychlaKontrola*>(k)->pricti(p, r.x, r.y, -1);
  }
  Stav& s_;
  RychlaKontrola& k_;
  bool hotove_;
};

// Tables of about a megabyte: kept in static storage so that a search allocates nothing.
RychlaKontrola g_tabulky;

}  // namespace

int hledej(Stav& s, SearchHost& host, const SearchOptions& volby) {
  RychlyMotor motor(s, volby.tabulky ? *volby.tabulky : g_tabulky, volby.tabulky_hotove);
  return Smycka<RychlyMotor>(s, host, volby, motor).bez();
}

}  // namespace tilesmith
