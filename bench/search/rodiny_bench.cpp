// The fast engine against the plain reading on every puzzle family: both run
// the same first iterations of the same search, from an empty board and from
// the family's deep start; the rate is iterations per CPU second.
// scripts/bench-families.sh turns the output into the README's table.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "solver/search/hledej.h"
#include "tests/fast/rodiny.h"

namespace tilesmith {
namespace {

constexpr int64_t kKroku = 50'000;

const std::string kData = std::string(TILESMITH_SOURCE_DIR) + "/bench/data/families";

// Every family's two starts, loaded once in a directory of the benchmark's own.
const Stav& start(int rodina, bool hluboko) {
  static testy::DocasnyAdresar adresar("bench-families");
  static std::unique_ptr<Stav> nactene[testy::kRodiny.size()][2];
  std::unique_ptr<Stav>& s = nactene[rodina][hluboko];
  if (!s) s = testy::nacti_rodinu(kData, testy::kRodiny[rodina], hluboko);
  return *s;
}

template <int (*Hledani)(Stav&, SearchHost&, const SearchOptions&)>
void BM_Rodina(benchmark::State& state) {
  const int rodina = static_cast<int>(state.range(0));
  const bool hluboko = state.range(1) != 0;
  const testy::Rodina& r = testy::kRodiny[rodina];
  const Stav& zacatek = start(rodina, hluboko);
  auto s = std::make_unique<Stav>();
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(s.get(), &zacatek, sizeof(Stav));
    state.ResumeTiming();
    testy::HostDoKroku host(*s, testy::vstupy_rodiny(r), kKroku);
    s->bezi = 1;
    Hledani(*s, host, {});
    if (s->pocet_kroku != kKroku) return state.SkipWithError("the search ended early");
  }
  state.SetLabel(std::string(r.jmeno) + (hluboko ? " deep" : " empty"));
  state.counters["iterations/s"] =
      benchmark::Counter(static_cast<double>(kKroku), benchmark::Counter::kIsIterationInvariantRate);
}

void Rodiny(benchmark::internal::Benchmark* b) {
  for (int r = 0; r < static_cast<int>(testy::kRodiny.size()); ++r)
    for (int hluboko = 0; hluboko <= 1; ++hluboko) b->Args({r, hluboko});
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Rodina<hledej>)->Apply(Rodiny);
BENCHMARK(BM_Rodina<hledej_podle_pravidel>)->Apply(Rodiny);

}  // namespace
}  // namespace tilesmith

BENCHMARK_MAIN();
