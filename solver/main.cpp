// tilesmith: the solver's window, or with --headless the same search in a terminal.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "puzzle/files/radkovy_vstup.h"
#include "puzzle/files/snimky.h"
#include "solver/headless/runner.h"
#include "solver/headless/volby.h"
#include "verze.h"

#ifdef TILESMITH_WITH_WINDOW
#include "solver/window/okno.h"
#endif

namespace {

// Goes to stdout when asked for with --help, and to stderr behind the message for an argument the
// loop below refuses.
const char* const kPouziti =
    "Usage: tilesmith [--threads N] [--snapshot-every N] [--keep-snapshots K] [--board]\n"
    "                                        the solver's window: it reads zdroj.txt from the\n"
    "                                        current folder and writes its solution files there;\n"
    "                                        with N above 1 it searches on N threads (0: one per core);\n"
    "                                        a snapshot res_N.txt every N iterations (1000000), of\n"
    "                                        which each run keeps its newest K (default: all);\n"
    "                                        --board opens the board as the search stands in a\n"
    "                                        second window (F2 in the window opens it too)\n"
    "       tilesmith --headless [OPTIONS]   the same search from a terminal, or with --engine cover\n"
    "                                        the exact-cover engine; see tilesmith --headless --help\n"
    "                                        for their options\n"
    "       tilesmith --version\n"
    "Examples:\n"
    "  cd demo-run && tilesmith --threads 0     the window on this folder's zdroj.txt, one thread per core\n"
    "  tilesmith --headless --dir demo-run --restrict --region 0 0 20 40 --gaps 0 0 3 5 --first 1 18\n"
    "                                        the window's defaults with its check box on, from a terminal\n";

// The window takes only --threads, --snapshot-every and --keep-snapshots,
// each with its value, and --board: --help is answered and anything else
// refused here, before a window opens. -1 when the window should open.
int vyrid_argumenty_okna(int argc, char** argv, int& vlaken, tilesmith::VolbySnimku& snimky, bool& deska) {
  // One flag per option that takes a value, set once the option is met, so that a second use is
  // refused. The last two also tell the check after the loop that a snapshot option was given,
  // whatever its value.
  bool vlakna = false, kazdych = false, ponechat = false;
  // The number as typed, kept apart from vlaken, which holds the resolved count: "--threads 0" on
  // eight cores leaves 0 here and 8 there. Without the option both stay at 1.
  int zadano_vlaken = 1;
  for (int i = 1; i < argc; ++i) {
    const char* volba = argv[i];
    // Arguments are taken from left to right, so --help wins over a mistake after it, but not over
    // one before it.
    if (std::strcmp(volba, "--help") == 0 || std::strcmp(volba, "-h") == 0) {
      std::fputs(kPouziti, stdout);
      return 0;
    }
    if (std::strcmp(volba, "--version") == 0) {
      std::puts("tilesmith " TILESMITH_VERZE);
      return 0;
    }
    if (std::strcmp(volba, "--board") == 0) {
      deska = true;
      continue;
    }
    // The pointer serves twice: it marks the option as given, and its address tells the code below
    // which option the value belongs to.
    bool* dana = std::strcmp(volba, "--threads") == 0          ? &vlakna
                 : std::strcmp(volba, "--snapshot-every") == 0 ? &kazdych
                 : std::strcmp(volba, "--keep-snapshots") == 0 ? &ponechat
                                                               : nullptr;
    if (!dana) {
      std::fprintf(stderr,
                   "tilesmith: the window takes only --threads N, --snapshot-every N, --keep-snapshots K and --board; "
                   "'%s' is not understood\n%s",
                   tilesmith::citelne(volba).c_str(), kPouziti);
      return tilesmith::kBehChyba;
    }
    // Whatever follows counts as the value, even another option: "--threads --board" fails as a
    // bad number, not as a missing value.
    if (*dana || i + 1 >= argc) {
      std::fprintf(stderr, "tilesmith: %s %s\n%s", volba, *dana ? "is given twice" : "needs a value", kPouziti);
      return tilesmith::kBehChyba;
    }
    *dana = true;
    const char* hodnota = argv[++i];
    if (dana == &vlakna) {
      char* konec = nullptr;
      errno = 0;
      const long n = std::strtol(hodnota, &konec, 10);
      // errno catches a number too large for long, konec == hodnota a text without digits, and
      // *konec a tail such as the x in "8x". The range is checked before the casts to int.
      if (errno == 0 && konec != hodnota && *konec == '\0' && n >= 0 && n <= 1024) {
        zadano_vlaken = static_cast<int>(n);
        // hardware_concurrency may return 0 when the core count is unknown; max keeps at least one
        // thread.
        vlaken = n == 0 ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : static_cast<int>(n);
        continue;
      }
      std::fprintf(stderr, "tilesmith: --threads takes a number of threads 0..1024 (0: one per core), not '%s'\n%s",
                   tilesmith::citelne(hodnota).c_str(), kPouziti);
      return tilesmith::kBehChyba;
    }
    // Only the two snapshot options get this far. The reference lets cti_pocet write straight into
    // the caller's snimky.
    int64_t& cil = dana == &kazdych ? snimky.kazdych : snimky.ponechat;
    std::string chyba;
    if (!tilesmith::cti_pocet(hodnota, dana == &kazdych ? INT64_MAX : tilesmith::kNejviceSnimku, cil, chyba)) {
      std::fprintf(stderr, "tilesmith: %s: %s\n%s", volba, chyba.c_str(), kPouziti);
      return tilesmith::kBehChyba;
    }
  }
  // Threads as given: 0 must not be refused on one machine and taken on another.
  if (std::string chyba; !tilesmith::snimky_a_vlakna(kazdych || ponechat, zadano_vlaken, chyba)) {
    std::fprintf(stderr, "tilesmith: %s\n", chyba.c_str());
    return tilesmith::kBehChyba;
  }
  // Lies outside the exit codes: main returns at once on 0 or more and goes on only below that.
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  // Looked for at every position before the window's parser runs, since that parser would refuse
  // --headless and the options that go with it.
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) return tilesmith::spust_bez_okna(argc, argv);
  int vlaken = 1;
  tilesmith::VolbySnimku snimky;
  bool deska = false;
  if (const int kod = vyrid_argumenty_okna(argc, argv, vlaken, snimky, deska); kod >= 0) return kod;
#ifdef TILESMITH_WITH_WINDOW
  return tilesmith::spust_okno(argc, argv, vlaken, snimky, deska);
#else
  // A build without the window still applies the window's argument rules above, then hands over
  // the raw arguments, not the parsed values.
  return tilesmith::spust_bez_okna(argc, argv);
#endif
}
