#include "solver/units/deleni.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "solver/search/odhad.h"
#include "solver/search/umisteni.h"
#include "solver/units/text_jednotek.h"

namespace tilesmith {
namespace {

std::string jmeno_jednotky(const std::string& predpona, std::size_t cislo, bool podrizena) {
  char text[32];
  std::snprintf(text, sizeof text, podrizena ? "-%04zu" : "%06zu", cislo);
  return predpona + text;
}

// The start of a unit rooted at the placement s has just made.
Zacatek koren_v(const Stav& s, int prehranych) {
  Zacatek z;
  const int r = std::min(prehranych, s.stupen);
  z.prehrane.assign(s.reseni + 1, s.reseni + 1 + r);
  z.polozene.assign(s.reseni + 1 + r, s.reseni + 1 + s.stupen);
  z.dno = s.stupen;
  z.dalsi_kandidat = s.dalsi_kandidat;
  z.pozice_x = s.pozice_x;
  z.pozice_y = s.pozice_y;
  z.typ_bodu = s.typ_bodu;
  return z;
}

// The probes' estimate of a unit: its iterations (-1 where it cannot be
// built) and whether a probe reached a filled region in it.
struct OdhadJednotky {
  int64_t kroku = -1;
  bool vyplni = false;
  double rozptyl = 0;  // of the probes' mean
};

OdhadJednotky z_odhadu(const Odhad& o) {
  const int64_t kroku =
      o.kroku >= static_cast<double>(kNejvetsiPocet) ? kNejvetsiPocet : static_cast<int64_t>(o.kroku + 0.5);
  return {kroku, o.vyplni, o.rozptyl};
}

// The probes' estimate of the unit at z, built on s.
OdhadJednotky odhad_jednotky(Stav& s, const Zacatek& z, int sond) {
  if (std::string proc; !postav_koren(s, z, proc)) return {};
  VolbyOdhadu volby;
  volby.sond = sond;
  return z_odhadu(odhadni_uzel(s, z.dalsi_kandidat, volby));
}

// The probes' estimate of z's top placement's subtree and the rest of the
// scan of the node below it: what a unit rooted there with its floor one
// level lower runs.
OdhadJednotky odhad_s_dalsimi(Stav& s, Zacatek z, int sond) {
  if (z.hloubka() < 2) return {};
  const Umisteni nahore = z.polozene.empty() ? z.prehrane.back() : z.polozene.back();
  (z.polozene.empty() ? z.prehrane : z.polozene).pop_back();
  z.dno = z.hloubka();
  if (std::string proc; !postav_koren(s, z, proc)) return {};
  const int bod = prvni_otevreny(s);
  const int typ = bod ? s.volny[bod].typ : 0;
  if (typ < 1 || typ > kPocetTypu) return {};
  const int slot = najdi_slot(s, typ, s.prvky[nahore.prvek][nahore.natoceni], nahore, s.volny[bod].x, s.volny[bod].y);
  if (slot == 0) return {};
  VolbyOdhadu volby;
  volby.sond = sond;
  return z_odhadu(odhadni_uzel(s, slot, volby));
}

// Runs the search down to the cut depth and records it as stretches and units.
class Delic : public Nalezy, public SearchHost {
 public:
  Delic(Stav& s, Stav& pomocny, const JakDelit& jak, const Vstupy& v, bool podrizena)
      : s_(s), pomocny_(pomocny), jak_(jak), vstupy_(v), podrizena_(podrizena) {}

  Rozdeleni bez(const Zacatek* koren) {
    SearchOptions volby;
    volby.snapshot_period = 0;
    volby.nalezy = this;
    volby.tabulky = jak_.beh.tabulky;
    volby.tabulky_hotove = jak_.beh.tabulky_hotove;
    if (koren) {
      ohraniceny_ = true;
      volby.pripraveno = true;
      volby.dno = koren->dno;
      prehranych_ = static_cast<int>(koren->prehrane.size());
      nejmelci_ = koren->hloubka();
      s_.pocet_kroku = 0;
      s_.nejmensi_zbytek = kZadnyZbytek;
    } else {
      prehranych_ = nejmelci_ = s_.stupen;  // the lines resumed from, if any
    }
    volby.rez = 2;  // the first piece is laid outside the scan
    usek_.prvni_prvek = s_.reseni[1].prvek;
    usek_.vysledek.emplace();
    s_.bezi = 1;
    if (jak_.beh.podle_pravidel)
      hledej_podle_pravidel(s_, *this, volby);
    else
      hledej(s_, *this, volby);
    zkontroluj_prvni();
    Vysledek& v = *usek_.vysledek;
    if (s_.stupen == kPocetPrvku) {
      v.konec = KonecUseku::Hotovo;
      v.nalez = zasobnik(s_);
    }
    uzavri_usek(s_.pocet_kroku);
    if (!vysledek_.chyba.empty()) vysledek_.polozky.clear();
    return std::move(vysledek_);
  }

  // SearchHost: the inputs of a fresh start; nothing to show.
  Vstupy read_inputs() override { return vstupy_; }
  void process_messages() override {
    if (s_.stupen < drobny_od_) drobny_od_ = kPocetPrvku + 1;
    prehranych_ = std::min(prehranych_, s_.stupen);
    nejmelci_ = std::min(nejmelci_, s_.stupen);
    zkontroluj_prvni();
  }

  // Nalezy. Units are rooted `hloubka` levels below the shallowest stack
  // seen so far: after a resume the split follows the search back up the
  // stack instead of searching everything above a fixed depth.
  // With a target, a node is cut once the probes expect its subtree to fit
  // it; the splitter runs the nodes above the cut itself.
  // The rest of the node below (this placement's subtree and the candidates
  // after it) is one unit when it fits: small subtrees that follow one
  // another are not cut one by one.
  // A subtree expected to be far below the target is searched by the
  // splitter itself: a unit of it would cost more to hand out than to run.
  bool rezat(const Stav& s) override {
    const int pod = s.stupen - nejmelci_;
    s_dalsimi_ = false;
    odhad_ = {};
    if (pod < jak_.hloubka) return false;
    if (jak_.cil <= 0) return true;
    if (s.stupen > drobny_od_) return false;
    const Zacatek z = koren_v(s, prehranych_);
    if (pod > jak_.hloubka && s.stupen > 2) {
      odhad_ = odhad_s_dalsimi(pomocny_, z, jak_.sond);
      if (vejde_se(z, true)) return s_dalsimi_ = true;
    }
    odhad_ = odhad_jednotky(pomocny_, z, jak_.sond);
    if (odhad_.kroku >= 0 && static_cast<double>(odhad_.kroku) < jak_.cil * jak_.drobne) {
      drobny_od_ = s.stupen;
      return false;
    }
    return vejde_se(z, false) || pod >= jak_.nejhloubeji;
  }
  // After a unit the probes saw fill the region, the one search goes on
  // with the next first piece: the splitter takes the whole stack back
  // instead of splitting what the one search never reaches. The unit's
  // expected end (an empty stack) makes merge refuse it should it not fill.
  int stupen_po_rezu(const Stav& s) override {
    if (jak_.za_vyplni && odhad_.vyplni && !ohraniceny_ && s.omezeni == 1) return 0;
    return s.stupen - (s_dalsimi_ ? 2 : 1);
  }
  bool oblast_plna(const Stav& s) override {
    Vysledek& v = *usek_.vysledek;
    v.konec = KonecUseku::Vyplneno;
    v.nalez = zasobnik(s);
    uzavri_usek(s.pocet_kroku);
    usek_.prvni_prvek = 0;  // known once the next first piece is laid
    // Inside one unit the filling ends its first piece, and so the unit.
    return !ohraniceny_;
  }
  void nejlepsi(const Stav& s, int zbytek) override {
    usek_.vysledek->zbytek = zbytek;
    usek_.vysledek->nejlepsi = zasobnik(s);
  }
  void podstrom(const Stav& s) override {
    if (jednotek_ >= jak_.nejvice_jednotek) {
      vysledek_.chyba = "more than " + std::to_string(jak_.nejvice_jednotek) +
                        (jak_.cil > 0 ? " units of at most the target's size; give a larger target"
                                      : " units at this depth; split at a smaller depth");
      s_.bezi = 0;
    }
    zkontroluj_prvni();
    uzavri_usek(s.pocet_kroku);
    Polozka j;
    j.prvni_prvek = s.prvni_prvek;
    j.jmeno = jmeno_jednotky(jak_.predpona, ++jednotek_, podrizena_);
    j.zacatek = koren_v(s, prehranych_);
    if (s_dalsimi_) j.zacatek.dno = s.stupen - 1;
    if (jak_.cil > 0) j.odhad = odhad_.kroku;
    vysledek_.polozky.push_back(std::move(j));
  }
  void po_podstromu(Stav& s) override {
    Polozka& j = vysledek_.polozky.back();
    j.cekany_stupen = s.stupen;
    j.cekany_kandidat = s.dalsi_kandidat;
    // With no open point left, the next iteration works where the unit's
    // last one ended: that is known only by running it.
    if (s.stupen >= 1 && prvni_otevreny(s) == 0) spust_hned(j, s);
  }

 private:
  // Whether the unit at z (with the rest of the node below it) fits the
  // target. The probes miss a heavy branch more often than they find it:
  // an estimate near the target is taken again with more probes, and one
  // whose probes disagree widely is cut finer, where each part is probed
  // on its own.
  bool vejde_se(const Zacatek& z, bool s_dalsimi) {
    const double cil = jak_.cil;
    if (odhad_.kroku < 0 || static_cast<double>(odhad_.kroku) > cil) return false;
    if (jak_.sond_blizko > jak_.sond && static_cast<double>(odhad_.kroku) > cil * jak_.blizko)
      odhad_ =
          s_dalsimi ? odhad_s_dalsimi(pomocny_, z, jak_.sond_blizko) : odhad_jednotky(pomocny_, z, jak_.sond_blizko);
    if (odhad_.kroku < 0 || static_cast<double>(odhad_.kroku) > cil) return false;
    return jak_.rozptyl_nad <= 0 ||
           std::sqrt(odhad_.rozptyl) <= jak_.rozptyl_nad * std::max(static_cast<double>(odhad_.kroku), 1.0);
  }

  void spust_hned(Polozka& j, Stav& s) {
    std::string proc;
    j.vysledek = spust_jednotku(pomocny_, j.zacatek, nullptr, jak_.beh, &proc);
    if (!j.vysledek) {
      vysledek_.chyba = "unit " + j.jmeno + " cannot be built: " + proc;
      s.bezi = 0;
      return;
    }
    s.pozice_x = j.vysledek->pozice_x;
    s.pozice_y = j.vysledek->pozice_y;
    s.typ_bodu = j.vysledek->typ_bodu;
  }

  // A new first piece was laid in the last iteration: that iteration is the
  // start of its own stretch. The counter, not the stack: a first piece with
  // no candidate at all is laid and taken back in one iteration.
  void zkontroluj_prvni() {
    const int32_t prvni = s_.prvni_prvek;
    if (prvni <= 0 || prvni > kPocetPrvku || prvni == usek_.prvni_prvek) return;
    if (usek_.prvni_prvek != 0) uzavri_usek(s_.pocet_kroku - 1);
    usek_.prvni_prvek = prvni;
  }

  // Ends the current stretch at iteration `krok` and starts the next one there.
  void uzavri_usek(int64_t krok) {
    Vysledek& v = *usek_.vysledek;
    v.kroku = krok - zacatek_useku_;
    if (v.kroku > 0 || v.konec != KonecUseku::Vycerpano || v.nejlepsi) vysledek_.polozky.push_back(usek_);
    zacatek_useku_ = krok;
    usek_.vysledek.emplace();
  }

  Stav& s_;
  Stav& pomocny_;
  const JakDelit& jak_;
  Vstupy vstupy_;
  bool podrizena_;
  Rozdeleni vysledek_;
  Polozka usek_;
  int64_t zacatek_useku_ = 0;
  std::size_t jednotek_ = 0;
  int prehranych_ = 0;
  int nejmelci_ = 0;                 // the shallowest stack since the start
  OdhadJednotky odhad_;              // of the node rezat was last asked about
  bool s_dalsimi_ = false;           // its unit also holds the later candidates of the node below
  int drobny_od_ = kPocetPrvku + 1;  // the depth of a small subtree the splitter searches itself
  bool ohraniceny_ = false;          // splitting one unit, not the whole search
};

}  // namespace

Rozdeleni rozdel_hledani(Stav& s, const Vstupy& v, Stav& pomocny, const JakDelit& jak) {
  return Delic(s, pomocny, jak, v, false).bez(nullptr);
}

void odhadni_jednotky(Stav& s, Rozdeleni& r, int sond) {
  for (Polozka& p : r.polozky) {
    if (!p.je_jednotka() || p.odhad >= 0) continue;
    p.odhad = p.vysledek ? p.vysledek->kroku : odhad_jednotky(s, p.zacatek, sond).kroku;
  }
}

Rozdeleni rozdel_jednotku(Stav& s, const Zacatek& z, Stav& pomocny, const JakDelit& jak) {
  Rozdeleni r;
  if (std::string proc; !postav_koren(s, z, proc)) {
    r.chyba = proc;
    return r;
  }
  Vstupy v;  // unused: the state is prepared
  return Delic(s, pomocny, jak, v, true).bez(&z);
}

namespace {

// Joins neighbouring levels of a stopped unit's rest (units, deepest first,
// after its stretch) while their estimates add up to at most the target; a
// joined unit starts where its deepest level does and ends below its
// shallowest. The units are numbered again in order.
void spoj_urovne(Stav& s, std::vector<Polozka>& polozky, double cil, int sond, const std::string& predpona) {
  std::vector<Polozka> spojene;
  for (Polozka& p : polozky) {
    if (!p.je_jednotka()) {
      spojene.push_back(std::move(p));
      continue;
    }
    p.odhad = odhad_jednotky(s, p.zacatek, sond).kroku;
    Polozka* posledni = spojene.empty() ? nullptr : &spojene.back();
    if (posledni && posledni->je_jednotka() && posledni->odhad >= 0 && p.odhad >= 0 &&
        static_cast<double>(posledni->odhad + p.odhad) <= cil) {
      posledni->zacatek.dno = p.zacatek.dno;
      posledni->odhad += p.odhad;
      continue;
    }
    spojene.push_back(std::move(p));
  }
  std::size_t cislo = 0;
  for (Polozka& p : spojene)
    if (p.je_jednotka()) p.jmeno = jmeno_jednotky(predpona, ++cislo, true);
  polozky = std::move(spojene);
}

}  // namespace

Rozdeleni rozdel_zbytek(Stav& s, const Polozka& jednotka, const Vysledek& dosud, const std::string& predpona,
                        double cil, int sond) {
  Rozdeleni r;
  if (!dosud.pokracovani) {
    r.chyba = "the unit has not stopped half-way";
    return r;
  }
  const Zacatek& dal = *dosud.pokracovani;
  Polozka usek;
  usek.prvni_prvek = jednotka.prvni_prvek;
  usek.vysledek = dosud;
  usek.vysledek->konec = KonecUseku::Vycerpano;
  usek.vysledek->pokracovani.reset();
  r.polozky.push_back(usek);

  std::size_t cislo = 0;
  auto pridej = [&](Zacatek z, int32_t cekany_stupen) {
    Polozka j;
    j.prvni_prvek = jednotka.prvni_prvek;
    j.jmeno = jmeno_jednotky(predpona, ++cislo, true);
    j.zacatek = std::move(z);
    j.cekany_stupen = cekany_stupen;
    r.polozky.push_back(std::move(j));
  };
  Zacatek nejhlubsi = dal;
  nejhlubsi.dno = dal.hloubka();
  pridej(nejhlubsi, -1);

  // Every shallower level of the stack, from the deepest: the scan there goes
  // on after the slot of the piece above it, unless that was its last one.
  Zasobnik cela = dal.prehrane;
  cela.insert(cela.end(), dal.polozene.begin(), dal.polozene.end());
  for (int j = dal.hloubka() - 1; j >= dal.dno; --j) {
    Zacatek z;
    const int r_prehranych = std::min<int>(j, static_cast<int>(dal.prehrane.size()));
    z.prehrane.assign(cela.begin(), cela.begin() + r_prehranych);
    z.polozene.assign(cela.begin() + r_prehranych, cela.begin() + j);
    z.dno = j;
    if (std::string proc; !postav_koren(s, z, proc)) {
      r.chyba = "level " + std::to_string(j) + ": " + proc;
      return r;
    }
    const int bod = prvni_otevreny(s);
    if (bod == 0) {
      r.chyba = "level " + std::to_string(j) + " has no open point to go on from";
      return r;
    }
    const int typ = s.volny[bod].typ;
    const Umisteni& nad = cela[j];
    const int f = (typ >= 1 && typ <= kPocetTypu)
                      ? najdi_slot(s, typ, s.prvky[nad.prvek][nad.natoceni], nad, s.volny[bod].x, s.volny[bod].y)
                      : 0;
    if (f == 0) {
      r.chyba = "level " + std::to_string(j) + ": the piece above it is not on the spike list";
      return r;
    }
    if (f == posledni_volny_slot(s, typ)) continue;  // nothing left to try there
    z.dalsi_kandidat = f + 1;
    pridej(std::move(z), -1);
  }
  if (cil > 0) spoj_urovne(s, r.polozky, cil, sond, predpona);
  return r;
}

}  // namespace tilesmith
