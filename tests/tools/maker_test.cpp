// The puzzle maker against the independent checker and against the search:
// every puzzle it makes keeps the solver's limits and its known solution is a
// complete filling; a grown puzzle is laid by the search exactly as made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "puzzle/board/matice.h"
#include "solver/search/hledej.h"
#include "tests/fast/stav_pro_test.h"
#include "tools/checker/checker.h"
#include "tools/maker/maker.h"
#include "tools/maker/piece_build.h"
#include "tools/maker/workshop.h"

namespace tilesmith::maker {
namespace {

std::string first_of(const checker::SolutionReport& r) {
  if (!r.problems.empty()) return r.problems.front();
  return r.gaps.empty() ? "" : "not covered: " + r.gaps.front();
}

// Makes the puzzle, writes it into the working folder and checks both files
// with the checker; `area` is what the known solution must cover.
Puzzle make_and_check(const MakerOptions& o, const checker::Region& area) {
  std::string why;
  const auto p = make_puzzle(o, &why);
  EXPECT_TRUE(p) << why;
  if (!p) return {};
  EXPECT_TRUE(write_puzzle(*p, "zdroj.txt", "reseni.txt", &why)) << why;
  EXPECT_TRUE(verify_with_solver(*p, "zdroj.txt", &why)) << why;
  const checker::PieceReport pieces = checker::check_piece_file("zdroj.txt");
  EXPECT_TRUE(pieces.problems.empty()) << pieces.problems.front();
  if (!pieces.pieces) return *p;
  const checker::SolutionReport r = checker::check_solution_file(*pieces.pieces, "reseni.txt", area);
  EXPECT_TRUE(r.complete()) << first_of(r);
  EXPECT_EQ(r.placements, static_cast<int>(p->pieces.size()));
  EXPECT_LE(p->most_holes, kMaxDer);
  EXPECT_LE(p->largest_list, kSlotuHrotu - 1);
  EXPECT_LE(p->listed_points, kMaxVolnych);
  for (const Shape& piece : p->shapes) {
    EXPECT_EQ(shape_units(piece), 12);
    EXPECT_TRUE(shape_connected(piece)) << "a piece falls apart";
  }
  return *p;
}

checker::Region region_of(const Rect& r) { return {r.zx, r.zy, r.kx, r.ky}; }

TEST(MakerCut, WholeBoardOverManySeedsPassesTheChecker) {
  testy::DocasnyAdresar dir("maker-whole");
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    MakerOptions o;
    o.seed = seed;
    o.half_share = 0.1 * static_cast<double>(seed % 5 + 1);
    EXPECT_EQ(make_and_check(o, {}).pieces.size(), 209u);
  }
}

TEST(MakerCut, RectanglesPassTheChecker) {
  testy::DocasnyAdresar dir("maker-rect");
  const Rect rects[] = {{12, 20, 18, 30}, {14, 20, 20, 32}, {8, 8, 20, 44}, {0, 0, 31, 27}, {0, 27, 31, 54}};
  for (const Rect& r : rects)
    for (uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("rectangle " + std::to_string(r.zx) + " " + std::to_string(r.zy) + " " + std::to_string(r.kx) + " " +
                   std::to_string(r.ky) + ", seed " + std::to_string(seed));
      MakerOptions o;
      o.seed = seed;
      o.region = r;
      const Puzzle p = make_and_check(o, region_of(r));
      for (const Shape& s : p.shapes)
        for (const Cell& c : s) EXPECT_TRUE(r.contains(c.r, c.c)) << "a piece reaches out of the rectangle";
    }
}

TEST(MakerCut, SameSeedSamePuzzleAndTheHalfShareIsTunable) {
  MakerOptions o;
  o.seed = 7;
  std::string why;
  const auto a = make_puzzle(o, &why), b = make_puzzle(o, &why);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->pieces, b->pieces);
  o.seed = 8;
  const auto c = make_puzzle(o, &why);
  ASSERT_TRUE(c);
  EXPECT_NE(a->pieces, c->pieces);

  o.half_share = 0.05;
  const auto few = make_puzzle(o, &why);
  o.half_share = 0.5;
  const auto many = make_puzzle(o, &why);
  ASSERT_TRUE(few && many);
  EXPECT_LT(few->half_cells * 3 / 2, many->half_cells);
  // Jagged pieces: several half cells each on average.
  EXPECT_GE(many->half_cells, 3 * 209);
}

// Areas the maker cannot cut into whole pieces get a reason, not a puzzle.
TEST(MakerRefuses, AreasThatAreNoWholePieces) {
  struct Case {
    const char* name;
    MakerOptions o;
    const char* reason;
  };
  MakerOptions odd_rect;
  odd_rect.region = Rect{0, 0, 10, 10};
  MakerOptions empty_rect;
  empty_rect.region = Rect{5, 5, 5, 9};
  MakerOptions grown_exact;
  grown_exact.grown = grown_exact.restricted = true;
  grown_exact.region = Rect{0, 10, 12, 32};
  grown_exact.gaps = {0, 0, 0, 0};
  MakerOptions first_off;
  first_off.grown = first_off.restricted = true;
  first_off.first_x = 1, first_off.first_y = 2;  // outside the board's outline
  MakerOptions first_out;
  first_out.grown = first_out.restricted = true;
  first_out.region = Rect{0, 20, 10, 40};
  const Case cases[] = {
      {"rectangle of 68 units", odd_rect, "68 free half-triangle units"},
      {"empty rectangle", empty_rect, "fewer than twelve free half-triangle units"},
      {"grown region of 498 units", grown_exact, "holds 498 half-triangle units, not a multiple of twelve"},
      {"first point off the board", first_off, "first point is not a free cell"},
      {"first point outside the region", first_out, "first point is not a free cell"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(make_puzzle(c.o, &why)) << c.name;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": " << why;
  }
}

// Piece 210 has no records: building it must not write past the last piece
// into the placement stack that follows the records.
TEST(MakerPieces, BuildingBeyondPiece209IsRefused) {
  auto s = std::make_unique<Stav>();
  s->reseni[1] = Umisteni{7, 3, 4, 5};
  std::string why;
  EXPECT_FALSE(build_piece(*s, kPocetPrvku + 1, {{1, 1, 100}}, &why));
  EXPECT_NE(why.find("outside 1..209"), std::string::npos) << why;
  clear_piece(*s, kPocetPrvku + 1);
  EXPECT_TRUE(spikes_of(*s, kPocetPrvku + 1).empty());
  EXPECT_EQ(s->reseni[1].prvek, 7);
  EXPECT_EQ(s->reseni[1].natoceni, 5);
  EXPECT_TRUE(build_piece(*s, kPocetPrvku,
                          {{1, 1, 100}, {1, 2, 100}, {1, 3, 100}, {1, 4, 100}, {1, 5, 100}, {1, 6, 100}}, &why))
      << why;
}

// A host that stops the search after a given number of iterations.
class Host : public SearchHost {
 public:
  Host(Stav& s, Vstupy v, int64_t max_kroku) : s_(s), v_(v), max_(max_kroku) {}
  Vstupy read_inputs() override { return v_; }
  void process_messages() override {
    if (s_.pocet_kroku >= max_) s_.bezi = 0;
  }

 private:
  Stav& s_;
  Vstupy v_;
  int64_t max_;
};

struct GrownCase {
  Rect region;
  std::array<int, 4> gaps;
  uint64_t seed;
  std::array<int, 2> first{1, 18};  // the window's default: a half-full cell of the board's edge
};

void PrintTo(const GrownCase& g, std::ostream* os) {
  *os << "corners " << g.region.zx << " " << g.region.zy << " " << g.region.kx << " " << g.region.ky << ", gaps "
      << g.gaps[0] << " " << g.gaps[1] << " " << g.gaps[2] << " " << g.gaps[3] << ", seed " << g.seed
      << ", first point " << g.first[0] << " " << g.first[1];
}

class MakerGrown : public testing::TestWithParam<GrownCase> {};

// Made in the search's order, the puzzle is solved by the search itself: the
// first region filling it stores is the known solution, one iteration per
// piece (the first piece is laid in the iteration that lays the second).
TEST_P(MakerGrown, TheSearchLaysTheKnownFillingOnePiecePerIteration) {
  const GrownCase& g = GetParam();
  testy::DocasnyAdresar dir("maker-grown");
  MakerOptions o;
  o.grown = o.restricted = true;
  o.region = g.region;
  o.gaps = g.gaps;
  o.seed = g.seed;
  o.half_share = 0.2;
  o.first_x = g.first[0], o.first_y = g.first[1];
  // The checker takes the search's own region and gaps.
  const Puzzle p = make_and_check(
      o, {g.region.zx, g.region.zy, g.region.kx, g.region.ky, g.gaps[0], g.gaps[1], g.gaps[2], g.gaps[3]});
  ASSERT_FALSE(p.pieces.empty());
  for (const Shape& s : p.shapes)
    for (const Cell& c : s) EXPECT_TRUE(g.region.contains(c.r, c.c)) << "a piece reaches out of the region";
  if (g.first[0] != 1) {
    EXPECT_EQ(hodnota_prazdne_desky(g.first[0], g.first[1]), 0) << "not a whole triangle";
  }

  auto s = testy::nacti_hadanku(testy::precti("zdroj.txt"));
  Vstupy v;
  v.omezeni = 1;
  v.zacatek_x = g.region.zx, v.zacatek_y = g.region.zy, v.konec_x = g.region.kx, v.konec_y = g.region.ky;
  v.mezera_zacatek_x = g.gaps[0], v.mezera_zacatek_y = g.gaps[1];
  v.mezera_konec_x = g.gaps[2], v.mezera_konec_y = g.gaps[3];
  v.prvni_bod_x = g.first[0], v.prvni_bod_y = g.first[1];
  Host host(*s, v, static_cast<int64_t>(p.pieces.size()) + 1);
  s->bezi = 1;
  hledej(*s, host);
  const std::string filling = "var_" + std::to_string(p.pieces.size() - 1) + ".txt";
  ASSERT_TRUE(std::filesystem::exists(filling))
      << "the search stored no filling after " << p.pieces.size() - 1 << " iterations";
  EXPECT_EQ(testy::precti(filling), testy::precti("reseni.txt"));
}

INSTANTIATE_TEST_SUITE_P(Regions, MakerGrown,
                         testing::Values(GrownCase{{0, 14, 12, 30}, {0, 2, 2, 2}, 1},
                                         GrownCase{{0, 14, 12, 30}, {0, 2, 2, 2}, 3},
                                         GrownCase{{0, 10, 10, 30}, {0, 2, 2, 2}, 2},
                                         GrownCase{{0, 10, 10, 30}, {0, 2, 2, 2}, 4},
                                         GrownCase{{0, 8, 14, 34}, {0, 2, 2, 2}, 4},
                                         // A first point on a whole triangle: only the rule
                                         // that the anchor lies on its own kind keeps the
                                         // first piece from being laid mirrored there.
                                         GrownCase{{4, 14, 16, 30}, {0, 2, 2, 2}, 2, {5, 17}}),
                         [](const testing::TestParamInfo<GrownCase>& i) {
                           const GrownCase& g = i.param;
                           return "corners_" + std::to_string(g.region.zx) + "_" + std::to_string(g.region.zy) + "_" +
                                  std::to_string(g.region.kx) + "_" + std::to_string(g.region.ky) + "_seed_" +
                                  std::to_string(g.seed) + "_first_" + std::to_string(g.first[0]) + "_" +
                                  std::to_string(g.first[1]);
                         });

}  // namespace
}  // namespace tilesmith::maker
