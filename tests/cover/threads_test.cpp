// The cover search on threads against one run: the same solutions in the
// same order and the same node count, whatever the threads and the depth of
// the units; stopped on threads, one run goes on from where it says.
#include <gtest/gtest.h>

#include <span>

#include <vector>

#include "solver/units/vlakna_kryti.h"
#include "tests/cover/support.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

class Output : public VystupVlaken {
 public:
  explicit Output(int64_t most, bool stop_at_once = false) : most_(most), stop_(stop_at_once) {}
  bool reseni(std::span<const int32_t> m) override {
    found.emplace_back(m.begin(), m.end());
    ++counted;
    return most_ == 0 || counted < most_;
  }
  void dalsi_reseni(int64_t n) override { counted += n; }
  bool pokracovat(int64_t, int, int, int64_t) override { return !stop_; }
  std::vector<std::vector<int32_t>> found;
  int64_t counted = 0;

 private:
  int64_t most_;
  bool stop_;
};

struct OneRun {
  cover_test::Collector all;
  CitaceKryti counts;
};

OneRun one_run(const Kryti& k, int64_t most, PravidloVolby rule, int front = 0) {
  OneRun o{cover_test::Collector(most == 0 ? INT64_MAX : most), {}};
  Resitel r(k, rule);
  r.celo(front);
  r.hledej(o.all);
  o.counts = r.citace();
  return o;
}

// Every split of the one search of k, for each order, solution limit,
// thread count and depth: the same nodes and solutions as one run.
void expect_threads_as_one_run(const Kryti& k, const std::string& name,
                               std::span<const std::pair<PravidloVolby, int>> orders) {
  for (const auto& [rule, front] : orders)
    for (int64_t most : {0, 1, 2}) {
      const OneRun one = one_run(k, most, rule, front);
      for (int threads : {1, 2, 4})
        for (int depth : {0, 1, 3}) {
          SCOPED_TRACE(name + ", rule " + std::to_string(static_cast<int>(rule)) + ", front " + std::to_string(front) +
                       ", most " + std::to_string(most) + ", " + std::to_string(threads) + " threads, depth " +
                       std::to_string(depth));
          VolbyVlakenKryti o;
          o.vlaken = threads, o.hloubka = depth, o.nejvic_reseni = most, o.pravidlo = rule, o.celo = front;
          Output out(most);
          const VysledekVlakenKryti v = hledej_kryti_ve_vlaknech(k, o, {}, {}, out);
          EXPECT_NE(v.konec, KonecKryti::Zastaveno);
          EXPECT_EQ(v.citace.uzlu, one.counts.uzlu);
          EXPECT_EQ(v.citace.reseni, static_cast<int64_t>(one.all.found.size()));
          EXPECT_EQ(out.counted, v.citace.reseni);
          if (most != 0) {
            EXPECT_EQ(out.found, one.all.found);
          } else if (!one.all.found.empty()) {
            ASSERT_FALSE(out.found.empty());
            EXPECT_EQ(out.found.front(), one.all.found.front()) << "the first is kept with --all";
          }
        }
    }
}

TEST(CoverThreads, SameSolutionsAndNodesAsOneRun) {
  testy::DocasnyAdresar dir("cover-threads");
#if defined(TILESMITH_SANITIZED)
  const std::vector<uint64_t> seeds = {1};  // the same scheduling, a third of the time
#else
  const std::vector<uint64_t> seeds = {1, 3, 4};
#endif
  // The dynamic orders' units rebuild each level's order from their paths.
  const std::pair<PravidloVolby, int> orders[] = {
      {PravidloVolby::Pritulne, 0}, {PravidloVolby::Setrne, 0}, {PravidloVolby::Predvidave, 0}};
  for (uint64_t seed : seeds) {
    const cover_test::Puzzle p = cover_test::make(cover_test::cut({5, 10, 11, 34}, seed));
    ASSERT_TRUE(p.pieces);
    expect_threads_as_one_run(zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs)), "seed " + std::to_string(seed), orders);
  }
}

// A front's units rebuild its item choice from their paths (the split makes
// the same). Its tree is far larger than the fewest-options rule's, so a
// 12-piece cut is counted.
TEST(CoverThreads, AFrontsSplitIsItsOneRun) {
  testy::DocasnyAdresar dir("cover-threads-front");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({8, 20, 12, 38}, 3));
  ASSERT_TRUE(p.pieces);
#if defined(TILESMITH_SANITIZED)
  const std::pair<PravidloVolby, int> orders[] = {{PravidloVolby::Setrne, 3}};  // half the time
#else
  const std::pair<PravidloVolby, int> orders[] = {{PravidloVolby::Setrne, 3}, {PravidloVolby::Pritulne, 1}};
#endif
  expect_threads_as_one_run(zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs)), "12-piece cut", orders);
}

// Stopped at once on threads, then one run from the position it reports
// (units deeper than the position's depth included): together they are one run.
TEST(CoverThreads, AStopOnThreadsIsAPositionOfTheOneRun) {
  testy::DocasnyAdresar dir("cover-threads-stop");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({5, 10, 13, 34}, 1));
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  const OneRun one = one_run(k, 0, PravidloVolby::Pritulne);
  int stopped = 0;
  for (int depth : {1, 2, 4}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    VolbyVlakenKryti o;
    o.vlaken = 2, o.hloubka = depth, o.nejvic_reseni = 5;
    Output out(5, true);
    const VysledekVlakenKryti v = hledej_kryti_ve_vlaknech(k, o, {}, {}, out);
    std::vector<std::vector<int32_t>> found = out.found;
    CitaceKryti counts = v.citace;
    if (v.konec == KonecKryti::Zastaveno) {
      ++stopped;
      // Go on on threads once more from there, then alone.
      Output again(5, false);
      const VysledekVlakenKryti w = hledej_kryti_ve_vlaknech(k, o, v.pozice, v.citace, again);
      found.insert(found.end(), again.found.begin(), again.found.end());
      counts = w.citace;
      EXPECT_NE(w.konec, KonecKryti::Zastaveno);
    }
    EXPECT_EQ(found, one.all.found);
    EXPECT_EQ(counts.uzlu, one.counts.uzlu);
    EXPECT_EQ(counts.reseni, static_cast<int64_t>(one.all.found.size()));
  }
  EXPECT_GT(stopped, 0) << "no run was stopped before its end";
}

}  // namespace
}  // namespace tilesmith
