#pragma once

#include "puzzle/files/cteni.h"
#include "puzzle/files/hlavicky.h"
#include "puzzle/files/zaznamy.h"

#include <string>
#include <vector>

namespace tileview {

// The viewer is built on the puzzle's records and the drawing.
using namespace tilesmith;

// Empties the list, then reads the placements of a file that a running
// search rewrites: a solution file (tilesmith --live, tuton.txt, res_N.txt),
// every line a placement and ended, or a work unit's checkpoint, whose last
// "start" record holds the stack it goes on from ("replayed N" and "placed
// N" lines, each followed by N placements). A file that is damaged (a line
// that is no placement, a file cut mid-line or before its 'end'), or no
// regular file, is refused: false, with the reason naming file and line in
// proc. Whatever was read of it is not to be drawn.
bool Nacti_sledovane(const std::string& soubor, std::vector<Umisteni>& seznam, std::string& proc);

// The piece file for a watched file: the zdroj.txt of the work folder for a
// checkpoint in its units/ folder, else as Soubor_prvku_k finds it.
std::string Soubor_prvku_ke_sledovani(const std::string& soubor);

}  // namespace tileview
