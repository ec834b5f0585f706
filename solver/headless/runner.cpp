#include "solver/headless/runner.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "solver/board/matice.h"
#include "solver/headless/postup.h"
#include "solver/pieces/indexy.h"
#include "solver/pieces/prvky.h"
#include "solver/search/reseni_soubor.h"

namespace tilesmith {
namespace {

struct Volby {
  std::string adresar;
  bool omezeni = false;
  std::vector<int> oblast{0, 0, 20, 40};
  std::vector<int> mezery{0, 0, 3, 5};
  std::vector<int> prvni_bod{1, 18};
  std::string obnovit;
  int64_t max_kroku = 0;
  bool tiche = false;
  bool bez_okna = false;
};

void popis_volby(CLI::App& app, Volby& v) {
  app.description(
      "Tilesmith without its window: loads zdroj.txt from the working directory, runs the\n"
      "depth-first search and writes its solution files (tuton.txt at the end, res_N.txt\n"
      "every 1,000,000 iterations, and with --restrict var_N.txt for every filled region\n"
      "and big.txt for the best partial filling) into the same directory.\n"
      "SIGINT or SIGTERM stops the search like the window's stop button: the iteration\n"
      "under way completes and tuton.txt is written.\n\n"
      "Exit status: 0 a complete solution (209 pieces), 3 every first piece tried,\n"
      "4 stopped (signal or --max-iterations), 2 bad arguments or inputs.");
  app.add_flag("--headless", v.bez_okna, "Run without the window (required for these options)");
  app.add_option("--dir", v.adresar, "Working directory: where zdroj.txt is read and files are written")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--restrict", v.omezeni, "Fill the region only and store one filling per first piece");
  app.add_option("--region", v.oblast, "Region corners ZX ZY KX KY (rows ZX+1..KX, columns ZY+1..KY)")
      ->expected(4)->capture_default_str();
  app.add_option("--gaps", v.mezery, "Gaps MZX MZY MKX MKY that shrink the region to the part that must be full")
      ->expected(4)->capture_default_str();
  app.add_option("--first", v.prvni_bod, "First point X Y, where the first piece's anchor cell is laid")
      ->expected(2)->capture_default_str();
  app.add_option("--resume", v.obnovit, "Solution file to resume from (relative to --dir)");
  app.add_option("--max-iterations", v.max_kroku, "Stop after this many iterations, like a stop click; 0 = no limit")
      ->check(CLI::NonNegativeNumber)->capture_default_str();
  app.add_flag("--quiet", v.tiche, "No progress lines");
}

Vstupy na_vstupy(const Volby& v) {
  Vstupy in;
  in.omezeni = v.omezeni ? 1 : 0;
  in.zacatek_x = v.oblast[0], in.zacatek_y = v.oblast[1];
  in.konec_x = v.oblast[2], in.konec_y = v.oblast[3];
  in.mezera_zacatek_x = v.mezery[0], in.mezera_zacatek_y = v.mezery[1];
  in.mezera_konec_x = v.mezery[2], in.mezera_konec_y = v.mezery[3];
  in.prvni_bod_x = v.prvni_bod[0], in.prvni_bod_y = v.prvni_bod[1];
  return in;
}

extern "C" void pri_signalu(int) { TerminalHost::zastavit = 1; }

void nacti_hadanku(Stav& s) {
  napln_matici(s);
  nacti_prvky(s);
  nacti_hroty(s);
  nacti_diry(s);
  vynuluj_pri_vytvoreni(s);
}

int vypis_vysledek(const Stav& s, const TerminalHost& host) {
  const char* jak = "stopped";
  int kod = kBehZastaveno;
  switch (jak_skoncilo(s)) {
    case Konec::Hotovo: jak = "complete solution", kod = kBehHotovo; break;
    case Konec::Vycerpano: jak = "every first piece tried", kod = kBehVycerpano; break;
    case Konec::Zastaveno: break;
  }
  std::fprintf(stderr,
               "%s after %lld iterations in %.1f s: %d pieces placed, status \"%s\"; the stack is in %s\n",
               jak, static_cast<long long>(s.pocet_kroku), host.sekund(), s.stupen,
               host.posledni_stav().c_str(), (std::filesystem::current_path() / kVychoziReseni).c_str());
  return kod;
}

}  // namespace

int spust_bez_okna(int argc, char** argv) {
  CLI::App app{"tilesmith --headless"};
  Volby volby;
  popis_volby(app, volby);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int kod = app.exit(e);  // prints the help, or the error with a hint
    return kod == 0 ? 0 : kBehChyba;
  }

  const Vstupy vstupy = na_vstupy(volby);
  if (const std::string chyba = zkontroluj_vstupy(vstupy); !chyba.empty()) {
    std::fprintf(stderr, "tilesmith: %s\n", chyba.c_str());
    return kBehChyba;
  }
  if (!volby.adresar.empty()) std::filesystem::current_path(volby.adresar);

  auto stav = std::make_unique<Stav>();
  Stav& s = *stav;
  nacti_hadanku(s);
  if (!volby.obnovit.empty()) nacti_reseni(s, volby.obnovit.c_str());

  std::signal(SIGINT, pri_signalu);
  std::signal(SIGTERM, pri_signalu);
  TerminalHost host(s, vstupy, volby.max_kroku, volby.tiche);
  s.bezi = 1;
  hledej(s, host);
  return vypis_vysledek(s, host);
}

}  // namespace tilesmith
