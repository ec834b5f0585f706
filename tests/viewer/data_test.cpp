/*
 * Checks how text lines become records and how a piece's cells are turned to one of six
 * orientations. The first tests give single lines to Rozloz_radek, which tells valid, malformed
 * and non-integer lines apart. The file tests then show what that difference means to Nacti_bunky
 * and Nacti_umisteni: a malformed line is skipped and reported, while a field that is no integer
 * ends the reading with an error. The last group checks positions and half-cell codes separately
 * and then together, as Napln_prvek puts them into a grid.
 */
#include "puzzle/files/cteni.h"
#include "puzzle/pieces/natoceni.h"
#include "puzzle/pieces/natoceni_zaznamu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace tilesmith;
namespace fs = std::filesystem;

// A file in a folder of its own, removed with the fixture.
class TempFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the template has to be a mutable
    // string, and dir_ can only be set from it after the call.
    std::string name = (fs::temp_directory_path() / "tileview-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr);  // a new folder, never one planted before
    dir_ = name;
  }
  // GoogleTest builds a new fixture for each test and calls this even after a failed ASSERT, so
  // files never carry over from one test to the next.
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& name, const std::string& content) {
    const fs::path p = dir_ / name;
    // Binary mode keeps "\r\n" and control characters byte for byte. The temporary stream closes
    // at the end of this statement, so the content is on disk before a reader opens the returned
    // path.
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  fs::path dir_;
};

// --- one line -------------------------------------------------------------

TEST(Rozloz_radek, ValidLines) {
  struct Case {
    const char* line;
    std::array<std::int32_t, 4> values;
  };
  // Signs and leading zeros are accepted ("+3" is 3, "007" is 7), and both ends of the 32-bit
  // range still fit. One trailing "\r" counts as part of the line end.
  const Case cases[] = {
      {"7 2 3 100", {7, 2, 3, 100}},    {"12 15 27 4", {12, 15, 27, 4}},
      {"-1 -20 +3 0", {-1, -20, 3, 0}}, {"2147483647 -2147483648 007 0", {2147483647, INT32_MIN, 7, 0}},
      {"1 2 3 4\r", {1, 2, 3, 4}},  // line written with a two-character line end
  };
  for (const Case& c : cases) {
    const Radek r = Rozloz_radek(c.line);
    EXPECT_EQ(r.druh, Radek::Druh::Platny) << c.line;
    EXPECT_EQ(r.hodnoty, c.values) << c.line;
  }
}

TEST(Rozloz_radek, MalformedLinesAreNotRecords) {
  struct Case {
    // A std::string, not a char pointer, because one case holds a NUL byte in the middle and needs
    // an explicit length of 8.
    std::string line;
    const char* reason;
  };
  // Several lines break more than one rule, so the table also fixes which reason wins. "1 2 3 " is
  // reported for its final space, not for having three fields, and a lone " " for the space at its
  // start. Of "\r\r" only the last character belongs to the line end; the other is a control
  // character.
  const Case cases[] = {
      {"", "empty line"},
      {"\r", "empty line"},
      {"1234", "fewer than four fields"},
      {"1 2 3", "fewer than four fields"},
      {"1 2 3 4 5", "more than four fields"},
      {" 1 2 3 4", "space at the start"},
      {"1 2 3 4 ", "space at the end"},
      {"1 2 3 ", "space at the end"},
      {"1  2 3 4", "two spaces in a row"},
      {"1 2 3  4", "two spaces in a row"},
      {"1\t2 3 4", "tab or control character"},
      {"1 2 3 4\t", "tab or control character"},
      {"\t1 2 3 4", "tab or control character"},
      {std::string("1 2\0 3 4", 8), "tab or control character"},
      {"1 2 3 4\r\r", "tab or control character"},
      {" ", "space at the start"},
  };
  for (const Case& c : cases) {
    const Radek r = Rozloz_radek(c.line);
    EXPECT_EQ(r.druh, Radek::Druh::Chybny) << '"' << c.line << '"';
    EXPECT_EQ(r.duvod, c.reason) << '"' << c.line << '"';
  }
}

TEST(Rozloz_radek, FieldThatIsNotAnIntegerIsNamed) {
  struct Case {
    const char* line;
    const char* field;
  };
  // The numeric edge cases lie one step beyond the 32-bit range on either side. The field comes
  // back whole, as with "4x" or the two-byte UTF-8 letter, so that an error message can quote it.
  const Case cases[] = {
      {"1 a 3 4", "a"},
      {"1 2 3 4x", "4x"},
      {"1 2.5 3 4", "2.5"},
      {"1 - 3 4", "-"},
      {"+ 2 3 4", "+"},
      {"0x10 1 1 1", "0x10"},
      {"1 2 3 2147483648", "2147483648"},
      {"-2147483649 2 3 4", "-2147483649"},
      {"1 2 3 99999999999999999999", "99999999999999999999"},
      {"1 2 \xC4\x8D 4", "\xC4\x8D"},
      {"1 --2 3 4", "--2"},
  };
  for (const Case& c : cases) {
    const Radek r = Rozloz_radek(c.line);
    EXPECT_EQ(r.druh, Radek::Druh::Neni_cislo) << c.line;
    EXPECT_EQ(r.pole, c.field) << c.line;
  }
}

// --- whole files ----------------------------------------------------------

using ReadFile = TempFiles;

TEST_F(ReadFile, LastLineWithoutLineBreakIsRead) {
  std::vector<Bunka> with;
  // A second list is needed because Nacti_bunky appends: reading both files into one would give
  // four records.
  std::vector<Bunka> without;
  std::string why;
  EXPECT_TRUE(Nacti_bunky(write("a.txt", "7 2 3 100\n1 1 1 5\n"), with, why)) << why;
  EXPECT_TRUE(Nacti_bunky(write("b.txt", "7 2 3 100\n1 1 1 5"), without, why)) << why;
  const std::vector<Bunka> expected{{7, 2, 3, 100}, {1, 1, 1, 5}};
  EXPECT_EQ(with, expected);
  EXPECT_EQ(without, expected);
}

TEST_F(ReadFile, TwoCharacterLineEndsAndByteOrderMarkAreAccepted) {
  std::vector<Umisteni> list;
  std::string why;
  // The byte order mark is a literal of its own because a hex escape takes in every hex digit
  // after it: joined up, "\xBF" would swallow the "12" of the first record.
  EXPECT_TRUE(Nacti_umisteni(write("crlf.txt",
                                   "\xEF\xBB\xBF"
                                   "12 15 27 4\r\n1 2 3 1\r\n"),
                             list, why))
      << why;
  EXPECT_EQ(list, (std::vector<Umisteni>{{12, 15, 27, 4}, {1, 2, 3, 1}}));
}

TEST_F(ReadFile, MalformedLinesAreSkippedAndReportedWithFileAndLine) {
  std::vector<std::string> reports;
  std::vector<Umisteni> list;
  const std::string name = write("sol.txt", "1 2 3 1\n\n1  2 3 4\n4 5 6 2\n1 2 3\n\t\n5 6 7 3");
  std::string why;
  EXPECT_TRUE(Nacti_umisteni(name, list, why, [&](const std::string& m) { reports.push_back(m); })) << why;

  EXPECT_EQ(list, (std::vector<Umisteni>{{1, 2, 3, 1}, {4, 5, 6, 2}, {5, 6, 7, 3}}));
  ASSERT_EQ(reports.size(), 4u);
  // rfind with position 0 matches only at the very start, so this tests that the report begins
  // with file and line.
  EXPECT_EQ(reports[0].rfind(name + ":2: ", 0), 0u) << reports[0];
  EXPECT_NE(reports[0].find("empty line"), std::string::npos);
  EXPECT_EQ(reports[1].rfind(name + ":3: ", 0), 0u) << reports[1];
  EXPECT_EQ(reports[2].rfind(name + ":5: ", 0), 0u) << reports[2];
  EXPECT_EQ(reports[3].rfind(name + ":6: ", 0), 0u) << reports[3];
}

TEST_F(ReadFile, FieldNotAnIntegerStopsWithErrorKeepingEarlierRecords) {
  std::vector<Bunka> list{{9, 9, 9, 9}};  // the piece list is appended to
  const std::string name = write("zdroj.txt", "7 2 3 100\n7 2 x 5\n7 1 1 100\n");
  std::string why;
  // The third line is valid but comes after the bad field, so it must not appear in the list.
  EXPECT_FALSE(Nacti_bunky(name, list, why, [](const std::string&) {}));
  EXPECT_EQ(why, name + ":2: 'x' is not a valid integer");
  EXPECT_EQ(list, (std::vector<Bunka>{{9, 9, 9, 9}, {7, 2, 3, 100}}));
}

TEST_F(ReadFile, SolutionListIsEmptiedEvenWhenTheFileFails) {
  // Starts with a stale record: unlike the piece list, this one is replaced, so nothing old may
  // remain even when the file can't be opened.
  std::vector<Umisteni> list{{1, 1, 1, 1}};
  std::string why;
  EXPECT_FALSE(Nacti_umisteni((dir_ / "missing.txt").string(), list, why));
  EXPECT_TRUE(list.empty());

  // Filled again, since the first call has already emptied the list and the check below would
  // otherwise prove nothing.
  list = {{1, 1, 1, 1}};
  EXPECT_TRUE(Nacti_umisteni(write("empty.txt", ""), list, why)) << why;
  EXPECT_TRUE(list.empty());
}

TEST_F(ReadFile, FilesThatCannotBeOpenedNameTheFileAndTheReason) {
  std::vector<Bunka> list;
  const std::string missing = (dir_ / "zdroj.txt").string();
  std::string why;
  EXPECT_FALSE(Nacti_bunky(missing, list, why));
  EXPECT_EQ(why, "cannot read '" + missing + "': No such file or directory");
  EXPECT_TRUE(list.empty());
}

// Inputs refused as a whole or from one line on, each with a message naming
// the file (and the line); the records before the bad line are kept.
TEST_F(ReadFile, InputsBeyondTheLimitsAreRefusedWithFileAndLine) {
  const std::string good = "1 1 1 100\n";
  fs::create_directory(dir_ / "folder.txt");
  struct Case {
    std::string name;
    std::string message;  // what the error says after the file's name
    std::size_t kept;     // records read before it
  };
  // In the folder case the message starts with a quote mark because the error puts the file name
  // in quotes. The long line has 1025 characters, one over the limit: the record before it is kept
  // and the one after it is not read.
  const Case cases[] = {
      {(dir_ / "folder.txt").string(), "': it is a folder", 0},
      {write("long.txt", good + std::string(1025, '1') + "\n" + good), ":2: line longer than 1024 characters", 1},
      {"/dev/null", "", 0},  // a readable stream that ends at once
  };
  for (const Case& c : cases) {
    std::vector<Bunka> list;
    std::string why;
    // Success is right only where the expected message is empty; on failure the error must hold
    // the name directly followed by the message.
    if (Nacti_bunky(c.name, list, why, [](const std::string&) {}))
      EXPECT_EQ(c.message, "") << c.name << ": no error";
    else
      EXPECT_NE(why.find(c.name + c.message), std::string::npos) << why;
    EXPECT_EQ(list.size(), c.kept) << c.name;
  }
}

TEST_F(ReadFile, FileOfTooManyLinesIsRefused) {
  std::string lines;
  // The bound is inclusive, so this writes 1,000,001 lines, one more than allowed. The first
  // million are still in the list when the file is refused.
  for (int i = 0; i <= 1'000'000; ++i) lines += "1 1 1 100\n";
  const std::string name = write("many.txt", lines);
  std::vector<Bunka> list;
  std::string why;
  EXPECT_FALSE(Nacti_bunky(name, list, why));
  EXPECT_EQ(why, name + ": more than 1000000 lines; the file is refused");
  EXPECT_EQ(list.size(), 1'000'000u);
}

// A NUL byte or another control character is quoted escaped, and the
// message goes on after it.
TEST_F(ReadFile, ControlCharactersInALineDoNotCutTheReportShort) {
  std::vector<std::string> reports;
  std::vector<Umisteni> list;
  const char content[] = "1 5\0 10 1\n2 \x1b[2J 3 4\n";
  // sizeof counts the terminating NUL, hence the minus one; building the string from the pointer
  // alone would stop at the NUL inside the first line.
  const std::string name = write("nul.txt", std::string(content, sizeof content - 1));
  std::string why;
  // Both lines have four fields, one of them not an integer. The control character is judged
  // first, so they are skipped with a report instead of ending the reading with an error.
  EXPECT_TRUE(Nacti_umisteni(name, list, why, [&](const std::string& m) { reports.push_back(m); })) << why;
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], name +
                            ":1: line skipped (tab or control character): '1 5\\x00 10 1'; a line holds four "
                            "integers separated by single spaces");
  EXPECT_NE(reports[1].find("'2 \\x1B[2J 3 4'"), std::string::npos) << reports[1];
  EXPECT_TRUE(list.empty());
}

// --- orientations ---------------------------------------------------------

// The only non-empty cell of a grid, or {0, 0, 0}.
std::array<int, 3> onlyCell(const Natoceny_prvek& p) {
  std::array<int, 3> found{0, 0, 0};
  int count = 0;
  for (int r = 1; r <= kRadku; ++r)
    for (int s = 1; s <= kSloupcu; ++s)
      if (p.kod(r, s) != 0) {
        found = {r, s, p.kod(r, s)};
        ++count;
      }
  // With several filled cells the last one would be returned, so a piece that wrongly fills more
  // than one fails here.
  EXPECT_LE(count, 1);
  return found;
}

TEST(Napln_prvek, OneCellTurnsAndMoves) {
  const std::vector<Bunka> cells{{3, 1, 1, 15}};
  struct Case {
    int natoceni;
    std::array<int, 3> cell;  // row, column, code
  };
  // Position and code change together. (1, 1) has an even sum and points up; the targets of
  // orientations 2, 4 and 6 have odd sums and point down, so code 15 becomes 20, 30 and 10, which
  // are down-cell codes.
  const Case cases[] = {{1, {1, 1, 15}}, {2, {5, 2, 20}}, {4, {4, 9, 30}}, {6, {1, 6, 10}}};
  for (const Case& c : cases) {
    const Natoceny_prvek p = Napln_prvek(cells, 3, c.natoceni);
    EXPECT_EQ(p.prvek, 3);
    EXPECT_EQ(p.natoceni, c.natoceni);
    EXPECT_EQ(onlyCell(p), c.cell) << "orientation " << c.natoceni;
  }
}

TEST(Otoc_kod, FollowsTheTurningRule) {
  struct Case {
    std::int32_t kod, natoceni, expected;
  };
  // Each step of 60 degrees moves a code from 5 to 30 on by 5, with 30 going back to 5; codes from
  // 70 to 95 follow as 100 minus their other half. For 85 to orientation 3: the other half is 15,
  // two steps make it 25, and the result is 75.
  const Case cases[] = {{70, 2, 95}, {85, 3, 75}, {5, 2, 10},  {30, 2, 5},  {95, 6, 70},
                        {25, 3, 5},  {15, 6, 10}, {75, 4, 90}, {90, 5, 70}, {5, 1, 5}};
  for (const Case& c : cases) EXPECT_EQ(Otoc_kod(c.kod, c.natoceni), c.expected) << c.kod << " to " << c.natoceni;
  for (std::int32_t o = 1; o <= 6; ++o) {
    // Empty and whole cells look the same in every direction, so their codes stay as they are.
    EXPECT_EQ(Otoc_kod(0, o), 0);
    EXPECT_EQ(Otoc_kod(100, o), 100);
  }
}

TEST(Otoc_kod, HalvesStayComplementaryAndSixStepsComeBack) {
  for (std::int32_t v : {5, 10, 15, 20, 25, 30}) {
    // Holds v after o - 1 single steps, so a direct turn to orientation o must equal it; after the
    // loop it has made six steps, a full circle.
    std::int32_t stepped = v;
    for (std::int32_t o = 1; o <= 6; ++o) {
      EXPECT_EQ(Otoc_kod(v, o) + Otoc_kod(100 - v, o), 100) << v << " to " << o;
      EXPECT_EQ(Otoc_kod(v, o), stepped) << v << " to " << o;
      stepped = Otoc_kod(stepped, 2);
    }
    EXPECT_EQ(stepped, v);
  }
}

TEST(Napln_prvek, CellsOutsideTheTurningWindowBelongToOrientationOneOnly) {
  // Only rows 1 to 4 and columns 1 to 8 can be turned. These cells fit the grid but lie outside
  // that window, (5, 1) and (1, 9) by just one step.
  const std::vector<Bunka> cells{{1, 5, 1, 100}, {1, 6, 10, 100}, {1, 1, 9, 100}, {1, 4, 10, 100}};
  const Natoceny_prvek first = Napln_prvek(cells, 1, 1);
  for (const Bunka& b : cells) EXPECT_EQ(first.kod(b.x, b.y), 100);
  for (int o = 2; o <= 6; ++o) EXPECT_EQ(onlyCell(Napln_prvek(cells, 1, o)), (std::array<int, 3>{0, 0, 0})) << o;
}

TEST(Napln_prvek, OrientationOutsideOneToSixIsEmpty) {
  const std::vector<Bunka> cells{{1, 1, 1, 100}};
  for (int o : {0, 7, -1, INT32_MIN, INT32_MAX}) {
    const Natoceny_prvek p = Napln_prvek(cells, 1, o);
    EXPECT_EQ(onlyCell(p), (std::array<int, 3>{0, 0, 0})) << o;
    // The grid is empty, but the requested orientation is still recorded unchanged.
    EXPECT_EQ(p.natoceni, o);
  }
}

TEST(Napln_prvek, LaterLineWinsAndOtherPiecesAndStrayCellsAreIgnored) {
  // The grid has 6 rows and 10 columns, so row 7 and column 11 are the first ones outside. Cell
  // (1, 1) of piece 2 is given twice, and the later code 15 replaces 100.
  const std::vector<Bunka> cells{
      {2, 1, 1, 100},  {1, 2, 2, 5},    {2, 1, 1, 15},
      {2, 0, 1, 100},  {2, 7, 1, 100},  {2, 1, 0, 100},
      {2, 1, 11, 100}, {2, -5, 3, 100}, {2, INT32_MAX, INT32_MIN, 100},
  };
  EXPECT_EQ(onlyCell(Napln_prvek(cells, 2, 1)), (std::array<int, 3>{1, 1, 15}));
  EXPECT_EQ(onlyCell(Napln_prvek(cells, 99, 1)), (std::array<int, 3>{0, 0, 0}));
}

// Every table of orientations 2..6 is an exact turn by (o - 1) x 60 degrees
// counterclockwise as drawn, followed by a shift: checked on the centres of
// the triangles, with the row axis pointing down.
TEST(PresunBunky, EveryTableIsATurnOfTheTriangleGrid) {
  const double h = std::sqrt(3.0) / 2;
  // Triangles have side 1 and height h, and neighbours in a row lie half a side apart. A centre is
  // a third of the height from the base, so measured down from the row's top it is 2h/3 for an up
  // triangle and h/3 for a down one. Cell (1, 1) gives (0.5, 5h/3).
  auto centre = [h](int r, int s) {
    const bool up = (r + s) % 2 == 0;
    return std::pair<double, double>{0.5 * s, r * h + (up ? 2 * h / 3 : h / 3)};
  };
  for (int o = 2; o <= 6; ++o) {
    const double a = (o - 1) * std::numbers::pi / 3;
    // With y pointing down, these signs turn counterclockwise on screen: at 90 degrees (1, 0) goes
    // to (0, -1), which is upwards.
    auto turned = [&](int r, int s) {
      const auto [x, y] = centre(r, s);
      return std::pair<double, double>{x * std::cos(a) + y * std::sin(a), -x * std::sin(a) + y * std::cos(a)};
    };
    // The shift is taken from cell (1, 1) alone and must then fit all the others. For orientation
    // 4, (1, 1) goes to (4, 9), which gives dx = 5 and dy = 6h.
    const tilesmith::BunkaMrizky c0 = tilesmith::presun_bunky(o, 1, 1);
    const auto [tx0, ty0] = turned(1, 1);
    const auto [cx0, cy0] = centre(c0.x, c0.y);
    const double dx = cx0 - tx0;
    const double dy = cy0 - ty0;
    std::set<std::pair<int, int>> targets;
    for (int r = 1; r <= 4; ++r)
      for (int s = 1; s <= 8; ++s) {
        const tilesmith::BunkaMrizky c = tilesmith::presun_bunky(o, r, s);
        EXPECT_TRUE(c.x >= 1 && c.x <= kRadku && c.y >= 1 && c.y <= kSloupcu);
        targets.insert({c.x, c.y});
        const auto [tx, ty] = turned(r, s);
        const auto [cx, cy] = centre(c.x, c.y);
        EXPECT_NEAR(cx, tx + dx, 1e-9) << "orientation " << o << " cell " << r << "," << s;
        EXPECT_NEAR(cy, ty + dy, 1e-9) << "orientation " << o << " cell " << r << "," << s;
      }
    // 4 x 8 cells must reach 32 different targets; fewer would mean that two cells land on each
    // other.
    EXPECT_EQ(targets.size(), 32u) << o;
  }
  for (int r = 1; r <= 4; ++r)
    for (int s = 1; s <= 8; ++s) {
      // A half turn has a simple closed form, which checks the table without any rounding: (1, 2)
      // goes to (4, 8).
      const tilesmith::BunkaMrizky c = tilesmith::presun_bunky(4, r, s);
      EXPECT_EQ(c.x, 5 - r);
      EXPECT_EQ(c.y, 10 - s);
    }
}

}  // namespace
