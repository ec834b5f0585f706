/*
 * Takes a cover run from its options to its exit code: it reads the pieces, merges a checkpoint
 * into the options, builds the problem and hands it to an export, an import or one of the
 * searches. The merge has to come before the problem is built, since a checkpoint can change the
 * area and the pruning. The searches share three helpers: Zapisovac stores and counts solutions,
 * NejlepsiKryti is offered the deepest path, and a terminal watcher keeps the time. Only the
 * default motor and the discrepancy rounds leave a checkpoint when stopped. An output that could
 * not be written turns the exit code into kBehNezapsano, whatever the search found.
 */
#include "solver/headless/beh_kryti.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "puzzle/board/matice.h"
#include "puzzle/files/atomicky_zapis.h"
#include "puzzle/files/radkovy_vstup.h"
#include "puzzle/pieces/hadanka.h"
#include "puzzle/pieces/prvky.h"
#include "solver/cover/bitovy_resitel.h"
#include "solver/cover/odchylky.h"
#include "solver/cover/prorezani.h"
#include "solver/cover/restarty.h"
#include "solver/cover/ridky_resitel.h"
#include "solver/cover/text_dlx.h"
#include "solver/cover/zaloha_kryti.h"
#include "solver/cover/zapis_reseni.h"
#include "solver/headless/hlidac.h"
#include "solver/headless/nejlepsi_kryti.h"
#include "solver/headless/runner.h"
#include "solver/search/plocha_slovy.h"
#include "solver/search/reseni_soubor.h"
#include "solver/units/jednotka.h"
#include "solver/units/motor_kryti.h"

namespace tilesmith {
namespace {

// Any text but the two tested gives Pritulne, which is how "hugging" gets here. zaloha_ze_souboru
// maps a checkpoint's number back to the same words, so a new rule has to be added in both places.
PravidloVolby pravidlo(const VolbyBehu& v) {
  if (v.poradi_moznosti == "sparing") return PravidloVolby::Setrne;
  if (v.poradi_moznosti == "look-ahead") return PravidloVolby::Predvidave;
  return PravidloVolby::Pritulne;
}

// Solution files as they are found, in the one search's order, and their count.
class Zapisovac : public NalezyKryti {
 public:
  // uz_nalezeno lets a resumed run go on numbering: with 3 solutions in the checkpoint the next
  // one is number 4, stored as cover_4.txt when files are numbered.
  Zapisovac(const Kryti& k, const VolbyBehu& v, int64_t uz_nalezeno) : k_(k), v_(v), pocet_(uz_nalezeno) {}

  // False once the run has all the solutions it asked for.
  bool reseni(std::span<const int32_t> moznosti) override {
    const int64_t n = ++pocet_;
    // Without numbering only solution number 1 gets a file; later ones are counted and not stored.
    if (v_.ocislovat)
      uloz(moznosti, "cover_" + std::to_string(n) + ".txt");
    else if (n == 1)
      uloz(moznosti, kVychoziReseni);
    // Asked after storing, so the solution that reaches the limit is kept: with a limit of 3 the
    // third gives 3 < 3, false, and the search ends. A limit of 0 goes on to the end.
    return v_.nejvic_reseni == 0 || n < v_.nejvic_reseni;
  }
  // For solutions that arrive as a bare number: they move the count, and with it the next file's
  // number, but nothing is stored and the limit is not tested here.
  void dalsi_reseni(int64_t kolik) override { pocet_ += kolik; }

  int64_t pocet() const { return pocet_; }
  bool vse_zapsano() const { return vse_zapsano_; }
  const std::string& prvni_soubor() const { return prvni_; }

 private:
  // A failed write does not end the search. It clears vse_zapsano_ for good, which the functions
  // that end a run turn into kBehNezapsano.
  void uloz(std::span<const int32_t> moznosti, const std::string& jmeno) {
    if (std::string chyba; uloz_reseni(k_, moznosti, jmeno, chyba)) {
      // The first name really written, not the first tried: if cover_1.txt fails and cover_2.txt
      // succeeds, the closing message names cover_2.txt.
      if (prvni_.empty()) prvni_ = jmeno;
      std::printf("stored solution %s\n", jmeno.c_str());
    } else {
      // Found work is never lost: the lines go to the standard output instead.
      vse_zapsano_ = false;
      std::printf("not written: %s; its lines:\n", chyba.c_str());
      zapis_umisteni(k_, moznosti, stdout);
    }
    // Standard output to a file or pipe is buffered; without the flush a long search would hold
    // this message back.
    std::fflush(stdout);
  }

  // Held by reference, so the problem must outlive the writer, and it must be the one the search
  // ran on: the option numbers index its moznosti.
  const Kryti& k_;
  const VolbyBehu& v_;
  int64_t pocet_;
  bool vse_zapsano_ = true;
  std::string prvni_;
};

// A line longer than the buffer is cut at 255 characters. The values pass as C variable arguments,
// unconverted to the format's types, hence the casts to long long at the calls.
std::string text(const char* format, auto... hodnoty) {
  char radek[256];
  std::snprintf(radek, sizeof radek, format, hodnoty...);
  return radek;
}

// The cover engine's progress line: on one thread the explored share and
// the path, on threads the units.
class HlidacKryti : public HlidacTerminalu {
 public:
  // Built where the run starts: a resumed run's rate counts from its checkpoint's updates.
  HlidacKryti(const MotorKryti& m, NejlepsiKryti& nejlepsi, bool tiche, int64_t aktualizaci)
      : HlidacTerminalu(tiche), m_(m), nejlepsi_(nejlepsi), aktualizaci_(aktualizaci) {}

 private:
  void obcas(const Motor&) override { nejlepsi_.obcas(); }

  void vypis(const Motor&, Hodiny::time_point, double dt) override {
    const PostupMotoru p = m_.postup();
    const auto uzlu = static_cast<long long>(p.kroku_celkem), reseni = static_cast<long long>(p.reseni);
    std::string t;
    if (m_.na_vlaknech()) {
      // Nodes are counted as units are handed on in order: units done ahead show in the units' count first.
      t = text(
          "this run: %d of %d units done, %d left, on %d threads | in all: %lld nodes handed on in order, "
          "%lld solutions",
          p.hotovych_jednotek, p.jednotek, p.jednotek - p.hotovych_jednotek, p.vlaken, uzlu, reseni);
    } else {
      // The rate covers only the stretch since the last line: a count going from 3,000,000 to
      // 5,000,000 with dt of 2 s prints 1000000 updates/s. aktualizaci_ must therefore be moved on
      // below, after the line is made.
      const int64_t aktualizaci = m_.citace().aktualizaci;
      t = text(
          "this run: %lld nodes, %.0f updates/s, explored %.4f%% | in all: %lld nodes, explored %.4f%%, %.4f%% "
          "left, %lld solutions | depth %d",
          static_cast<long long>(p.kroku_behu), (aktualizaci - aktualizaci_) / dt,
          100 * (p.prozkoumano - p.prozkoumano_na_zacatku), uzlu, 100 * p.prozkoumano, 100 * (1 - p.prozkoumano),
          reseni, p.hloubka);
      if (const int64_t marnych = m_.citace().marnych; marnych > 0)
        t += text(" | this run: %lld dead ends left out by the look-ahead", static_cast<long long>(marnych));
      aktualizaci_ = aktualizaci;
    }
    std::fprintf(stderr, "%s\n", t.c_str());
  }

  const MotorKryti& m_;
  NejlepsiKryti& nejlepsi_;
  // The update count at the last line printed, or at the start before the first one.
  int64_t aktualizaci_;
};

// The run of a state of one thread (sparse sets, bits): its tree has no
// explored share to show.
template <typename R>
class BehStavu : public PozorovatelKryti {
 public:
  BehStavu(const R& r, const char* jmeno, Zapisovac& z, NejlepsiKryti& nejlepsi, HlidacTerminalu& h)
      : r_(r), jmeno_(jmeno), z_(z), nejlepsi_(nejlepsi), h_(h) {}
  bool reseni(std::span<const int32_t> moznosti) override { return z_.reseni(moznosti); }
  // The node limit is the solver's own (strop_uzlu).
  bool pokracovat() override {
    // The deepest path is offered before obcas() runs, so that the periodic work already sees it.
    // On the default motor this is not needed here, because the motor gets nejlepsi.cesta()
    // itself.
    nejlepsi_.cesta().nabidni(r_.nejhlubsi());
    nejlepsi_.obcas();
    const CitaceKryti& c = r_.citace();
    // The watcher's answer is passed on as the solver's: false ends the search. The lambda only
    // makes the progress line.
    return h_.hlidej([&](auto, double dt) {
      const std::string t = text(
          "%s: %lld nodes, %.0f updates/s, %lld cut by the area rule, %lld solutions | "
          "depth %zu",
          jmeno_, static_cast<long long>(c.uzlu), (c.aktualizaci - aktualizaci_) / dt,
          static_cast<long long>(c.uzavrenych), static_cast<long long>(z_.pocet()), r_.pozice().size());
      aktualizaci_ = c.aktualizaci;
      std::fprintf(stderr, "%s\n", t.c_str());
    });
  }

 private:
  const R& r_;
  const char* jmeno_;
  Zapisovac& z_;
  NejlepsiKryti& nejlepsi_;
  HlidacTerminalu& h_;
  // Starts at 0 because these runs do not resume, unlike HlidacKryti, which is given the
  // checkpoint's count.
  int64_t aktualizaci_ = 0;
};

// Why a discrepancy search's checkpoint and this run's options do not go
// together; empty when they do.
std::string odchylky_nesoulad(const ZalohaKryti& z, const VolbyBehu& v) {
  auto slovy = [](const MezOdchylek& jak) {
    return std::string("--discrepancies ") + (jak.pocitani == PocitaniOdchylek::Poradi ? "rank" : "classic") +
           " --free-depth " + std::to_string(jak.zdarma);
  };
  if (z.odchylky && !v.odchylky)
    return "the checkpoint was made with " + slovy(z.odchylky->jak) + ": resume it with them, or alone";
  if (!z.odchylky && v.odchylky) return "the checkpoint was made without --discrepancies: leave them out";
  // After the two tests above both sides have a discrepancy search or neither has, so v.odchylky
  // can be read here. The limit is left out of the comparison: it says which round was stopped and
  // is no option of the run.
  if (z.odchylky && (z.odchylky->jak.pocitani != v.odchylky->pocitani || z.odchylky->jak.zdarma != v.odchylky->zdarma))
    return "the checkpoint was made with " + slovy(z.odchylky->jak);
  if (z.odchylky && v.vlaken > 1)
    return "the checkpoint was made with --discrepancies, whose rounds run on one thread: leave out --threads";
  return {};
}

// The checkpoint to go on from, when --resume names one; false after an error.
// Resumed without the options that say what to search, it goes on with the
// checkpoint's own.
bool zaloha_ze_souboru(VolbyBehu& v, uint64_t otisk_prvku, ZalohaKryti& z) {
  // Without --resume z stays as it was built: its zero counts then serve spust_kryti as the start
  // of a fresh run.
  if (v.obnovit.empty()) return true;
  // Holds the first reason to refuse. Each later test runs only while it is empty, and any text
  // left in it at the end means the run does not start.
  std::string proc;
  if (!je_zaloha_kryti(v.obnovit)) {
    proc = v.obnovit + " is no checkpoint of the cover engine (--engine cover resumes only from those)";
  } else if (nacti_zalohu_kryti(v.obnovit, z, proc)) {
    // When the command does say what to search, nothing is taken over, and the comparisons below
    // decide whether it is the same search.
    if (!v.zadani_dano) {
      Vstupy vstupy = z.vstupy;  // the checkpoint keeps no first point: the search's own stays
      vstupy.prvni_bod_x = v.vstupy.prvni_bod_x, vstupy.prvni_bod_y = v.vstupy.prvni_bod_y;
      // Inputs from a file get the same check as typed ones. After a failure they are still copied
      // below, but proc is set, so the run ends before using them.
      if (!zkontroluj_vstupy(vstupy, proc)) proc = v.obnovit + ": " + proc;
      v.vstupy = vstupy;
      v.nejvic_reseni = z.nejvic_reseni;
      v.ocislovat = z.ocislovat;
      v.semeno = z.semeno;
      // An order, a discrepancy search or a front given must be the checkpoint's own (below).
      if (!v.poradi_dano)
        v.poradi_moznosti = z.pravidlo == static_cast<int>(PravidloVolby::Setrne)       ? "sparing"
                            : z.pravidlo == static_cast<int>(PravidloVolby::Predvidave) ? "look-ahead"
                                                                                        : "hugging";
      // The limit is set to 0 here; the round to go on with comes from the checkpoint itself, in
      // spust_odchylky.
      if (!v.odchylky_dano && z.odchylky) v.odchylky = MezOdchylek{z.odchylky->jak.pocitani, 0, z.odchylky->jak.zdarma};
      // Only ever switches pruning on. A --prune given for a checkpoint made without it stays set
      // and is refused below.
      v.prorezat = v.prorezat || z.prorezano;
      if (!v.celo_dano) v.celo = z.celo;
    }
    // Still needed after a take-over: the piece file may be another one, and an order or front
    // given on the command line was not replaced.
    if (proc.empty())
      zaloha_patri(z, otisk_prvku, v.vstupy, v.nejvic_reseni, v.ocislovat, static_cast<int>(pravidlo(v)), v.semeno,
                   v.celo, proc);
    if (proc.empty()) proc = odchylky_nesoulad(z, v);
    // The path is a list of option numbers, and pruning renumbers the options, so with the other
    // setting the same numbers would stand for other placements.
    if (proc.empty() && z.prorezano != v.prorezat)
      proc = z.prorezano ? "the checkpoint was made with --prune: its options are numbered in the pruned problem"
                         : "the checkpoint was made without --prune: leave it out";
    // The threads split the plain order only.
    if (proc.empty() && v.semeno != 0 && v.vlaken > 1)
      proc = "the checkpoint was made with --seed " + std::to_string(v.semeno) +
             ", whose order runs on one thread: leave out --threads";
  }
  if (proc.empty()) return true;
  std::fprintf(stderr, "tilesmith: not started: %s; nothing was written\n", proc.c_str());
  return false;
}

// The checkpoint of this run stopped at cesta.
ZalohaKryti zaloha_behu(const VolbyBehu& v, const CitaceKryti& citace, std::span<const int32_t> cesta) {
  // Records the options as they stand after a take-over, so a run resumed and stopped again
  // describes the same search. odchylky stays empty; spust_odchylky fills it in itself.
  ZalohaKryti zal;
  zal.otisk_prvku = otisk_souboru(kSouborPrvku);
  zal.vstupy = v.vstupy, zal.nejvic_reseni = v.nejvic_reseni, zal.ocislovat = v.ocislovat;
  zal.pravidlo = static_cast<int>(pravidlo(v));
  zal.semeno = v.semeno;
  zal.celo = v.celo;
  zal.prorezano = v.prorezat;
  zal.citace = citace;
  // Copied, because the span only views a path that belongs to its caller.
  zal.cesta.assign(cesta.begin(), cesta.end());
  return zal;
}

// Writes the checkpoint and says how to go on from it; false when it could not be written.
bool uloz_zalohu(const ZalohaKryti& zal, const VolbyBehu& v, const std::string& slozka) {
  // The name is relative to the working folder; slozka is only put in front of it in the message.
  // A false result becomes kBehNezapsano in the callers.
  if (std::string chyba; !uloz_zalohu_kryti(zal, v.zaloha, chyba)) {
    std::printf("checkpoint NOT written: %s\n", chyba.c_str());
    return false;
  }
  std::printf("checkpoint: %s/%s; go on with: %s\n", slozka.c_str(), v.zaloha.c_str(),
              v.pokracovani(v.zaloha).c_str());
  return true;
}

// How the run ended, as the one search would say it.
int vysledek(KonecMotoru konec, const MotorKryti& m, const Zapisovac& z, NejlepsiKryti& nejlepsi,
             const HlidacTerminalu& h, const VolbyBehu& v, const std::string& slozka) {
  const auto uzlu = static_cast<long long>(m.citace().uzlu), reseni = static_cast<long long>(z.pocet());
  const double s = h.sekund();
  const bool zastaveno = konec == KonecMotoru::Zastaveno;
  // The code follows from how the search ended, but a failed write below replaces it, so that a
  // caller does not take missing files for a normal end.
  int kod = kod_konce(konec);
  if (zastaveno) {
    CitaceKryti citace = m.citace();
    // The writer's count is the one that numbers the files, and a resumed run starts its Zapisovac
    // from this field. Storing another count would shift the numbers.
    citace.reseni = z.pocet();
    if (!uloz_zalohu(zaloha_behu(v, citace, m.pozice()), v, slozka)) kod = kBehNezapsano;
  }
  if (!z.vse_zapsano() || !nejlepsi.na_konci(slozka)) kod = kBehNezapsano;
  std::printf("area: %s\n", plocha_slovy(v.vstupy).c_str());
  const char* jak = zastaveno ? "stopped" : "every choice tried";
  // The wording follows what was asked for. A limit of 0 reports a total. With a limit of 5 and a
  // stop after 2, the next branch prints "2 solutions found" and ends with "; stopped before the
  // rest".
  if (v.nejvic_reseni == 0)
    std::printf("solutions: %lld%s (%s after %lld nodes in %.1f s)\n", reseni, zastaveno ? " so far" : "", jak, uzlu,
                s);
  else if (reseni > 0)
    std::printf("%lld solution%s found after %lld nodes in %.1f s; the first is in %s/%s%s\n", reseni,
                reseni > 1 ? "s" : "", uzlu, s, slozka.c_str(), z.prvni_soubor().c_str(),
                zastaveno ? "; stopped before the rest" : "");
  else
    std::printf("no solution%s after %lld nodes in %.1f s\n", zastaveno ? " yet: stopped" : ": every choice tried",
                uzlu, s);
  std::fflush(stdout);
  return kod;
}

// --export-dlx: the problem for another solver.
int vypis_dlx(const Kryti& k, const std::string& jmeno) {
  AtomickyZapis zapis(jmeno.c_str());
  // dokonci() comes last, so a problem written only in part is not put under the name. chyba() may
  // be 0 after a failure, and the message then falls back to "write failed".
  if (!zapis.soubor() || !zapis_dlx(k, zapis.soubor()) || !zapis.dokonci()) {
    std::printf("the problem NOT written: %s: %s\n", jmeno.c_str(),
                zapis.chyba() ? popis_chyby(zapis.chyba()) : "write failed");
    return kBehNezapsano;
  }
  int primarnich = 0;
  // Each item has a flag of 0 or 1, so the sum is the number of primary items.
  for (const uint8_t p : k.primarni) primarnich += p;
  std::printf("stored the problem %s: %zu options over %d items (%d primary)\n", jmeno.c_str(), k.moznosti.size(),
              k.pocet_polozek, primarnich);
  return kBehHotovo;
}

// --import-solution: another solver's answer as the solution file.
int prevezmi_reseni(const Kryti& k, const std::string& jmeno) {
  std::string obsah, proc;
  std::vector<int32_t> moznosti;
  if (cely_soubor(jmeno.c_str(), obsah, proc, std::size_t{1} << 30)) moznosti = precti_reseni_dlx(k, obsah, proc);
  // An empty list stands for both failures, a file that could not be read and an answer that does
  // not fit the problem; proc carries the reason of whichever step failed.
  if (moznosti.empty()) {
    std::fprintf(stderr, "tilesmith: not imported: %s: %s; nothing was written\n", jmeno.c_str(), proc.c_str());
    return kBehChyba;
  }
  if (std::string chyba; !uloz_reseni(k, moznosti, kVychoziReseni, chyba)) {
    std::printf("%s\n", chyba.c_str());
    return kBehNezapsano;
  }
  std::printf("stored solution %s: %zu pieces from %s\n", kVychoziReseni, moznosti.size(), jmeno.c_str());
  return kBehHotovo;
}

// --seed on threads or --restarts: seeded runs race for the first solution;
// the seed that found it repeats it on one thread.
int spust_portfolio(const Kryti& k, const VolbyBehu& v, NejlepsiKryti& nejlepsi, const std::string& slozka) {
  VolbyRestartu jak;
  jak.pravidlo = pravidlo(v);
  jak.semeno = v.semeno;
  jak.celo = v.celo;
  jak.jednotka = v.restart_uzlu;
  jak.vlaken = v.vlaken;
  jak.skoky = v.skoky;
  jak.nejlepsi = &nejlepsi.cesta();
  HlidacTerminalu hlidac(true);  // only its clock: the racing runs show no progress
  // With no progress to show, the callback reads the stop flag directly instead of going through
  // hlidej(). Returning false ends the race.
  const VysledekRestartu vysledek = prvni_reseni(k, jak, [&] {
    nejlepsi.obcas();
    return !HlidacTerminalu::zastavit;
  });
  Zapisovac zapis(k, v, 0);
  // The winner is stored here, after the race has returned, so the writer is called from this
  // thread alone and does not have to be guarded against the racing ones.
  if (vysledek.nalezeno) zapis.reseni(vysledek.reseni);
  // Called before the branches, so the best path is dealt with whether the race found a solution,
  // ran out of choices or was stopped.
  const bool big_zapsan = nejlepsi.na_konci(slozka);
  std::printf("area: %s\n", plocha_slovy(v.vstupy).c_str());
  const auto uzlu = static_cast<long long>(vysledek.uzlu), behu = static_cast<long long>(vysledek.behu);
  const double s = hlidac.sekund();
  if (vysledek.nalezeno) {
    // Two node counts are printed: uzlu_behu belongs to the winning seed's run, which the repeat
    // command goes through again, while uzlu adds up the whole race.
    std::printf("found by seed %llu after %lld nodes of its run; the one-thread command that repeats it: %s\n",
                static_cast<unsigned long long>(vysledek.semeno), static_cast<long long>(vysledek.uzlu_behu),
                v.opakovani(vysledek.semeno).c_str());
    std::printf("1 solution found after %lld nodes in %lld seeded runs on %d threads in %.1f s; it is in %s/%s\n", uzlu,
                behu, v.vlaken, s, slozka.c_str(), zapis.prvni_soubor().c_str());
    std::fflush(stdout);
    return zapis.vse_zapsano() && big_zapsan ? kBehHotovo : kBehNezapsano;
  }
  if (vysledek.vycerpano)
    std::printf("no solution: every choice tried (seed %llu) after %lld nodes in %.1f s\n",
                static_cast<unsigned long long>(vysledek.semeno), uzlu, s);
  else
    std::printf(
        "no solution yet: stopped after %lld nodes in %lld seeded runs in %.1f s, the deepest path seen "
        "%d options of %d pieces (a portfolio keeps no checkpoint)\n",
        uzlu, behu, s, vysledek.nejhloubeji, k.pocet_prvku);
  std::fflush(stdout);
  // A failed write outranks the search's own result, here as in the other runs.
  if (!big_zapsan) return kBehNezapsano;
  return vysledek.vycerpano ? kBehVycerpano : kBehZastaveno;
}

// --discrepancies: rounds of limited discrepancy search on one thread; the
// round that found the filling is printed.
// A stop leaves a checkpoint of the round it stopped in, which --resume
// goes on from as if never stopped.
int spust_odchylky(const Kryti& k, const VolbyBehu& v, NejlepsiKryti& nejlepsi, const std::string& slozka,
                   const ZalohaKryti* zaloha) {
  VolbyOdchylek jak;
  jak.pravidlo = pravidlo(v);
  jak.semeno = v.semeno;
  jak.celo = v.celo;
  jak.jak = *v.odchylky;
  jak.skoky = v.skoky;
  jak.strop = v.max_kroku;
  // Declared outside the if because jak.odkud points to it: it has to live until s_odchylkami()
  // returns.
  PoziceOdchylek odkud;
  if (zaloha) {
    // The checkpoint is sure to hold this part: odchylky_nesoulad() refuses one without it when
    // the run is a discrepancy search.
    const ZalohaKryti::Odchylky& o = *zaloha->odchylky;
    odkud = {o.jak.mez, o.uzlu_kol, zaloha->cesta, o.urovne, o.orezano, zaloha->citace};
    jak.odkud = &odkud;
  }
  HlidacTerminalu hlidac(v.tiche);
  // Each call offers the current round's deepest path first and then asks the watcher whether to
  // go on; the lambda inside only prints the progress line.
  const VysledekOdchylek vysledek = s_odchylkami(k, jak, [&](int32_t mez, const Resitel& r) {
    nejlepsi.cesta().nabidni(r.nejhlubsi());
    nejlepsi.obcas();
    return hlidac.hlidej([&](auto, double) {
      std::fprintf(stderr, "discrepancies: the round of limit %d | in all: %lld nodes | depth %zu\n", mez,
                   static_cast<long long>(r.citace().uzlu), r.pozice().size());
    });
  });
  // Tested before anything is stored or reported, so a refused start position leaves no files
  // behind.
  if (!vysledek.chyba.empty()) {
    std::fprintf(stderr, "tilesmith: not started: %s: %s; nothing was written\n", v.obnovit.c_str(),
                 vysledek.chyba.c_str());
    return kBehChyba;
  }
  // Starts at 0 even when resumed: this search ends with its first solution, and its checkpoint is
  // written only when none was found.
  Zapisovac zapis(k, v, 0);
  if (vysledek.nalezeno) zapis.reseni(vysledek.reseni);
  bool zapsano = nejlepsi.na_konci(slozka);
  // Neither found nor exhausted means stopped, by the user or by the node limit in jak.strop.
  if (!vysledek.nalezeno && !vysledek.vycerpano) {
    const PoziceOdchylek& p = vysledek.pozice;
    ZalohaKryti zal = zaloha_behu(v, p.citace, p.cesta);
    // Counting and free depth are the run's own, and only the limit is the stopped round's.
    // Stopped in the round of limit 2, the checkpoint says 2, and the resumed run enters that
    // round rather than starting again from 0.
    MezOdchylek kolo = *v.odchylky;
    kolo.mez = p.mez;
    zal.odchylky = ZalohaKryti::Odchylky{kolo, p.uzlu_kol, p.urovne, p.orezano};
    // The checkpoint stands on the left of && on purpose: the other way round, a failure to write
    // the best path would skip saving the checkpoint as well.
    zapsano = uloz_zalohu(zal, v, slozka) && zapsano;
  }
  std::printf("area: %s\n", plocha_slovy(v.vstupy).c_str());
  const auto uzlu = static_cast<long long>(vysledek.uzlu);
  // One entry per round, the last one's included even if it was stopped, so the size is the number
  // of rounds and back() the nodes of the last.
  const auto kol = static_cast<long long>(vysledek.uzlu_kol.size());
  const double s = hlidac.sekund();
  const char* kol_slovy = kol == 1 ? "round" : "rounds";
  if (vysledek.nalezeno) {
    std::printf(
        "found in the round of limit %d (paths of at most that many departures from the order) after %lld "
        "nodes of it\n",
        vysledek.mez, static_cast<long long>(vysledek.uzlu_kol.back()));
    std::printf("1 solution found after %lld nodes in %lld %s in %.1f s; it is in %s/%s\n", uzlu, kol, kol_slovy, s,
                slozka.c_str(), zapis.prvni_soubor().c_str());
    std::fflush(stdout);
    return zapis.vse_zapsano() && zapsano ? kBehHotovo : kBehNezapsano;
  }
  // A round that left no path out has walked the whole tree, so a higher limit could find nothing
  // more.
  if (vysledek.vycerpano)
    std::printf(
        "no solution: every choice tried (the round of limit %d cut nothing, %lld nodes: the whole tree) after "
        "%lld nodes in %lld %s in %.1f s\n",
        vysledek.mez, static_cast<long long>(vysledek.uzlu_kol.back()), uzlu, kol, kol_slovy, s);
  else
    std::printf(
        "no solution yet: stopped in the round of limit %d after %lld nodes in %lld %s in %.1f s\n",
        vysledek.mez, uzlu, kol, kol_slovy, s);
  std::fflush(stdout);
  if (!zapsano) return kBehNezapsano;
  return vysledek.vycerpano ? kBehVycerpano : kBehZastaveno;
}

// --cover-state sets or bits: one thread, no checkpoint.
template <typename R>
int spust_stav(R& r, const char* jmeno, const Kryti& k, const VolbyBehu& v, NejlepsiKryti& nejlepsi,
               const std::string& slozka) {
  // Set before hledej() starts; 0 means no limit, and the solver is then left as it is. The solver
  // counts the nodes, so BehStavu does not test them.
  if (v.max_kroku > 0) r.strop_uzlu(v.max_kroku);
  Zapisovac zapis(k, v, 0);
  HlidacTerminalu hlidac(v.tiche);
  BehStavu<R> beh(r, jmeno, zapis, nejlepsi, hlidac);
  const KonecKryti jak = r.hledej(beh);
  // Offered once more, since the search may have gone deeper after the last call of pokracovat().
  nejlepsi.cesta().nabidni(r.nejhlubsi());
  const bool big_zapsan = nejlepsi.na_konci(slozka);
  const auto uzlu = static_cast<long long>(r.citace().uzlu), reseni = static_cast<long long>(zapis.pocet());
  const double s = hlidac.sekund();
  const bool zastaveno = jak == KonecKryti::Zastaveno;
  std::printf("area: %s\n", plocha_slovy(v.vstupy).c_str());
  const std::string kde =
      zastaveno ? std::string("stopped (the ") + jmeno + " keep no checkpoint)" : "every choice tried";
  if (v.nejvic_reseni == 0)
    std::printf("solutions: %lld%s (%s after %lld nodes in %.1f s)\n", reseni, zastaveno ? " so far" : "", kde.c_str(),
                uzlu, s);
  else if (reseni > 0)
    std::printf("%lld solution%s found after %lld nodes in %.1f s; the first is in %s/%s%s\n", reseni,
                reseni > 1 ? "s" : "", uzlu, s, slozka.c_str(), zapis.prvni_soubor().c_str(),
                zastaveno ? "; stopped before the rest" : "");
  else
    std::printf("no solution%s after %lld nodes in %.1f s\n",
                zastaveno ? " yet: stopped (no checkpoint)" : ": every choice tried", uzlu, s);
  std::fflush(stdout);
  if (!zapis.vse_zapsano() || !big_zapsan) return kBehNezapsano;
  // A search that was not stopped is done if it has a solution and exhausted if it has none. A
  // stopped one is reported as stopped even with solutions found.
  return zastaveno ? kBehZastaveno : reseni > 0 ? kBehHotovo : kBehVycerpano;
}

int spust_mnoziny(const Kryti& k, const VolbyBehu& v, NejlepsiKryti& nejlepsi, const std::string& slozka) {
  // The solver lives in this frame until spust_stav() returns, which is enough because BehStavu
  // holds only a reference to it.
  RidkyResitel r(k, pravidlo(v), PravidloPlochy::Zapnuto, v.semeno);
  return spust_stav(r, "sparse sets", k, v, nejlepsi, slozka);
}

int spust_bity(const Kryti& k, const VolbyBehu& v, NejlepsiKryti& nejlepsi, const std::string& slozka) {
  // The front's width comes from celo_bitu, an option apart from the celo that the default motor
  // and the other searches use.
  BitovyResitel r(k, v.celo_bitu, pravidlo(v), PravidloPlochy::Zapnuto, v.semeno);
  return spust_stav(r, "bit masks", k, v, nejlepsi, slozka);
}

// --prune: the problem without the options no solution can hold.
Kryti prorezane(const Kryti& k) {
  // A steady clock, so a change of the system time during the pruning cannot distort the seconds
  // shown.
  const auto start = std::chrono::steady_clock::now();
  const Prorezani p = prorez(k);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The total is that of the problem before pruning. When an item has no option left this is only
  // reported, and the run goes on to the search.
  std::printf("pruned: %lld of %zu options no solution can hold, in %.1f s%s\n", static_cast<long long>(p.mrtvych),
              k.moznosti.size(), s, p.bez_reseni ? "; an item that must be covered has none left" : "");
  std::fflush(stdout);
  // A new problem with its own option numbers; checkpoints record prorezano for this reason.
  return jen_ziva(k, p);
}

}  // namespace

// The options are taken by value because a checkpoint may overwrite some of them; the caller's
// copy stays as it was given.
int spust_kryti(VolbyBehu volby, const std::string& slozka) {
  auto s = std::make_unique<Stav>();
  if (nacti_hadanku(*s) != 0) {
    std::fprintf(stderr, "tilesmith: not started: the piece file %s cannot be read; nothing was written\n",
                 kSouborPrvku);
    return kBehChyba;
  }
  ZalohaKryti z;
  if (!zaloha_ze_souboru(volby, otisk_souboru(kSouborPrvku), z)) return kBehChyba;
  Kryti k = zakoduj(*s, plocha_ze_vstupu(volby.vstupy));
  // Replaced before nejlepsi, the writer and the motor are built on k: they must all see the same
  // option numbers.
  if (volby.prorezat) k = prorezane(k);
  // Export and import come after the pruning, so with --prune they work on the pruned problem, and
  // before the searches, of which they need none.
  if (!volby.export_dlx.empty()) return vypis_dlx(k, volby.export_dlx);
  if (!volby.import_reseni.empty()) return prevezmi_reseni(k, volby.import_reseni);
  NejlepsiKryti nejlepsi(*s, k, volby.vstupy);
  // These choices are tried in order and the first one set wins; with none of them set the run
  // falls through to the default motor.
  if (volby.odchylky) return spust_odchylky(k, volby, nejlepsi, slozka, volby.obnovit.empty() ? nullptr : &z);
  if (volby.portfolio) return spust_portfolio(k, volby, nejlepsi, slozka);
  if (volby.mnoziny) return spust_mnoziny(k, volby, nejlepsi, slozka);
  if (volby.bity) return spust_bity(k, volby, nejlepsi, slozka);
  VolbyVlakenKryti jak;
  jak.vlaken = volby.vlaken, jak.hloubka = volby.hloubka_deleni, jak.nejvic_reseni = volby.nejvic_reseni;
  jak.pravidlo = pravidlo(volby);
  jak.celo = volby.celo;
  // From the checkpoint, or 0 for a fresh run: after 7 solutions found earlier, the next one is
  // number 8.
  Zapisovac zapis(k, volby, z.citace.reseni);
  MotorKryti motor(k, jak, volby.semeno, zapis, volby.obnovit.empty() ? nullptr : &z);
  // The node limit, the back jumps and the best path's receiver have to be in place before bez()
  // starts the search.
  motor.strop(volby.max_kroku);
  motor.zpetne_skoky(volby.skoky);
  motor.nejlepsi(&nejlepsi.cesta());
  HlidacKryti hlidac(motor, nejlepsi, volby.tiche, z.citace.aktualizaci);
  std::string chyba;
  const KonecMotoru konec = motor.bez(hlidac, chyba);
  // The motor could not take up the start position. Returning here keeps vysledek() from writing a
  // checkpoint or a closing report for a run that did not happen.
  if (konec == KonecMotoru::Chyba) {
    std::fprintf(stderr, "tilesmith: not started: %s: %s; nothing was written\n", volby.obnovit.c_str(), chyba.c_str());
    return kBehChyba;
  }
  if (motor.na_vlaknech())
    std::printf("on %d threads, %d work units; %lld further nodes were run in parts the one search never reaches\n",
                volby.vlaken, motor.vlakna().jednotek, static_cast<long long>(motor.vlakna().navic));
  return vysledek(konec, motor, zapis, nejlepsi, hlidac, volby, slozka);
}

}  // namespace tilesmith
