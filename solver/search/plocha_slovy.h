// The area a run fills, in words: every outcome names it, so that a user can
// tell which rows and columns had to be full without reading the options.
#pragma once

#include <string>

#include "solver/search/hledej.h"

namespace tilesmith {

// "the whole board (all 209 pieces)", or with the switch on
// "rows A..B and columns C..D must be full (region ZX ZY KX KY, gaps MZX MZY MKX MKY)".
std::string plocha_slovy(const Vstupy& v);

}  // namespace tilesmith
