// An independent check of piece files and solution files. It reads the files
// itself and keeps its own board, so that it checks the solver instead of
// repeating it; only the building of a piece's orientations is shared.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "solver/state/stav.h"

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

// The part of the board that must be covered, given as the search takes it:
// region corners ZX ZY KX KY and gaps MZX MZY MKX MKY; rows ZX+MZX+1..KX-MKX
// and columns ZY+MZY+1..KY-MKY must be full. The default is the whole board.
struct Region {
  int top = 0, left = 0, bottom = kRadkuMatice - 1, right = kSloupcuMatice - 1;
  int gap_top = 0, gap_left = 0, gap_bottom = 0, gap_right = 0;
};

// Why a region is meaningless (a corner or gap off the board, no row or no
// column left to fill), or empty when it is fine.
std::string region_problem(const Region& r);

struct SolutionReport {
  std::vector<std::string> problems;  // why the file is no valid filling
  std::vector<std::string> gaps;      // cells of the region left not full
  int placements = 0;
  bool unreadable = false;            // the file itself was refused: problems says why
  bool valid() const { return problems.empty(); }
  bool complete() const { return problems.empty() && gaps.empty(); }
};

// Lays the placements of a solution file on an empty board of its own.
SolutionReport check_solution_file(const Stav& pieces, const std::string& path, const Region& region = {});

}  // namespace tilesmith::checker
