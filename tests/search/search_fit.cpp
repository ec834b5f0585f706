// The fit test on small hand-made boards: the open-point count, the closing
// check, the cell test, the seal test, reads beyond the board and the grid,
// and that the test leaves the state alone.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "puzzle/board/kontrola.h"
#include "solver/search/umisteni.h"
#include "tests/search/support.h"

namespace tilesmith {
namespace {

using search_test::Cell;
using search_test::copy_of;
using search_test::empty_state;
using search_test::Hole;
using search_test::lay_origin;
using search_test::make_piece;
using search_test::same_bytes;

// Grid cell (i, j) of a piece laid from this origin lands on board cell
// (kOx + i, kOy + j); the odd sum keeps upward grid cells on upward board cells.
constexpr int kOx = 8, kOy = 17;
// An open point that none of the pieces below covers: with it in the list the
// closing check is skipped and the later steps decide.
constexpr int kFarX = 20, kFarY = 45;

class FitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s->zacatek_x = 0;
    s->zacatek_y = 0;
    s->konec_x = 20;
    s->konec_y = 40;
  }
  void add_open_point(int x, int y, int zaplneno = 0) {
    s->volny[++s->pocet_volnych] = Bod{9, 1, x, y, zaplneno, zaplneno ? 8 : 0};
  }
  // Sets the board cell under grid cell (i, j) of a piece laid from kOx, kOy.
  void board(int i, int j, int value) { s->matice[kOx + i][kOy + j] = value; }
  int fits(const Prvek& p, int ox = kOx, int oy = kOy) {
    lay_origin(*s, p, ox, oy);
    return kontrola(*s, p);
  }

  std::unique_ptr<Stav> s = empty_state();
};

// ---- Step 1: open points left uncovered --------------------------------

struct CountCase {
  const char* name;
  std::vector<Bod> volny;  // entries 1, 2, ...
  int expected;
};

// Board cell of grid (2, 4) from the origin: the one cell of the piece below.
constexpr int kCx = kOx + 2, kCy = kOy + 4;

TEST_F(FitTest, OpenPointCountDecidesWhetherTheClosingCheckRuns) {
  const Prvek piece = make_piece({{2, 4, 100}});  // no holes: any closing check refuses it
  const Bod covered{9, 1, kCx, kCy, 0, 0};
  const Bod far{9, 1, kFarX, kFarY, 0, 0};
  const Bod far_filled{9, 1, kFarX, kFarY, 1, 7};
  const Bod end{};
  const std::vector<CountCase> cases = {
      {"empty list, as for a first piece", {}, 0},
      {"only open point covered", {covered}, 0},
      {"one more open point elsewhere", {covered, far}, 1},
      {"the point elsewhere is already filled", {covered, far_filled}, 0},
      {"two open points on the covered cell", {covered, covered}, 0},
      {"two on the covered cell and one elsewhere", {covered, covered, far}, 1},
      {"the list ends at the first free entry", {covered, end, far}, 0},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (int k = 1; k <= kMaxVolnych; ++k) s->volny[k] = Bod{};
    int k = 0;
    for (const Bod& b : c.volny) s->volny[++k] = b;
    s->pocet_volnych = k;
    EXPECT_EQ(fits(piece), c.expected);
  }
}

TEST_F(FitTest, OpenPointScanReachesEntry300AndNoFurther) {
  const Prvek piece = make_piece({{2, 4, 100}});
  for (int k = 1; k <= kMaxVolnych; ++k) s->volny[k] = Bod{9, 1, kFarX, kFarY, 1, 7};
  s->pocet_volnych = kMaxVolnych;
  EXPECT_EQ(fits(piece), 0) << "every point filled: the closing check refuses a piece without holes";
  s->volny[kMaxVolnych].zaplneno = 0;
  s->volny[kMaxVolnych].zaplnil = 0;
  EXPECT_EQ(fits(piece), 1) << "the open point in entry 300 counts";
}

// ---- Step 2: closing check ---------------------------------------------

TEST_F(FitTest, ClosingCheckWantsAHoleOnAnEmptyCellInsideTheRegion) {
  // Hole at grid (2, 5): board (10, 22).
  const Prvek piece = make_piece({{2, 4, 100}}, {{26, 2, 5}});
  const int hx = kOx + 2, hy = kOy + 5;
  struct Case {
    const char* name;
    int zx, zy, kx, ky;
    int expected;
  };
  const std::vector<Case> cases = {
      {"inside the default region", 0, 0, 20, 40, 1},   {"on the start row", hx, 0, 20, 40, 0},
      {"on the end row", hx - 1, 0, hx, 40, 1},         {"on the start column", 0, hy, 20, 40, 0},
      {"on the end column", 0, hy - 1, 20, hy, 1},      {"below the end row", 0, 0, hx - 1, 40, 0},
      {"right of the end column", 0, 0, 20, hy - 1, 0},
  };
  for (int omezeni : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (omezeni ? ", switch on" : ", switch off"));
      s->omezeni = omezeni;
      s->zacatek_x = c.zx;
      s->zacatek_y = c.zy;
      s->konec_x = c.kx;
      s->konec_y = c.ky;
      EXPECT_EQ(fits(piece), c.expected);
    }
  }
}

TEST_F(FitTest, ClosingCheckIgnoresHolesOnCellsThatAreNotEmpty) {
  // The hole's cell holds a half that the seal test accepts (its right
  // neighbour is empty), so only the closing check can refuse.
  const Prvek one_hole = make_piece({{2, 4, 100}}, {{26, 2, 5}});
  board(2, 5, 80);
  EXPECT_EQ(fits(one_hole), 0);

  const Prvek second_hole_qualifies = make_piece({{2, 4, 100}}, {{26, 2, 5}, {27, 3, 5}});
  EXPECT_EQ(fits(second_hole_qualifies), 1) << "the visit goes on past a hole that does not qualify";

  Prvek after_free_entry = second_hole_qualifies;
  after_free_entry.diry[1].typ = 0;
  EXPECT_EQ(fits(after_free_entry), 0) << "the hole list ends at the first free entry";
}

TEST_F(FitTest, HoleOutsideTheMatrixReadsAsFull) {
  // The closing check reads the hole's cell before the cell test looks at
  // the piece, so a hole can lie off the matrix while every cell is on it.
  struct Case {
    const char* name;
    int ox, oy;
    Cell cell;
    Hole outside, inside;
    int alias_x, alias_y;  // where a flat read of the outside cell would land
  };
  const std::vector<Case> cases = {
      {"hole on row -2", -3, 18, {4, 4, 100}, {26, 1, 5}, {26, 5, 5}, -1, -1},
      {"hole on column 57", 16, 47, {4, 5, 100}, {26, 4, 10}, {26, 3, 5}, 21, 2},
  };
  s->zacatek_x = -10;
  s->konec_y = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.alias_x >= 0) s->matice[c.alias_x][c.alias_y] = 0;
    EXPECT_EQ(fits(make_piece({c.cell}, {c.outside}), c.ox, c.oy), 0);
    EXPECT_EQ(fits(make_piece({c.cell}, {c.inside}), c.ox, c.oy), 1) << "the same piece with its hole on the board";
  }
}

TEST_F(FitTest, PieceThatCompletesTheBoardNeedsNoHole) {
  const Prvek piece = make_piece({{2, 4, 100}});
  add_open_point(kCx, kCy);
  s->stupen = 208;
  EXPECT_EQ(fits(piece), 1) << "the 209th piece covers the last open point and opens none";
  s->stupen = 207;
  EXPECT_EQ(fits(piece), 0);
}

// ---- Step 3: cell test ---------------------------------------------------

TEST_F(FitTest, CellMayLandOnAnEmptyCellOrOnItsExactComplement) {
  add_open_point(kFarX, kFarY);
  struct Case {
    int i, j;  // grid cell: (2, 4) is upward, (2, 5) downward
    int code, on_board;
    int expected;
  };
  const std::vector<Case> cases = {
      {2, 4, 15, 85, 1}, {2, 4, 85, 15, 1}, {2, 4, 15, 0, 1},   {2, 4, 15, 15, 0},
      {2, 4, 15, 75, 0}, {2, 5, 30, 70, 1}, {2, 5, 30, 30, 0},  {2, 5, 90, 10, 1},
      {2, 4, 100, 0, 1}, {2, 4, 100, 5, 0}, {2, 5, 100, 90, 0}, {2, 4, 100, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code) + " on " + std::to_string(c.on_board));
    auto fresh = empty_state();
    std::memcpy(s->matice, fresh->matice, sizeof s->matice);
    board(c.i, c.j, c.on_board);
    EXPECT_EQ(fits(make_piece({{c.i, c.j, c.code}})), c.expected);
  }
}

TEST_F(FitTest, CellOnTheFrameOrOffTheMatrixIsRefused) {
  add_open_point(kFarX, kFarY);
  const Prvek piece = make_piece({{2, 4, 100}});
  struct Case {
    int x, y;  // board cell of the piece's only cell
  };
  const std::vector<Case> cases = {{0, 20}, {31, 20}, {15, 0}, {15, 54}, {-1, 20}, {32, 20}, {15, -1}, {15, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE("cell on (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    // Frame cells are opened so that only the position can refuse.
    if (na_matici(c.x, c.y)) s->matice[c.x][c.y] = 0;
    EXPECT_EQ(fits(piece, c.x - 2, c.y - 4), 0);
  }
}

// ---- Step 4: seal test ---------------------------------------------------

// Cells under test: U = grid (3, 5), upward; D = grid (3, 4), downward. The
// piece itself is one whole triangle in the far corner of its grid.
const Prvek& corner_piece() {
  static const Prvek p = make_piece({{6, 10, 100}});
  return p;
}

struct Neighbour {
  int di, dj, value;
};

struct SealCase {
  const char* name;
  int i, j;   // the cell under test
  int value;  // its board value
  std::vector<Neighbour> around;
  int expected;
};

class SealTest : public FitTest {
 protected:
  void SetUp() override {
    FitTest::SetUp();
    add_open_point(kFarX, kFarY);
  }
  int check(const SealCase& c, const Prvek& piece = corner_piece()) {
    auto fresh = empty_state();
    std::memcpy(s->matice, fresh->matice, sizeof s->matice);
    board(c.i, c.j, c.value);
    for (const Neighbour& n : c.around) board(c.i + n.di, c.j + n.dj, n.value);
    return fits(piece);
  }
};

TEST_F(SealTest, EmptyCellNeedsOneNeighbourOpenTowardIt) {
  const std::vector<SealCase> cases = {
      {"upward, all three full", 3, 5, 0, {{1, 0, 100}, {0, -1, 100}, {0, 1, 100}}, 0},
      {"upward, below empty", 3, 5, 0, {{0, -1, 100}, {0, 1, 100}}, 1},
      {"upward, left empty", 3, 5, 0, {{1, 0, 100}, {0, 1, 100}}, 1},
      {"upward, right empty", 3, 5, 0, {{1, 0, 100}, {0, -1, 100}}, 1},
      {"upward, below 70", 3, 5, 0, {{1, 0, 70}, {0, -1, 100}, {0, 1, 100}}, 1},
      {"upward, below 10", 3, 5, 0, {{1, 0, 10}, {0, -1, 100}, {0, 1, 100}}, 1},
      {"upward, below 90", 3, 5, 0, {{1, 0, 90}, {0, -1, 100}, {0, 1, 100}}, 0},
      {"upward, left 80", 3, 5, 0, {{1, 0, 100}, {0, -1, 80}, {0, 1, 100}}, 1},
      {"upward, left 30", 3, 5, 0, {{1, 0, 100}, {0, -1, 30}, {0, 1, 100}}, 1},
      {"upward, left 20", 3, 5, 0, {{1, 0, 100}, {0, -1, 20}, {0, 1, 100}}, 0},
      {"upward, right 90", 3, 5, 0, {{1, 0, 100}, {0, -1, 100}, {0, 1, 90}}, 1},
      {"upward, right 20", 3, 5, 0, {{1, 0, 100}, {0, -1, 100}, {0, 1, 20}}, 1},
      {"upward, right 80", 3, 5, 0, {{1, 0, 100}, {0, -1, 100}, {0, 1, 80}}, 0},
      {"downward, all three full", 3, 4, 0, {{-1, 0, 100}, {0, -1, 100}, {0, 1, 100}}, 0},
      {"downward, left 5", 3, 4, 0, {{-1, 0, 100}, {0, -1, 5}, {0, 1, 100}}, 1},
      {"downward, left 75", 3, 4, 0, {{-1, 0, 100}, {0, -1, 75}, {0, 1, 100}}, 1},
      {"downward, left 25", 3, 4, 0, {{-1, 0, 100}, {0, -1, 25}, {0, 1, 100}}, 0},
      {"downward, above 25", 3, 4, 0, {{-1, 0, 25}, {0, -1, 100}, {0, 1, 100}}, 1},
      {"downward, above 85", 3, 4, 0, {{-1, 0, 85}, {0, -1, 100}, {0, 1, 100}}, 1},
      {"downward, above 5", 3, 4, 0, {{-1, 0, 5}, {0, -1, 100}, {0, 1, 100}}, 0},
      {"downward, right 95", 3, 4, 0, {{-1, 0, 100}, {0, -1, 100}, {0, 1, 95}}, 1},
      {"downward, right 15", 3, 4, 0, {{-1, 0, 100}, {0, -1, 100}, {0, 1, 15}}, 1},
      {"downward, right 85", 3, 4, 0, {{-1, 0, 100}, {0, -1, 100}, {0, 1, 85}}, 0},
  };
  for (const SealCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check(c), c.expected);
  }
}

// One row per half code: the neighbour across the side its empty half covers
// whole (N1) and the two further cells its free space touches (N2, N3).
struct HalfRule {
  int s;
  Neighbour n1, n2, n3;
};
const std::vector<HalfRule> kHalfRules = {
    {5, {0, 1, 90}, {1, 0, 80}, {0, 2, 25}},    {15, {0, -1, 80}, {-1, -1, 5}, {0, 1, 70}},
    {25, {1, 0, 70}, {1, -1, 15}, {0, -1, 90}}, {75, {0, 1, 20}, {-1, 1, 95}, {0, -1, 10}},
    {85, {1, 0, 10}, {1, 1, 75}, {0, 1, 30}},   {95, {0, -1, 30}, {1, 0, 20}, {0, -2, 85}},
    {10, {-1, 0, 85}, {-1, 1, 30}, {0, 1, 75}}, {20, {0, -1, 75}, {-1, 0, 95}, {0, -2, 10}},
    {30, {0, 1, 95}, {1, 1, 20}, {0, -1, 85}},  {70, {-1, 0, 25}, {-1, -1, 90}, {0, -1, 15}},
    {80, {0, 1, 15}, {-1, 0, 5}, {0, 2, 70}},   {90, {0, -1, 5}, {1, -1, 80}, {0, 1, 25}},
};

Neighbour with(const Neighbour& n, int value) { return {n.di, n.dj, value}; }

// A half of the same kind as code c that is neither c nor its complement.
int other_half(int c) {
  const std::vector<int> kind =
      c % 10 == 5 ? std::vector<int>{5, 15, 25, 75, 85, 95} : std::vector<int>{10, 20, 30, 70, 80, 90};
  for (int v : kind)
    if (v != c && v != 100 - c) return v;
  return 0;
}

TEST_F(SealTest, HalfCellLeavesItsFreeSpaceReachable) {
  for (const HalfRule& r : kHalfRules) {
    const bool upward = r.s % 10 == 5;
    const int i = 3, j = upward ? 5 : 4;
    const std::vector<SealCase> cases = {
        {"N1 empty, the others full", i, j, r.s, {with(r.n1, 0), with(r.n2, 100), with(r.n3, 100)}, 1},
        {"N1 full", i, j, r.s, {with(r.n1, 100)}, 0},
        {"N1 holds the complement of its code", i, j, r.s, {with(r.n1, 100 - r.n1.value)}, 0},
        {"N1 holds another half", i, j, r.s, {with(r.n1, other_half(r.n1.value))}, 0},
        {"N1, N2, N3 hold their codes", i, j, r.s, {r.n1, r.n2, r.n3}, 1},
        {"N1 holds its code, N2 and N3 empty", i, j, r.s, {r.n1}, 1},
        {"N1 holds its code, N2 full", i, j, r.s, {r.n1, with(r.n2, 100), r.n3}, 0},
        {"N1 holds its code, N3 full", i, j, r.s, {r.n1, r.n2, with(r.n3, 100)}, 0},
    };
    for (const SealCase& c : cases) {
      SCOPED_TRACE("half " + std::to_string(r.s) + ": " + c.name);
      EXPECT_EQ(check(c), c.expected);
    }
  }
}

TEST_F(SealTest, ValuesWithoutARowPass) {
  const std::vector<Neighbour> walled_up = {{1, 0, 100}, {0, -1, 100}, {0, 1, 100}};
  const std::vector<SealCase> cases = {
      {"full", 3, 5, 100, walled_up, 1},
      {"a downward half on an upward cell", 3, 5, 10, walled_up, 1},
      {"a sum that is no code", 3, 5, 50, walled_up, 1},
  };
  for (const SealCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(check(c), c.expected);
  }
}

TEST_F(SealTest, PieceCodesCountInTheCombinedValue) {
  const std::vector<Neighbour> walled_up = {{1, 0, 100}, {0, -1, 100}, {0, 1, 100}};
  // 75 on the board and 25 from the piece make a full cell.
  EXPECT_EQ(check({"75 + 25", 3, 5, 75, walled_up, 1}, make_piece({{3, 5, 25}, {6, 10, 100}})), 1);
  EXPECT_EQ(check({"75 alone", 3, 5, 75, walled_up, 0}), 0);
  // A half laid by the piece is checked like one on the board.
  const Prvek half_five = make_piece({{3, 5, 5}, {6, 10, 100}});
  EXPECT_EQ(check({"5 from the piece, right 20", 3, 5, 0, {{0, 1, 20}}, 0}, half_five), 0);
  EXPECT_EQ(check({"5 from the piece, right empty", 3, 5, 0, {}, 1}, half_five), 1);
  // A piece cell can close the last opening of its neighbour.
  EXPECT_EQ(
      check({"piece fills below", 3, 5, 0, {{0, -1, 100}, {0, 1, 100}}, 0}, make_piece({{4, 5, 100}, {6, 10, 100}})),
      0);
}

// ---- Reads beyond the matrix and beyond the grid ---------------------------

TEST_F(SealTest, NeighbourBeyondTheMatrixReadsAsFull) {
  // A half next to the frame whose third neighbour lies one column past the
  // matrix: read as 100 it fails its rule. The cell a flat read would reach
  // holds 0, which would pass it. With its first neighbour empty the same
  // half passes, which shows that nothing else in the window fails.
  struct Case {
    int row, col, s;  // the half under test
    int n1_col, n1;   // its first neighbour, on the frame
    int alias_row, alias_col;
    int ox, oy;  // origin of the piece
    Cell cell;   // the piece's one cell, on an empty board cell
  };
  const std::vector<Case> cases = {
      {12, 1, 95, 0, 30, 11, 54, 9, -2, {6, 6, 100}},   // third neighbour on column -1
      {12, 53, 5, 54, 90, 13, 0, 10, 45, {6, 4, 100}},  // third neighbour on column 55
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("half " + std::to_string(c.s) + " on column " + std::to_string(c.col));
    for (int n1 : {c.n1, 0}) {
      auto fresh = empty_state();
      std::memcpy(s->matice, fresh->matice, sizeof s->matice);
      s->matice[c.row][c.col] = c.s;
      s->matice[c.row][c.n1_col] = n1;
      s->matice[c.row + 1][c.col] = 0;  // second neighbour
      s->matice[c.alias_row][c.alias_col] = 0;
      EXPECT_EQ(fits(make_piece({c.cell}), c.ox, c.oy), n1 == 0 ? 1 : 0) << "first neighbour " << n1;
    }
  }
}

TEST_F(SealTest, NeighbourBeyondTheGridAddsNothing) {
  // Half 5 on grid (4, 10): its first and third neighbours are grid columns
  // 11 and 12, outside the grid, so only the board counts there. The piece's
  // cell at (5, 1) is what a flat read of column 12 would find.
  const Prvek piece = make_piece({{5, 1, 100}});
  board(4, 10, 5);
  board(4, 11, 90);
  board(4, 12, 25);
  EXPECT_EQ(fits(piece), 1);
  board(4, 12, 100);
  EXPECT_EQ(fits(piece), 0);
}

TEST_F(SealTest, FrameCellsAreNotExamined) {
  // A frame cell opened and walled in would fail the seal test; frame cells
  // are skipped.
  struct Case {
    int x, y;            // the frame cell
    int wall_x, wall_y;  // its neighbour inside the frame, made full (-1: none needed)
    int ox, oy;          // origin of the piece
    Cell cell;           // the piece's one cell
  };
  const std::vector<Case> cases = {
      {0, 25, 1, 25, -1, 20, {3, 6, 100}},
      {31, 25, 30, 25, 25, 20, {2, 5, 100}},
      {15, 0, -1, -1, 11, -2, {2, 8, 100}},
      {15, 54, -1, -1, 11, 46, {2, 3, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("frame cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
    auto fresh = empty_state();
    std::memcpy(s->matice, fresh->matice, sizeof s->matice);
    if (c.wall_x >= 0) s->matice[c.wall_x][c.wall_y] = 100;
    s->matice[c.x][c.y] = 0;
    EXPECT_EQ(fits(make_piece({c.cell}), c.ox, c.oy), 1);
  }
}

// ---- The test writes nothing ---------------------------------------------

TEST(FitOnLoadedPieces, TwoCallsGiveOneAnswerAndLeaveTheStateAlone) {
  search_test::WorkDir dir;
  auto s = search_test::load_pieces(search_test::kMixed);
  s->konec_x = 20;
  s->konec_y = 40;
  // Lay piece 3 so that there are open points, then try every candidate of
  // every open point's type.
  s->pozice_x = 10;
  s->pozice_y = 21;
  pridej_prvek(*s, s->prvky[3][1]);
  ASSERT_GT(s->pocet_volnych, 0);
  const auto before = copy_of(*s);
  int accepted = 0, refused = 0;
  for (int k = 1; k <= s->pocet_volnych; ++k) {
    const Bod b = s->volny[k];
    for (int c = 1; c < kSlotuHrotu && s->hroty[b.typ][c].prvek != 0; ++c) {
      const Hrot h = s->hroty[b.typ][c];
      const Prvek& p = s->prvky[h.prvek][h.natoceni];
      s->pozice_x = b.x + p.kotva_x - h.x;
      s->pozice_y = b.y + p.kotva_y - h.y;
      before->pozice_x = s->pozice_x;
      before->pozice_y = s->pozice_y;
      const int first = kontrola(*s, p);
      EXPECT_EQ(kontrola(*s, p), first);
      EXPECT_TRUE(same_bytes(*s, *before)) << "candidate " << h.prvek << "/" << h.natoceni;
      (first ? accepted : refused)++;
    }
  }
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
}

TEST(FitOnLoadedPieces, AcceptedCellsLieInsideTheFrameOnFittingCells) {
  // Every orientation of every piece at every anchor position around the
  // board, margins included: no read outside the arrays, and an accepted
  // piece only covers cells inside the frame that are empty or its complement.
  search_test::WorkDir dir;
  auto s = search_test::load_pieces(search_test::kMixed);
  s->konec_x = 31;
  s->konec_y = 54;
  s->volny[1] = Bod{9, 1, 16, 27, 0, 0};  // keeps the closing check out of the way
  s->pocet_volnych = 1;
  s->matice[16][25] = 75;  // a few halves for the cell test to meet
  s->matice[9][31] = 30;
  s->matice[22][12] = 90;
  int accepted = 0;
  for (int p = 1; p <= 6; ++p)
    for (int o = 1; o <= kPocetNatoceni; ++o) {
      const Prvek& piece = s->prvky[p][o];
      for (int x = -7; x <= 38; ++x)
        for (int y = -11; y <= 65; ++y) {
          s->pozice_x = x;
          s->pozice_y = y;
          if (!kontrola(*s, piece)) continue;
          ++accepted;
          for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 10; ++j) {
              const int c = piece.bunky[i][j];
              if (c == 0) continue;
              const int X = x + i - piece.kotva_x, Y = y + j - piece.kotva_y;
              ASSERT_TRUE(uvnitr_ramu(X, Y)) << p << "/" << o << " at " << x << "," << y;
              const int m = s->matice[X][Y];
              ASSERT_TRUE(m == 0 || m + c == 100) << p << "/" << o << " at " << x << "," << y;
            }
        }
    }
  EXPECT_GT(accepted, 1000);
}

}  // namespace
}  // namespace tilesmith
