// The empty board: outline, cut cells, frame, and rebuilding.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "puzzle/board/matice.h"
#include "tests/core/fixtures.h"

namespace tilesmith {
namespace {

using testing_core::new_state;

// One row of the board as the outline lays it out: the last full column on
// the left, the cut cells on each side, the last empty column, and the first
// full column on the right (everything between the cut cells is empty).
struct Row {
  int radek;
  int full_left_to;
  std::vector<std::pair<int, int>> left_cut;
  int empty_from, empty_to;
  std::vector<std::pair<int, int>> right_cut;
  int full_right_from;
};

const std::vector<Row>& board_rows() {
  static const std::vector<Row> rows = {
      {1, 17, {{18, 85}, {19, 30}}, 20, 34, {{35, 90}, {36, 25}}, 37},
      {2, 14, {{15, 85}, {16, 30}}, 17, 37, {{38, 90}, {39, 25}}, 40},
      {3, 11, {{12, 85}, {13, 30}}, 14, 40, {{41, 90}, {42, 25}}, 43},
      {4, 8, {{9, 85}, {10, 30}}, 11, 43, {{44, 90}, {45, 25}}, 46},
      {5, 7, {}, 8, 46, {}, 47},
      {6, 6, {}, 7, 47, {}, 48},
      {7, 5, {}, 6, 48, {}, 49},
      {8, 4, {}, 5, 49, {}, 50},
      {9, 3, {}, 4, 50, {}, 51},
      {10, 2, {}, 3, 51, {}, 52},
      {11, 1, {}, 2, 52, {}, 53},
      {12, 0, {{1, 5}}, 2, 52, {{53, 95}}, 54},
      {13, 0, {{1, 80}}, 2, 52, {{53, 20}}, 54},
      {14, 0, {{1, 5}}, 2, 52, {{53, 95}}, 54},
      {15, 0, {{1, 80}}, 2, 52, {{53, 20}}, 54},
      {16, 0, {{1, 5}}, 2, 52, {{53, 95}}, 54},
      {17, 0, {{1, 80}}, 2, 52, {{53, 20}}, 54},
      {18, 0, {{1, 5}}, 2, 52, {{53, 95}}, 54},
      {19, 0, {{1, 80}}, 2, 52, {{53, 20}}, 54},
      {20, 1, {}, 2, 52, {}, 53},
      {21, 2, {}, 3, 51, {}, 52},
      {22, 3, {}, 4, 50, {}, 51},
      {23, 4, {}, 5, 49, {}, 50},
      {24, 5, {}, 6, 48, {}, 49},
      {25, 6, {}, 7, 47, {}, 48},
      {26, 7, {}, 8, 46, {}, 47},
      {27, 8, {{9, 10}, {10, 75}}, 11, 43, {{44, 15}, {45, 70}}, 46},
      {28, 11, {{12, 10}, {13, 75}}, 14, 40, {{41, 15}, {42, 70}}, 43},
      {29, 14, {{15, 10}, {16, 75}}, 17, 37, {{38, 15}, {39, 70}}, 40},
      {30, 17, {{18, 10}, {19, 75}}, 20, 34, {{35, 15}, {36, 70}}, 37},
  };
  return rows;
}

// The expected value of every cell, from the row table above.
int expected_cell(int r, int c) {
  if (r == 0 || r == kRadkuMatice - 1) return 100;
  const Row& row = board_rows()[r - 1];
  if (c <= row.full_left_to || c >= row.full_right_from) return 100;
  for (auto [col, code] : row.left_cut)
    if (col == c) return code;
  for (auto [col, code] : row.right_cut)
    if (col == c) return code;
  EXPECT_TRUE(c >= row.empty_from && c <= row.empty_to) << "row table misses (" << r << ", " << c << ")";
  return 0;
}

TEST(Board, MatchesTheOutlineRowByRow) {
  auto s = new_state();
  napln_matici(*s);
  for (int r = 0; r < kRadkuMatice; ++r)
    for (int c = 0; c < kSloupcuMatice; ++c) {
      EXPECT_EQ(s->matice[r][c], expected_cell(r, c)) << "cell (" << r << ", " << c << ")";
      EXPECT_EQ(hodnota_prazdne_desky(r, c), s->matice[r][c]) << "cell (" << r << ", " << c << ")";
    }
}

TEST(Board, CountsOfEmptyFullAndCutCells) {
  auto s = new_state();
  napln_matici(*s);
  std::map<int, int> count;
  for (const auto& row : s->matice)
    for (int v : row) ++count[v];
  EXPECT_EQ(count[0], 1230);
  EXPECT_EQ(count[100], 482);
  int cut = 0;
  for (int v : {5, 10, 15, 20, 25, 30, 70, 75, 80, 85, 90, 95}) {
    EXPECT_EQ(count[v], 4) << "code " << v;
    cut += count[v];
  }
  EXPECT_EQ(cut, 48);
  EXPECT_EQ(count.size(), 14u) << "a value outside the code table is on the board";
}

TEST(Board, NamedCells) {
  struct Case {
    int r, c, v;
  };
  const Case cases[] = {{1, 18, 85},  {1, 19, 30},  {12, 1, 5}, {13, 1, 80}, {30, 36, 70}, {12, 2, 0},   {20, 2, 0},
                        {20, 1, 100}, {26, 7, 100}, {1, 20, 0}, {1, 36, 25}, {27, 44, 15}, {19, 53, 20}, {15, 27, 0}};
  auto s = new_state();
  napln_matici(*s);
  for (const auto& c : cases) EXPECT_EQ(s->matice[c.r][c.c], c.v) << "cell (" << c.r << ", " << c.c << ")";
}

TEST(Board, FrameIsFull) {
  auto s = new_state();
  napln_matici(*s);
  for (int c = 0; c < kSloupcuMatice; ++c) {
    EXPECT_EQ(s->matice[0][c], 100) << c;
    EXPECT_EQ(s->matice[kRadkuMatice - 1][c], 100) << c;
  }
  for (int r = 0; r < kRadkuMatice; ++r) {
    EXPECT_EQ(s->matice[r][0], 100) << r;
    EXPECT_EQ(s->matice[r][kSloupcuMatice - 1], 100) << r;
  }
}

// Board cells point up where row + column is odd, the opposite of a piece's grid.
TEST(Board, CutCellsCarryHalvesOfTheirKind) {
  auto s = new_state();
  napln_matici(*s);
  for (int r = 0; r < kRadkuMatice; ++r)
    for (int c = 0; c < kSloupcuMatice; ++c) {
      const int v = s->matice[r][c];
      if (v == 0 || v == 100) continue;
      const bool up = (r + c) % 2 == 1;
      EXPECT_EQ(v % 10 == 5, up) << "cell (" << r << ", " << c << ") holds " << v;
    }
}

// Every cell inside the outline has its three edge neighbours inside the frame.
TEST(Board, NoEmptyCellTouchesTheMatrixEdge) {
  auto s = new_state();
  napln_matici(*s);
  for (int r = 0; r < kRadkuMatice; ++r)
    for (int c = 0; c < kSloupcuMatice; ++c)
      if (s->matice[r][c] != 100) {
        EXPECT_TRUE(uvnitr_ramu(r, c)) << r << ", " << c;
      }
}

TEST(Board, RebuildRestoresTheEmptyBoard) {
  auto fresh = new_state();
  napln_matici(*fresh);
  auto s = new_state();
  napln_matici(*s);
  // Laid pieces leave codes, full cells and even overfilled ones behind.
  for (int r = 0; r < kRadkuMatice; ++r)
    for (int c = 0; c < kSloupcuMatice; ++c) s->matice[r][c] += (r * 7 + c * 3) % 101;
  s->matice[15][20] = -40;
  napln_matici(*s);
  EXPECT_EQ(std::memcmp(s->matice, fresh->matice, sizeof s->matice), 0);
}

// Rebuilding touches the board only, not even the fields beside it.
TEST(Board, RebuildLeavesTheRestOfTheStateAlone) {
  auto s = new_state();
  s->typ_bodu = 7;
  s->pocet_kroku = 11;
  s->omezeni = 1;
  napln_matici(*s);
  EXPECT_EQ(s->typ_bodu, 7);
  EXPECT_EQ(s->pocet_kroku, 11);
  EXPECT_EQ(s->omezeni, 1);
}

}  // namespace
}  // namespace tilesmith
