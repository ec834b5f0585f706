#include "solver/units/vlakna.h"
#include "puzzle/files/hlavicky.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "puzzle/board/overeni.h"
#include "puzzle/files/atomicky_zapis.h"
#include "puzzle/files/radkovy_vstup.h"
#include "puzzle/pieces/prvky.h"
#include "solver/search/plocha.h"
#include "solver/search/reseni_soubor.h"
#include "solver/units/slouceni.h"
#include "solver/units/text_jednotek.h"
#include "solver/units/zapis_vysledku.h"

namespace tilesmith {
namespace {

using Hodiny = std::chrono::steady_clock;

// Asked of a running unit beyond kZastav (stop the whole run).
enum : int { kRozdel = 2, kZrus = 3, kPauza = 4 };

enum class StavUlohy { Ceka, Bezi, Hotova, Zrusena };

struct Uloha {
  Polozka p;
  StavUlohy stav = StavUlohy::Ceka;
  std::optional<Vysledek> castecny;  // a stopped run, to go on from
  bool zrusit = false;               // a filling or solution before it makes it useless
  int pracovnik = -1;
  Hodiny::time_point od;
  double pozice = -1;  // the one search's explored share where this entry last stood (-1: not known)
};

class Beh {
 public:
  Beh(Stav& s, SearchHost& host, const VolbyVlaken& volby, Zadani zadani)
      : s_(s), host_(host), volby_(volby), zadani_(zadani) {}

  void big_na_disku(int zbytek) { big_na_disku_ = zbytek; }

  void pridej(std::vector<Polozka> polozky) {
    for (Polozka& p : polozky) {
      Uloha u;
      if (p.vysledek && p.vysledek->konec == KonecUseku::Zastaveno) {
        u.castecny = std::move(p.vysledek);
        p.vysledek.reset();
      }
      u.stav = p.vysledek ? StavUlohy::Hotova : StavUlohy::Ceka;
      u.p = std::move(p);
      ulohy_.push_back(std::move(u));
    }
    for (auto it = ulohy_.begin(); it != ulohy_.end(); ++it) {
      // Counted before the checks below: all of it was run (sums checked by the reader).
      predtim_ += it->p.vysledek ? it->p.vysledek->kroku : it->castecny ? it->castecny->kroku : 0;
      if (it->stav == StavUlohy::Hotova) zrus_zbytecne(it);
    }
  }

  VysledekVlaken bez() {
    const int n = std::max(1, volby_.vlaken);
    for (int w = 0; w < n; ++w) {
      prikazy_.push_back(std::make_unique<std::atomic<int>>(kBez));
      kroku_.push_back(std::make_unique<std::atomic<int64_t>>(0));
      zacatky_.push_back(std::make_unique<std::atomic<int64_t>>(0));
      pozice_.push_back(std::make_unique<std::atomic<double>>(-1));
    }
    bezicich_ = n;
    prace_.assign(n, ulohy_.end());
    kurzor_ = ulohy_.begin();
    // Each thread searches on a state and fit-test tables of its own.
    std::vector<std::unique_ptr<Stav>> stavy;
    for (int w = 0; w < n; ++w) stavy.push_back(std::make_unique<Stav>(s_));
    std::vector<std::thread> vlakna;
    for (int w = 0; w < n; ++w) vlakna.emplace_back([this, w, &stavy] { pracuj(w, *stavy[w]); });
    hlidej();
    for (std::thread& t : vlakna) t.join();
    return dokonci();
  }

 private:
  // ---- the workers ----
  void pracuj(int w, Stav& stav) {
    auto tabulky = std::make_unique<RychlaKontrola>();
    tabulky->priprav(stav);
    BehJednotky jak;
    jak.prikaz = prikazy_[w].get();
    jak.kroku_ted = kroku_[w].get();
    jak.prozkoumano_ted = pozice_[w].get();
    jak.tabulky = tabulky.get();
    jak.tabulky_hotove = true;

    std::unique_lock l(m_);
    for (;;) {
      auto it = zastavit_ || pauza_ ? ulohy_.end() : dalsi_cekajici();
      if (it != ulohy_.end()) {
        spust(l, it, w, stav, jak);
        continue;
      }
      if (zastavit_ || konec_) break;
      if (!pauza_ && bezicich_uloh_ == 0) {
        konec_ = true;
        cv_.notify_all();
        break;
      }
      if (!pauza_) pozadej_o_rozdeleni();
      cv_.wait_for(l, std::chrono::milliseconds(20));
    }
    --bezicich_;
    cv_.notify_all();
  }

  void spust(std::unique_lock<std::mutex>& l, std::list<Uloha>::iterator it, int w, Stav& stav, BehJednotky& jak) {
    it->stav = StavUlohy::Bezi;
    ++bezicich_uloh_;
    prace_[w] = it;
    it->pracovnik = w;
    it->od = Hodiny::now();
    prikazy_[w]->store(kBez);
    const Polozka p = it->p;  // the start and name; only this worker changes the entry meanwhile
    const std::optional<Vysledek> dosud = it->castecny;
    const int64_t na_zacatku = dosud ? dosud->kroku : 0;
    zacatky_[w]->store(na_zacatku);
    kroku_[w]->store(na_zacatku);
    pozice_[w]->store(-1);
    l.unlock();

    std::string proc;
    std::optional<Vysledek> v =
        spust_jednotku(stav, dosud ? *dosud->pokracovani : p.zacatek, dosud ? &*dosud : nullptr, jak, &proc);
    std::optional<Rozdeleni> zbytek;
    if (v && v->konec == KonecUseku::Zastaveno && prikazy_[w]->load() == kRozdel)
      zbytek = rozdel_zbytek(stav, p, *v, p.jmeno);

    l.lock();
    kroku_[w]->store(0);
    zacatky_[w]->store(0);
    if (const double z = pozice_[w]->load(); z >= 0) it->pozice = z;
    --bezicich_uloh_;
    prace_[w] = ulohy_.end();
    if (!v) {
      chyba_ = "unit " + p.jmeno + " cannot be built: " + proc;
      znovu_ceka(it);
      zastav_vse();
      return;
    }
    probehlo_ += v->kroku - na_zacatku;
    zapis(it, std::move(*v), std::move(zbytek));
    cv_.notify_all();
  }

  void zapis(std::list<Uloha>::iterator it, Vysledek v, std::optional<Rozdeleni> zbytek) {
    if (v.konec != KonecUseku::Zastaveno) {
      it->p.vysledek = std::move(v);
      it->castecny.reset();
      it->stav = StavUlohy::Hotova;
      zrus_zbytecne(it);
      return;
    }
    if (it->zrusit) {
      zbytecne_kroky_ += v.kroku;
      it->stav = StavUlohy::Zrusena;
      return;
    }
    if (zbytek && zbytek->chyba.empty()) {
      for (Polozka& p : zbytek->polozky) {
        Uloha u;
        u.stav = p.je_jednotka() ? StavUlohy::Ceka : StavUlohy::Hotova;
        u.p = std::move(p);
        ulohy_.insert(it, std::move(u));
      }
      ulohy_.erase(it);
      kurzor_ = ulohy_.begin();
      ++rozdeleni_;
      return;
    }
    it->castecny = std::move(v);
    znovu_ceka(it);
  }

  // An entry goes back to waiting: the scan for work starts again at the front.
  void znovu_ceka(std::list<Uloha>::iterator it) {
    it->stav = StavUlohy::Ceka;
    kurzor_ = ulohy_.begin();
  }

  // A filling ends the entries of its first piece after it; a complete
  // solution ends everything after it.
  void zrus_zbytecne(std::list<Uloha>::iterator it) {
    const KonecUseku k = it->p.vysledek->konec;
    if (k != KonecUseku::Vyplneno && k != KonecUseku::Hotovo) return;
    for (auto j = std::next(it); j != ulohy_.end(); ++j) {
      if (k == KonecUseku::Vyplneno && j->p.prvni_prvek != it->p.prvni_prvek) break;
      if (j->stav == StavUlohy::Ceka) {
        if (j->castecny) zbytecne_kroky_ += j->castecny->kroku;
        j->stav = StavUlohy::Zrusena;
      } else if (j->stav == StavUlohy::Bezi) {
        j->zrusit = true;
        prikazy_[j->pracovnik]->store(kZrus);
      }
    }
  }

  // Entries before the cursor wait no more; whatever makes one wait again
  // moves the cursor back to the front.
  std::list<Uloha>::iterator dalsi_cekajici() {
    while (kurzor_ != ulohy_.end() && kurzor_->stav != StavUlohy::Ceka) ++kurzor_;
    return kurzor_;
  }

  // An idle thread asks the unit that has run longest to hand out its rest.
  void pozadej_o_rozdeleni() {
    const auto ted = Hodiny::now();
    int nejdele = -1;
    for (int w = 0; w < static_cast<int>(prace_.size()); ++w) {
      if (prace_[w] == ulohy_.end() || prace_[w]->zrusit || prikazy_[w]->load() != kBez) continue;
      if (ted - prace_[w]->od < std::chrono::milliseconds(10)) continue;
      if (nejdele < 0 || prace_[w]->od < prace_[nejdele]->od) nejdele = w;
    }
    if (nejdele >= 0) prikazy_[nejdele]->store(kRozdel);
  }

  void zastav_vse() {
    zastavit_ = true;
    for (auto& p : prikazy_) p->store(kZastav);
    cv_.notify_all();
  }

  // ---- the calling thread: progress, stop, files and checkpoints ----
  void hlidej() {
    auto posledni_zaloha = Hodiny::now(), posledni_soubory = posledni_zaloha;
    for (;;) {
      {
        std::unique_lock l(m_);
        cv_.wait_for(l, std::chrono::milliseconds(50));
        if (bezicich_ == 0) break;
        s_.pocet_kroku = kroku_celkem();
      }
      s_.bezi = 1;
      host_.show_explored(prozkoumano_celkem());
      host_.process_messages();
      if (s_.bezi == 0) {
        std::lock_guard l(m_);
        if (!zastavit_) zastav_vse();
      }
      ukaz_postup();
      const auto ted = Hodiny::now();
      if (ted - posledni_soubory > std::chrono::seconds(1)) {
        uloz_rozhodnute_vyplne();
        posledni_soubory = ted;
      }
      if (volby_.sekund_mezi_zalohami > 0 &&
          ted - posledni_zaloha > std::chrono::duration<double>(volby_.sekund_mezi_zalohami)) {
        zaloz_za_behu();
        posledni_zaloha = Hodiny::now();
      }
    }
  }

  // How far the one search has got at least: it stands in the first entry
  // not done, at the place that entry's run reached (or where it stood when
  // it last ran). Entries done beyond it are not counted, and one whose place
  // is not known yet leaves the share where it was.
  double prozkoumano_celkem() {
    std::lock_guard l(m_);
    for (Uloha& u : ulohy_) {
      if (u.stav == StavUlohy::Hotova || u.stav == StavUlohy::Zrusena) continue;
      if (u.stav == StavUlohy::Bezi)
        if (const double z = pozice_[u.pracovnik]->load(std::memory_order_relaxed); z >= 0) u.pozice = z;
      prozkoumano_ = std::max(prozkoumano_, u.pozice);
      return prozkoumano_;
    }
    return prozkoumano_ = 1;
  }

  // Every iteration run, before this run and in it (a stopped unit's earlier
  // iterations once). Under the lock: a unit's count moves to probehlo_ there.
  int64_t kroku_celkem() {
    int64_t n = predtim_ + probehlo_.load();
    for (std::size_t w = 0; w < kroku_.size(); ++w)
      n += kroku_[w]->load(std::memory_order_relaxed) - zacatky_[w]->load(std::memory_order_relaxed);
    return n;
  }

  void ukaz_postup() { host_.show_iterations(s_.pocet_kroku); }

  Slouceni sloucit() {
    Slucovac sl;
    for (const Uloha& u : ulohy_) sl.pridej(u.p);
    return sl.konec();
  }

  // The fillings whose names are known by now, as the one search stores them.
  void uloz_rozhodnute_vyplne() {
    std::vector<std::pair<int64_t, Zasobnik>> nove;
    {
      std::lock_guard l(m_);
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

  // Every running unit pauses at its next iteration, so that the checkpoint
  // holds where each one got to.
  void zaloz_za_behu() {
    std::unique_lock l(m_);
    if (zastavit_ || konec_) return;
    pauza_ = true;
    for (int w = 0; w < static_cast<int>(prace_.size()); ++w)
      if (prace_[w] != ulohy_.end()) prikazy_[w]->store(kPauza);
    cv_.wait(l, [&] { return bezicich_uloh_ == 0 || zastavit_; });
    zapis_zalohu(l);
    pauza_ = false;
    cv_.notify_all();
  }

  bool zapis_zalohu(std::unique_lock<std::mutex>& l) {
    std::string text = hlavicka(kHlavickaZalohyVlaken) + "\n";
    zapis_vstupy(text, zadani_);
    for (const Uloha& u : ulohy_) {
      if (u.stav == StavUlohy::Zrusena) continue;
      Polozka p = u.p;
      if (u.castecny) p.vysledek = u.castecny;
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
      std::lock_guard l(m_);
      m = sloucit();
    }
    r.navic = m.navic + zbytecne_kroky_;
    if (!zastavit_ && m.uplne) {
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
      std::unique_lock l(m_);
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
  std::list<Uloha> ulohy_;
  std::mutex m_;
  std::condition_variable cv_;
  std::vector<std::unique_ptr<std::atomic<int>>> prikazy_;
  std::vector<std::unique_ptr<std::atomic<int64_t>>> kroku_;
  std::vector<std::unique_ptr<std::atomic<double>>> pozice_;    // each thread's prozkoumano_ted
  double prozkoumano_ = 0;                                      // the share told last; it only grows
  std::vector<std::unique_ptr<std::atomic<int64_t>>> zacatky_;  // where each thread's unit count started
  std::atomic<int64_t> probehlo_{0};                            // iterations of every finished or paused run
  int64_t predtim_ = 0;         // the checkpoint's: iterations of the runs before this one
  int64_t zbytecne_kroky_ = 0;  // of runs cut short as useless
  int bezicich_ = 0, rozdeleni_ = 0;
  int bezicich_uloh_ = 0;                          // entries under way
  std::vector<std::list<Uloha>::iterator> prace_;  // each thread's entry, or end
  std::list<Uloha>::iterator kurzor_;
  bool konec_ = false, zastavit_ = false, pauza_ = false;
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
  return beh.bez();
}

}  // namespace tilesmith
