// Solution files: one placement per line, "prvek x y natoceni".
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "puzzle/state/stav.h"

namespace tilesmith {

constexpr const char* kVychoziReseni = "tuton.txt";

// Writes the stack as solution file lines to f; false when a write fails.
bool zapis_radky(const Stav& s, std::FILE* f);

// "tuton.txt", "var_N.txt": files whose stack is found work, kept at any cost.
bool je_nalez(const char* jmeno);

// The name region filling n of stack s is stored under in the working folder:
// "var_n.txt", unless an earlier run left other work there (then "var_n-2.txt", ...).
std::string jmeno_vyplne_volne(const Stav& s, int64_t n);

// Writes the placement stack; no name or an empty name means "tuton.txt".
// The file is written to a fresh temporary beside its final name and renamed
// over it, so a reader never sees half a file and a failed write keeps the
// old one. Returns 0, or -1 with a message on the error stream.
int ulozit(const Stav& s, const char* jmeno = nullptr);

// For a stack that could not be stored under its name: writes it to a new
// file of a unique name in the temporary folder ($TMPDIR, else /tmp) that ends
// in the name's last part, and puts its path into kam. Returns 0, or -1.
int ulozit_jinam(const Stav& s, const char* jmeno, char* kam, std::size_t velikost);

// Replaces the stack, board, open points and used flags by those of the file.
// A group that cannot be a placement (piece outside 1..209, orientation
// outside 1..6, a cell off the board, a piece listed twice, a 210th group, an
// open-point list over 300) or a word that is no integer stops the reading
// with a message; the placements before it are kept. False, with the state
// untouched and the reason in *proc, when the file cannot be opened or read
// (missing, a folder, a line or a file past the reader's limits): a start
// from it must not go on as if it were empty.
bool nacti_reseni(Stav& s, const char* jmeno, std::string* proc = nullptr);

// One line of a solution file laid onto the stack as a resume lays it; false,
// with why it cannot be laid in proc (the state then is untouched).
bool prehraj_radek(Stav& s, const Umisteni& u, std::string& proc);

// True when u can join the stack at all; false, with why not in proc (a
// piece, orientation or cell out of range, a piece used twice, a full stack).
bool lze_polozit(const Stav& s, const Umisteni& u, std::string& proc);

}  // namespace tilesmith
