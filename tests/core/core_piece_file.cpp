// Reading the piece file and building the six orientations of every piece.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "puzzle/pieces/kody.h"
#include "tests/core/fixtures.h"

namespace tilesmith {
namespace {

using testing_core::cell_count;
using testing_core::hole_count;
using testing_core::list_length;
using testing_core::load_pieces;
using testing_core::Loaded;
using testing_core::new_state;
using testing_core::WorkDir;
using testing_core::write_file;

// One filled cell: row x, column y and code v. The comparisons let whole lists of cells be
// compared at once.
struct Cell {
  int x, y, v;
  bool operator==(const Cell&) const = default;
  auto operator<=>(const Cell&) const = default;
};

// Walks the whole grid, row 0 and column 0 included, so a cell that strays there shows up as well.
// The result is ordered by row, then column, and expected lists must be written in that order.
std::vector<Cell> cells_of(const Prvek& p) {
  std::vector<Cell> out;
  for (int x = 0; x < kRadkuMrizky; ++x)
    for (int y = 0; y < kSloupcuMrizky; ++y)
      if (p.bunky[x][y] != 0) out.push_back({x, y, p.bunky[x][y]});
  return out;
}

// Readable text for failure messages; googletest has no printer for Cell and would show its raw
// bytes.
std::string describe(const std::vector<Cell>& cells) {
  std::string s;
  for (const Cell& c : cells)
    s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")=" + std::to_string(c.v) + " ";
  return s;
}

// A record without cells that still names its piece and orientation.
void expect_empty_record(const Prvek& r, int p, int o) {
  // Empty does not mean all zero: the piece number and the orientation stay filled in.
  EXPECT_EQ(r.prvek, p);
  EXPECT_EQ(r.natoceni, o);
  EXPECT_EQ(cell_count(r), 0) << "piece " << p << " orientation " << o;
  EXPECT_EQ(r.kotva_x, 0);
  EXPECT_EQ(r.kotva_y, 0);
  EXPECT_EQ(hole_count(r), 0);
}

// Searches every type's list from slot 1 up to the first record with piece number 0, which ends
// the list. The slot limit covers a list without such an end.
bool in_spike_index(const Stav& s, int p) {
  for (int t = 1; t <= kPocetTypu; ++t)
    for (int k = 1; k < kSlotuHrotu && s.hroty[t][k].prvek != 0; ++k)
      if (s.hroty[t][k].prvek == p) return true;
  return false;
}

class PieceFile : public ::testing::Test {
 protected:
  // googletest builds a new fixture for each test, so each one has its own WorkDir.
  WorkDir dir_;
};

// Odd orientations keep the upward cell and move it to (2, 4); even ones make
// it a downward cell at (2, 3).
TEST_F(PieceFile, OneHalfCellInEveryOrientation) {
  const Loaded l = load_pieces("1 1 1 15\n");
  // Indexed by orientation, so entry 0 is only filler. The code moves five up per turn and wraps
  // from 30 to 5.
  const int expected_code[7] = {0, 15, 20, 25, 30, 5, 10};
  for (int o = 1; o <= 6; ++o) {
    const Prvek& r = l.s->prvky[1][o];
    // The row stays 2, so the column alone must give the right parity: 2 + 4 is even for an upward
    // cell, 2 + 3 is odd for a downward one.
    const int y = o % 2 == 1 ? 4 : 3;
    EXPECT_EQ(cells_of(r), (std::vector<Cell>{{2, y, expected_code[o]}})) << "orientation " << o;
    EXPECT_EQ(r.kotva_x, 2) << "orientation " << o;
    EXPECT_EQ(r.kotva_y, y) << "orientation " << o;
    EXPECT_EQ(r.prvek, 1);
    EXPECT_EQ(r.natoceni, o);
  }
}

TEST_F(PieceFile, MoveIntoPlace) {
  struct Case {
    const char* name;
    const char* file;
    int natoceni;
    std::vector<Cell> cells;
    int kotva_x, kotva_y;
  };
  // Each shift changes row plus column by an even number, or cells would change kind. A piece
  // whose top row and left column have an even sum goes to row 2, column 4, or to row 3, column 3
  // when it is six columns wide; with an odd sum it goes to row 2, column 3. The anchor is the
  // first cell of the top row, not of the left column: (1, 3) and (2, 1) become (2, 6) and (3, 4),
  // with the anchor at (2, 6).
  const Case cases[] = {
      {"six columns, top+left even", "1 1 1 100\n1 1 6 100\n", 1, {{3, 3, 100}, {3, 8, 100}}, 3, 3},
      {"five columns, top+left even", "1 1 1 100\n1 1 5 100\n", 1, {{2, 4, 100}, {2, 8, 100}}, 2, 4},
      {"top+left odd", "1 1 2 100\n", 1, {{2, 3, 100}}, 2, 3},
      {"top+left odd, wide", "1 1 2 100\n1 1 8 100\n", 1, {{2, 3, 100}, {2, 9, 100}}, 2, 3},
      {"starting lower down", "1 2 2 100\n1 3 2 100\n", 1, {{2, 4, 100}, {3, 4, 100}}, 2, 4},
      {"anchor right of the left column", "1 1 3 100\n1 2 1 100\n", 1, {{2, 6, 100}, {3, 4, 100}}, 2, 6},
      // (4, 9) and (4, 4) after the half turn: six columns again.
      {"six columns after a half turn", "1 1 1 100\n1 1 6 100\n", 4, {{3, 3, 100}, {3, 8, 100}}, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded l = load_pieces(c.file);
    const Prvek& r = l.s->prvky[1][c.natoceni];
    EXPECT_EQ(cells_of(r), c.cells) << describe(cells_of(r));
    EXPECT_EQ(r.kotva_x, c.kotva_x);
    EXPECT_EQ(r.kotva_y, c.kotva_y);
  }
}

TEST_F(PieceFile, LastLineWithoutLineBreak) {
  // Piece 1 gets its second cell from the unfinished last line, so losing that line would leave a
  // count of 1. The lines are also not sorted by piece.
  const std::string text = "3 1 2 100\n3 1 3 15\n1 2 1 80\n1 1 1 100";
  const Loaded without = load_pieces(text);
  const Loaded with = load_pieces(text + "\n");
  EXPECT_TRUE(without.hlaseni.zpravy.empty());
  EXPECT_EQ(cell_count(without.s->prvky[1][1]), 2);
  // Compares the whole table byte by byte, so a difference in any piece or orientation shows.
  EXPECT_EQ(std::memcmp(without.s->prvky, with.s->prvky, sizeof without.s->prvky), 0);
}

TEST_F(PieceFile, LaterLineForTheSameCellWins) {
  struct Case {
    const char* file;
    int code;
  };
  // Both orders are tried, so a rule such as keeping the larger code would fail one of them.
  for (const Case c : {Case{"1 1 1 100\n1 1 1 15\n", 15}, Case{"1 1 1 15\n1 1 1 100\n", 100}}) {
    SCOPED_TRACE(c.file);
    const Loaded l = load_pieces(c.file);
    for (int o = 1; o <= 6; ++o) {
      const Prvek& r = l.s->prvky[1][o];
      // Must hold before the next check, which finds the cell through the anchor, the one place
      // known in every orientation.
      ASSERT_EQ(cell_count(r), 1) << "orientation " << o;
      EXPECT_EQ(r.bunky[r.kotva_x][r.kotva_y], otoc_kod(c.code, o)) << "orientation " << o;
    }
  }
}

TEST_F(PieceFile, PieceWithoutLinesHasSixEmptyRecords) {
  const Loaded l = load_pieces("1 1 1 100\n3 1 1 100\n3 1 2 100\n");
  // A gap between two pieces, the number just after the last piece used, and the highest number.
  for (int p : {2, 4, 209})
    for (int o = 1; o <= 6; ++o) {
      expect_empty_record(l.s->prvky[p][o], p, o);
      for (int k = 1; k <= kMaxDer; ++k) EXPECT_EQ(l.s->prvky[p][o].diry[k].prvek, p);
    }
  // Without cells a piece has no spikes, so the index must skip it although its records carry its
  // number.
  EXPECT_FALSE(in_spike_index(*l.s, 2));
  EXPECT_TRUE(in_spike_index(*l.s, 1));
  EXPECT_TRUE(in_spike_index(*l.s, 3));
}

// Only the 4 x 8 window is turned; cells beyond it stay in orientation 1.
TEST_F(PieceFile, CellsOutsideTheWindowBelongToOrientationOneOnly) {
  struct Case {
    const char* file;
    int cells_first, cells_turned;
  };
  // The window is rows 1 to 4 and columns 1 to 8. In the first case row 5 is kept as read but not
  // turned, giving two cells and then one; a piece lying wholly outside has no cells at all in
  // orientations 2 to 6.
  const Case cases[] = {
      {"1 1 1 100\n1 5 1 100\n", 2, 1},
      {"1 6 1 100\n", 1, 0},
      {"1 1 9 100\n", 1, 0},
      {"1 2 10 100\n", 1, 0},
      {"1 1 2 100\n1 1 9 100\n", 2, 1},
      {"1 2 1 100\n1 6 2 95\n", 2, 1},
      // Row 0 is stored while reading but lies outside every orientation.
      {"1 0 2 100\n1 1 1 100\n", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Loaded l = load_pieces(c.file);
    EXPECT_TRUE(l.hlaseni.zpravy.empty());
    EXPECT_EQ(cell_count(l.s->prvky[1][1]), c.cells_first);
    for (int o = 2; o <= 6; ++o) EXPECT_EQ(cell_count(l.s->prvky[1][o]), c.cells_turned) << "orientation " << o;
  }
}

TEST_F(PieceFile, AnyWhiteSpaceBetweenNumbers) {
  // Numbers are taken four at a time whatever separates them, so the record of piece 2 may run
  // over a line break.
  const Loaded l = load_pieces("  1\t1  1 100  \r\n2 1\n1 100\n");
  EXPECT_TRUE(l.hlaseni.zpravy.empty());
  EXPECT_EQ(cell_count(l.s->prvky[1][1]), 1);
  EXPECT_EQ(cell_count(l.s->prvky[2][1]), 1);
}

TEST_F(PieceFile, EmptyFileGivesNoPieces) {
  const Loaded l = load_pieces("");
  // An empty file is a successful load of nothing, unlike a missing one, which gives -1.
  EXPECT_EQ(l.result, 0);
  EXPECT_TRUE(l.hlaseni.zpravy.empty());
  for (int p = 1; p <= kPocetPrvku; ++p)
    for (int o = 1; o <= 6; ++o) expect_empty_record(l.s->prvky[p][o], p, o);
  for (int t = 1; t <= kPocetTypu; ++t) EXPECT_EQ(list_length(*l.s, t), 0);
}

TEST_F(PieceFile, MissingFile) {
  auto s = new_state();
  s->prvky[5][1].bunky[2][4] = 100;  // left from an earlier load
  // Piece number 0 and the last cell of the grid: clearing that began at piece 1 or stopped one
  // cell short would leave this behind.
  s->prvky[0][3].bunky[6][10] = 15;
  Hlaseni h;
  ::testing::internal::CaptureStderr();
  const int result = nacti_prvky(*s, kSouborPrvku, &h);
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(result, -1);
  EXPECT_EQ(err, "Nemohu otevrit zdrojovy soubor: 'zdroj.txt'\ncannot read 'zdroj.txt': No such file or directory\n");
  EXPECT_TRUE(h.soubor_chybi);
  // Goes over the entries with index 0 too, where the second leftover was put.
  for (const auto& piece : s->prvky)
    for (const Prvek& r : piece) EXPECT_EQ(cell_count(r), 0);

  // Both steps must also work on the empty tables of a failed load and find nothing.
  nacti_hroty(*s);
  nacti_diry(*s);
  for (int t = 0; t <= kPocetTypu; ++t)
    for (int k = 0; k < kSlotuHrotu; ++k) EXPECT_EQ(s->hroty[t][k].prvek, 0);
  for (int p = 1; p <= kPocetPrvku; ++p)
    for (int o = 1; o <= 6; ++o) EXPECT_EQ(hole_count(s->prvky[p][o]), 0);
}

// Bad lines are reported and skipped; the rest of the file still loads and
// nothing lands outside the tables.
struct BadFile {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores, and must
  // be unique in the list.
  const char* name;
  const char* text;
  // Only a part of the first message; later messages are not compared.
  const char* message;
  std::set<int> loaded;  // pieces that end up with cells
};

// googletest finds this by the argument's type and prints the name instead of the raw bytes.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class MalformedPieceFile : public ::testing::TestWithParam<BadFile> {
 protected:
  WorkDir dir_;
};

TEST_P(MalformedPieceFile, ReportsSkipsAndGoesOn) {
  const BadFile& c = GetParam();
  ::testing::internal::CaptureStderr();
  const Loaded l = load_pieces(c.text, /*creation_reset=*/false);
  const std::string err = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(l.result, 0);
  // Stops the test here when there is no message, because front() on an empty list is undefined.
  ASSERT_FALSE(l.hlaseni.zpravy.empty());
  EXPECT_NE(l.hlaseni.zpravy.front().find(c.message), std::string::npos) << l.hlaseni.zpravy.front();
  EXPECT_NE(err.find(c.message), std::string::npos) << err;

  const Stav& s = *l.s;
  // A piece either has cells in all six orientations or in none; a partly built one fails.
  for (int p = 1; p <= kPocetPrvku; ++p)
    for (int o = 1; o <= 6; ++o)
      EXPECT_EQ(cell_count(s.prvky[p][o]) > 0, c.loaded.count(p) == 1) << "piece " << p << " orientation " << o;
  // Piece 0 and orientation 0 are no real entries, so a refused number must not leave cells there.
  for (int o = 0; o <= 6; ++o) EXPECT_EQ(cell_count(s.prvky[0][o]), 0);
  for (int p = 1; p <= kPocetPrvku; ++p) EXPECT_EQ(cell_count(s.prvky[p][0]), 0);
  // The bitwise or is 0 only when all four fields are 0.
  for (const Umisteni& u : s.reseni) EXPECT_EQ(u.prvek | u.x | u.y | u.natoceni, 0);
}

// Piece 2 is the good line that shows reading went on after the bad one. It is lost in one case
// only: there the first group becomes 1 1 1 2, with 2 as its code, and 1 1 100 is left over. The
// range cases sit just outside the limits: pieces 1 to 209, rows 0 to 6, columns 0 to 10.
const BadFile kBadFiles[] = {
    {"ThreeNumbersOnTheLastLine",
     "2 1 1 100\n1 1 1\n",
     "zdroj.txt:2: the last line holds fewer than four numbers",
     {2}},
    // Numbers group across lines, so a short line shifts every later group.
    {"ThreeNumbersBeforeAGoodLine", "1 1 1\n2 1 1 100\n", "code 2 is not a cell code", {}},
    {"NotAnInteger", "1 1 1 abc\n2 1 1 100\n", "zdroj.txt:1: 'abc' is not an integer", {2}},
    {"NotAnIntegerMidLine", "1 x 1 100\n2 1 1 100\n", "'x' is not an integer", {2}},
    {"Fraction", "2 1 1 100\n1 1 1 1.5\n", "'1.5' is not an integer", {2}},
    {"PieceZero", "0 1 1 100\n2 1 1 100\n", "zdroj.txt:1: piece number 0 is outside 1..209", {2}},
    {"Piece210", "210 1 1 100\n2 1 1 100\n", "piece number 210 is outside 1..209", {2}},
    {"NegativePiece", "-1 1 1 100\n2 1 1 100\n", "piece number -1 is outside", {2}},
    {"Row7", "1 7 1 100\n2 1 1 100\n", "row 7 is outside 0..6", {2}},
    {"NegativeRow", "1 -1 1 100\n2 1 1 100\n", "row -1 is outside", {2}},
    {"Column11", "1 1 11 100\n2 1 1 100\n", "column 11 is outside 0..10", {2}},
    {"NegativeColumn", "1 1 -2 100\n2 1 1 100\n", "column -2 is outside", {2}},
    {"Code3", "1 1 1 3\n2 1 1 100\n", "code 3 is not a cell code", {2}},
    {"Code101", "1 1 1 101\n2 1 1 100\n", "code 101 is not a cell code", {2}},
    {"NegativeCode", "1 1 1 -5\n2 1 1 100\n", "code -5 is not a cell code", {2}},
    {"DownwardHalfOnUpwardCell",
     "1 1 1 10\n2 1 1 100\n",
     "code 10 is a half of the other kind of triangle than cell (1, 1)",
     {2}},
    {"UpwardHalfOnDownwardCell",
     "1 1 2 95\n2 1 1 100\n",
     "code 95 is a half of the other kind of triangle than cell (1, 2)",
     {2}},
    // The bad line costs its own cell only.
    {"GoodAndBadCellsOfOnePiece", "1 1 1 100\n1 1 2 95\n2 1 1 100\n", "code 95 is a half", {1, 2}},
};

INSTANTIATE_TEST_SUITE_P(Core, MalformedPieceFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PieceFile, HalfCellOfAGoodLineStaysWithItsPiece) {
  const Loaded l = load_pieces("1 1 1 100\n1 1 2 95\n2 1 1 100\n", false);
  // The good cell (1, 1) is moved by one row and three columns, as if the refused line were not
  // there.
  EXPECT_EQ(cells_of(l.s->prvky[1][1]), (std::vector<Cell>{{2, 4, 100}}));
}

// A piece that its grid cannot hold in some orientation is refused whole.
TEST_F(PieceFile, PieceTooLargeAfterTheMoveIsRefused) {
  struct Case {
    const char* file;
    const char* message;
  };
  // In the last case (1, 1) and (4, 8) move by two rows and two columns to (3, 3) and (6, 10), the
  // grid's last cell, so orientation 1 just fits and only a turn breaks the limit.
  const Case cases[] = {
      // Six rows by ten columns in orientation 1 already.
      {"1 1 1 100\n1 6 10 100\n2 1 1 100\n", "piece 1 in orientation 1 reaches beyond row 6 or column 10"},
      // Rows fit; the right column lands on column 11.
      {"1 1 2 100\n1 1 10 100\n2 1 1 100\n", "piece 1 in orientation 1 reaches beyond row 6 or column 10"},
      // Fits as read, but not turned by 300 degrees.
      {"1 1 1 100\n1 4 8 100\n2 1 1 100\n", "piece 1 in orientation 6 reaches beyond row 6 or column 10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ::testing::internal::CaptureStderr();
    const Loaded l = load_pieces(c.file);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_TRUE(testing_core::all_messages_contain(l.hlaseni, "piece refused"));
    // Orientations that would have fitted are emptied as well, while the piece after it loads
    // normally.
    for (int o = 1; o <= 6; ++o) {
      expect_empty_record(l.s->prvky[1][o], 1, o);
      EXPECT_EQ(cell_count(l.s->prvky[2][o]), 1);
    }
    EXPECT_FALSE(in_spike_index(*l.s, 1));
    EXPECT_TRUE(in_spike_index(*l.s, 2));
  }
}

TEST_F(PieceFile, FifthHoleRefusesThePiece) {
  // Piece 1 has five holes in every orientation, piece 2 four.
  const std::string text =
      "1 2 3 100\n1 2 5 100\n1 3 1 100\n1 3 2 100\n1 3 4 100\n1 3 5 100\n"
      "2 1 1 100\n2 1 3 100\n2 1 5 100\n2 3 1 100\n2 3 3 100\n2 3 5 100\n";
  ::testing::internal::CaptureStderr();
  const Loaded l = load_pieces(text);
  const std::string err = ::testing::internal::GetCapturedStderr();

  // Every orientation has too many holes, yet the piece is reported once. The check must stop the
  // test on failure, since front() follows.
  ASSERT_EQ(l.hlaseni.zpravy.size(), 1u);
  const std::string& m = l.hlaseni.zpravy.front();
  EXPECT_NE(m.find("piece 1 in orientation 6 has 5 holes"), std::string::npos) << m;
  EXPECT_NE(m.find("limit of 4"), std::string::npos) << m;
  EXPECT_NE(err.find(m), std::string::npos);
  for (int o = 1; o <= 6; ++o) {
    expect_empty_record(l.s->prvky[1][o], 1, o);
    const Prvek& full = l.s->prvky[2][o];
    // Four holes fill the slots exactly and are still accepted, which fixes the limit from the
    // other side.
    EXPECT_EQ(hole_count(full), 4) << "orientation " << o;
    for (int k = 1; k <= kMaxDer; ++k) EXPECT_EQ(full.diry[k].prvek, 2);
  }
  EXPECT_FALSE(in_spike_index(*l.s, 1));
}

}  // namespace
}  // namespace tilesmith
