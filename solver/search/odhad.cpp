#include "solver/search/odhad.h"

#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "puzzle/board/kontrola.h"
#include "solver/search/plocha.h"
#include "solver/search/prvni_kus.h"
#include "solver/search/reseni_soubor.h"
#include "solver/search/umisteni.h"

namespace tilesmith {
namespace {

// The part of the state that laying and taking back pieces changes.
struct Stopa {
  Umisteni reseni[kPocetPrvku + 1];
  Bod volny[kMaxVolnych + 1];
  int32_t pouzity[kPocetPrvku + 1];
  int32_t matice[kRadkuMatice][kSloupcuMatice];
  int32_t stupen, pocet_volnych, dalsi_kandidat, prvni_prvek, pozice_x, pozice_y, typ_bodu;

  void uloz(const Stav& s) {
    std::memcpy(reseni, s.reseni, sizeof reseni);
    std::memcpy(volny, s.volny, sizeof volny);
    std::memcpy(pouzity, s.pouzity, sizeof pouzity);
    std::memcpy(matice, s.matice, sizeof matice);
    stupen = s.stupen, pocet_volnych = s.pocet_volnych, dalsi_kandidat = s.dalsi_kandidat;
    prvni_prvek = s.prvni_prvek, pozice_x = s.pozice_x, pozice_y = s.pozice_y, typ_bodu = s.typ_bodu;
  }
  void obnov(Stav& s) const {
    std::memcpy(s.reseni, reseni, sizeof reseni);
    std::memcpy(s.volny, volny, sizeof volny);
    std::memcpy(s.pouzity, pouzity, sizeof pouzity);
    std::memcpy(s.matice, matice, sizeof matice);
    s.stupen = stupen, s.pocet_volnych = pocet_volnych, s.dalsi_kandidat = dalsi_kandidat;
    s.prvni_prvek = prvni_prvek, s.pozice_x = pozice_x, s.pozice_y = pozice_y, s.typ_bodu = typ_bodu;
  }
};

class Sondy {
 public:
  Sondy(Stav& s, const VolbyOdhadu& volby) : s_(s), volby_(volby), nahoda_(volby.semeno) {
    if (s.omezeni == 1)
      oblast_ = vyrez_plochy(int64_t{s.zacatek_x} + s.mezera_zacatek_x, int64_t{s.zacatek_y} + s.mezera_zacatek_y,
                             int64_t{s.konec_x} - s.mezera_konec_x, int64_t{s.konec_y} - s.mezera_konec_y);
  }

  bool zastaveno() const { return zastaveno_; }

  // The iterations under the node the state is on, scanning its point from
  // slot `od`: the mean of the probes. The node's own removal counts too.
  Odhad pod_uzlem(int od) {
    koren_->uloz(s_);
    double soucet = 0, ctverce = 0;
    int n = 0;
    for (; n < volby_.sond; ++n) {
      if (volby_.pokracovat && !volby_.pokracovat()) {
        zastaveno_ = true;
        break;
      }
      const double x = sonda(od);
      koren_->obnov(s_);
      soucet += x;
      ctverce += x * x;
    }
    Odhad o;
    o.vyplni = vyplni_;
    vyplni_ = false;
    if (n == 0) return o;
    o.kroku = soucet / n;
    if (n > 1) o.rozptyl = (ctverce - soucet * o.kroku) / (n - 1) / n;
    if (o.rozptyl < 0) o.rozptyl = 0;
    return o;
  }

 private:
  // One probe: the weighted iterations along one random path.
  double sonda(int od) {
    double vaha = 1, soucet = 0;
    bool koren = true;
    for (;;) {
      // A filled region ends the first piece's search: the probe ends there.
      if (oblast_ && zbytek_vyrezu(s_, *oblast_) == 0) {
        vyplni_ = true;
        break;
      }
      const int n = kandidati(od);
      // Every node costs the iteration that laid it (not the root: it is laid
      // already, or, as a first piece, inside another iteration) and the one
      // that takes it back, unless its last candidate's removal takes it too.
      const bool s_poslednim = n > 0 && kandidat_[n - 1] == posledni_volny_slot(s_, s_.typ_bodu);
      soucet += vaha * ((koren ? 0 : 1) + (s_poslednim ? 0 : 1));
      if (n == 0) break;
      const int k = kandidat_[std::uniform_int_distribution<int>(0, n - 1)(nahoda_)];
      vaha *= n;
      poloz(k);
      od = 1;
      koren = false;
    }
    return soucet;
  }

  // The slots from `od` on at the lowest open point whose candidates fit.
  int kandidati(int od) {
    const int bod = prvni_otevreny(s_);
    if (bod == 0) return 0;
    const Bod b = s_.volny[bod];
    s_.typ_bodu = b.typ;
    if (b.typ < 1 || b.typ > kPocetTypu) return 0;
    int n = 0;
    for (int k = od < 1 ? 1 : od; k < kSlotuHrotu && s_.hroty[b.typ][k].prvek != 0; ++k) {
      const Hrot& h = s_.hroty[b.typ][k];
      if (s_.pouzity[h.prvek] == 1) continue;
      const Prvek& p = s_.prvky[h.prvek][h.natoceni];
      s_.pozice_x = b.x + p.kotva_x - h.x;
      s_.pozice_y = b.y + p.kotva_y - h.y;
      if (kontrola(s_, p) && s_.pocet_volnych + pocet_novych_bodu(s_, p) <= kMaxVolnych) kandidat_[n++] = k;
    }
    bod_ = b;
    return n;
  }

  void poloz(int k) {
    const Hrot& h = s_.hroty[bod_.typ][k];
    const Prvek& p = s_.prvky[h.prvek][h.natoceni];
    s_.pozice_x = bod_.x + p.kotva_x - h.x;
    s_.pozice_y = bod_.y + p.kotva_y - h.y;
    pridej_prvek(s_, p);
  }

  Stav& s_;
  const VolbyOdhadu& volby_;
  std::mt19937_64 nahoda_;
  std::optional<Vyrez> oblast_;
  std::unique_ptr<Stopa> koren_ = std::make_unique<Stopa>();
  int kandidat_[kSlotuHrotu] = {};
  Bod bod_{};
  bool zastaveno_ = false;
  bool vyplni_ = false;  // a probe of this node has reached a filled region
};

// Lays first piece f as the search does: its first orientation that fits at
// the first point; false when none fits or that one has no holes.
bool poloz_prvni(Stav& s, int f) {
  s.pozice_x = s.prvni_bod_x;
  s.pozice_y = s.prvni_bod_y;
  for (int o = 1; o <= kPocetNatoceni; ++o) {
    const Prvek& p = s.prvky[f][o];
    if (!kotva_na_svem_druhu(p, s.pozice_x, s.pozice_y) || !kontrola(s, p)) continue;
    if (p.diry[1].typ == 0) return false;
    poloz_prvni_prvek(s, p);
    return true;
  }
  return false;
}

// The slot the next scan at level `uroven` of `zasobnik` starts from: after
// the placement the stack holds above it; 0 when that one was not laid from
// this level's point (a resume laid it elsewhere).
int dalsi_slot(const Stav& s, const Umisteni& nad) {
  const int bod = prvni_otevreny(s);
  if (bod == 0) return 0;
  const Bod& b = s.volny[bod];
  if (b.typ < 1 || b.typ > kPocetTypu) return 0;
  const int slot = najdi_slot(s, b.typ, s.prvky[nad.prvek][nad.natoceni], nad, b.x, b.y);
  return slot > 0 ? slot + 1 : 0;
}

// What is left under a resumed stack: the current node from dalsi_kandidat,
// then at every level below the candidates after the placement above it.
Odhad zbytek_zasobniku(Stav& s, Sondy& sondy) {
  Odhad o = sondy.pod_uzlem(1);  // a start scans the top point from its first slot again
  const int stupen = s.stupen;
  std::vector<Umisteni> zasobnik(s.reseni + 1, s.reseni + stupen + 1);
  for (int uroven = stupen - 1; uroven >= 1 && !sondy.zastaveno(); --uroven) {
    vynuluj_pro_obnoveni(s);
    std::string proc;  // the stack was laid before: every line lays again
    for (int d = 0; d < uroven; ++d) prehraj_radek(s, zasobnik[d], proc);
    const int od = dalsi_slot(s, zasobnik[uroven]);
    o.kroku += 1;  // a level whose next slot is unknown still costs its removal
    if (od > 0) {
      o.kroku -= 1;
      o += sondy.pod_uzlem(od);
    }
  }
  return o;
}

}  // namespace

VysledekOdhadu odhadni(Stav& s, const VolbyOdhadu& volby) {
  auto puvodni = std::make_unique<Stopa>();
  puvodni->uloz(s);
  Sondy sondy(s, volby);
  VysledekOdhadu v;
  auto zapis = [&](OdhadKusu kus) {
    v.celkem += kus.odhad;
    v.kusy.push_back(kus);
    if (volby.po_kusu) volby.po_kusu(kus);
  };
  int prvni = s.reseni[1].prvek;
  if (s.stupen >= 1 && prvni >= 1 && prvni <= kPocetPrvku) zapis({prvni, true, zbytek_zasobniku(s, sondy)});
  for (int f = prvni + 1; f <= kPocetPrvku && !sondy.zastaveno(); ++f) {
    vynuluj_pro_obnoveni(s);
    if (!poloz_prvni(s, f)) continue;
    const Odhad o = sondy.pod_uzlem(1);
    if (!sondy.zastaveno()) zapis({f, false, o});
  }
  v.dokonceno = !sondy.zastaveno();
  puvodni->obnov(s);
  return v;
}

Odhad odhadni_uzel(Stav& s, int od, const VolbyOdhadu& volby) {
  auto puvodni = std::make_unique<Stopa>();
  puvodni->uloz(s);
  Sondy sondy(s, volby);
  const Odhad o = sondy.pod_uzlem(od);
  puvodni->obnov(s);
  return o;
}

}  // namespace tilesmith
