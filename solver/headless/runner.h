// `tilesmith --headless`: the same search as the window, from a terminal.
#pragma once

namespace tilesmith {

// Exit statuses of a headless run.
enum VysledekBehu {
  kBehHotovo = 0,     // 209 pieces placed
  kBehChyba = 2,      // bad arguments or inputs
  kBehVycerpano = 3,  // every first piece tried
  kBehZastaveno = 4,  // stopped by a signal or --max-iterations
  kBehNezapsano = 5,  // ended, but a solution file could not be written
};

int spust_bez_okna(int argc, char** argv);

}  // namespace tilesmith
