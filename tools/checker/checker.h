// An independent check of piece files and solution files. It reads the files
// itself and keeps its own board, so that it checks the solver instead of
// repeating it; only the building of a piece's orientations is shared.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzle/board/overeni.h"
#include "puzzle/state/stav.h"

namespace tilesmith::checker {

struct PieceReport {
  std::vector<std::string> problems;  // empty when the file keeps every rule
  std::unique_ptr<Stav> pieces;       // the pieces as the solver builds them; null when unreadable
};

// Every line four integers (piece 1..209, row 1..4, column 1..8, a cell code
// on its kind of triangle); every piece within the grid in all orientations,
// at most 4 holes per orientation, at most 299 candidates per connection type.
// The file is read once; a folder or any other file that is no regular file,
// pipe or terminal is refused.
PieceReport check_piece_file(const std::string& path);

// The part of the board that must be covered (the shared check's region):
// rows ZX+MZX+1..KX-MKX and columns ZY+MZY+1..KY-MKY; by default the whole board.
using Region = OblastKontroly;

// False, with why in `why`, when a region is meaningless (a corner or gap off
// the board, no row or no column left to fill).
bool region_valid(const Region& r, std::string& why);

struct SolutionReport : KontrolaVyplne {
  bool unreadable = false;  // the file itself was refused: problems says why
};

// Lays the placements of a solution file on an empty board of its own.
SolutionReport check_solution_file(const Stav& pieces, const std::string& path, const Region& region = {});

}  // namespace tilesmith::checker
