// The region check: whether the inner part of the rectangle is full, and the
// best partial filling of a run kept in "big.txt".
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "solver/search/plocha.h"
#include "tests/search/support.h"

namespace tilesmith {
namespace {

using search_test::empty_state;
using search_test::file_exists;
using search_test::read_file;
using search_test::WorkDir;

class RegionTest : public ::testing::Test {
 protected:
  void SetUp() override { s->nejmensi_zbytek = kZadnyZbytek; }
  void put(int prvek, int x, int y) { s->reseni[++s->stupen] = Umisteni{prvek, x, y, 1}; }

  WorkDir dir;
  std::unique_ptr<Stav> s = empty_state();
};

TEST_F(RegionTest, FullInnerPartCountsAsFilledAndWritesNothing) {
  // Rows 5..6, columns 1..6 lie outside the outline, all 100.
  EXPECT_EQ(plocha_naplnena(*s, 4, 0, 6, 6), 1);
  EXPECT_FALSE(file_exists("big.txt"));
  EXPECT_EQ(s->nejmensi_zbytek, kZadnyZbytek);
}

TEST_F(RegionTest, InnerPartBoundsAreExclusiveAtTheStartAndInclusiveAtTheEnd) {
  // A single empty cell (10, 20) inside an otherwise full board.
  for (int r = 0; r < kRadkuMatice; ++r)
    for (int c = 0; c < kSloupcuMatice; ++c) s->matice[r][c] = 100;
  s->matice[10][20] = 0;
  EXPECT_EQ(plocha_naplnena(*s, 9, 19, 10, 20), 0) << "the cell is the whole inner part";
  EXPECT_EQ(plocha_naplnena(*s, 10, 0, 20, 40), 1) << "start row excluded";
  EXPECT_EQ(plocha_naplnena(*s, 0, 20, 20, 40), 1) << "start column excluded";
  EXPECT_EQ(plocha_naplnena(*s, 0, 0, 9, 40), 1) << "end row before it";
  EXPECT_EQ(plocha_naplnena(*s, 0, 0, 20, 19), 1) << "end column before it";
}

TEST_F(RegionTest, HalfCellsAreNotFull) {
  // Row 12, columns 0..1: the frame (100) and the cut cell 5.
  EXPECT_EQ(plocha_naplnena(*s, 11, -1, 12, 0), 1);
  EXPECT_EQ(plocha_naplnena(*s, 11, -1, 12, 1), 0);
  EXPECT_EQ(s->nejmensi_zbytek, 1);
  s->matice[12][1] += 95;  // completed by a piece's half
  EXPECT_EQ(plocha_naplnena(*s, 11, -1, 12, 1), 1);
}

TEST_F(RegionTest, InnerPartWithoutRowsOrColumnsCountsAsFilled) {
  EXPECT_EQ(plocha_naplnena(*s, 10, 10, 10, 40), 1) << "no row";
  EXPECT_EQ(plocha_naplnena(*s, 10, 10, 20, 5), 1) << "no column";
  EXPECT_FALSE(file_exists("big.txt"));
}

TEST_F(RegionTest, BigFileHoldsTheStackOfEachNewBestCountOnly) {
  // Inner part rows 10..11, columns 21..25: ten empty cells.
  put(4, 7, 7);
  EXPECT_EQ(plocha_naplnena(*s, 9, 20, 11, 25), 0);
  EXPECT_EQ(read_file("big.txt"), "4 7 7 1\n") << "the first check of a run always writes";
  EXPECT_EQ(s->nejmensi_zbytek, 10);

  put(5, 8, 8);
  EXPECT_EQ(plocha_naplnena(*s, 9, 20, 11, 25), 0);
  EXPECT_EQ(read_file("big.txt"), "4 7 7 1\n") << "an equal count writes nothing";

  s->matice[10][21] = 100;
  s->matice[11][22] = 75;  // a half still counts as not full
  EXPECT_EQ(plocha_naplnena(*s, 9, 20, 11, 25), 0);
  EXPECT_EQ(read_file("big.txt"), "4 7 7 1\n5 8 8 1\n");
  EXPECT_EQ(s->nejmensi_zbytek, 9);

  s->matice[10][21] = 0;  // worse again: nothing written, the best kept
  s->stupen = 0;
  EXPECT_EQ(plocha_naplnena(*s, 9, 20, 11, 25), 0);
  EXPECT_EQ(read_file("big.txt"), "4 7 7 1\n5 8 8 1\n");
  EXPECT_EQ(s->nejmensi_zbytek, 9);
}

TEST_F(RegionTest, EmptyStackWritesAnEmptyBigFile) {
  EXPECT_EQ(plocha_naplnena(*s, 0, 0, 17, 35), 0);
  EXPECT_TRUE(file_exists("big.txt"));
  EXPECT_EQ(read_file("big.txt"), "");
}

TEST_F(RegionTest, BoundsBeyondTheMatrixCountOnlyTheMatrix) {
  // The whole matrix: 1,230 empty and 48 cut cells are not full.
  const int64_t big = int64_t{1} << 33;
  EXPECT_EQ(plocha_naplnena(*s, -big, -big, big, big), 0);
  EXPECT_EQ(s->nejmensi_zbytek, 1230 + 48);
  EXPECT_EQ(plocha_naplnena(*s, 31, 0, 40, 54), 1) << "rows 32..40 lie outside";
  EXPECT_EQ(plocha_naplnena(*s, 0, -20, 31, -1), 1) << "columns -19..-1 lie outside";
  const int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  EXPECT_EQ(plocha_naplnena(*s, lo + lo, lo + lo, hi + hi, hi + hi), 0);
}

}  // namespace
}  // namespace tilesmith
