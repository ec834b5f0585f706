// tilesmith: the solver's window, or with --headless the same search in a terminal.
#include <cstdio>
#include <cstring>

#include "solver/headless/runner.h"

#ifdef TILESMITH_WITH_WINDOW
#include "solver/window/okno.h"
#endif

namespace {

const char* const kPouziti =
    "Usage: tilesmith                        the solver's window: it reads zdroj.txt from the\n"
    "                                        current folder and writes its solution files there\n"
    "       tilesmith --headless [OPTIONS]   the same search from a terminal; see\n"
    "                                        tilesmith --headless --help for its options\n";

// The window takes no arguments: --help is answered and anything else refused
// here, before a window opens. -1 when the window should open.
int vyrid_argumenty_okna(int argc, char** argv) {
  if (argc < 2) return -1;
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(kPouziti, stdout);
    return 0;
  }
  std::fprintf(stderr, "tilesmith: the window takes no arguments; '%s' is not understood\n%s", argv[1], kPouziti);
  return tilesmith::kBehChyba;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) return tilesmith::spust_bez_okna(argc, argv);
  if (const int kod = vyrid_argumenty_okna(argc, argv); kod >= 0) return kod;
#ifdef TILESMITH_WITH_WINDOW
  return tilesmith::spust_okno(argc, argv);
#else
  return tilesmith::spust_bez_okna(argc, argv);
#endif
}
