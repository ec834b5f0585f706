// Dancing links on small problems with known answers, and on the maker's
// puzzles against the checker, the known solution and a plain count.
#include <gtest/gtest.h>

#include <algorithm>

#include "solver/cover/bitovy_resitel.h"
#include "solver/cover/odchylky.h"
#include "solver/cover/prorezani.h"
#include "solver/cover/resitel.h"
#include "solver/cover/restarty.h"
#include "solver/cover/ridky_resitel.h"
#include "solver/cover/volna_plocha.h"
#include "tests/cover/support.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

// A problem given by its options, as lists of items; items from `secondary`
// on are secondary.
Kryti problem(int items, int secondary, const std::vector<std::vector<int>>& options) {
  Kryti k;
  k.pocet_polozek = items;
  for (int i = 0; i < items; ++i) {
    k.primarni.push_back(i < secondary);
    k.bunka_polozky.push_back(-1 - i);
  }
  for (const auto& o : options) {
    k.moznosti.push_back({{static_cast<int32_t>(k.moznosti.size() + 1), 0, 0, 1},
                          static_cast<int32_t>(k.polozky_moznosti.size()),
                          static_cast<int32_t>(o.size())});
    k.polozky_moznosti.insert(k.polozky_moznosti.end(), o.begin(), o.end());
  }
  k.pocet_prvku = static_cast<int32_t>(options.size());
  k.cela_deska = false;
  return k;
}

constexpr PravidloVolby kRules[] = {PravidloVolby::Prvni, PravidloVolby::Okraj, PravidloVolby::Pritulne,
                                    PravidloVolby::Setrne, PravidloVolby::Predvidave};

// The bit masks' fronts the tests take: one item, a few, every item.
constexpr int32_t kFronts[] = {1, 2, 1 << 30};

struct SmallCase {
  const char* name;
  int items, secondary;
  std::vector<std::vector<int>> options;
  std::vector<std::vector<int32_t>> solutions;  // each as its sorted options
};

TEST(CoverSolver, SmallProblemsHaveExactlyTheirSolutions) {
  const SmallCase cases[] = {
      // The textbook problem: one solution.
      {"seven items", 7, 7, {{2, 4}, {0, 3, 6}, {1, 2, 5}, {0, 3, 5}, {1, 6}, {3, 4, 6}}, {{0, 3, 4}}},
      {"an item no option covers", 3, 3, {{0, 1}, {0}, {1}}, {}},
      {"two ways", 2, 2, {{0, 1}, {0}, {1}}, {{0}, {1, 2}}},
      // Secondary items may stay uncovered but are never covered twice.
      {"secondary items", 2, 1, {{0, 1}, {0}, {1}}, {{0}, {1}}},
      {"secondary conflicts", 3, 2, {{0, 2}, {1, 2}, {1}, {0}}, {{0, 2}, {1, 3}, {2, 3}}},
      {"nothing to cover", 1, 0, {{0}}, {{}}},
  };
  for (const SmallCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Kryti k = problem(c.items, c.secondary, c.options);
    for (PravidloVolby rule : kRules)
      for (const bool jumps : {false, true}) {
        Resitel r(k, rule);
        r.zpetne_skoky(jumps);
        cover_test::Collector all;
        EXPECT_EQ(r.hledej(all), KonecKryti::Vycerpano);
        for (auto& s : all.found) std::sort(s.begin(), s.end());
        std::sort(all.found.begin(), all.found.end());
        EXPECT_EQ(all.found, c.solutions) << "backjumping " << jumps;
        EXPECT_EQ(r.citace().reseni, static_cast<int64_t>(c.solutions.size()));
      }
    // The sparse sets, with and without failure weights, find exactly the same.
    for (const bool weights : {false, true}) {
      RidkyResitel r(k);
      r.vahy(weights);
      cover_test::Collector all;
      EXPECT_EQ(r.hledej(all), KonecKryti::Vycerpano);
      for (auto& s : all.found) std::sort(s.begin(), s.end());
      std::sort(all.found.begin(), all.found.end());
      EXPECT_EQ(all.found, c.solutions) << "sparse sets, weights " << weights;
    }
    // The bit masks, with a front of one item, of two, and of every item.
    for (const int32_t front : kFronts) {
      BitovyResitel r(k, front);
      cover_test::Collector all;
      EXPECT_EQ(r.hledej(all), KonecKryti::Vycerpano);
      for (auto& s : all.found) std::sort(s.begin(), s.end());
      std::sort(all.found.begin(), all.found.end());
      EXPECT_EQ(all.found, c.solutions) << "bit masks, front " << front;
      EXPECT_EQ(r.citace().reseni, static_cast<int64_t>(c.solutions.size()));
    }
  }
}

// The front: the item with the fewest options among the first K uncovered
// cell items, but one with a single option anywhere first. Cells 0 and 1
// have 3 and 2 options (o0 = {0, 1}, o1 = o2 = {0}, o3 = {1}); the fewest
// anywhere takes cell 1 first, a front of one cell takes cell 0. Cell 2's
// only option (o4) is forced before either; piece items (after the cells)
// are never in the window. The path shows the items chosen, level by level.
TEST(CoverSolver, TheFrontChoosesAmongTheFirstCellsButForcedMovesFirst) {
  const auto with_cells = [](int items, int cells, const std::vector<std::vector<int>>& options) {
    Kryti k = problem(items, items, options);
    for (int i = 0; i < cells; ++i) k.bunka_polozky[i] = i;
    return k;
  };
  const std::vector<std::vector<int>> two = {{0, 1}, {0}, {0}, {1}};
  const std::vector<std::vector<int>> forced = {{0, 1}, {0}, {0}, {1}, {2}};
  // Cell 0 (3 options) and piece item 1 (2 options: o0 = {0, 1} and o3 = {1}).
  const std::vector<std::vector<int>> piece = {{0, 1}, {0}, {0}, {1}};
  const struct {
    const char* name;
    Kryti k;
    int front;
    std::vector<std::vector<int32_t>> paths;
  } cases[] = {
      {"fewest anywhere", with_cells(2, 2, two), 0, {{0}, {3, 1}, {3, 2}}},
      {"a sweep", with_cells(2, 2, two), 1, {{0}, {1, 3}, {2, 3}}},
      {"a window of both", with_cells(2, 2, two), 2, {{0}, {3, 1}, {3, 2}}},
      {"a window wider than the cells", with_cells(2, 2, two), 50, {{0}, {3, 1}, {3, 2}}},
      {"a forced move outside the window", with_cells(3, 3, forced), 1, {{4, 0}, {4, 1, 3}, {4, 2, 3}}},
      {"a piece item is no cell", with_cells(2, 1, piece), 2, {{0}, {1, 3}, {2, 3}}},
      {"a piece item without a front", with_cells(2, 1, piece), 0, {{0}, {3, 1}, {3, 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool jumps : {false, true}) {
      Resitel r(c.k, PravidloVolby::Prvni, PravidloPlochy::Vypnuto);
      r.celo(c.front);
      r.zpetne_skoky(jumps);
      cover_test::Collector all;
      EXPECT_EQ(r.hledej(all), KonecKryti::Vycerpano);
      EXPECT_EQ(all.found, c.paths) << "backjumping " << jumps;
    }
  }
}

// Pruning takes out exactly the options no solution holds that its rule
// sees, and never one a solution holds.
TEST(CoverPruning, TakesOutOptionsThatLeaveAnItemBare) {
  const struct {
    const char* name;
    int items, secondary;
    std::vector<std::vector<int>> options;
    std::vector<uint8_t> live;
    bool no_solution;
  } cases[] = {
      // Options 1 and 3 cover item 0, and option 5 meets both; then item 4
      // has option 0 alone, which meets 2; item 1 then has 4 alone, which
      // meets 1: what is left is the one solution.
      {"seven items", 7, 7, {{2, 4}, {0, 3, 6}, {1, 2, 5}, {0, 3, 5}, {1, 6}, {3, 4, 6}}, {1, 0, 0, 1, 1, 0}, false},
      {"two ways", 2, 2, {{0, 1}, {0}, {1}}, {1, 1, 1}, false},
      // A secondary item need not be covered: it leaves nothing bare.
      {"secondary conflicts", 3, 2, {{0, 2}, {1, 2}, {1}, {0}}, {1, 1, 1, 1}, false},
      {"an item no option covers", 3, 3, {{0, 1}, {0}, {1}}, {1, 1, 1}, true},
      // Item 0's only option meets item 1's only option: that falls, and item 1 has none.
      {"all fall", 3, 3, {{0, 2}, {1, 2}}, {1, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Kryti k = problem(c.items, c.secondary, c.options);
    const Prorezani p = prorez(k);
    EXPECT_EQ(p.ziva, c.live);
    EXPECT_EQ(p.bez_reseni, c.no_solution);
    EXPECT_EQ(p.mrtvych, std::count(c.live.begin(), c.live.end(), 0));
    std::vector<int32_t> original;
    const Kryti left = jen_ziva(k, p, &original);
    ASSERT_EQ(left.moznosti.size(), original.size());
    for (std::size_t m = 0; m < original.size(); ++m) {
      EXPECT_EQ(left.moznosti[m].umisteni.prvek, k.moznosti[original[m]].umisteni.prvek);
      EXPECT_EQ(left.moznosti[m].pocet, k.moznosti[original[m]].pocet);
    }
  }
}

struct MakerCase {
  const char* name;
  maker::MakerOptions options;
  bool brute_force;  // small enough to count by plain backtracking
};

void PrintTo(const MakerCase& c, std::ostream* os) { *os << c.name; }

using cover_test::cut;
using cover_test::grown;

class CoverMaker : public testing::TestWithParam<MakerCase> {};

// Every solution found is a filling the checker accepts, no filling twice;
// the maker's own is among them, and on tiny areas the count is the plain count.
TEST_P(CoverMaker, EverySolutionPassesTheCheckerAndTheKnownOneIsFound) {
  const MakerCase& c = GetParam();
  testy::DocasnyAdresar dir("cover-maker");
  const cover_test::Puzzle p = cover_test::make(c.options);
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  Resitel r(k);
  cover_test::Collector all(5000);
  ASSERT_EQ(r.hledej(all), KonecKryti::Vycerpano) << "more solutions than the test looks at";
  ASSERT_FALSE(all.found.empty());
  std::set<cover_test::Filling> seen;
  for (const auto& s : all.found) {
    const std::vector<Umisteni> u = cover_test::placements(k, s);
    ASSERT_EQ(cover_test::check(u, p.region), "") << "solution " << seen.size() + 1;
    EXPECT_TRUE(seen.insert(cover_test::filling_of(*p.pieces, u)).second) << "a filling found twice";
  }
  // A known piece that lies wholly in the gaps is no choice the cover makes.
  const std::vector<Umisteni> needed = cover_test::touching_inner_part(*p.pieces, p.known, p.region);
  EXPECT_LE(needed.size(), p.known.size());
  EXPECT_TRUE(seen.count(cover_test::filling_of(*p.pieces, needed))) << "the maker's solution was not found";
  // The sparse sets find the same fillings, each once, with the area rule or
  // without, with failure weights or without; with the links' item rule, in
  // the same order and at no more nodes (an option ruled out that leaves
  // another item bare ends its item's branch at once).
  for (PravidloPlochy area : {PravidloPlochy::Vypnuto, PravidloPlochy::Zapnuto})
    for (const bool weights : {false, true}) {
      SCOPED_TRACE("sparse sets, area rule " + std::to_string(static_cast<int>(area)) + ", weights " +
                   std::to_string(weights));
      RidkyResitel sets(k, PravidloVolby::Pritulne, area);
      sets.vahy(weights);
      cover_test::Collector found(5000);
      ASSERT_EQ(sets.hledej(found), KonecKryti::Vycerpano);
      std::set<cover_test::Filling> same;
      for (const auto& s : found.found) same.insert(cover_test::filling_of(*p.pieces, cover_test::placements(k, s)));
      EXPECT_EQ(same.size(), found.found.size()) << "a filling found twice";
      EXPECT_EQ(same, seen);
      if (area == PravidloPlochy::Zapnuto && !weights) {
        EXPECT_EQ(found.found, all.found);
        EXPECT_LE(sets.citace().uzlu, r.citace().uzlu);
      }
    }
  // The bit masks find the same fillings, each once, whatever their front,
  // with the area rule or without; with a front of every item their choice
  // is the links' own: the same solutions in the same order at the same nodes.
  for (PravidloPlochy area : {PravidloPlochy::Vypnuto, PravidloPlochy::Zapnuto}) {
    Resitel links(k, PravidloVolby::Pritulne, area);
    cover_test::Collector expected(5000);
    ASSERT_EQ(links.hledej(expected), KonecKryti::Vycerpano);
    for (const int32_t front : {1, 3, 1 << 30}) {
      SCOPED_TRACE("bit masks, front " + std::to_string(front) + ", area rule " +
                   std::to_string(static_cast<int>(area)));
      BitovyResitel bits(k, front, PravidloVolby::Pritulne, area);
      EXPECT_EQ(bits.plocha(), links.plocha());
      cover_test::Collector found(5000);
      ASSERT_EQ(bits.hledej(found), KonecKryti::Vycerpano);
      std::set<cover_test::Filling> same;
      for (const auto& s : found.found) same.insert(cover_test::filling_of(*p.pieces, cover_test::placements(k, s)));
      EXPECT_EQ(same.size(), found.found.size()) << "a filling found twice";
      EXPECT_EQ(same, seen);
      if (front == 1 << 30) {
        EXPECT_EQ(found.found, expected.found);
        EXPECT_EQ(bits.citace().uzlu, links.citace().uzlu);
        EXPECT_EQ(bits.citace().uzavrenych, links.citace().uzavrenych);
      }
    }
  }
  // Backjumping skips only subtrees without a solution: the same solutions
  // in the same order, at no more nodes, with the area rule and without.
  for (PravidloPlochy area : {PravidloPlochy::Vypnuto, PravidloPlochy::Zapnuto}) {
    SCOPED_TRACE("backjumping, area rule " + std::to_string(static_cast<int>(area)));
    Resitel chronological(k, PravidloVolby::Pritulne, area), jumping(k, PravidloVolby::Pritulne, area);
    jumping.zpetne_skoky(true);
    cover_test::Collector plain(5000), jumped(5000);
    ASSERT_EQ(chronological.hledej(plain), KonecKryti::Vycerpano);
    ASSERT_EQ(jumping.hledej(jumped), KonecKryti::Vycerpano);
    EXPECT_EQ(jumped.found, plain.found);
    EXPECT_LE(jumping.citace().uzlu, chronological.citace().uzlu);
  }
  // Pruning takes out no option of a solution: the pruned problem has the same fillings.
  {
    const Prorezani pruned = prorez(k);
    EXPECT_FALSE(pruned.bez_reseni);
    for (const auto& s : all.found)
      for (const int32_t m : s) EXPECT_TRUE(pruned.ziva[m]) << "option " << m << " of a solution taken out";
    const Kryti left = jen_ziva(k, pruned);
    Resitel r_left(left, PravidloVolby::Setrne);
    cover_test::Collector found(5000);
    ASSERT_EQ(r_left.hledej(found), KonecKryti::Vycerpano);
    std::set<cover_test::Filling> same;
    for (const auto& s : found.found) same.insert(cover_test::filling_of(*p.pieces, cover_test::placements(left, s)));
    EXPECT_EQ(same, seen);
    EXPECT_EQ(found.found.size(), all.found.size());
  }
  if (!c.brute_force) return;
  // The area rule is sound: without it the same solutions come in the same
  // order (it only cuts subtrees without one), at no fewer nodes; grown_small
  // has gaps, where the rule must leave parts unchecked.
  ASSERT_TRUE(r.plocha());
  Resitel plain(k, PravidloVolby::Pritulne, PravidloPlochy::Vypnuto);
  ASSERT_FALSE(plain.plocha());
  cover_test::Collector without(5000);
  plain.hledej(without);
  EXPECT_EQ(without.found, all.found);
  EXPECT_GE(plain.citace().uzlu, r.citace().uzlu);
  EXPECT_EQ(plain.citace().uzavrenych, 0);
  EXPECT_EQ(cover_test::brute_force_count(*p.pieces, p.inputs), r.citace().reseni);
  // Every rule finds the same fillings, in its own order, with the area rule or without.
  for (PravidloVolby rule : kRules)
    for (PravidloPlochy area : {PravidloPlochy::Vypnuto, PravidloPlochy::Zapnuto}) {
      Resitel other(k, rule, area);
      cover_test::Collector found;
      other.hledej(found);
      std::set<cover_test::Filling> same;
      for (const auto& s : found.found) same.insert(cover_test::filling_of(*p.pieces, cover_test::placements(k, s)));
      EXPECT_EQ(same, seen) << "rule " << static_cast<int>(rule) << ", area rule " << static_cast<int>(area);
    }
  // A front of any width chooses other items, never other solutions: each
  // filling once, the plain count's many, backjumping or not.
  for (PravidloVolby rule : {PravidloVolby::Pritulne, PravidloVolby::Setrne, PravidloVolby::Predvidave})
    for (const int front : {1, 2, 5})
      for (const bool jumps : {false, true}) {
        SCOPED_TRACE("rule " + std::to_string(static_cast<int>(rule)) + ", front " + std::to_string(front) +
                     ", backjumping " + std::to_string(jumps));
        Resitel other(k, rule);
        other.celo(front);
        other.zpetne_skoky(jumps);
        cover_test::Collector found;
        ASSERT_EQ(other.hledej(found), KonecKryti::Vycerpano);
        std::set<cover_test::Filling> same;
        for (const auto& s : found.found) same.insert(cover_test::filling_of(*p.pieces, cover_test::placements(k, s)));
        EXPECT_EQ(same.size(), found.found.size()) << "a filling found twice";
        EXPECT_EQ(same, seen);
      }
}

// On a cut rectangle the area rule cuts: enclosed parts that no set of pieces
// fills are dropped where they arise, and the tree shrinks (12 pieces).
TEST(CoverSolver, TheAreaRuleCutsEnclosedPartsOfTheWrongWeight) {
  testy::DocasnyAdresar dir("cover-area-rule");
  const cover_test::Puzzle p = cover_test::make(cut({8, 20, 12, 38}, 3));
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  Resitel with(k), without(k, PravidloVolby::Pritulne, PravidloPlochy::Vypnuto);
  cover_test::Collector a, b;
  ASSERT_EQ(with.hledej(a), KonecKryti::Vycerpano);
  ASSERT_EQ(without.hledej(b), KonecKryti::Vycerpano);
  EXPECT_GT(with.citace().uzavrenych, 0);
  EXPECT_LT(with.citace().uzlu, without.citace().uzlu);
  EXPECT_EQ(a.found.size(), 2u);
  EXPECT_EQ(a.found, b.found);
}

// The look-ahead walks the sparing order's tree without the options it sees
// to be dead ends (a primary item left bare, or the area rule's refusal):
// the same solutions in the same order, and every option the sparing order
// entered is either entered or left out. Where every level looks ahead, no
// node is left for the area rule to cut; where only the top two do, the
// levels below are cut as before.
TEST(CoverSolver, TheLookAheadLeavesOutTheSparingOrdersDeadEnds) {
  // Item 0 first; option 1 leaves item 1 no option (0 and 2 are gone).
  const Kryti small = problem(3, 3, {{0, 1}, {0, 2}, {1, 2}, {2}});
  Resitel sparing(small, PravidloVolby::Setrne), looking(small, PravidloVolby::Predvidave);
  cover_test::Collector a, b;
  EXPECT_EQ(sparing.hledej(a), KonecKryti::Vycerpano);
  EXPECT_EQ(looking.hledej(b), KonecKryti::Vycerpano);
  EXPECT_EQ(b.found, (std::vector<std::vector<int32_t>>{{0, 3}}));
  EXPECT_EQ(b.found, a.found);
  EXPECT_EQ(sparing.citace().uzlu, 3);
  EXPECT_EQ(looking.citace().uzlu, 2);
  EXPECT_EQ(looking.citace().marnych, 1);

  testy::DocasnyAdresar dir("cover-look-ahead");
  const cover_test::Puzzle p = cover_test::make(cut({8, 20, 12, 38}, 3));
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  for (PravidloPlochy area : {PravidloPlochy::Vypnuto, PravidloPlochy::Zapnuto}) {
    Resitel plain(k, PravidloVolby::Setrne, area);
    cover_test::Collector expected;
    ASSERT_EQ(plain.hledej(expected), KonecKryti::Vycerpano);
    ASSERT_FALSE(expected.found.empty());
    for (const int levels : {1 << 30, 2}) {
      SCOPED_TRACE("area rule " + std::to_string(static_cast<int>(area)) + ", look-ahead over " +
                   std::to_string(levels) + " levels");
      Resitel r(k, PravidloVolby::Predvidave, area);
      r.hloubka_nahledu(levels);
      cover_test::Collector found;
      ASSERT_EQ(r.hledej(found), KonecKryti::Vycerpano);
      EXPECT_EQ(found.found, expected.found);
      EXPECT_GT(r.citace().marnych, 0);
      EXPECT_EQ(r.citace().uzlu + r.citace().marnych, plain.citace().uzlu);
      if (area == PravidloPlochy::Zapnuto && levels == 2) {
        EXPECT_GT(r.citace().uzavrenych, 0);
      } else {
        EXPECT_EQ(r.citace().uzavrenych, 0);
      }
    }
  }
}

// A seeded order is another order of the same tree: --all finds the same fillings.
TEST(CoverSolver, ASeededOrderFindsTheSameSolutions) {
  testy::DocasnyAdresar dir("cover-seeded");
  const cover_test::Puzzle p = cover_test::make(cut({8, 20, 12, 32}, 3));
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  std::set<cover_test::Filling> plain;
  for (uint64_t seed : {0, 1, 12345})
    for (PravidloVolby rule : {PravidloVolby::Prvni, PravidloVolby::Pritulne}) {
      Resitel r(k, rule, PravidloPlochy::Zapnuto, seed);
      cover_test::Collector all;
      ASSERT_EQ(r.hledej(all), KonecKryti::Vycerpano);
      std::set<cover_test::Filling> found;
      for (const auto& s : all.found) found.insert(cover_test::filling_of(*p.pieces, cover_test::placements(k, s)));
      EXPECT_EQ(found.size(), all.found.size()) << "seed " << seed;
      if (plain.empty()) plain = found;
      EXPECT_EQ(found, plain) << "seed " << seed << ", rule " << static_cast<int>(rule);
    }
}

TEST(CoverRestarts, RunsGrowByLubysSequence) {
  const int64_t expected[] = {1, 1, 2, 1, 1, 2, 4, 1, 1, 2, 1, 1, 2, 4, 8, 1};
  for (int i = 1; i <= 16; ++i) EXPECT_EQ(luby(i), expected[i - 1]) << i;
}

// Restarts on two threads: the seed that found is told, and the one search
// with that seed finds the same solution first, a filling the checker accepts.
TEST(CoverRestarts, TheSeedThatFoundRepeatsItsSolutionOnOneThread) {
  testy::DocasnyAdresar dir("cover-restarts");
  const cover_test::Puzzle p = cover_test::make(cut({8, 20, 12, 38}, 3));
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  for (const int threads : {1, 2}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    const VysledekRestartu v = prvni_reseni(k, {PravidloVolby::Pritulne, 7, 5, threads}, [] { return true; });
    ASSERT_TRUE(v.nalezeno);
    EXPECT_GT(v.behu, 1) << "runs of 5 nodes and more restart on a tree of 169";
    Resitel one(k, PravidloVolby::Pritulne, PravidloPlochy::Zapnuto, v.semeno);
    cover_test::Collector first(1);
    ASSERT_EQ(one.hledej(first), KonecKryti::DostReseni);
    EXPECT_EQ(first.found.front(), v.reseni);
    EXPECT_EQ(cover_test::check(cover_test::placements(k, v.reseni), p.region), "");
  }
  // Told to stop, it stops without a solution.
  const VysledekRestartu stopped = prvni_reseni(k, {PravidloVolby::Pritulne, 7, 5, 2}, [] { return false; });
  EXPECT_FALSE(stopped.vycerpano);
}

// Without a solution the runs grow until one tries everything.
TEST(CoverRestarts, NoSolutionEndsWhenARunTriesEverything) {
  const Kryti k = problem(3, 3, {{0, 1}, {1, 2}, {0, 2}});
  const VysledekRestartu v = prvni_reseni(k, {PravidloVolby::Prvni, 1, 1, 1}, [] { return true; });
  EXPECT_FALSE(v.nalezeno);
  EXPECT_TRUE(v.vycerpano);
}

// Problems that are no area (the items are no cells) leave the rule off.
TEST(CoverSolver, TheAreaRuleNeedsCells) {
  const Kryti k = problem(3, 3, {{0, 1}, {2}, {0}, {1, 2}});
  EXPECT_FALSE(Resitel(k).plocha());
}

const MakerCase kMakerCases[] = {
    {"cut_2_rows_seed_1", cut({10, 20, 12, 32}, 1), true},
    {"cut_2_rows_seed_2", cut({10, 20, 12, 32}, 2, 0.5), true},
    {"cut_4_rows_seed_3", cut({8, 20, 12, 32}, 3), true},
    {"cut_at_the_edge", cut({0, 20, 3, 32}, 4, 0.5), true},
    {"grown_small", grown({4, 14, 9, 26}, {0, 1, 1, 1}, 2, 5, 17), true},
#if !defined(TILESMITH_SANITIZED)
    // Counting its solutions takes a minute under the sanitizers, which see
    // the same code in the grown case above.
    {"grown_seed_1", grown({0, 14, 12, 30}, {0, 2, 2, 2}, 1, 1, 18), false},
#endif
};

INSTANTIATE_TEST_SUITE_P(Puzzles, CoverMaker, testing::ValuesIn(kMakerCases),
                         [](const testing::TestParamInfo<MakerCase>& i) { return std::string(i.param.name); });

// Stops the search after every few checks, as a signal would.
class Stopper : public cover_test::Collector {
 public:
  explicit Stopper(int every) : every_(every) {}
  bool pokracovat() override { return ++calls_ % every_ != 0; }

 private:
  int every_, calls_ = 0;
};

// Runs the search of k stopped after every `every` checks, each time going
// on in a fresh solver from the position and counts the last one left, as a
// checkpoint does; what it found, how many runs it took and the last run's
// node count.
struct PoZastavenich {
  Stopper stops;
  int runs = 0;
  int64_t uzlu = 0;
};
void hledej_se_zastavenim(const Kryti& k, PravidloVolby pravidlo, bool skoky, PoZastavenich& v, int nahled = 1 << 30,
                          int celo = 0) {
  std::vector<int32_t> position;
  CitaceKryti counts;
  for (;; ++v.runs) {
    Resitel r(k, pravidlo);
    r.hloubka_nahledu(nahled);
    r.celo(celo);
    r.zpetne_skoky(skoky);
    r.kontrola_kazdych(1);
    std::string why;
    ASSERT_TRUE(r.nastav(position, why)) << why;
    r.nastav_citace(counts);
    if (r.hledej(v.stops) == KonecKryti::Vycerpano) {
      v.uzlu = r.citace().uzlu;
      return;
    }
    position.assign(r.pozice().begin(), r.pozice().end());
    counts = r.citace();
  }
}

// Stopped anywhere and continued from its position in a fresh solver, the
// search finds the same solutions in the same order with the same node count;
// the dynamic orders rebuild each level's order from the path alone (the
// look-ahead over every level, and over the top two with the sparing order
// below; with backjumping, at no more nodes; with a front, whose choice the
// path rebuilds too).
TEST(CoverSolver, StopsAndGoesOnFromItsPositionAsOneRun) {
  testy::DocasnyAdresar dir("cover-resume");
  const cover_test::Puzzle p = cover_test::make(cut({8, 20, 12, 32}, 3));
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  const struct {
    PravidloVolby rule;
    int look_ahead;
    bool jumps;
    int front = 0;
  } orders[] = {{PravidloVolby::Pritulne, 0, false},
                {PravidloVolby::Setrne, 0, false},
                {PravidloVolby::Predvidave, 1 << 30, false},
                {PravidloVolby::Predvidave, 2, false},
                {PravidloVolby::Predvidave, 1 << 30, true},
                {PravidloVolby::Pritulne, 0, false, 1},
                {PravidloVolby::Setrne, 0, true, 4},
                {PravidloVolby::Predvidave, 2, false, 2}};
  for (const auto& o : orders)
    for (int every : {2, 3, 5}) {
      SCOPED_TRACE("rule " + std::to_string(static_cast<int>(o.rule)) + ", look-ahead " + std::to_string(o.look_ahead) +
                   ", backjumping " + std::to_string(o.jumps) + ", front " + std::to_string(o.front) +
                   ", stopped every " + std::to_string(every) + " checks");
      Resitel one(k, o.rule);
      one.hloubka_nahledu(o.look_ahead);
      one.celo(o.front);
      cover_test::Collector all;
      ASSERT_EQ(one.hledej(all), KonecKryti::Vycerpano);
      ASSERT_GT(all.found.size(), 1u);
      PoZastavenich v{Stopper(every)};
      ASSERT_NO_FATAL_FAILURE(hledej_se_zastavenim(k, o.rule, o.jumps, v, o.look_ahead, o.front));
      if (o.jumps) {
        EXPECT_LE(v.uzlu, one.citace().uzlu);
      } else {
        EXPECT_EQ(v.uzlu, one.citace().uzlu);
      }
      EXPECT_GT(v.runs, 2);
      EXPECT_EQ(v.stops.found, all.found);
    }
}

// Dead ends far below choices that did not cause them: the search jumps
// back over those choices to the one that did, and finds every solution.
TEST(CoverBackjump, JumpsOverChoicesThatDidNotCauseTheDeadEnd) {
  const struct {
    const char* name;
    int items;
    std::vector<std::vector<int>> options;
    int64_t chronological_nodes, jumping_nodes, solutions;
  } cases[] = {
      // Three free choices (items 0, 1, 2), then items 3, 4, 5 that no two
      // options cover: every one of the 8 paths ends there, and its conflict
      // holds none of the choices above, so the first path ends the search.
      {"no cover below free choices", 6, {{0}, {0}, {1}, {1}, {2}, {2}, {3, 4}, {3, 5}, {4, 5}}, 30, 5, 0},
      // Item 0's first option leaves item 4 to options that item 2's option
      // hides, whatever item 1 took: item 1's second option is skipped,
      // item 0's second (which covers item 4) is tried and finds both.
      {"the cause is two levels up", 5, {{0}, {0, 4}, {1}, {1}, {2, 3}, {2, 4}, {3, 4}}, 11, 8, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Kryti k = problem(c.items, c.items, c.options);
    Resitel chronological(k, PravidloVolby::Prvni), jumping(k, PravidloVolby::Prvni);
    jumping.zpetne_skoky(true);
    cover_test::Collector plain, jumped;
    EXPECT_EQ(chronological.hledej(plain), KonecKryti::Vycerpano);
    EXPECT_EQ(jumping.hledej(jumped), KonecKryti::Vycerpano);
    EXPECT_EQ(jumped.found, plain.found);
    EXPECT_EQ(static_cast<int64_t>(plain.found.size()), c.solutions);
    EXPECT_EQ(chronological.citace().uzlu, c.chronological_nodes);
    EXPECT_EQ(jumping.citace().uzlu, c.jumping_nodes);
    EXPECT_GT(jumping.citace().preskocenych, 0);
    EXPECT_EQ(chronological.citace().preskocenych, 0);
  }
}

// The area rule's conflict: of the options laid, those in the part it
// refused or next to it, which alone fix that part; not those away from it.
// A row of ten whole cells, each option a domino of two neighbours.
TEST(CoverBackjump, TheAreaRulesConflictIsTheOptionsInAndNextToTheRefusedPart) {
  Kryti k;
  k.pocet_polozek = 10;
  for (int i = 0; i < 10; ++i) {
    k.primarni.push_back(1);
    k.bunka_polozky.push_back(10 * kSloupcuMatice + 20 + i);
    k.sestin_polozky.push_back(6);
  }
  for (int i = 0; i < 9; ++i) {
    k.moznosti.push_back({{1, 10, 20 + i, 1}, static_cast<int32_t>(k.polozky_moznosti.size()), 2});
    k.polozky_moznosti.insert(k.polozky_moznosti.end(), {i, i + 1});
  }
  VolnaPlocha v;
  ASSERT_TRUE(v.priprav(k));
  v.poloz(k, 6, -1);  // cells 6 and 7: parts of 36 and 12 sixths left
  ASSERT_TRUE(v.projde(k, 6));
  v.poloz(k, 1, -1);  // cells 1 and 2: cell 0 alone weighs 6
  ASSERT_FALSE(v.projde(k, 1));
  v.oznac_okoli();
  EXPECT_TRUE(v.dotyka(k, 1)) << "it borders the refused cell";
  EXPECT_TRUE(v.dotyka(k, 0)) << "it takes the refused cell";
  EXPECT_FALSE(v.dotyka(k, 6)) << "laid away from it";
  EXPECT_FALSE(v.dotyka(k, 3));
}

// On cut rectangles of 12 and 24 pieces, in the plain order and seven seeded
// ones, with the area rule and without, backjumping jumps and still finds
// the same solutions in the same order (all of them, or the first three),
// at no more nodes.
TEST(CoverBackjump, JumpsOnCutPuzzlesAndFindsTheSameSolutions) {
  testy::DocasnyAdresar dir("cover-backjump-cuts");
  const struct {
    maker::Rect area;
    uint64_t seed;
    int64_t most;
  } cases[] = {{{8, 20, 12, 38}, 3, 5000}, {{8, 20, 12, 38}, 4, 5000}, {{5, 10, 11, 34}, 1, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("seed " + std::to_string(c.seed) + ", columns to " + std::to_string(c.area.ky));
    const cover_test::Puzzle p = cover_test::make(cut(c.area, c.seed));
    ASSERT_TRUE(p.pieces);
    const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
    int64_t jumped = 0;
    for (uint64_t order = 0; order < 8; ++order)
      for (PravidloPlochy area : {PravidloPlochy::Vypnuto, PravidloPlochy::Zapnuto}) {
        SCOPED_TRACE("order " + std::to_string(order) + ", area rule " + std::to_string(static_cast<int>(area)));
        Resitel chronological(k, PravidloVolby::Pritulne, area, order),
            jumping(k, PravidloVolby::Pritulne, area, order);
        jumping.zpetne_skoky(true);
        cover_test::Collector plain(c.most), found(c.most);
        const KonecKryti end = chronological.hledej(plain);
        EXPECT_EQ(jumping.hledej(found), end);
        ASSERT_FALSE(plain.found.empty());
        EXPECT_EQ(found.found, plain.found);
        EXPECT_LE(jumping.citace().uzlu, chronological.citace().uzlu);
        jumped += jumping.citace().preskocenych;
      }
    EXPECT_GT(jumped, 0) << "a case where no jump happens tests nothing here";
  }
}

// Stopped anywhere and resumed in a fresh solver, where the levels of the
// path know nothing of the options tried there before, backjumping still
// finds the same solutions in the same order, at no more nodes than without.
TEST(CoverBackjump, StopsAndGoesOnWithTheSameSolutions) {
  testy::DocasnyAdresar dir("cover-backjump-resume");
  const cover_test::Puzzle p = cover_test::make(cut({8, 20, 12, 38}, 3));
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  Resitel chronological(k);
  cover_test::Collector all;
  ASSERT_EQ(chronological.hledej(all), KonecKryti::Vycerpano);
  ASSERT_GT(all.found.size(), 1u);
  for (int every : {2, 5}) {
    SCOPED_TRACE("stopped every " + std::to_string(every) + " checks");
    PoZastavenich v{Stopper(every)};
    ASSERT_NO_FATAL_FAILURE(hledej_se_zastavenim(k, PravidloVolby::Pritulne, true, v));
    EXPECT_LE(v.uzlu, chronological.citace().uzlu);
    EXPECT_GT(v.runs, 2);
    EXPECT_EQ(v.stops.found, all.found);
  }
}

// The bit masks stop where they are told (at the node limit exactly, at a
// check, after a solution told) and go on from there as one search: the
// same solutions in the same order at the same nodes. Each first filling
// of a 24-piece cut, whatever the front, is accepted by the checker.
TEST(CoverBits, StopsAndGoesOnAsOneSearchAndItsFillingsPassTheChecker) {
  testy::DocasnyAdresar dir("cover-bits");
  const cover_test::Puzzle small = cover_test::make(cut({8, 20, 12, 38}, 3));
  ASSERT_TRUE(small.pieces);
  const Kryti k = zakoduj(*small.pieces, plocha_ze_vstupu(small.inputs));
  for (const int32_t front : kFronts) {
    SCOPED_TRACE("front " + std::to_string(front));
    BitovyResitel one(k, front);
    cover_test::Collector all;
    ASSERT_EQ(one.hledej(all), KonecKryti::Vycerpano);
    ASSERT_GT(all.found.size(), 1u);

    BitovyResitel told(k, front);
    cover_test::Collector each(1);
    KonecKryti end = told.hledej(each);
    for (int n = 0; end == KonecKryti::DostReseni && n < 100; ++n) end = told.hledej(each);
    EXPECT_EQ(end, KonecKryti::Vycerpano);
    EXPECT_EQ(each.found, all.found);
    EXPECT_EQ(told.citace().uzlu, one.citace().uzlu);

    BitovyResitel stopped(k, front);
    stopped.kontrola_kazdych(1);
    Stopper stops(3);
    int runs = 0;
    for (int64_t limit = 7;; limit += 7, ++runs) {
      stopped.strop_uzlu(limit);
      const KonecKryti e = stopped.hledej(stops);
      if (e == KonecKryti::Vycerpano) break;
      ASSERT_EQ(e, KonecKryti::Zastaveno);
      EXPECT_LE(stopped.citace().uzlu, limit);
    }
    EXPECT_GT(runs, 2);
    EXPECT_EQ(stops.found, all.found);
    EXPECT_EQ(stopped.citace().uzlu, one.citace().uzlu);
    EXPECT_EQ(stopped.nejhlubsi().size(), all.found.front().size()) << "the deepest path: a solution's";
  }
  const cover_test::Puzzle p = cover_test::make(cut({5, 10, 11, 34}, 1));
  ASSERT_TRUE(p.pieces);
  const Kryti big = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  for (const int32_t front : {1, 4, 8, 16, 1 << 30}) {
    BitovyResitel r(big, front);
    cover_test::Collector first(1);
    ASSERT_EQ(r.hledej(first), KonecKryti::DostReseni) << "front " << front;
    EXPECT_EQ(cover_test::check(cover_test::placements(big, r.pozice()), p.region), "") << "front " << front;
  }
}

TEST(CoverSolver, APathThatLeadsNowhereIsRefused) {
  const Kryti k = problem(3, 3, {{0, 1}, {2}, {0}, {1, 2}});
  Resitel r(k);
  std::string why;
  EXPECT_FALSE(r.nastav(std::vector<int32_t>{7}, why));
  EXPECT_NE(why.find("does not exist"), std::string::npos) << why;
  EXPECT_FALSE(r.nastav(std::vector<int32_t>{1}, why)) << "option 1 does not cover the item chosen first";
  EXPECT_FALSE(r.nastav(std::vector<int32_t>{0, 1, 2}, why)) << "past a solution";
  EXPECT_TRUE(r.nastav(std::vector<int32_t>{0}, why)) << why;
  cover_test::Collector all;
  r.hledej(all, 1);
  EXPECT_EQ(all.found, (std::vector<std::vector<int32_t>>{{0, 1}}));
}

// One round of limited discrepancy search on k in the plain order: how it
// ended, its nodes and solutions.
struct Kolo {
  KonecKryti konec;
  int64_t uzlu, orezanych;
  std::vector<std::vector<int32_t>> found;
};
Kolo kolo(const Kryti& k, MezOdchylek mez) {
  Resitel r(k, PravidloVolby::Prvni);
  r.mez_odchylek(mez);
  cover_test::Collector all;
  const KonecKryti konec = r.hledej(all);
  return {konec, r.citace().uzlu, r.citace().orezanych, all.found};
}

// Two fixtures where the limit must cut. "up high": item 0 takes {0} or
// {0, 1}; below {0}, item 1's two options each leave an item bare, so the
// one filling, {0, 1} + {2, 3}, departs once, at the root. "third": item 0's
// first two options leave item 1 bare, its third is the filling, one
// departure counted classically and two by rank. Round 0 follows the first
// options only; an option that died at once is free with zdarma 1, and one
// whose subtree ended within two levels with zdarma 2.
TEST(CoverDiscrepancies, TheLimitCutsPathsThatDepartMoreThanItAllows) {
  const Kryti up_high = problem(4, 4, {{0}, {0, 1}, {1, 2}, {1, 3}, {2, 3}});
  const Kryti three = problem(3, 2, {{0, 2}, {0, 2}, {0, 1}, {1, 2}, {1, 2}});
  const struct {
    const char* name;
    const Kryti& k;
    PocitaniOdchylek pocitani;
    int32_t zdarma;
    int32_t round;  // the first round that finds the filling
  } cases[] = {
      {"up high, classic", up_high, PocitaniOdchylek::Kazda, 0, 1},
      {"up high, rank", up_high, PocitaniOdchylek::Poradi, 0, 1},
      {"up high, dead ends free", up_high, PocitaniOdchylek::Kazda, 1, 1},
      {"up high, two levels free", up_high, PocitaniOdchylek::Kazda, 2, 0},
      {"third, classic", three, PocitaniOdchylek::Kazda, 0, 1},
      {"third, rank", three, PocitaniOdchylek::Poradi, 0, 2},
      {"third, rank, dead ends free", three, PocitaniOdchylek::Poradi, 1, 0},
  };
  const std::vector<std::vector<int32_t>> up_high_filling{{1, 4}}, third_filling{{2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& filling = &c.k == &up_high ? up_high_filling : third_filling;
    for (int32_t mez = 0; mez < c.round; ++mez) {
      const Kolo r = kolo(c.k, {c.pocitani, mez, c.zdarma});
      EXPECT_EQ(r.konec, KonecKryti::Vycerpano);
      EXPECT_TRUE(r.found.empty()) << "limit " << mez;
      EXPECT_GT(r.orezanych, 0) << "limit " << mez;
    }
    const Kolo r = kolo(c.k, {c.pocitani, c.round, c.zdarma});
    EXPECT_EQ(r.found, filling);
    EXPECT_EQ(kolo(c.k, {c.pocitani, c.round + 5, c.zdarma}).orezanych, 0) << "the whole tree within the limit";
  }
  // Round 0 of "up high" tries {0} and item 1's first option only: two nodes.
  EXPECT_EQ(kolo(up_high, {PocitaniOdchylek::Kazda, 0, 0}).uzlu, 2);
  // Counted only in the top level, the departure below {0} is free: round 0 walks {0}'s whole subtree.
  EXPECT_EQ(kolo(up_high, {PocitaniOdchylek::Kazda, 0, 0, 1}).uzlu, 3);
}

// A limit that cuts nothing is the one search: the same solutions in the
// same order at the same nodes, in both orders and either counting, with a
// front or without.
TEST(CoverDiscrepancies, ALimitThatCutsNothingWalksTheOneSearchsTree) {
  testy::DocasnyAdresar dir("cover-discrepancies-whole");
  const cover_test::Puzzle p = cover_test::make(cut({8, 20, 12, 32}, 3));
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  for (PravidloVolby rule : {PravidloVolby::Pritulne, PravidloVolby::Setrne})
    for (PocitaniOdchylek pocitani : {PocitaniOdchylek::Kazda, PocitaniOdchylek::Poradi})
      for (const int front : {0, 2}) {
      SCOPED_TRACE("rule " + std::to_string(static_cast<int>(rule)) + ", counting " +
                   std::to_string(static_cast<int>(pocitani)) + ", front " + std::to_string(front));
      Resitel one(k, rule), limited(k, rule);
      one.celo(front), limited.celo(front);
      limited.mez_odchylek(MezOdchylek{pocitani, 1 << 20, 1});
      cover_test::Collector a, b;
      ASSERT_EQ(one.hledej(a), KonecKryti::Vycerpano);
      ASSERT_EQ(limited.hledej(b), KonecKryti::Vycerpano);
      EXPECT_EQ(limited.citace().orezanych, 0);
      EXPECT_EQ(b.found, a.found);
      EXPECT_EQ(limited.citace().uzlu, one.citace().uzlu);
      EXPECT_EQ(limited.odchylek(), 0) << "back at the root";
    }
}

// The rounds find a filling the checker accepts, one the one search counts,
// in every order and counting, backjumping or not, with a front or without;
// a node limit stops them.
TEST(CoverDiscrepancies, TheRoundsFindAFillingTheCheckerAccepts) {
  testy::DocasnyAdresar dir("cover-discrepancies");
  const cover_test::Puzzle p = cover_test::make(cut({8, 20, 12, 38}, 3));
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  Resitel one(k);
  cover_test::Collector all;
  ASSERT_EQ(one.hledej(all), KonecKryti::Vycerpano);
  const auto nikdy_dost = [](int32_t, const Resitel&) { return true; };
  for (PravidloVolby rule : {PravidloVolby::Pritulne, PravidloVolby::Setrne})
    for (PocitaniOdchylek pocitani : {PocitaniOdchylek::Kazda, PocitaniOdchylek::Poradi})
      for (int32_t zdarma : {0, 1})
        for (bool skoky : {false, true}) {
          const int front = skoky ? 1 : 0;
          SCOPED_TRACE("rule " + std::to_string(static_cast<int>(rule)) + ", counting " +
                       std::to_string(static_cast<int>(pocitani)) + ", free " + std::to_string(zdarma) +
                       ", backjumping " + std::to_string(skoky) + ", front " + std::to_string(front));
          VolbyOdchylek volby;
          volby.pravidlo = rule, volby.jak = {pocitani, 0, zdarma}, volby.skoky = skoky, volby.celo = front;
          const VysledekOdchylek v = s_odchylkami(k, volby, nikdy_dost);
          ASSERT_TRUE(v.nalezeno);
          EXPECT_EQ(cover_test::check(cover_test::placements(k, v.reseni), p.region), "");
          auto sorted = [](std::vector<int32_t> s) { return std::sort(s.begin(), s.end()), s; };
          EXPECT_TRUE(std::any_of(all.found.begin(), all.found.end(),
                                  [&](const auto& s) { return sorted(s) == sorted(v.reseni); }));
          EXPECT_EQ(v.uzlu_kol.size(), static_cast<std::size_t>(v.mez) + 1);
          int64_t soucet = 0;
          for (int64_t n : v.uzlu_kol) soucet += n;
          EXPECT_EQ(soucet, v.uzlu);
        }
  VolbyOdchylek volby;
  volby.strop = 10;
  const VysledekOdchylek stopped = s_odchylkami(k, volby, nikdy_dost);
  EXPECT_FALSE(stopped.nalezeno || stopped.vycerpano);
  EXPECT_EQ(stopped.uzlu, 10);
}

// Without a solution the rounds go on until one cuts nothing: it searched
// the whole tree. Round 0 of the odd cycle cuts item 0's second option;
// round 1 tries it and ends.
TEST(CoverDiscrepancies, NoSolutionEndsWithTheRoundThatCutNothing) {
  const Kryti k = problem(3, 3, {{0, 1}, {1, 2}, {0, 2}});
  for (bool skoky : {false, true}) {
    VolbyOdchylek volby;
    volby.pravidlo = PravidloVolby::Prvni, volby.skoky = skoky;
    const VysledekOdchylek v = s_odchylkami(k, volby, [](int32_t, const Resitel&) { return true; });
    EXPECT_FALSE(v.nalezeno);
    EXPECT_TRUE(v.vycerpano);
    EXPECT_EQ(v.mez, 1);
    EXPECT_EQ(v.uzlu_kol, (std::vector<int64_t>{1, 2}));
  }
}

// Stopped every few nodes and gone on from where it stopped, the rounds end
// as one search: the same filling (or none), the same nodes in each round.
// Without each level's departures the free passes of the stopped round
// would be counted again and the rounds would take other nodes. Resumed
// levels backjump less (their conflicts are not kept), so with backjumping
// only the filling and its round are the same.
TEST(CoverDiscrepancies, StoppedAndResumedTheRoundsGoOnAsOneSearch) {
  testy::DocasnyAdresar dir("cover-discrepancies-resumed");
  const cover_test::Puzzle p = cover_test::make(cut({8, 20, 12, 38}, 3));
  ASSERT_TRUE(p.pieces);
  const Kryti fillable = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  const Kryti odd_cycle = problem(3, 3, {{0, 1}, {1, 2}, {0, 2}});
  const auto nikdy_dost = [](int32_t, const Resitel&) { return true; };
  const struct {
    const char* name;
    const Kryti& k;
    PravidloVolby pravidlo;
    PocitaniOdchylek pocitani;
    bool skoky;
    int64_t kazdych;  // nodes a run takes before it stops
  } cases[] = {
      {"hugging, classic", fillable, PravidloVolby::Pritulne, PocitaniOdchylek::Kazda, false, 7},
      {"sparing, rank", fillable, PravidloVolby::Setrne, PocitaniOdchylek::Poradi, false, 5},
      {"sparing, rank, backjumping", fillable, PravidloVolby::Setrne, PocitaniOdchylek::Poradi, true, 11},
      {"no filling", odd_cycle, PravidloVolby::Prvni, PocitaniOdchylek::Kazda, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VolbyOdchylek volby;
    volby.pravidlo = c.pravidlo, volby.jak = {c.pocitani, 0, 6}, volby.skoky = c.skoky;
    const VysledekOdchylek one = s_odchylkami(c.k, volby, nikdy_dost);
    volby.strop = c.kazdych;
    VysledekOdchylek v = s_odchylkami(c.k, volby, nikdy_dost);
    int runs = 1;
    for (; !v.nalezeno && !v.vycerpano && runs < 100000; ++runs) {
      ASSERT_EQ(v.chyba, "");
      const PoziceOdchylek stopped = v.pozice;
      volby.odkud = &stopped;
      v = s_odchylkami(c.k, volby, nikdy_dost);
    }
    EXPECT_GE(runs, 3) << "stopped on the way";
    EXPECT_EQ(v.nalezeno, one.nalezeno);
    EXPECT_EQ(v.vycerpano, one.vycerpano);
    EXPECT_EQ(v.reseni, one.reseni);
    EXPECT_EQ(v.mez, one.mez);
    if (c.skoky) {
      EXPECT_GE(v.uzlu, one.uzlu);
      continue;
    }
    EXPECT_EQ(v.uzlu, one.uzlu);
    EXPECT_EQ(v.uzlu_kol, one.uzlu_kol);
  }
}

// What a checkpoint says of the path's levels is checked against the path.
TEST(CoverDiscrepancies, DeparturesThatCannotBeThePathsAreRefused) {
  const Kryti k = problem(3, 2, {{0, 2}, {0, 2}, {0, 1}, {1, 2}, {1, 2}});
  const struct {
    const char* name;
    std::vector<OdchylkaUrovne> urovne;
    int32_t mez;
    const char* says;  // empty: taken
  } cases[] = {
      {"as counted", {{2, 1}}, 2, ""},
      {"one free pass", {{1, 1}}, 1, ""},
      {"levels missing", {}, 2, "0 levels of departures for a path of 1"},
      {"more than its place", {{3, 1}}, 5, "do not fit its option"},
      {"its subtree above it", {{2, 0}}, 2, "do not fit its option"},
      {"over the limit", {{2, 1}}, 1, "more than the limit 1 allows"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Resitel r(k, PravidloVolby::Prvni);
    std::string why;
    ASSERT_TRUE(r.nastav(std::vector<int32_t>{2}, why)) << why;  // item 0's third option
    r.mez_odchylek(MezOdchylek{PocitaniOdchylek::Poradi, c.mez, 0});
    EXPECT_EQ(r.nastav_odchylky(c.urovne, why), std::string(c.says).empty()) << why;
    if (*c.says) {
      EXPECT_NE(why.find(c.says), std::string::npos) << why;
    } else {
      EXPECT_EQ(r.odchylky_cesty(), c.urovne);
    }
  }
}

}  // namespace
}  // namespace tilesmith
