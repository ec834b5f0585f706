// Problems found while loading puzzle data. Each one is also written to the
// error stream as it is found; the window shows them to the user as well.
#pragma once

#include <string>
#include <vector>

namespace tilesmith {

struct Hlaseni {
  std::vector<std::string> zpravy;
  bool soubor_chybi = false;  // the piece file could not be opened
};

// Writes one line to the error stream and keeps it in h when given.
void nahlas(Hlaseni* h, const std::string& zprava);

}  // namespace tilesmith
