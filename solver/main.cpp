// tilesmith: the solver's window, or with --headless the same search in a terminal.
#include <cstring>

#include "solver/headless/runner.h"

#ifdef TILESMITH_WITH_WINDOW
#include "solver/window/okno.h"
#endif

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) return tilesmith::spust_bez_okna(argc, argv);
#ifdef TILESMITH_WITH_WINDOW
  return tilesmith::spust_okno(argc, argv);
#else
  return tilesmith::spust_bez_okna(argc, argv);
#endif
}
