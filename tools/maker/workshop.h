// What the cutting and the growing of pieces share: a seeded random source,
// the free parts of board cells, growing one random shape, and the regions of
// free space that are left.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "puzzle/state/stav.h"
#include "tools/maker/geometry.h"
#include "tools/maker/shape.h"

namespace tilesmith::maker {

// A small generator of its own, so that one seed gives one puzzle on every
// platform (the standard distributions differ between libraries).
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t next();
  int below(int n);  // 0 .. n - 1
  double unit();     // [0, 1)
  bool chance(double p) { return unit() < p; }
  template <class T>
  void shuffle(std::vector<T>& v) {
    for (int i = static_cast<int>(v.size()) - 1; i > 0; --i) std::swap(v[i], v[below(i + 1)]);
  }

 private:
  uint64_t state_;
};

// The code a piece must bring to fill what is left of a cell: 100 on an empty
// cell, the complement on a half-filled one, 0 on a full one.
int free_code(const Stav& s, int r, int c);

// The codes a piece may lay on a cell: on an empty cell the whole triangle or
// any half of its kind, on a half-filled cell only the complement.
std::vector<int> codes_for(const Stav& s, int r, int c);

struct GrowRules {
  std::function<bool(int r, int c)> cell_ok;            // where the piece may go
  std::function<bool(int r, int c, int code)> code_ok;  // codes a cell may take
  double half_share = 0.35;                             // how often a half is added
  int units = 12;
};

// Grows a random connected shape of rules.units units from the seed cells,
// each step taking a free cell (or half of one) that joins the shape along a
// side, preferring cells that the shape and the filled board already hug.
std::optional<Shape> grow_shape(const Stav& s, Shape seeds, const GrowRules& rules, Rng& rng);

// How many side segments of the shape's cells rest against filled board (or
// the board's edge) rather than free space or the shape itself: high for a
// piece that fills a notch of the free space's edge.
int hug(const Stav& s, const Shape& shape);

// Connected regions of free space: cells whose free parts touch along a side.
struct FreeRegions {
  std::vector<int> label;  // per board cell (r * 55 + c), -1 when full or not counted
  std::vector<int> units;  // per region
};
FreeRegions free_regions(const Stav& s, const std::function<bool(int r, int c)>& counted);

// True when the cells of the shape hold together.
bool shape_connected(const Shape& shape);

// Lays or lifts a shape's codes on the board.
void add_shape(Stav& s, const Shape& shape, int sign);

}  // namespace tilesmith::maker
