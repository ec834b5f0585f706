// The puzzle as an exact-cover problem: how cells are split so that only
// matching halves share one, and which items the area makes primary.
#include <gtest/gtest.h>

#include <set>

#include "puzzle/board/matice.h"
#include "solver/cover/kryti.h"
#include "solver/cover/sestiny.h"
#include "tests/cover/support.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

// Every pair of codes that may lie on one kind of triangle: they may share a
// cell exactly when the checker lets them (two halves summing to 100).
TEST(CoverSixths, OnlyMatchingHalvesShareACell) {
  const std::vector<int> kinds[2] = {{5, 15, 25, 75, 85, 95, 100}, {10, 20, 30, 70, 80, 90, 100}};
  for (const auto& codes : kinds)
    for (int a : codes)
      for (int b : codes) {
        const bool checker_allows = a != 100 && b != 100 && a + b == 100;
        const bool disjoint = (sestiny_kodu(a) & sestiny_kodu(b)) == 0;
        EXPECT_EQ(disjoint, checker_allows) << a << " and " << b;
        if (disjoint) {
          EXPECT_EQ(sestiny_kodu(a) | sestiny_kodu(b), kVsechnySestiny) << a << " and " << b;
        }
      }
  EXPECT_EQ(sestiny_kodu(100), kVsechnySestiny);
  EXPECT_EQ(sestiny_kodu(0), 0);
}

TEST(CoverSixths, ACellTheOutlineCutsKeepsOnlyTheInsideHalf) {
  int cut = 0;
  for (int x = 0; x < kRadkuMatice; ++x)
    for (int y = 0; y < kSloupcuMatice; ++y) {
      const int b = hodnota_prazdne_desky(x, y);
      if (b == 0 || b == 100) continue;
      ++cut;
      EXPECT_EQ(volne_sestiny(b), sestiny_kodu(100 - b)) << "cell " << x << " " << y;
    }
  EXPECT_GT(cut, 0);
  EXPECT_EQ(volne_sestiny(100), 0);
  EXPECT_EQ(volne_sestiny(0), kVsechnySestiny);
}

// A grown region puzzle: pieces may lie in the gaps but need not fill them.
TEST(CoverEncoding, RegionItemsArePrimaryOnlyInsideTheGaps) {
  testy::DocasnyAdresar dir("cover-encoding");
  const cover_test::Puzzle p = cover_test::make(cover_test::grown({0, 14, 12, 30}, {0, 2, 2, 2}, 1, 1, 18));
  ASSERT_TRUE(p.pieces);
  const PlochaKryti area = plocha_ze_vstupu(p.inputs);
  const Kryti k = zakoduj(*p.pieces, area);
  int pieces = 0, inner = 0, band = 0;
  for (int i = 0; i < k.pocet_polozek; ++i) {
    const int b = k.bunka_polozky[i];
    if (b < 0) {
      ++pieces;
      EXPECT_FALSE(k.primarni[i]) << "piece " << -b;
      continue;
    }
    const int x = b / kSloupcuMatice, y = b % kSloupcuMatice;
    ASSERT_TRUE(area.v_oblasti(x, y)) << x << " " << y;
    const bool must = x > 0 && x <= 10 && y > 16 && y <= 28;
    EXPECT_EQ(k.primarni[i] != 0, must) << x << " " << y;
    ++(must ? inner : band);
  }
  EXPECT_EQ(pieces, static_cast<int>(p.known.size()));
  EXPECT_GT(inner, 0);
  EXPECT_GT(band, 0);
  for (const Moznost& m : k.moznosti)
    for (int i = 0; i < m.pocet - 1; ++i) {
      const int b = k.bunka_polozky[k.polozky_moznosti[m.prvni + i]];
      ASSERT_GE(b, 0) << "one piece item per option, last";
    }
}

TEST(CoverEncoding, OnTheWholeBoardEveryPieceAndCellIsPrimary) {
  testy::DocasnyAdresar dir("cover-encoding-whole");
  maker::MakerOptions o;
  o.seed = 2;
  const cover_test::Puzzle p = cover_test::make(o);
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  EXPECT_EQ(k.pocet_prvku, kPocetPrvku);
  for (int i = 0; i < k.pocet_polozek; ++i) EXPECT_TRUE(k.primarni[i]) << "item " << i;
  // The known cut is among the options, piece by piece, as a filling.
  std::set<cover_test::Filling::value_type> options;
  for (const Moznost& m : k.moznosti) {
    const cover_test::Filling f = cover_test::filling_of(*p.pieces, {m.umisteni});
    options.insert(*f.begin());
  }
  for (const Umisteni& u : p.known) {
    const cover_test::Filling f = cover_test::filling_of(*p.pieces, {u});
    EXPECT_TRUE(options.count(*f.begin())) << "piece " << u.prvek << " at " << u.x << " " << u.y;
  }
}

}  // namespace
}  // namespace tilesmith
