#include "solver/units/vlakna.h"
#include "puzzle/files/hlavicky.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>

#include "puzzle/board/overeni.h"
#include "puzzle/files/atomicky_zapis.h"
#include "puzzle/files/radkovy_vstup.h"
#include "puzzle/pieces/prvky.h"
#include "solver/search/plocha.h"
#include "solver/search/reseni_soubor.h"
#include "solver/units/motor_jednotky.h"
#include "solver/units/rozvrh.h"
#include "solver/units/slouceni.h"
#include "solver/units/text_jednotek.h"
#include "solver/units/zapis_vysledku.h"

namespace tilesmith {
namespace {

using Hodiny = std::chrono::steady_clock;

// An entry of the split and what its runs left; the scheduler's id is its place here.
struct Udaj {
  Polozka p;
  std::optional<Vysledek> castecny;  // a stopped run, to go on from
  double pozice = -1;                // the one search's explored share where this entry last stood (-1: not known)
};

// A thread's tools and its run under way.
struct alignas(64) Vlakno {    // apart from the others' counters
  std::unique_ptr<Stav> stav;  // a state and fit-test tables of its own
  std::unique_ptr<RychlaKontrola> tabulky;
  BehJednotky jak;
  std::atomic<int64_t> kroku{0};
  std::atomic<int64_t> zacatek{0};  // where the unit's count started
  std::atomic<double> pozice{-1};   // the unit's prozkoumano_ted
  Polozka p;                        // the run's start and name
  std::optional<Vysledek> dosud, v;
  std::optional<Rozdeleni> zbytek;
  std::string proc;
};

class Beh : public PraceRozvrhu {
 public:
  Beh(Stav& s, SearchHost& host, const VolbyVlaken& volby, Zadani zadani)
      : s_(s), host_(host), volby_(volby), zadani_(zadani) {}

  void big_na_disku(int zbytek) { big_na_disku_ = zbytek; }

  void pridej(std::vector<Polozka> polozky) {
    std::vector<NovaUloha> nove;
    for (Polozka& p : polozky) {
      Udaj u;
      if (p.vysledek && p.vysledek->konec == KonecUseku::Zastaveno) {
        u.castecny = std::move(p.vysledek);
        p.vysledek.reset();
      }
      // Counted before any is cancelled: all of it was run (sums checked by the reader).
      predtim_ += p.vysledek ? p.vysledek->kroku : u.castecny ? u.castecny->kroku : 0;
      nove.push_back({static_cast<int>(udaje_.size()), p.vysledek.has_value()});
      u.p = std::move(p);
      udaje_.push_back(std::move(u));
    }
    rozvrh_.pridej(nove);
  }

  VysledekVlaken hledej() {
    const int n = std::max(1, volby_.vlaken);
    vlakna_ = std::vector<Vlakno>(n);
    for (Vlakno& v : vlakna_) v.stav = std::make_unique<Stav>(s_);
    posledni_zaloha_ = posledni_soubory_ = Hodiny::now();
    rozvrh_.bez(n, [this] { hlidej(); });
    return dokonci();
  }

  // ---- the workers ----
  void priprav(int w, const std::atomic<int>& prikaz) override {
    Vlakno& v = vlakna_[w];
    v.tabulky = std::make_unique<RychlaKontrola>();
    v.tabulky->priprav(*v.stav);
    v.jak.prikaz = &prikaz;
    v.jak.kroku_ted = &v.kroku;
    v.jak.prozkoumano_ted = &v.pozice;
    v.jak.tabulky = v.tabulky.get();
    v.jak.tabulky_hotove = true;
  }

  void zacni(int w, int id) override {
    Vlakno& v = vlakna_[w];
    const Udaj& u = udaje_[id];
    v.p = u.p;  // only this worker changes the entry meanwhile
    v.dosud = u.castecny;
    const int64_t na_zacatku = v.dosud ? v.dosud->kroku : 0;
    v.zacatek.store(na_zacatku);
    v.kroku.store(na_zacatku);
    v.pozice.store(-1);
  }

  void bez(int w) override {
    Vlakno& v = vlakna_[w];
    const std::optional<Vysledek>& dosud = v.dosud;
    // The command is checked every iteration (v.jak), and by the driver at the motor's polls.
    MotorJednotky motor(*v.stav, dosud ? *dosud->pokracovani : v.p.zacatek, dosud ? &*dosud : nullptr, v.jak);
    RizeniPrikazem rizeni(*v.jak.prikaz);
    motor.bez(rizeni, v.proc);
    v.v = std::move(motor.vysledek());
    v.zbytek.reset();
    if (v.v && v.v->konec == KonecUseku::Zastaveno && v.jak.prikaz->load() == kRozdel)
      v.zbytek = rozdel_zbytek(*v.stav, v.p, *v.v, v.p.jmeno);
  }

  KonecUlohy skonci(int w, const Uloha& u, std::vector<NovaUloha>& nove) override {
    Vlakno& v = vlakna_[w];
    Udaj& d = udaje_[u.id];
    const int64_t na_zacatku = v.zacatek.load();
    v.kroku.store(0);
    v.zacatek.store(0);
    if (const double z = v.pozice.load(); z >= 0) d.pozice = z;
    if (!v.v) {
      chyba_ = "unit " + v.p.jmeno + " cannot be built: " + v.proc;
      return KonecUlohy::Chyba;
    }
    probehlo_ += v.v->kroku - na_zacatku;
    if (v.v->konec != KonecUseku::Zastaveno) {
      d.p.vysledek = std::move(v.v);
      d.castecny.reset();
      return KonecUlohy::Hotova;
    }
    if (u.zrusit) {
      zbytecne_kroky_ += v.v->kroku;
      return KonecUlohy::Zrusena;
    }
    if (v.zbytek && v.zbytek->chyba.empty()) {
      for (Polozka& p : v.zbytek->polozky) {
        nove.push_back({static_cast<int>(udaje_.size()), !p.je_jednotka()});
        udaje_.push_back({std::move(p), std::nullopt, -1});
      }
      return KonecUlohy::Rozdelena;
    }
    d.castecny = std::move(v.v);
    return KonecUlohy::Ceka;
  }

  // A filling ends the entries of its first piece after it; a complete
  // solution ends everything after it.
  bool zbytecna(int hotova, int dalsi) override {
    const Polozka& h = udaje_[hotova].p;
    const KonecUseku k = h.vysledek->konec;
    if (k == KonecUseku::Hotovo) return true;
    return k == KonecUseku::Vyplneno && udaje_[dalsi].p.prvni_prvek == h.prvni_prvek;
  }

  void zrusena(int id) override {
    if (const Udaj& u = udaje_[id]; u.castecny) zbytecne_kroky_ += u.castecny->kroku;
  }

 private:
  // ---- the calling thread: progress, stop, files and checkpoints ----
  void hlidej() {
    {
      auto l = rozvrh_.zamkni();
      s_.pocet_kroku = kroku_celkem();
    }
    s_.bezi = 1;
    host_.show_explored(prozkoumano_celkem());
    host_.process_messages();
    if (s_.bezi == 0) rozvrh_.zastav();
    ukaz_postup();
    const auto ted = Hodiny::now();
    if (ted - posledni_soubory_ > std::chrono::seconds(1)) {
      uloz_rozhodnute_vyplne();
      posledni_soubory_ = ted;
    }
    if (volby_.sekund_mezi_zalohami > 0 &&
        ted - posledni_zaloha_ > std::chrono::duration<double>(volby_.sekund_mezi_zalohami)) {
      // Every running unit pauses at its next iteration, so that the
      // checkpoint holds where each one got to.
      rozvrh_.pauza([this](std::unique_lock<std::mutex>& l) { zapis_zalohu(l); });
      posledni_zaloha_ = Hodiny::now();
    }
  }

  // How far the one search has got at least: it stands in the first entry
  // not done, at the place that entry's run reached (or where it stood when
  // it last ran). Entries done beyond it are not counted, and one whose place
  // is not known yet leaves the share where it was.
  double prozkoumano_celkem() {
    auto l = rozvrh_.zamkni();
    for (const Uloha& u : rozvrh_.ulohy()) {
      if (u.stav == StavUlohy::Hotova || u.stav == StavUlohy::Zrusena) continue;
      Udaj& d = udaje_[u.id];
      if (u.stav == StavUlohy::Bezi)
        if (const double z = vlakna_[u.pracovnik].pozice.load(std::memory_order_relaxed); z >= 0) d.pozice = z;
      prozkoumano_ = std::max(prozkoumano_, d.pozice);
      return prozkoumano_;
    }
    return prozkoumano_ = 1;
  }

  // Every iteration run, before this run and in it (a stopped unit's earlier
  // iterations once). Under the lock: a unit's count moves to probehlo_ there.
  int64_t kroku_celkem() {
    int64_t n = predtim_ + probehlo_.load();
    for (const Vlakno& v : vlakna_)
      n += v.kroku.load(std::memory_order_relaxed) - v.zacatek.load(std::memory_order_relaxed);
    return n;
  }

  void ukaz_postup() { host_.show_iterations(s_.pocet_kroku); }

  Slouceni sloucit() {
    Slucovac sl;
    for (const Uloha& u : rozvrh_.ulohy()) sl.pridej(udaje_[u.id].p);
    return sl.konec();
  }

  // The fillings whose names are known by now, as the one search stores them.
  void uloz_rozhodnute_vyplne() {
    std::vector<std::pair<int64_t, Zasobnik>> nove;
    {
      auto l = rozvrh_.zamkni();
      for (auto& [n, z] : sloucit().vyplne)
        if (ulozene_.insert(n).second) nove.emplace_back(n, z);
    }
    for (const auto& [n, z] : nove) uloz_vyplnu(z, n);
  }

  // Writes a stack as the one search does, through the state it reports on.
  void uloz(const Zasobnik& z, const char* jmeno) {
    vynuluj_pro_obnoveni(s_);
    for (const Umisteni& u : z) s_.reseni[++s_.stupen] = u;
    host_.file_saved(jmeno, ulozit(s_, jmeno) == 0);
  }
  void uloz_vyplnu(const Zasobnik& z, int64_t n) {
    vynuluj_pro_obnoveni(s_);
    for (const Umisteni& u : z) s_.reseni[++s_.stupen] = u;
    const std::string jmeno = jmeno_vyplne_volne(s_, n);
    host_.file_saved(jmeno.c_str(), ulozit(s_, jmeno.c_str()) == 0);
  }

  bool zapis_zalohu(std::unique_lock<std::mutex>& l) {
    std::string text = hlavicka(kHlavickaZalohyVlaken) + "\n";
    zapis_vstupy(text, zadani_);
    for (const Uloha& u : rozvrh_.ulohy()) {
      if (u.stav == StavUlohy::Zrusena) continue;
      const Udaj& d = udaje_[u.id];
      Polozka p = d.p;
      if (d.castecny) p.vysledek = d.castecny;
      zapis_polozku(text, p, true);
    }
    uzavri_souctem(text);
    l.unlock();
    AtomickyZapis zapis(volby_.zaloha.c_str());
    const bool ok = zapis.soubor() && std::fputs(text.c_str(), zapis.soubor()) >= 0 && zapis.dokonci(true);
    l.lock();
    if (!ok) std::fprintf(stderr, "tilesmith: the checkpoint %s could not be written\n", volby_.zaloha.c_str());
    return ok;
  }

  VysledekVlaken dokonci() {
    VysledekVlaken r;
    r.chyba = chyba_;
    Slouceni m;
    {
      auto l = rozvrh_.zamkni();
      m = sloucit();
    }
    r.navic = m.navic + zbytecne_kroky_;
    if (!rozvrh_.zastaveno() && m.uplne) {
      for (const auto& [n, z] : m.vyplne)
        if (ulozene_.insert(n).second) uloz_vyplnu(z, n);
      // big.txt only replaced by a filling at least as good as the one there.
      if (m.nejlepsi && m.zbytek <= big_na_disku_) uloz(*m.nejlepsi, kNejlepsiReseni);
      uloz(m.konec, kVychoziReseni);
      s_.pocet_kroku = m.kroku;
      s_.prvni_prvek = m.hotovo ? s_.reseni[1].prvek : kPocetPrvku + 1;
      s_.nejmensi_zbytek = m.zbytek;
    } else {
      if (m.preteceni && r.chyba.empty()) r.chyba = "the iteration counts add up past 2^63";
      if (!m.nesedi.empty() && r.chyba.empty())
        r.chyba = "unit " + m.nesedi.front() + " ended where the split did not expect it";
      uloz_rozhodnute_vyplne();
      auto l = rozvrh_.zamkni();
      r.zaloha_zapsana = zapis_zalohu(l);
      s_.pocet_kroku = kroku_celkem();
      vynuluj_pro_obnoveni(s_);
      s_.prvni_prvek = 0;
      r.navic = 0;
    }
    s_.bezi = 0;
    ukaz_postup();
    host_.show_degree(s_.stupen);
    if (const Konec k = jak_skoncilo(s_); k != Konec::Zastaveno) host_.show_end(k);
    return r;
  }

  Stav& s_;
  SearchHost& host_;
  const VolbyVlaken& volby_;
  Zadani zadani_;
  Rozvrh rozvrh_{*this, true};
  std::deque<Udaj> udaje_;  // under the scheduler's lock
  std::vector<Vlakno> vlakna_;
  double prozkoumano_ = 0;            // the share told last; it only grows
  std::atomic<int64_t> probehlo_{0};  // iterations of every finished or paused run
  int64_t predtim_ = 0;               // the checkpoint's: iterations of the runs before this one
  int64_t zbytecne_kroky_ = 0;        // of runs cut short as useless
  Hodiny::time_point posledni_zaloha_, posledni_soubory_;
  std::set<int64_t> ulozene_;
  std::string chyba_;
  int big_na_disku_ = kZadnyZbytek;
};

// Units for the threads to start on. Without a depth asked for, the
// shallowest one giving a few dozen units per thread: every unit costs the
// building of its root, and heavy ones are split further while they run.
Rozdeleni rozdel_pro_vlakna(const Stav& s, const Vstupy& v, const VolbyVlaken& volby) {
  auto pomocny = std::make_unique<Stav>(s);
  auto kopie = std::make_unique<Stav>(s);
  const std::size_t chceme = 32 * static_cast<std::size_t>(std::max(1, volby.vlaken));
  JakDelit jak;
  jak.hloubka = volby.hloubka > 0 ? volby.hloubka : (s.stupen > 0 ? 1 : 2);
  for (;;) {
    *kopie = s;
    Rozdeleni r = rozdel_hledani(*kopie, v, *pomocny, jak);
    // The splitter searches everything above the cut alone, before any thread
    // starts: a deeper cut is not worth more than a moment of it.
    std::size_t jednotek = 0;
    int64_t sam = 0;
    for (const Polozka& p : r.polozky) p.je_jednotka() ? ++jednotek : sam += p.vysledek->kroku;
    if (volby.hloubka > 0 || !r.chyba.empty() || jednotek >= chceme || sam > 20'000 || jak.hloubka >= 6) return r;
    ++jak.hloubka;
  }
}

}  // namespace

bool je_zaloha(const std::string& cesta) { return prvni_radek(cesta.c_str()) == hlavicka(kHlavickaZalohyVlaken); }

bool nacti_zalohu(const std::string& cesta, Zaloha& z, std::string& proc) {
  CteniJednotek c;
  std::vector<int64_t> n;
  if (!c.otevri(cesta)) return proc = c.chyba(), false;
  if (c.dalsi_klic() != kHlavickaZalohyVlaken || !c.cti(kHlavickaZalohyVlaken, n, 1) || n[0] != 1)
    return proc = cesta + ": not a checkpoint of this version", false;
  if (!c.cti_vstupy(z.zadani)) return proc = c.chyba(), false;
  int64_t celkem = 0;
  while (c.dalsi_klic() != "end") {
    Polozka p;
    bool se_zacatkem = false;
    if (c.konec()) return c.chyba_na_radku("the file ends before 'end'"), proc = c.chyba(), false;
    if (!c.cti_polozku(p, se_zacatkem)) return proc = c.chyba(), false;
    if (p.je_jednotka() && !se_zacatkem) return c.chyba_na_radku("a unit without its start"), proc = c.chyba(), false;
    if (p.vysledek && __builtin_add_overflow(celkem, p.vysledek->kroku, &celkem))
      return c.chyba_na_radku("the iteration counts add up past 2^63"), proc = c.chyba(), false;
    z.polozky.push_back(std::move(p));
  }
  if (!c.cti_konec()) return proc = c.chyba(), false;
  return true;
}

VysledekVlaken hledej_ve_vlaknech(Stav& s, SearchHost& host, const VolbyVlaken& volby, const Zaloha* z_zalohy) {
  const Vstupy v = host.read_inputs();
  Zadani zadani{v, otisk_souboru(volby.soubor_prvku)};
  nastav_vstupy(s, v);
  if (z_zalohy) {
    if (z_zalohy->zadani.otisk_prvku != zadani.otisk_prvku)
      return {0, false, "the checkpoint belongs to another piece file"};
    if (z_zalohy->zadani.vstupy != v) {
      std::string jine;
      zapis_vstupy(jine, z_zalohy->zadani);
      jine.pop_back();
      return {0, false, "the checkpoint was made with other inputs (" + jine.substr(jine.find("inputs")) + ")"};
    }
  }
  if (z_zalohy) {
    // Every stack the checkpoint reports is checked before any is written.
    for (const Polozka& p : z_zalohy->polozky)
      if (p.vysledek)
        if (std::string proc; !over_vysledek(s, v, *p.vysledek, proc))
          return {0, false,
                  "the checkpoint's " +
                      (p.je_jednotka() ? "unit " + p.jmeno : "stretch of piece " + std::to_string(p.prvni_prvek)) +
                      ": " + proc};
  }
  host.show_started();
  Beh beh(s, host, volby, zadani);
  beh.big_na_disku(v.omezeni == 1 ? zbytek_na_disku(s, v, kNejlepsiReseni) : kZadnyZbytek);
  if (z_zalohy) {
    beh.pridej(z_zalohy->polozky);
  } else {
    Rozdeleni r = rozdel_pro_vlakna(s, v, volby);
    if (!r.chyba.empty()) return {0, false, r.chyba};
    beh.pridej(std::move(r.polozky));
  }
  return beh.hledej();
}

}  // namespace tilesmith
