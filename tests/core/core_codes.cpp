// Cell codes under turning, and the orientation tables that move the cells of
// the 4 x 8 file window.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "puzzle/pieces/kody.h"
#include "puzzle/pieces/natoceni.h"

namespace tilesmith {
namespace {

// The twelve codes of a partly filled triangle. They pair up as v and 100 - v, such as 30 and 70.
// 0 and 100 are kept apart because they look the same in every orientation and belong to both
// kinds of triangle.
const std::vector<int> kHalves = {5, 10, 15, 20, 25, 30, 70, 75, 80, 85, 90, 95};

std::vector<int> all_codes() {
  std::vector<int> v = kHalves;
  v.push_back(0);
  v.push_back(100);
  return v;
}

// Orientation 1 is the cell as read, so asking for orientation 2 applies exactly one 60 degree
// turn.
int one_step(int v) { return otoc_kod(v, 2); }

TEST(TurnCode, KnownValues) {
  struct Case {
    int v, natoceni, expected;
  };
  // The codes run in two rings of six: 5, 10, 15, 20, 25, 30 and back to 5, and 95, 90, 85, 80,
  // 75, 70 and back to 95. Orientation o means o - 1 steps along the ring: 15 to orientation 4
  // goes 20, 25, 30, and 80 to orientation 5 goes 75, 70, 95, 90.
  const Case cases[] = {
      {5, 2, 10},  {30, 2, 5}, {70, 2, 95}, {95, 6, 70}, {15, 4, 30}, {15, 6, 10},
      {85, 3, 75}, {5, 1, 5},  {95, 1, 95}, {25, 5, 15}, {80, 5, 90},
  };
  for (const auto& c : cases)
    EXPECT_EQ(otoc_kod(c.v, c.natoceni), c.expected) << c.v << " to orientation " << c.natoceni;
}

TEST(TurnCode, EmptyAndWholeNeverChange) {
  for (int o = 1; o <= 6; ++o) {
    EXPECT_EQ(otoc_kod(0, o), 0);
    EXPECT_EQ(otoc_kod(100, o), 100);
  }
}

TEST(TurnCode, SixStepsGiveTheCodeBack) {
  for (int v : all_codes()) {
    int t = v;
    for (int i = 0; i < 6; ++i) t = one_step(t);
    EXPECT_EQ(t, v);
  }
}

TEST(TurnCode, TurningAtOnceEqualsSingleSteps) {
  for (int v : all_codes()) {
    int stepped = v;
    for (int o = 1; o <= 6; ++o) {
      EXPECT_EQ(otoc_kod(v, o), stepped) << v << " to orientation " << o;
      // Stepping comes after the comparison, so that stepped has made o - 1 turns when it is
      // compared with orientation o.
      stepped = one_step(stepped);
    }
  }
}

// Two halves that fill a triangle must still fill it after both are turned: 30 and 70 become 5 and
// 95 in orientation 2.
TEST(TurnCode, ComplementsStayComplements) {
  for (int v : kHalves)
    for (int o = 1; o <= 6; ++o) EXPECT_EQ(otoc_kod(v, o) + otoc_kod(100 - v, o), 100) << v << ", " << o;
}

// A 60 degree turn swaps upward and downward triangles, for cells and codes alike.
TEST(TurnCode, OneStepSwapsTheTriangleKind) {
  for (int v : kHalves) {
    // Each half code belongs to exactly one kind; both answers being equal would mean a code of no
    // kind or of two.
    EXPECT_NE(je_horni_pulka(v), je_dolni_pulka(v)) << v;
    EXPECT_EQ(je_horni_pulka(one_step(v)), je_dolni_pulka(v)) << v;
  }
}

TEST(TurnCode, KindsOfCells) {
  for (int v : {5, 15, 25, 75, 85, 95}) {
    EXPECT_TRUE(kod_pasuje(v, true)) << v;
    EXPECT_FALSE(kod_pasuje(v, false)) << v;
  }
  for (int v : {10, 20, 30, 70, 80, 90}) {
    EXPECT_FALSE(kod_pasuje(v, true)) << v;
    EXPECT_TRUE(kod_pasuje(v, false)) << v;
  }
  // Empty and whole cells fit either kind. The numbers below are no codes at all; 50 and -5 would
  // slip through a test that looked only at divisibility by five.
  for (bool up : {true, false}) {
    EXPECT_TRUE(kod_pasuje(0, up));
    EXPECT_TRUE(kod_pasuje(100, up));
    for (int v : {1, 3, 50, 99, 101, -5}) EXPECT_FALSE(kod_pasuje(v, up)) << v;
  }
}

// Parity for a piece's grid, where an even sum points up. The board uses the opposite rule, so
// this helper must not be used on board cells.
bool upward(int x, int y) { return (x + y) % 2 == 0; }

// Edge neighbours in a piece's grid.
std::vector<std::pair<int, int>> neighbours(int x, int y) {
  // Left and right neighbours share the row. The third one lies across the horizontal edge, which
  // is below an upward triangle and above a downward one.
  if (upward(x, y)) return {{x, y - 1}, {x, y + 1}, {x + 1, y}};
  return {{x, y - 1}, {x, y + 1}, {x - 1, y}};
}

bool adjacent(BunkaMrizky a, BunkaMrizky b) {
  for (auto [nx, ny] : neighbours(a.x, a.y))
    if (nx == b.x && ny == b.y) return true;
  return false;
}

TEST(OrientationTable, ParityChangesOnOddTurnsOnly) {
  for (int o = 2; o <= 6; ++o)
    for (int x = 1; x <= 4; ++x)
      for (int y = 1; y <= 8; ++y) {
        const BunkaMrizky c = presun_bunky(o, x, y);
        // Even orientations are an odd number of 60 degree steps, and each step swaps the kind. In
        // orientation 2 the upward cell (1, 1) goes to (5, 2), whose sum 7 is odd.
        const bool swaps = o % 2 == 0;
        EXPECT_EQ(upward(c.x, c.y), swaps ? !upward(x, y) : upward(x, y))
            << "orientation " << o << " cell (" << x << ", " << y << ")";
      }
}

TEST(OrientationTable, OrientationFourIsTheHalfTurn) {
  for (int x = 1; x <= 4; ++x)
    for (int y = 1; y <= 8; ++y) {
      const BunkaMrizky c = presun_bunky(4, x, y);
      EXPECT_EQ(c.x, 5 - x);
      EXPECT_EQ(c.y, 10 - y);
    }
}

TEST(OrientationTable, SampledEntries) {
  struct Case {
    int o, x, y, tx, ty;
  };
  // The other table tests mostly compare cells with each other; these entries pin absolute places,
  // among them the window's corners.
  const Case cases[] = {
      {2, 1, 1, 5, 2}, {2, 1, 8, 1, 5},  {2, 4, 8, 3, 10}, {2, 3, 1, 6, 5}, {3, 1, 1, 6, 6}, {3, 4, 1, 5, 10},
      {3, 4, 8, 1, 7}, {5, 1, 1, 2, 10}, {5, 3, 1, 1, 7},  {5, 4, 8, 4, 2}, {6, 1, 1, 1, 6}, {6, 4, 8, 6, 5},
  };
  for (const auto& c : cases) {
    const BunkaMrizky t = presun_bunky(c.o, c.x, c.y);
    EXPECT_EQ(t.x, c.tx) << "orientation " << c.o << " (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(t.y, c.ty) << "orientation " << c.o << " (" << c.x << ", " << c.y << ")";
  }
}

// A turn is rigid: the window's 32 cells land on 32 distinct cells of the
// grid, and cells sharing an edge still share one.
TEST(OrientationTable, TurnKeepsTheShape) {
  for (int o = 2; o <= 6; ++o) {
    std::set<std::pair<int, int>> targets;
    for (int x = 1; x <= 4; ++x)
      for (int y = 1; y <= 8; ++y) {
        const BunkaMrizky c = presun_bunky(o, x, y);
        EXPECT_TRUE(c.x >= 1 && c.x <= 6 && c.y >= 1 && c.y <= 10) << o << ": " << c.x << ", " << c.y;
        targets.insert({c.x, c.y});
        for (auto [nx, ny] : neighbours(x, y)) {
          // The table is asked only about cells of the window, so neighbours beyond its edge are
          // left out.
          if (nx < 1 || nx > 4 || ny < 1 || ny > 8) continue;
          EXPECT_TRUE(adjacent(c, presun_bunky(o, nx, ny)))
              << "orientation " << o << " separates (" << x << ", " << y << ") and (" << nx << ", " << ny << ")";
        }
      }
    EXPECT_EQ(targets.size(), 32u) << "orientation " << o;
  }
}

// Neighbours of a cell in counterclockwise order around it (rows grow
// downwards): an upward triangle's right, left and lower neighbours; a
// downward triangle's upper, left and right ones.
std::vector<std::pair<int, int>> neighbours_ccw(int x, int y) {
  if (upward(x, y)) return {{x, y + 1}, {x, y - 1}, {x + 1, y}};
  return {{x - 1, y}, {x, y - 1}, {x, y + 1}};
}

// A turn keeps the counterclockwise order of every cell's neighbours; a
// mirror image would reverse it.
TEST(OrientationTable, TurnIsNoMirror) {
  for (int o = 2; o <= 6; ++o)
    for (int x = 1; x <= 4; ++x)
      for (int y = 1; y <= 8; ++y) {
        const auto around = neighbours_ccw(x, y);
        bool inside = true;
        for (auto [nx, ny] : around) inside = inside && nx >= 1 && nx <= 4 && ny >= 1 && ny <= 8;
        // Only a cell with all three neighbours in the window can show a full cycle.
        if (!inside) continue;
        const BunkaMrizky c = presun_bunky(o, x, y);
        const auto expected = neighbours_ccw(c.x, c.y);
        std::vector<std::pair<int, int>> got;
        for (auto [nx, ny] : around) {
          const BunkaMrizky t = presun_bunky(o, nx, ny);
          got.push_back({t.x, t.y});
        }
        bool same_cycle = false;
        // A turn may bring another neighbour to the front, so the lists are compared in all three
        // rotations. A mirrored a, c, b is no rotation of a, b, c and matches none of them.
        for (int shift = 0; shift < 3; ++shift) {
          bool ok = true;
          for (int i = 0; i < 3; ++i) ok = ok && got[i] == expected[(i + shift) % 3];
          same_cycle = same_cycle || ok;
        }
        EXPECT_TRUE(same_cycle) << "orientation " << o << " around (" << x << ", " << y << ")";
      }
}

}  // namespace
}  // namespace tilesmith
