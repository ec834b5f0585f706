// tilesmith: the solver's window, or with --headless the same search in a terminal.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <cstring>

#include "solver/headless/runner.h"

#ifdef TILESMITH_WITH_WINDOW
#include "solver/window/okno.h"
#endif

namespace {

const char* const kPouziti =
    "Usage: tilesmith [--threads N]          the solver's window: it reads zdroj.txt from the\n"
    "                                        current folder and writes its solution files there;\n"
    "                                        with N above 1 it searches on N threads (0: one per core)\n"
    "       tilesmith --headless [OPTIONS]   the same search from a terminal; see\n"
    "                                        tilesmith --headless --help for its options\n";

// The window takes only --threads N: --help is answered and anything else
// refused here, before a window opens. -1 when the window should open.
int vyrid_argumenty_okna(int argc, char** argv, int& vlaken) {
  if (argc < 2) return -1;
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(kPouziti, stdout);
    return 0;
  }
  if (std::strcmp(argv[1], "--threads") == 0 && argc == 3) {
    char* konec = nullptr;
    errno = 0;
    const long n = std::strtol(argv[2], &konec, 10);
    if (errno == 0 && konec != argv[2] && *konec == '\0' && n >= 0 && n <= 1024) {
      vlaken = n == 0 ? static_cast<int>(std::max(1u, std::thread::hardware_concurrency())) : static_cast<int>(n);
      return -1;
    }
    std::fprintf(stderr, "tilesmith: --threads takes a number of threads 0..1024 (0: one per core), not '%s'\n%s",
                 argv[2], kPouziti);
    return tilesmith::kBehChyba;
  }
  std::fprintf(stderr, "tilesmith: the window takes only --threads N; '%s' is not understood\n%s", argv[1], kPouziti);
  return tilesmith::kBehChyba;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) return tilesmith::spust_bez_okna(argc, argv);
  int vlaken = 1;
  if (const int kod = vyrid_argumenty_okna(argc, argv, vlaken); kod >= 0) return kod;
#ifdef TILESMITH_WITH_WINDOW
  return tilesmith::spust_okno(argc, argv, vlaken);
#else
  return tilesmith::spust_bez_okna(argc, argv);
#endif
}
