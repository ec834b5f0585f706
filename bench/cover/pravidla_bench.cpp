// The cover engine's item choice rules on the cut puzzles: the time and the
// nodes to the first solution. Each run is capped at 20 s; `found` tells
// whether it got there. The rules: fewest options, ties to the first cell row
// by row (Prvni), or to the cell with the most neighbours outside the area
// (Okraj); or Prvni with each item's options tried hugging the area's edge
// first (Pritulne, the default).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "bench/cover/hadanky.h"

namespace tilesmith::lavice {
namespace {

constexpr double kNejvicSekund = 20;

// The puzzles, each made once in a folder of its own.
const Hadanka& hadanka(int obdelnik, uint64_t seed) {
  static std::map<std::pair<int, uint64_t>, Hadanka> hotove;
  auto [it, nova] = hotove.try_emplace({obdelnik, seed});
  if (nova) {
    const auto puvodni = std::filesystem::current_path();
    const auto kde = std::filesystem::temp_directory_path() /
                     ("tilesmith-bench-cover-" + std::to_string(obdelnik) + "-" + std::to_string(seed));
    std::filesystem::create_directories(kde);
    std::filesystem::current_path(kde);
    std::string proc;
    it->second = udelej(kObdelniky[obdelnik], seed, &proc);
    std::filesystem::current_path(puvodni);
  }
  return it->second;
}

void BM_PrvniReseni(benchmark::State& state) {
  const auto pravidlo = static_cast<PravidloVolby>(state.range(0));
  const Hadanka& h = hadanka(static_cast<int>(state.range(1)), static_cast<uint64_t>(state.range(2)));
  if (!h.s) return state.SkipWithError("the maker made no puzzle");
  Beh b;
  for (auto _ : state) b = hledej_krytim(h, pravidlo, kNejvicSekund);
  state.counters["pieces"] = kObdelniky[state.range(1)].kusu;
  state.counters["nodes"] = static_cast<double>(b.kroku);
  state.counters["found"] = b.nalezeno;
  state.counters["seconds"] = b.sekund;
}

void rules(benchmark::internal::Benchmark* b) {
  for (PravidloVolby p : {PravidloVolby::Prvni, PravidloVolby::Okraj, PravidloVolby::Pritulne})
    for (int obdelnik = 0; obdelnik < 4; ++obdelnik)
      for (int seed = 1; seed <= 3; ++seed) b->Args({static_cast<int>(p), obdelnik, seed});
}
BENCHMARK(BM_PrvniReseni)
    ->Apply(rules)
    ->ArgNames({"rule", "rect", "seed"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tilesmith::lavice

BENCHMARK_MAIN();
