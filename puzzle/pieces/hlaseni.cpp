/*
 * Prints each message to stderr even when no Hlaseni collects it.
 */
#include "puzzle/pieces/hlaseni.h"

#include <cstdio>

namespace tilesmith {

void nahlas(Hlaseni* h, const std::string& zprava) {
  std::fprintf(stderr, "%s\n", zprava.c_str());
  if (h) h->zpravy.push_back(zprava);
}

}  // namespace tilesmith
