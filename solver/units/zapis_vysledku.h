// Writing what a split search found as the one search's solution files.
#pragma once

#include <string>

#include "solver/units/slouceni.h"

namespace tilesmith {

// The stack in the solution-file format, written atomically; found work
// (tuton.txt, var_N.txt) waits for the disk. False, with the reason.
bool uloz_zasobnik(const Zasobnik& z, const std::string& cesta, std::string* proc = nullptr);

// The name of the filling stored after n iterations: "var_" n ".txt".
std::string jmeno_vyplne(int64_t n);

// The name filling z, stored after n iterations, gets in slozka: jmeno_vyplne(n),
// unless another run's work lies there (then "var_n-2.txt", ...).
std::string jmeno_vyplne_v(const std::string& slozka, int64_t n, const Zasobnik& z);

}  // namespace tilesmith
