/*
 * Converts between board shapes and the file's window for each orientation. turned_position gives
 * the forward mapping, and a table built from it once answers the reverse question for
 * file_cells_for and Frame::contains. Both directions share one rule: an offset between grid and
 * board is usable only when its two parts add up to an odd number.
 */
#include "tools/maker/shape.h"

#include <algorithm>

#include "puzzle/pieces/kody.h"
#include "puzzle/pieces/natoceni.h"
#include "tools/maker/geometry.h"

namespace tilesmith::maker {
namespace {

// Apart from 100, the codes form pairs that add up to 100, such as 30 and 70.
constexpr int kCodes[] = {5, 10, 15, 20, 25, 30, 70, 75, 80, 85, 90, 95, 100};

// Grid rows 0..7 and columns 0..11 cover every turned window cell.
struct Inverse {
  // Zero marks a grid position that no window cell reaches; it is free for this because window
  // rows and columns start at 1.
  std::array<std::array<std::array<signed char, 12>, 8>, 7> x{}, y{};
};

const Inverse& inverse() {
  static const Inverse inv = [] {
    Inverse t;
    for (int o = 1; o <= 6; ++o)
      for (int x = 1; x <= 4; ++x)
        for (int y = 1; y <= 8; ++y) {
          const GridPos g = turned_position(o, x, y);
          t.x[o][g.x][g.y] = static_cast<signed char>(x);
          t.y[o][g.x][g.y] = static_cast<signed char>(y);
        }
    return t;
  }();
  return inv;
}

// The window cell that lands on grid position (gx, gy) in orientation o, or
// x == 0 when none does.
GridPos window_cell(int o, int gx, int gy) {
  // Callers pass board positions minus a trial offset, which may fall anywhere, so the range is
  // checked before the tables are indexed.
  if (gx < 0 || gx >= 8 || gy < 0 || gy >= 12) return {0, 0};
  const Inverse& inv = inverse();
  return {inv.x[o][gx][gy], inv.y[o][gx][gy]};
}

}  // namespace

void sort_cells(Shape& s) {
  std::sort(s.begin(), s.end(), [](const Cell& a, const Cell& b) { return a.r != b.r ? a.r < b.r : a.c < b.c; });
}

int shape_units(const Shape& s) {
  int n = 0;
  for (const Cell& c : s) n += units(c.code);
  return n;
}

GridPos turned_position(int orientation, int x, int y) {
  if (orientation == 1) return {x, y};
  const BunkaMrizky b = presun_bunky(orientation, x, y);
  return {b.x, b.y};
}

int unturned_code(int code, int orientation) {
  for (int v : kCodes)
    if (otoc_kod(v, orientation) == code) return v;
  return 0;
}

std::optional<std::vector<FileCell>> file_cells_for(const Shape& s, int o) {
  if (s.empty()) return std::nullopt;
  const Cell& first = s.front();
  // Try every window cell as the place of the first cell.
  for (int x = 1; x <= 4; ++x)
    for (int y = 1; y <= 8; ++y) {
      const GridPos g = turned_position(o, x, y);
      const int dr = first.r - g.x, dc = first.c - g.y;
      // For orientation 1 and a first cell at (5, 8), window cell (1, 1) gives offsets 4 and 7,
      // sum 11, and is tried; (1, 2) gives 4 and 6 and is skipped.
      if (((dr + dc) & 1) == 0) continue;
      std::vector<FileCell> out;
      for (const Cell& c : s) {
        const GridPos w = window_cell(o, c.r - dr, c.c - dc);
        if (w.x == 0) break;
        const int v = unturned_code(c.code, o);
        if (!kod_pasuje(v, (w.x + w.y) % 2 == 0)) break;
        out.push_back({w.x, w.y, v});
      }
      // A break above leaves out shorter than the shape, so a partial fit moves on to the next
      // window cell. The first full fit wins.
      if (out.size() == s.size()) return out;
    }
  return std::nullopt;
}

bool Frame::contains(int r, int c) const { return window_cell(o_, r - dr_, c - dc_).x != 0; }

std::array<GridPos, 32> Frame::cells() const {
  std::array<GridPos, 32> out;
  for (int x = 1; x <= 4; ++x)
    for (int y = 1; y <= 8; ++y) {
      const GridPos g = turned_position(o_, x, y);
      // Window cell (1, 1) goes to index 0 and (4, 8) to index 31.
      out[(x - 1) * 8 + y - 1] = {g.x + dr_, g.y + dc_};
    }
  return out;
}

std::vector<Frame> frames_containing(int r, int c) {
  std::vector<Frame> out;
  for (int o = 1; o <= 6; ++o)
    for (int x = 1; x <= 4; ++x)
      for (int y = 1; y <= 8; ++y) {
        const GridPos g = turned_position(o, x, y);
        const int dr = r - g.x, dc = c - g.y;
        if ((dr + dc) & 1) out.emplace_back(o, dr, dc);
      }
  return out;
}

}  // namespace tilesmith::maker
