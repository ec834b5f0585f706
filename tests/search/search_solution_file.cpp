// Solution files: writing the stack, reading it back, the layouts a resume
// file may have, files that cannot be read or written, and resume files that
// cannot be a stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "puzzle/board/matice.h"
#include "solver/search/reseni_soubor.h"
#include "tests/search/support.h"

namespace tilesmith {
namespace {

using search_test::copy_of;
using search_test::file_exists;
using search_test::files_here;
using search_test::kCombs;
using search_test::load_pieces;
using search_test::read_file;
using search_test::stack_text;
using search_test::WorkDir;
using search_test::write_file;
using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

// Three placements of the combs that the search itself makes from (10, 21).
const Umisteni kA{1, 10, 21, 1}, kB{2, 10, 22, 2}, kC{3, 9, 25, 2};

// The empty board plus the cells of each placement, laid by the rule that
// every solution file shares.
void expect_board_of(const Stav& s, const std::vector<Umisteni>& placements) {
  // Rebuilds the board independently of the reader: starting from an empty one, it adds the cells
  // of each placement and compares the whole matrix. A stray cell left by a refused placement
  // therefore fails as surely as a missing one.
  auto expected = search_test::empty_state();
  for (const Umisteni& u : placements) {
    const Prvek& p = s.prvky[u.prvek][u.natoceni];
    // The stored x and y are where the anchor lies, so cell (i, j) lands on (x + i - kotva_x, y +
    // j - kotva_y). For kB, comb 2 anchored at (2, 5) and laid on (10, 22), cell (3, 4) goes to
    // (11, 21). Values are added, not assigned, because two halves such as 5 and 95 share a cell
    // and make 100.
    for (int i = 1; i <= 6; ++i)
      for (int j = 1; j <= 10; ++j)
        if (p.bunky[i][j]) expected->matice[u.x + i - p.kotva_x][u.y + j - p.kotva_y] += p.bunky[i][j];
  }
  EXPECT_EQ(std::memcmp(s.matice, expected->matice, sizeof s.matice), 0) << "board";
}

void expect_stack(const Stav& s, const std::vector<Umisteni>& placements) {
  // Fatal because the loop below indexes placements by s.stupen, and a deeper stack would read
  // past the end of the vector. The assertion leaves only this helper; the calling test carries
  // on.
  ASSERT_EQ(s.stupen, static_cast<int>(placements.size()));
  for (int i = 1; i <= kPocetPrvku; ++i) {
    // Stack entries count from 1, the vector from 0. Positions above the top must equal a default
    // entry, so leftovers of a placement that was tried and refused are caught too.
    const Umisteni e = i <= s.stupen ? placements[i - 1] : Umisteni{};
    EXPECT_EQ(s.reseni[i].prvek, e.prvek) << "entry " << i;
    EXPECT_EQ(s.reseni[i].x, e.x) << "entry " << i;
    EXPECT_EQ(s.reseni[i].y, e.y) << "entry " << i;
    EXPECT_EQ(s.reseni[i].natoceni, e.natoceni) << "entry " << i;
  }
  // Every piece is checked, not just those on the stack, so a flag left set for a refused piece
  // fails here.
  for (int p = 1; p <= kPocetPrvku; ++p) {
    bool on_stack = false;
    for (const Umisteni& u : placements) on_stack |= u.prvek == p;
    EXPECT_EQ(s.pouzity[p], on_stack ? 1 : 0) << "piece " << p;
  }
  expect_board_of(s, placements);
}

// Gives no line end, so that each test can choose what separates the groups.
std::string line(const Umisteni& u) {
  return std::to_string(u.prvek) + " " + std::to_string(u.x) + " " + std::to_string(u.y) + " " +
         std::to_string(u.natoceni);
}

class SolutionFileTest : public ::testing::Test {
 protected:
  // A copy of the loaded combs, cheaper than loading again.
  std::unique_ptr<Stav> fresh() const { return copy_of(*loaded); }

  // Members are built in declaration order: the work directory has to stand before the combs are
  // loaded, and it outlives them on destruction.
  WorkDir dir;
  std::unique_ptr<Stav> loaded = load_pieces(kCombs);
};

// ---- Writing -----------------------------------------------------------------

TEST_F(SolutionFileTest, WritesOneLinePerPlacementInStackOrder) {
  auto s = fresh();
  // These entries need not be placements that fit the board: row -3 is written as it stands, since
  // writing copies the numbers without checking them.
  s->reseni[1] = {12, -3, 40, 6};
  s->reseni[2] = {7, 0, 54, 1};
  s->reseni[3] = {209, 31, 5, 3};
  s->stupen = 3;
  const auto before = copy_of(*s);
  EXPECT_EQ(ulozit(*s, "stack.txt"), 0);
  EXPECT_EQ(read_file("stack.txt"), "12 -3 40 6\n7 0 54 1\n209 31 5 3\n");
  EXPECT_TRUE(search_test::same_bytes(*s, *before)) << "writing leaves the state alone";

  // Only the depth goes back to 0; entries 1 to 3 keep their values. The empty file shows that
  // stupen alone decides how many lines are written.
  s->stupen = 0;
  EXPECT_EQ(ulozit(*s, "empty.txt"), 0);
  EXPECT_TRUE(file_exists("empty.txt"));
  EXPECT_EQ(read_file("empty.txt"), "");
}

TEST_F(SolutionFileTest, NoNameMeansTheDefaultFile) {
  auto s = fresh();
  s->reseni[1] = kA;
  s->stupen = 1;
  // The cast gives the braced list one element type; a bare nullptr beside a string literal would
  // not compile here.
  for (const char* name : {static_cast<const char*>(nullptr), ""}) {
    // Without this the second pass could succeed on the file left by the first. Removing a file
    // that does not exist is no error, so the first pass is fine too.
    std::filesystem::remove("tuton.txt");
    EXPECT_EQ(ulozit(*s, name), 0);
    EXPECT_EQ(read_file("tuton.txt"), "1 10 21 1\n");
  }
  EXPECT_EQ(files_here(), (std::vector<std::string>{"tuton.txt", "zdroj.txt"}));
}

TEST_F(SolutionFileTest, ExistingFileIsReplacedWhole) {
  std::string long_text;
  // The old text is 200 lines of 12 bytes, 2400 in all, against 10 bytes for the new one. Writing
  // over it without cutting the file would leave a long tail of old lines.
  for (int i = 0; i < 200; ++i) long_text += "99 99 99 99\n";
  write_file("out.txt", long_text);
  auto s = fresh();
  s->reseni[1] = kA;
  s->stupen = 1;
  ASSERT_EQ(ulozit(*s, "out.txt"), 0);
  EXPECT_EQ(read_file("out.txt"), "1 10 21 1\n");
}

TEST_F(SolutionFileTest, FileThatCannotBeWrittenIsReported) {
  auto s = fresh();
  s->reseni[1] = kA;
  s->stupen = 1;
  std::filesystem::create_directory("taken");
  // Two different failures: the parent folder does not exist, and the name already belongs to a
  // folder. Both must give -1 and the same message.
  for (const std::string name : {"no_such_dir/out.txt", "taken"}) {
    SCOPED_TRACE(name);
    CaptureStderr();
    EXPECT_EQ(ulozit(*s, name.c_str()), -1);
    EXPECT_EQ(GetCapturedStderr(), "Nemohu zapsat vysledny soubor: '" + name + "'\n");
  }
  EXPECT_TRUE(std::filesystem::is_directory("taken"));
  EXPECT_EQ(files_here(), (std::vector<std::string>{"zdroj.txt"})) << "nothing half written is left behind";
}

// ---- Round trip ----------------------------------------------------------------

TEST_F(SolutionFileTest, StackWrittenAndReadBackIsTheSameStack) {
  // Stacks of the combs' own search, taken after each of its first 60
  // iterations; the holes of the first piece all lie on empty cells, so the
  // open-point list read back is the search's own as well.
  auto s = fresh();
  std::vector<std::unique_ptr<Stav>> stops;
  search_test::RecordingHost host(*s);
  host.inputs.prvni_bod_x = 10;
  host.inputs.prvni_bod_y = 21;
  host.stop_after = 60;
  // The search goes on changing the one state it was given, so each stop has to be copied; a
  // stored reference would show only the final stack.
  host.each = [&](const Stav& now) { stops.push_back(copy_of(now)); };
  search_test::run(*s, host);
  ASSERT_EQ(stops.size(), 60u);
  int deepest = 0;
  for (const auto& stop : stops) {
    SCOPED_TRACE(stack_text(*stop));
    ASSERT_EQ(ulozit(*stop, "stack.txt"), 0);
    const std::string text = read_file("stack.txt");
    EXPECT_EQ(static_cast<int>(std::count(text.begin(), text.end(), '\n')), stop->stupen);
    // Each file is read into a newly copied state, so nothing from the previous stop can make the
    // comparison pass. The arrays are compared whole, including the entries beyond the current
    // depth.
    auto back = fresh();
    nacti_reseni(*back, "stack.txt");
    EXPECT_EQ(std::memcmp(back->reseni, stop->reseni, sizeof back->reseni), 0);
    EXPECT_EQ(back->stupen, stop->stupen);
    EXPECT_EQ(std::memcmp(back->matice, stop->matice, sizeof back->matice), 0);
    EXPECT_EQ(std::memcmp(back->pouzity, stop->pouzity, sizeof back->pouzity), 0);
    EXPECT_EQ(back->pocet_volnych, stop->pocet_volnych);
    EXPECT_EQ(std::memcmp(back->volny, stop->volny, sizeof back->volny), 0);
    deepest = std::max(deepest, stop->stupen);
  }
  // Guards the test itself: if the search never got past one or two pieces, the round trip would
  // hold without having tried overlapping holes and covered points at any depth.
  EXPECT_GE(deepest, 3);
}

// ---- Reading layouts -----------------------------------------------------------

TEST_F(SolutionFileTest, ResumeReadsGroupsOfFourWhateverTheLines) {
  const std::string a = line(kA), b = line(kB), c = line(kC);
  struct Case {
    const char* name;
    std::string text;
    std::vector<Umisteni> expected;
  };
  // Only the order of the numbers matters, so the spread-out text still starts with the group 1 10
  // 21 1. After a broken group the reader does not look for the next good one: kC is complete on
  // the line after "3 9 x 2", yet it is not placed.
  const std::vector<Case> cases = {
      {"one group a line", a + "\n" + b + "\n" + c + "\n", {kA, kB, kC}},
      {"blank lines between and after", a + "\n\n\n" + b + "\n \n" + c + "\n\n", {kA, kB, kC}},
      {"several groups on one line", a + " " + b + " " + c + "\n", {kA, kB, kC}},
      {"groups spread over lines", "1\n10\n21 1 2\n10 22\n2 3 9\n25 2", {kA, kB, kC}},
      {"last line without a line end", a + "\n" + b + "\n" + c, {kA, kB, kC}},
      {"line ends of the other platform", a + "\r\n" + b + "\r\n", {kA, kB}},
      {"incomplete last group dropped", a + "\n" + b + "\n3 9 25", {kA, kB}},
      {"a group broken by a word", a + "\n" + b + "\n3 9 x 2\n" + c + "\n", {kA, kB}},
      {"empty file", "", {}},
      {"only white space", " \n\t\n", {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    write_file("resume.txt", k.text);
    auto s = fresh();
    nacti_reseni(*s, "resume.txt");
    expect_stack(*s, k.expected);
  }
}

TEST_F(SolutionFileTest, ResumeMarksTheOpenPointsLaterPiecesCover) {
  // The file holds four numbers a placement and no open points, so the list checked below has to
  // be rebuilt by laying the pieces again in order.
  write_file("resume.txt", line(kA) + "\n" + line(kB) + "\n");
  auto s = fresh();
  nacti_reseni(*s, "resume.txt");
  // Comb 1's holes (10, 22) and (10, 24); comb 2 covers the first and lists
  // its hole on (11, 20), its other hole lying on comb 1's cell.
  ASSERT_EQ(s->pocet_volnych, 3);
  EXPECT_EQ(s->volny[1].x, 10);
  EXPECT_EQ(s->volny[1].y, 22);
  EXPECT_EQ(s->volny[1].zaplneno, 1);
  EXPECT_EQ(s->volny[1].zaplnil, 2);
  EXPECT_EQ(s->volny[2].zaplneno, 0);
  EXPECT_EQ(s->volny[3].prvek, 2);
  EXPECT_EQ(s->volny[3].typ, 27);
  EXPECT_EQ(s->volny[3].x, 11);
  EXPECT_EQ(s->volny[3].y, 20);
}

// ---- Files that cannot be a stack ------------------------------------------------

// A resume that cannot read its file leaves the state as it was: the search
// must not start afresh and overwrite the stack the user meant to resume.
TEST_F(SolutionFileTest, ResumeFileThatCannotBeReadLeavesTheStateUntouched) {
  std::filesystem::create_directory("a_folder");
  // The first line is a valid placement and the second has 5000 digits, over the limit of 1024.
  // The whole file is refused, so kA must not be taken from it.
  write_file("long.txt", line(kA) + "\n" + std::string(5000, '1') + "\n");
  struct Case {
    std::string name, reason;
  };
  const std::vector<Case> cases = {
      {"missing.txt", "cannot read 'missing.txt': No such file or directory"},
      {"a_folder", "cannot read 'a_folder': it is a folder"},
      {"long.txt", "long.txt:2: line longer than 1024 characters; the file is refused"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto s = fresh();
    // The state starts with two placements so that "untouched" can be told apart from both a
    // cleared stack and one holding only the kA of long.txt.
    write_file("resume.txt", line(kA) + "\n" + line(kB) + "\n");
    ASSERT_TRUE(nacti_reseni(*s, "resume.txt"));
    auto before = copy_of(*s);
    CaptureStderr();
    std::string reason;
    EXPECT_FALSE(nacti_reseni(*s, k.name.c_str(), &reason));
    // Standard error gets a general line and then the reason; the caller's string gets the reason
    // alone, without a line end.
    EXPECT_EQ(GetCapturedStderr(), "Predesle reseni nelze nacist ('" + k.name + "')\n" + k.reason + "\n");
    EXPECT_EQ(reason, k.reason);
    EXPECT_EQ(std::memcmp(s.get(), before.get(), sizeof(Stav)), 0) << "state changed";
  }
}

TEST_F(SolutionFileTest, PlacementThatCannotBeStopsTheReadingAndKeepsWhatCameBefore) {
  const std::string a = line(kA) + "\n", b = line(kB) + "\n";
  struct Case {
    const char* name;
    std::string text;
    std::vector<Umisteni> kept;
  };
  // The rows cover piece numbers outside 1 to 209, orientations outside 1 to 6, cells off the
  // playable board, and repeated pieces. The extreme values matter because a cell's position is a
  // sum: 2147483647 + 3 - 2 does not fit in 32 bits.
  const std::vector<Case> cases = {
      {"piece 0", a + "0 10 22 2\n" + line(kC), {kA}},
      {"piece 210", a + "210 10 22 2\n", {kA}},
      {"a negative piece", a + b + "-3 9 25 2\n", {kA, kB}},
      {"orientation 0", a + b + "3 9 25 0\n", {kA, kB}},
      {"orientation 7", a + "2 10 22 7\n", {kA}},
      {"a cell on the frame", a + "2 0 22 2\n", {kA}},
      {"far above and left of the board", a + "2 -100 -100 2\n", {kA}},
      {"far below and right of the board", a + "2 40 80 2\n", {kA}},
      {"a piece listed twice", a + b + "1 14 21 1\n" + line(kC), {kA, kB}},
      {"the first line already", "2 0 0 2\n" + a, {}},
      {"a row at the top of int", a + "2 2147483647 22 2\n", {kA}},
      {"a column at the bottom of int", a + "2 10 -2147483648 2\n", {kA}},
      {"every field at the top of int", a + "2147483647 2147483647 2147483647 2147483647\n", {kA}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    write_file("bad.txt", k.text);
    auto s = fresh();
    CaptureStderr();
    nacti_reseni(*s, "bad.txt");
    const std::string message = GetCapturedStderr();
    expect_stack(*s, k.kept);
    EXPECT_NE(message.find("bad.txt"), std::string::npos) << message;
    // The message counts placements from 1, so the refused one is the number kept plus one: with
    // kA and kB kept it names placement 3.
    EXPECT_NE(message.find("placement " + std::to_string(k.kept.size() + 1)), std::string::npos) << message;
  }
}

// A word that is no 32-bit integer stops the reading, and the message says
// where and quotes it so that a control character cannot cut it short.
TEST_F(SolutionFileTest, WordThatIsNoIntegerStopsTheReadingWithAMessage) {
  const std::string a = line(kA) + "\n";
  struct Case {
    const char* name;
    std::string text, message;
  };
  // The NUL case passes its length, 12, because a string built from the literal alone would end at
  // the NUL. 2147483648 is one more than the largest 32-bit integer.
  const std::vector<Case> cases = {
      {"a word", a + "2 10 x 2\n",
       "bad.txt:2: 'x' is not a 32-bit integer; reading stops, the 1 placements before it are kept"},
      {"past 32 bits", a + "2 10 2147483648 2\n", "bad.txt:2: '2147483648' is not a 32-bit integer"},
      {"a NUL byte", a + std::string("2 10 \0 22 2\n", 12),
       "bad.txt:2: '\\x00' is not a 32-bit integer; reading stops"},
      {"an incomplete last group", a + "2 10",
       "bad.txt:2: the last group holds fewer than four numbers; it is dropped"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    write_file("bad.txt", k.text);
    auto s = fresh();
    CaptureStderr();
    // A bad word still counts as a successful read, with the placements before it kept; false is
    // for a file that could not be read at all.
    EXPECT_TRUE(nacti_reseni(*s, "bad.txt"));
    const std::string message = GetCapturedStderr();
    expect_stack(*s, {kA});
    EXPECT_NE(message.find(k.message), std::string::npos) << message;
  }
}

TEST(SolutionFileLimits, A210thGroupIsRefused) {
  WorkDir dir;
  auto s = load_pieces(search_test::single_halves());
  // Pieces 1..209, each half a triangle, on 209 different upward cells.
  std::string text;
  std::vector<Umisteni> all;
  for (int r = 8, p = 1; p <= kPocetPrvku; ++r)
    for (int c = 6; c <= 46 && p <= kPocetPrvku; ++c)
      if ((r + c) % 2 == 1) {
        all.push_back({p, r, c, 1});
        text += line(all.back()) + "\n";
        ++p;
      }
  // By now all 209 pieces are used, so a further group can only repeat a piece or name one out of
  // range. The rows from 8 on hold 20 and 21 cells in turn, 205 in ten rows, which puts the last
  // piece on (18, 13).
  write_file("full.txt", text + "5 20 20 1\n");
  CaptureStderr();
  nacti_reseni(*s, "full.txt");
  const std::string message = GetCapturedStderr();
  expect_stack(*s, all);
  EXPECT_NE(message.find("placement 210"), std::string::npos) << message;
}

}  // namespace
}  // namespace tilesmith
