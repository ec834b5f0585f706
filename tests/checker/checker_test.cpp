// The checker on a generated whole board and its known filling, and on a
// table of broken solutions and piece files made from them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "solver/search/prvni_kus.h"
#include "tests/fast/stav_pro_test.h"
#include "tools/checker/checker.h"

namespace tilesmith::checker {
namespace {

const std::string kData = std::string(TILESMITH_SOURCE_DIR) + "/bench/data/whole_board/";

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string write(const std::string& name, const std::vector<std::string>& lines) {
  std::ofstream out(name);
  for (const auto& l : lines) out << l << "\n";
  return name;
}

bool mentions(const std::vector<std::string>& problems, const std::string& what) {
  for (const auto& p : problems)
    if (p.find(what) != std::string::npos) return true;
  return false;
}

class CheckerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pieces_ = check_piece_file(kData + "zdroj.txt");
    ASSERT_TRUE(pieces_.problems.empty()) << pieces_.problems.front();
    solution_ = lines_of(kData + "reseni.txt");
    ASSERT_EQ(solution_.size(), 209u);
  }
  SolutionReport check(const std::vector<std::string>& lines, const Region& r = {}) {
    return check_solution_file(*pieces_.pieces, write("s.txt", lines), r);
  }
  testy::DocasnyAdresar dir_{"checker"};
  PieceReport pieces_;
  std::vector<std::string> solution_;
};

TEST_F(CheckerTest, KnownFillingIsValidAndComplete) {
  const SolutionReport r = check(solution_);
  EXPECT_TRUE(r.complete()) << (r.problems.empty() ? r.gaps.front() : r.problems.front());
  EXPECT_EQ(r.placements, 209);
}

TEST_F(CheckerTest, MissingPlacementLeavesAGapButStaysValid) {
  auto lines = solution_;
  lines.pop_back();
  const SolutionReport r = check(lines);
  EXPECT_TRUE(r.valid());
  EXPECT_FALSE(r.complete());
  // The same filling is complete over a region that the missing piece does not reach.
  EXPECT_TRUE(check(lines, Region{0, 0, 0, 0}).complete());
}

struct Broken {
  const char* name;
  int line;             // the line changed, from 0
  std::string replace;  // its new text; empty: append a copy of the line instead
  const char* message;
};

std::string with_field(const std::string& line, int field, int value) {
  std::istringstream in(line);
  int v[4];
  in >> v[0] >> v[1] >> v[2] >> v[3];
  v[field] = value;
  return std::to_string(v[0]) + " " + std::to_string(v[1]) + " " + std::to_string(v[2]) + " " + std::to_string(v[3]);
}

TEST_F(CheckerTest, BrokenSolutionsAreRefusedWithTheirReason) {
  const std::string& first = solution_[0];
  std::istringstream f(first);
  int p, x, y, o;
  f >> p >> x >> y >> o;
  const std::vector<Broken> cases = {
      {"PieceTwice", 0, "", "placed twice"},
      {"AnchorOffTheBoard", 0, with_field(first, 1, -1), "has its anchor off the board at (-1, "},
      {"AnchorNearInt", 0, with_field(with_field(first, 1, 2147483647), 2, -2147483647 - 1),
       "has its anchor off the board at (2147483647, -2147483648)"},
      // An even number of columns keeps the anchor on its kind of triangle.
      {"OffTheBoard", 0, with_field(first, 2, y % 2), "lies off the board"},
      {"Mirrored", 0, with_field(first, 2, y + 1), "puts its triangles on the other kind of triangle"},
      {"NoSuchOrientation", 0, with_field(first, 3, 7), "does not exist"},
      {"NoSuchPiece", 0, with_field(first, 0, 210), "does not exist"},
      {"NotAnInteger", 0, "1 2 x 4", "is not an integer"},
      {"ThreeNumbers", 0, "1 2 3", "fewer than four numbers"},
      // The second piece laid on the first one's anchor.
      {"Overlap", 1, with_field(with_field(solution_[1], 1, x), 2, y), "over-full"},
  };
  for (const Broken& c : cases) {
    auto lines = solution_;
    if (c.replace.empty())
      lines.push_back(lines[c.line]);
    else
      lines[c.line] = c.replace;
    const SolutionReport r = check(lines);
    EXPECT_FALSE(r.valid()) << c.name;
    EXPECT_TRUE(mentions(r.problems, c.message)) << c.name << ": " << (r.problems.empty() ? "" : r.problems.front());
  }
}

// A piece turned on its own anchor meets its neighbours' halves wrongly somewhere.
TEST_F(CheckerTest, HalvesOfDifferentCutsDoNotMatch) {
  bool found = false;
  for (size_t i = 0; i < solution_.size() && !found; ++i)
    for (int o = 1; o <= 6 && !found; ++o) {
      auto lines = solution_;
      lines[i] = with_field(lines[i], 3, o);
      if (lines[i] == solution_[i]) continue;
      const SolutionReport r = check(lines);
      EXPECT_FALSE(r.valid());
      found = mentions(r.problems, "halves that do not match");
    }
  EXPECT_TRUE(found);
}

TEST(CheckerPieceFile, BrokenLinesAreNamed) {
  testy::DocasnyAdresar dir("checker-pieces");
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"1 1 1\n", "zdroj.txt:1: fewer than four numbers"},
      {"1 1 1 100 5\n", "more than four numbers"},
      {"1 1 x 100\n", "'x' is not an integer"},
      {"0 1 1 100\n", "piece 0 outside 1..209"},
      {"1 5 1 100\n", "row 5 outside 1..4"},
      {"1 1 9 100\n", "column 9 outside 1..8"},
      {"1 1 1 3\n", "code 3 is no cell code"},
      {"1 1 1 10\n", "code 10 on the wrong kind of triangle"},
      {"1 1 1 100\n1 4 8 100\n", "zdroj.txt: piece 1 in orientation 6 reaches beyond row 6 or column 10"},
  };
  for (const Case& c : cases) {
    std::ofstream("zdroj.txt") << c.text;
    const PieceReport r = check_piece_file("zdroj.txt");
    EXPECT_TRUE(mentions(r.problems, c.message)) << c.text;
  }
  EXPECT_TRUE(mentions(check_piece_file("missing.txt").problems, "cannot read 'missing.txt'"));
}

TEST(CheckerPieceFile, FifthHoleIsReported) {
  testy::DocasnyAdresar dir("checker-holes");
  // Whole triangles at every other upward cell of two rows: a comb with notches between.
  std::ofstream out("zdroj.txt");
  for (int y = 1; y <= 8; y += 2) out << "1 1 " << y << " 100\n";
  for (int y = 2; y <= 8; y += 2) out << "1 2 " << y << " 100\n";
  out.close();
  const PieceReport r = check_piece_file("zdroj.txt");
  EXPECT_TRUE(mentions(r.problems, "holes")) << (r.problems.empty() ? "" : r.problems.front());
}

// A piece turned keeps its triangles on their own kind; laid with its anchor
// on the other kind it is its mirror image, which the cells of a piece of
// whole triangles alone would not show: the anchor's kind does.
TEST(CheckerSolution, MirroredPieceOfWholeTrianglesIsRefused) {
  testy::DocasnyAdresar dir("checker-mirror");
  std::ofstream("zdroj.txt") << "1 1 1 100\n1 1 2 100\n1 1 3 100\n1 1 4 100\n1 1 5 100\n1 1 6 100\n";
  const PieceReport pieces = check_piece_file("zdroj.txt");
  ASSERT_TRUE(pieces.problems.empty()) << pieces.problems.front();
  const Prvek& rec = pieces.pieces->prvky[1][2];
  const int x = 15, own = kotva_na_svem_druhu(rec, x, 20) ? 20 : 21;
  std::ofstream("own.txt") << "1 " << x << " " << own << " 2\n";
  std::ofstream("mirrored.txt") << "1 " << x << " " << own + 1 << " 2\n";
  EXPECT_TRUE(check_solution_file(*pieces.pieces, "own.txt").valid());
  const SolutionReport r = check_solution_file(*pieces.pieces, "mirrored.txt");
  EXPECT_FALSE(r.valid());
  EXPECT_TRUE(mentions(r.problems, "mirrored.txt:1: piece 1 orientation 2 puts its triangles on the other kind"))
      << (r.problems.empty() ? "" : r.problems.front());
}

// Every placement of a real filling has its anchor on its own kind.
TEST_F(CheckerTest, NoPlacementOfAKnownFillingIsMirrored) {
  for (const std::string& line : solution_) {
    std::istringstream in(line);
    int p, x, y, o;
    in >> p >> x >> y >> o;
    EXPECT_TRUE(kotva_na_svem_druhu(pieces_.pieces->prvky[p][o], x, y)) << line;
  }
}

// A named pipe is opened and read once: the writer writes once, and a second
// opening would wait for a writer that never comes (the test's timeout ends
// that). What it held is checked, a broken line included.
TEST(CheckerPieceFile, NamedPipeIsReadOnce) {
  testy::DocasnyAdresar dir("checker-fifo");
  ASSERT_EQ(::mkfifo("pieces.fifo", 0600), 0);
  std::thread writer([] {
    const int fd = ::open("pieces.fifo", O_WRONLY);
    if (fd < 0) return;
    const std::string text = "1 1 1 100\n1 1 2 100\n1 1 3 7\n";
    (void)!::write(fd, text.data(), text.size());
    ::close(fd);
  });
  const PieceReport r = check_piece_file("pieces.fifo");
  writer.join();
  ASSERT_TRUE(r.pieces);
  EXPECT_TRUE(mentions(r.problems, "pieces.fifo:3: code 7 is no cell code"))
      << (r.problems.empty() ? "" : r.problems.front());
}

TEST(CheckerRegion, MeaninglessRegionsAreNamed) {
  struct Case {
    Region r;
    const char* message;
  };
  const Case cases[] = {
      {{0, 0, 20, 40, 0, 0, 3, 5}, ""},
      {{}, ""},
      {{5, 5, 1, 1}, "no row to fill: rows 6..1"},
      {{0, 0, 0, 0}, "no row to fill"},
      {{0, 9, 20, 9}, "no column to fill"},
      {{0, 0, 20, 40, 0, 20, 0, 20}, "no column to fill: columns 21..20"},
      {{-1, 0, 20, 40}, "region ZX -1 is outside 0..31"},
      {{0, 0, 20, 2147483647}, "region KY 2147483647 is outside 0..54"},
      {{0, 0, 20, 40, 0, 0, -2147483647 - 1, 0}, "gap MKX -2147483648 is outside 0..31"},
  };
  for (const Case& c : cases) {
    std::string why;
    const bool valid = region_valid(c.r, why);
    if (*c.message == '\0') {
      EXPECT_TRUE(valid) << why;
    } else {
      EXPECT_FALSE(valid) << c.message;
      EXPECT_NE(why.find(c.message), std::string::npos) << c.message << ": " << why;
    }
  }
}

}  // namespace
}  // namespace tilesmith::checker
