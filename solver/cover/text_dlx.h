// The problem in the text format of Knuth's exact-cover programs, and their
// answer read back, so that other solvers can be run on the engine's own
// encoding. Items are named so that an option's line says what it lays:
// r<row>c<column> for a cell (a letter a, b, ... after it when the cell is
// split into parts) and p<piece> for a piece, each at most 8 characters.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "solver/cover/kryti.h"

namespace tilesmith {

// Per item its name.
std::vector<std::string> jmena_polozek(const Kryti& k);

// A comment line, the item line (primary items, then `|` and the secondary
// items when there are any) and one option a line, in the engine's option
// order; false when a write fails.
bool zapis_dlx(const Kryti& k, std::FILE* f);

// The first solution of such a program's answer: a line "N:" opens each
// solution, each option is a line of its items' names in any order, maybe
// followed by "(k of n)"; lines of `|` are comments. Lines that hold no
// solution before the first one (a count, a banner) are skipped. The options
// in the order read, or an empty list with why in proc: an unknown name, a
// line that is no option, options that are no exact cover, no solution.
std::vector<int32_t> precti_reseni_dlx(const Kryti& k, std::string_view text, std::string& proc);

}  // namespace tilesmith
