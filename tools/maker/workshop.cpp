/*
 * Supplies the random choices, the view of what is still free on the board, and the growth of one
 * shape at a time. free_code is the base: the codes on offer, the contact counts and the free
 * regions all derive from the value in s.matice. Growing only reads the board; add_shape changes
 * it, so free regions computed earlier no longer describe the board after that call.
 */
#include "tools/maker/workshop.h"

#include <algorithm>
#include <cmath>

#include "tools/maker/geometry.h"

namespace tilesmith::maker {

uint64_t Rng::next() {
  // splitmix64
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// For n of 1 or less nothing is drawn, so the generator's state does not move. Adding or dropping
// a draw anywhere changes what a seed produces afterwards.
int Rng::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }

// The top 53 bits fill a double's precision exactly; the largest result is 1 - 2^-53, so 1.0 is
// never returned.
double Rng::unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

// A cell holding 30 still takes 70. Outside the frame, or when the stored value has no side mask
// for this triangle, the answer is 0, which callers treat as no free space.
int free_code(const Stav& s, int r, int c) {
  if (!uvnitr_ramu(r, c)) return 0;
  const int m = s.matice[r][c];
  if (m == 0) return 100;
  if (m == 100 || side_mask(m, board_up(r, c)) == 0) return 0;
  return 100 - m;
}

std::vector<int> codes_for(const Stav& s, int r, int c) {
  const int f = free_code(s, r, c);
  if (f != 100) return f ? std::vector<int>{f} : std::vector<int>{};
  std::vector<int> out{100};
  for (int h : half_codes(board_up(r, c))) out.push_back(h);
  return out;
}

namespace {

struct Option {
  int r, c, code;
  double weight;
};

bool in_shape(const Shape& s, int r, int c) {
  return std::any_of(s.begin(), s.end(), [&](const Cell& x) { return x.r == r && x.c == c; });
}

// How many side segments of `code` on (r, c) rest against the shape or the
// filled board: the more, the more compact the piece and the smoother the
// edge of the free space it leaves.
int contact(const Stav& s, const Shape& shape, int r, int c, int code) {
  const unsigned mine = side_mask(code, board_up(r, c));
  int n = 0;
  const auto nb = neighbours(r, c);
  for (int d = 0; d < 3; ++d) {
    // A mask keeps two bits per side, one for each half of the side: bits 0-1 for direction 0, 2-3
    // for direction 1 and 4-5 for direction 2.
    const unsigned side = d == 0 ? (mine & 3u) : d == 1 ? (mine >> 2 & 3u) : (mine >> 4 & 3u);
    if (!side) continue;
    const int weight = __builtin_popcount(side);
    if (in_shape(shape, nb[d].r, nb[d].c)) {
      n += weight;
      continue;
    }
    const int f = free_code(s, nb[d].r, nb[d].c);
    const unsigned open = f ? side_mask(f, board_up(nb[d].r, nb[d].c)) : 0u;
    // Sides facing no free space count as hugging the filled board.
    if (!masks_joined(mine, open, d)) n += weight;
  }
  return n;
}

}  // namespace

int hug(const Stav& s, const Shape& shape) {
  int n = 0;
  for (const Cell& a : shape) {
    const unsigned mine = side_mask(a.code, board_up(a.r, a.c));
    const auto nb = neighbours(a.r, a.c);
    for (int d = 0; d < 3; ++d) {
      const unsigned side = d == 0 ? (mine & 3u) : d == 1 ? (mine >> 2 & 3u) : (mine >> 4 & 3u);
      if (!side || in_shape(shape, nb[d].r, nb[d].c)) continue;
      const int f = free_code(s, nb[d].r, nb[d].c);
      const unsigned open = f ? side_mask(f, board_up(nb[d].r, nb[d].c)) : 0u;
      // Across a shared side, direction 0 of one cell meets direction 1 of the other, while
      // direction 2 meets itself; the neighbour's bits are picked accordingly so that the segments
      // line up.
      const unsigned theirs = d == 0 ? (open >> 2 & 3u) : d == 1 ? (open & 3u) : (open >> 4 & 3u);
      // Against filled board it counts up, against free space down: the
      // change of the free space's edge length when the shape is laid.
      n += __builtin_popcount(side & ~theirs) - __builtin_popcount(side & theirs);
    }
  }
  return n;
}

// Each round lists every cell and code that may join, draws one by weight and adds it. No choice
// is taken back: when no option is left before the size is reached, the result is empty and the
// caller has to start again. Seeds that already have the units come back merely sorted.
std::optional<Shape> grow_shape(const Stav& s, Shape shape, const GrowRules& rules, Rng& rng) {
  int have = shape_units(shape);
  std::vector<Option> options;
  while (have < rules.units) {
    options.clear();
    for (const Cell& a : shape) {
      const auto nb = neighbours(a.r, a.c);
      const unsigned amask = side_mask(a.code, board_up(a.r, a.c));
      for (int d = 0; d < 3; ++d) {
        const int r = nb[d].r, c = nb[d].c;
        if (!uvnitr_ramu(r, c) || in_shape(shape, r, c) || !rules.cell_ok(r, c)) continue;
        const bool up = board_up(r, c);
        std::vector<int> codes = codes_for(s, r, c);
        int halves = 0;
        for (int v : codes) halves += v != 100;
        for (int v : codes) {
          // Codes that would overshoot are dropped, so growth stops at exactly rules.units.
          if (have + units(v) > rules.units || !rules.code_ok(r, c, v)) continue;
          if (!masks_joined(amask, side_mask(v, up), d)) continue;
          // A cell can border several cells of the shape; listing it once per neighbour would
          // multiply its chance.
          const bool already = std::any_of(options.begin(), options.end(),
                                           [&](const Option& o) { return o.r == r && o.c == c && o.code == v; });
          if (already) continue;
          // With half_share 0.2 and six halves on offer, the whole triangle weighs 0.8 and each
          // half 0.1, before contact is counted.
          double w = v == 100 ? 1.0 - rules.half_share : rules.half_share / std::max(1, halves) * 3.0;
          if (codes.size() == 1) w = 1.0;  // a half-filled cell offers only its complement
          const int k = contact(s, shape, r, c, v);
          // The fourth power makes contact dominate: no contact gives a factor of 1, two segments
          // give 81.
          w *= std::pow(1.0 + k, 4.0);
          options.push_back({r, c, v, w});
        }
      }
    }
    if (options.empty()) return std::nullopt;
    double total = 0;
    for (const Option& o : options) total += o.weight;
    double pick = rng.unit() * total;
    // The last option is the fallback in case rounding in the subtractions below leaves pick just
    // beyond every weight.
    const Option* chosen = &options.back();
    for (const Option& o : options) {
      if (pick < o.weight) {
        chosen = &o;
        break;
      }
      pick -= o.weight;
    }
    shape.push_back({chosen->r, chosen->c, chosen->code});
    have += units(chosen->code);
  }
  sort_cells(shape);
  return shape;
}

// Flood fill from each free, counted cell that has no label yet. Two neighbours share a region
// only if their free parts meet on the common side, so half-filled cells can separate regions.
FreeRegions free_regions(const Stav& s, const std::function<bool(int r, int c)>& counted) {
  FreeRegions fr;
  fr.label.assign(kRadkuMatice * kSloupcuMatice, -1);
  std::vector<int> stack;
  for (int r = 1; r <= kRadkuMatice - 2; ++r)
    for (int c = 1; c <= kSloupcuMatice - 2; ++c) {
      if (fr.label[r * kSloupcuMatice + c] != -1 || !free_code(s, r, c) || !counted(r, c)) continue;
      const int id = static_cast<int>(fr.units.size());
      fr.units.push_back(0);
      fr.label[r * kSloupcuMatice + c] = id;
      stack.push_back(r * kSloupcuMatice + c);
      while (!stack.empty()) {
        const int i = stack.back();
        stack.pop_back();
        const int cr = i / kSloupcuMatice, cc = i % kSloupcuMatice;
        const int f = free_code(s, cr, cc);
        fr.units[id] += units(f);
        const unsigned mine = side_mask(f, board_up(cr, cc));
        const auto nb = neighbours(cr, cc);
        for (int d = 0; d < 3; ++d) {
          const int nr = nb[d].r, nc = nb[d].c;
          if (!uvnitr_ramu(nr, nc)) continue;
          const int j = nr * kSloupcuMatice + nc;
          if (fr.label[j] != -1 || !counted(nr, nc)) continue;
          const int g = free_code(s, nr, nc);
          if (!g || !masks_joined(mine, side_mask(g, board_up(nr, nc)), d)) continue;
          // Labelled when pushed rather than when popped, so a cell enters the stack once and its
          // units are added once.
          fr.label[j] = id;
          stack.push_back(j);
        }
      }
    }
  return fr;
}

// Walks from the first cell over joined cells and compares the number reached with the size. An
// empty shape counts as not connected.
bool shape_connected(const Shape& shape) {
  if (shape.empty()) return false;
  std::vector<bool> seen(shape.size(), false);
  std::vector<std::size_t> stack{0};
  seen[0] = true;
  std::size_t reached = 1;
  while (!stack.empty()) {
    const Cell a = shape[stack.back()];
    stack.pop_back();
    for (std::size_t j = 0; j < shape.size(); ++j)
      if (!seen[j] && joined(a.r, a.c, a.code, shape[j].r, shape[j].c, shape[j].code)) {
        seen[j] = true;
        ++reached;
        stack.push_back(j);
      }
  }
  return reached == shape.size();
}

// With sign 1, laying 70 on a cell that holds 30 makes it 100, a full cell; sign -1 with the same
// shape restores 30. Nothing is checked here, so the codes must fit the cells beforehand.
void add_shape(Stav& s, const Shape& shape, int sign) {
  for (const Cell& c : shape) s.matice[c.r][c.c] += sign * c.code;
}

}  // namespace tilesmith::maker
