/*
 * Runs the solver from the command line: reads the options, moves to the working folder, refuses a
 * start whose files cannot be read or whose outputs must not be written, and hands over to the
 * cover engine, the estimate, the single search or the search on threads. File names are relative
 * to the working folder, so the change of folder has to come before the checks and the loading. A
 * signal only sets a flag, which the runs poll. The single search and the threads both end in
 * vypis_vysledek, where a file that was not written overrides the exit status.
 */
#include "solver/headless/runner.h"

#include "puzzle/files/atomicky_zapis.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "puzzle/board/matice.h"
#include "puzzle/board/overeni.h"
#include "puzzle/pieces/hadanka.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/prvky.h"
#include "solver/headless/beh_kryti.h"
#include "solver/headless/hlidac.h"
#include "solver/headless/odhad_behu.h"
#include "solver/headless/postup.h"
#include "solver/headless/volby.h"
#include "solver/search/plocha.h"
#include "solver/search/plocha_slovy.h"
#include "solver/search/reseni_soubor.h"
#include "solver/units/motor_hledani.h"
#include "solver/units/vlakna.h"

namespace tilesmith {
namespace {

// A signal handler may do little more than store to a volatile sig_atomic_t, so the stopping
// itself is left to the next poll. C linkage is what std::signal expects of a handler.
extern "C" void pri_signalu(int) { HlidacTerminalu::zastavit = 1; }

// Where the final stack is, in words: its file, or where it went instead.
std::string kde_je_zasobnik(const ZaznamSouboru& z, const std::string& slozka) {
  const ZaznamSouboru::Nezapsany* n = z.nezapsany_konec();
  // No record of a failed final write means that the stack is in its usual file.
  if (!n) return "the stack is in " + slozka + "/" + kVychoziReseni;
  std::string text = std::string(kVychoziReseni) + " could NOT be written (" + n->proc + "); the stack is ";
  // An empty nahrada means that no substitute file holds the stack either, and the words point to
  // the terminal output.
  return text + (n->nahrada.empty() ? "printed above" : "in " + n->nahrada + " instead");
}

// The outcome on the standard output, the last line saying what happened.
int vypis_vysledek(const Stav& s, const TerminalHost& host, const VolbyBehu& volby, const std::string& slozka,
                   KonecMotoru konec, const char* misto_zasobniku = nullptr, int big_na_disku = kZadnyZbytek) {
  const ZaznamSouboru& z = host.soubory();
  if (!z.vyplne().empty())
    std::printf("region fillings stored (%zu):%s\n", z.vyplne().size(), souhrn_vyplni(z.vyplne()).c_str());
  if (s.omezeni == 1 && s.nejmensi_zbytek < kZadnyZbytek && z.vyplne().empty()) {
    // big_na_disku is the count the file had before the run. With 12 there, a best of 12 or fewer
    // is reported as being in the file, and 13 as not written because the file holds a better one.
    // With no file it is kZadnyZbytek, which is above the best here by the test before, so this
    // branch is taken. A negative value is below any count and falls through to the last branch.
    if (s.nejmensi_zbytek <= big_na_disku)
      std::printf("no region filling found; the best partial filling (%d cells not full) is in %s\n", s.nejmensi_zbytek,
                  kNejlepsiReseni);
    else if (big_na_disku >= 0)
      std::printf(
          "no region filling found; the best partial filling (%d cells not full) is not written: %s "
          "holds a better one (%d) from an earlier run\n",
          s.nejmensi_zbytek, kNejlepsiReseni, big_na_disku);
    else
      std::printf(
          "no region filling found; the best partial filling (%d cells not full) is not written: %s "
          "is no filling of these pieces and is left alone\n",
          s.nejmensi_zbytek, kNejlepsiReseni);
  }
  // The final stack is left out of this list because the closing line has its own words for it.
  for (const ZaznamSouboru::Nezapsany& n : z.nezapsane())
    if (n.jmeno != kVychoziReseni)
      std::printf("not written: %s (%s)%s\n", n.jmeno.c_str(), n.proc.c_str(),
                  n.nahrada.empty() ? "" : (", kept in " + n.nahrada).c_str());

  int kod = kod_konce(konec);
  // The longest text is the one for every first piece tried: with a 19-digit count it takes about
  // 105 characters, so 160 leaves room. Longer wording has to stay within that, or snprintf cuts
  // it.
  char co[160];
  const long long kroku = s.pocet_kroku;
  switch (jak_skoncilo(s)) {
    case Konec::Hotovo:
      std::snprintf(co, sizeof co, "complete solution: all 209 pieces placed after %lld iterations", kroku);
      break;
    case Konec::Vycerpano:
      std::snprintf(
          co, sizeof co, "every first piece tried after %lld iterations, %s", kroku,
          s.omezeni == 1 ? "the search of the region is over" : "no complete solution exists from this start");
      break;
    case Konec::Zastaveno:
      // On threads the units' stacks are in the checkpoint; s holds only the start.
      if (misto_zasobniku)
        std::snprintf(co, sizeof co, "stopped after %lld iterations", kroku);
      else
        std::snprintf(co, sizeof co, "stopped after %lld iterations with %d pieces placed", kroku, s.stupen);
      break;
  }
  // This comes after kod_konce so that a lost file outranks even a complete solution in the exit
  // status.
  if (!z.vse_zapsano()) kod = kBehNezapsano;
  // The command to go on is offered only when the final stack really reached its usual file. A
  // caller that passes misto_zasobniku keeps its work elsewhere and prints its own command.
  if (jak_skoncilo(s) == Konec::Zastaveno && !misto_zasobniku && !z.nezapsany_konec())
    std::printf("go on with: %s\n", volby.pokracovani(kVychoziReseni).c_str());
  std::printf("area: %s\n", plocha_slovy(volby.vstupy).c_str());
  std::printf("%s in %.1f s; %s\n", co, host.sekund(),
              misto_zasobniku ? misto_zasobniku : kde_je_zasobnik(z, slozka).c_str());
  std::fflush(stdout);
  return kod;
}

// The search on threads, and what it adds to the outcome: the work thrown
// away, or where the checkpoint is.
int ve_vlaknech(Stav& s, TerminalHost& host, const VolbyBehu& volby, const Zaloha* zaloha, const std::string& slozka) {
  VolbyVlaken jak;
  jak.vlaken = volby.vlaken;
  jak.hloubka = volby.hloubka_deleni;
  jak.zaloha = volby.zaloha;
  // The option is in minutes and the threads take seconds: 10 becomes 600.
  jak.sekund_mezi_zalohami = volby.minut_mezi_zalohami * 60;
  MotorHledani motor(s, host, jak, zaloha);
  motor.strop(volby.max_kroku);
  std::string proc;
  const KonecMotoru konec = motor.bez(host, proc);
  const VysledekVlaken& r = motor.vlakna();
  // An error counts as not started only if nothing has happened yet: no extra iterations, no
  // checkpoint written and no step counted. Any other error still has work to report, so it goes
  // on to vypis_vysledek, where kod_konce turns it into kBehNezapsano.
  if (konec == KonecMotoru::Chyba && r.navic == 0 && !r.zaloha_zapsana && s.pocet_kroku == 0) {
    std::fprintf(stderr, "tilesmith: not started: %s; nothing was written\n", proc.c_str());
    return kBehChyba;
  }
  if (konec == KonecMotoru::Chyba) std::fprintf(stderr, "tilesmith: %s\n", proc.c_str());
  if (jak_skoncilo(s) != Konec::Zastaveno)
    std::printf("on %d thread%s; %lld further iterations were run in parts the one search never reaches\n", jak.vlaken,
                jak.vlaken == 1 ? "" : "s", static_cast<long long>(r.navic));
  else if (r.zaloha_zapsana)
    std::printf("checkpoint: %s/%s; go on with: %s\n", slozka.c_str(), jak.zaloha.c_str(),
                volby.pokracovani(jak.zaloha).c_str());
  // The text passed for a stop replaces the words about the stack's file and also keeps
  // vypis_vysledek from offering that file to go on with. After a search that is over, nullptr
  // brings the usual words back.
  const bool zastaveno = jak_skoncilo(s) == Konec::Zastaveno;
  return vypis_vysledek(s, host, volby, slozka, konec,
                        zastaveno ? "the checkpoint holds the work (no tuton.txt on threads)" : nullptr);
}

// Why the live board may not be written to `zivy`: a file the search reads
// or keeps its work in; empty when it may.
std::string proc_ne_zivy(const std::string& zivy, const std::string& obnovit) {
  namespace fs = std::filesystem;
  std::error_code chyba;
  // Absolute first: a relative name none of whose parts exists stays relative.
  const auto uplna = [&](const std::string& jmeno) { return fs::weakly_canonical(fs::absolute(jmeno, chyba), chyba); };
  // Both sides of each comparison go through the same function, so that ./big.txt and big.txt, or
  // a link and its target, come out as one path.
  const fs::path cesta = uplna(zivy);
  if (chyba) return "--live " + zivy + ": " + chyba.message();
  if (!obnovit.empty() && cesta == uplna(obnovit)) return "--live names the --resume file";
  // The reserved names matter only in the working folder; the same name in another folder is
  // allowed.
  if (cesta.parent_path() != uplna(".")) return {};
  const std::string jmeno = cesta.filename().string();
  // The prefix and the extension decide, not the number: res_12.txt and res_old.txt are both
  // refused, res_12.log is not.
  const bool cislovany = (jmeno.rfind("res_", 0) == 0 || jmeno.rfind("var_", 0) == 0) && cesta.extension() == ".txt";
  if (jmeno == kSouborPrvku || jmeno == kVychoziReseni || jmeno == kNejlepsiReseni || cislovany)
    return "--live " + zivy + " would overwrite a file the search reads or stores its work in";
  return {};
}

// The first of the names a run writes that is a FIFO, a device or a socket,
// with why; empty when there is none. Numbered files (res_N.txt, var_N.txt,
// cover_K.txt) are refused by the writer when their turn comes.
std::string zvlastni_vystup(const VolbyBehu& v) {
  std::vector<std::string> jmena{kVychoziReseni, kNejlepsiReseni};
  if (v.kryti || v.vlaken != 1) jmena.push_back(v.zaloha);
  if (!v.zivy.empty()) jmena.push_back(v.zivy);
  for (const std::string& jmeno : jmena)
    if (const int proc = zvlastni_cil(jmeno.c_str()); proc != 0) return jmeno + ": " + popis_chyby(proc);
  return {};
}

bool zmen_adresar(const std::string& adresar) {
  // An empty name means staying in the current folder, which counts as success.
  if (adresar.empty() || ::chdir(adresar.c_str()) == 0) return true;
  std::fprintf(stderr, "tilesmith: cannot work in '%s': %s\n", adresar.c_str(), std::strerror(errno));
  return false;
}

}  // namespace

int spust_bez_okna(int argc, char** argv) {
  const RozborVoleb rozbor = rozeber_volby(argc, argv, std::cout, std::cerr);
  // Without options there is nothing to run, and the parser's own code becomes the exit status.
  if (!rozbor.volby) return rozbor.kod;
  VolbyBehu volby = *rozbor.volby;
  if (!zmen_adresar(volby.adresar)) return kBehChyba;
  // Taken now: the folder may be gone by the end of the run.
  std::error_code chyba;
  // The error_code form does not throw. If the folder cannot be told, slozka is empty and the
  // calls below pass "." in its place.
  const std::string slozka = std::filesystem::current_path(chyba).string();

  // The estimate writes no file, so an output name that cannot be written does not hold it back.
  if (const std::string proc = zvlastni_vystup(volby); !proc.empty() && !volby.odhad) {
    std::fprintf(stderr, "tilesmith: not started: %s; nothing was written\n", proc.c_str());
    return kBehChyba;
  }
  // The cover engine branches off before the live board check and before the pieces are loaded
  // into a Stav, so it needs its own installation of the handlers.
  if (volby.kryti) {
    std::signal(SIGINT, pri_signalu);
    std::signal(SIGTERM, pri_signalu);
    return spust_kryti(volby, slozka.empty() ? std::string(".") : slozka);
  }

  // The reason is worked out even without --live and is then ignored.
  if (const std::string proc = proc_ne_zivy(volby.zivy, volby.obnovit); !volby.zivy.empty() && !proc.empty()) {
    std::fprintf(stderr, "tilesmith: not started: %s; nothing was written\n", proc.c_str());
    return kBehChyba;
  }
  auto stav = std::make_unique<Stav>();
  Stav& s = *stav;
  // A start that cannot read its inputs writes nothing: tuton.txt of an
  // earlier run is saved work.
  if (nacti_hadanku(s) != 0) {
    std::fprintf(stderr, "tilesmith: not started: the piece file %s cannot be read; nothing was written\n",
                 kSouborPrvku);
    return kBehChyba;
  }
  // Set only when --resume names a checkpoint. Being set is what later sends the run to the
  // threads, whatever their number.
  std::optional<Zaloha> zaloha;
  if (volby.odhad && !volby.obnovit.empty() && je_zaloha(volby.obnovit)) {
    std::fprintf(stderr, "tilesmith: --estimate resumes a solution file, not the threads' checkpoint\n");
    return kBehChyba;
  }
  if (!volby.obnovit.empty() && je_zaloha(volby.obnovit)) {
    std::string proc;
    // The checkpoint is read straight into the optional. A failed read may leave it half filled,
    // which does no harm because the start ends here.
    if (!nacti_zalohu(volby.obnovit, zaloha.emplace(), proc)) {
      std::fprintf(stderr, "tilesmith: not started: %s; nothing was written\n", proc.c_str());
      return kBehChyba;
    }
    if (!volby.zadani_dano) volby.vstupy = zaloha->zadani.vstupy;  // --resume alone goes on as it was
  } else if (!volby.obnovit.empty() && !nacti_reseni(s, volby.obnovit.c_str())) {
    std::fprintf(stderr, "tilesmith: not started: the file to resume from cannot be read; nothing was written\n");
    return kBehChyba;
  }

  // Until here a signal ends the program at once, which loses nothing because the start has
  // written nothing. From here on it asks for an orderly stop.
  std::signal(SIGINT, pri_signalu);
  std::signal(SIGTERM, pri_signalu);
  // The estimate needs the puzzle and any resumed stack in s, so it comes after the loading, and
  // before the host that stores files is set up.
  if (volby.odhad) return odhadni_bez_okna(s, volby);
  // What big.txt holds already: only a filling at least as good replaces it.
  const int big_na_disku = volby.vstupy.omezeni == 1 ? zbytek_na_disku(s, volby.vstupy, kNejlepsiReseni) : kZadnyZbytek;
  TerminalHost host(s, volby.vstupy, volby.tiche);
  host.ponechat_snimku(volby.snimky.ponechat);
  s.bezi = 1;
  // One thread alone is not enough for the single search: a resumed checkpoint holds the stacks of
  // many units, which this branch cannot take up.
  if (volby.vlaken == 1 && !zaloha) {
    SearchOptions jak;
    jak.snapshot_period = volby.snimky.kazdych;
    jak.posun_snimku = nejvyssi_snimek();
    jak.big_na_disku = big_na_disku;
    jak.sloty = host.sloty();
    if (!volby.zivy.empty()) host.sledovat(volby.zivy, volby.zivy_sekund);
    // With no checkpoint here, a --resume file can only be a solution file, and nacti_reseni has
    // already put its stack into s.
    MotorHledani motor(s, host, jak, volby.obnovit.empty() ? ZacatekBehu::OdZacatku : ZacatekBehu::ZeZasobniku);
    motor.strop(volby.max_kroku);
    std::string proc;
    const KonecMotoru konec = motor.bez(host, proc);
    // During the run the board is written only every zivy_sekund seconds, so without this last
    // write the file could show an older stack.
    if (host.sledovany()) host.zapis_zivy();  // the stack the run ended with
    return vypis_vysledek(s, host, volby, slozka.empty() ? std::string(".") : slozka, konec, nullptr, big_na_disku);
  }
  // The pointer leads into the local optional, which outlives the call; null means a fresh start
  // or one from a stack.
  return ve_vlaknech(s, host, volby, zaloha ? &*zaloha : nullptr, slozka.empty() ? std::string(".") : slozka);
}

}  // namespace tilesmith
