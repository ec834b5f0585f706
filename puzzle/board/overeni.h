// The independent check of a filling: the placements laid on a board of its
// own, apart from the search's placement code, so that it checks the search
// instead of repeating it. tilesmith-check checks solution files with it and
// tilesmith-units every stack a result reports before it is written.
#pragma once

#include <string>
#include <vector>

#include "puzzle/state/stav.h"
#include "puzzle/state/vstupy.h"

namespace tilesmith {

// The part of the board that must be covered, given as the search takes it:
// region corners ZX ZY KX KY and gaps MZX MZY MKX MKY; rows ZX+MZX+1..KX-MKX
// and columns ZY+MZY+1..KY-MKY must be full. The default is the whole board.
struct OblastKontroly {
  int top = 0, left = 0, bottom = kRadkuMatice - 1, right = kSloupcuMatice - 1;
  int gap_top = 0, gap_left = 0, gap_bottom = 0, gap_right = 0;
};

// The part a search with these inputs must fill: the region's inner part
// with the switch on, else the whole board.
OblastKontroly oblast_vstupu(const Vstupy& v);

struct KontrolaVyplne {
  std::vector<std::string> problems;  // why the placements are no valid filling
  std::vector<std::string> gaps;      // cells of the region left not full
  int placements = 0;
  bool valid() const { return problems.empty(); }
  bool complete() const { return problems.empty() && gaps.empty(); }
};

// The check's own board: what the outline leaves, and every code laid on each cell.
class VlastniDeska {
 public:
  VlastniDeska(const Stav& pieces, KontrolaVyplne& r);
  // Lays one placement, or names (after `where`) why it cannot be laid: no
  // such piece or orientation, a piece twice, off the board, a mirror image.
  void lay(const std::string& where, int p, int ax, int ay, int o);
  // Names every cell filled wrongly (over-full, halves that do not match),
  // and every cell of the region not full.
  void finish(const OblastKontroly& region);

 private:
  struct Cell {
    int board = 0;
    std::vector<int> laid;
  };
  Cell& cell(int x, int y) { return cells_[x * kSloupcuMatice + y]; }
  void problem(const std::string& text) { r_.problems.push_back(text); }

  const Stav& pieces_;
  KontrolaVyplne& r_;
  std::vector<Cell> cells_;
  std::vector<char> seen_ = std::vector<char>(kPocetPrvku + 1, 0);
};

// A whole stack checked on its own board against the region.
KontrolaVyplne zkontroluj_zasobnik(const Stav& pieces, const std::vector<Umisteni>& zasobnik,
                                   const OblastKontroly& region);

// The cells of the inputs' inner part left not full by the solution file
// jmeno (big.txt), so that a run replaces it only by one at least as good:
// kZadnyZbytek when there is no such file, -1 when it cannot be read or is no valid
// filling of these pieces (then it is left alone).
int zbytek_na_disku(const Stav& pieces, const Vstupy& v, const char* jmeno);

}  // namespace tilesmith
