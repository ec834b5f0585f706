// The search on threads against the one search: whole runs to their end,
// timed on the wall clock. "useful" counts the one search's iterations per
// second, so the ratio of two rows is the speed-up a user sees; "extra" is
// the share of iterations run in parts the one search never reaches.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "solver/search/hledej.h"
#include "solver/units/vlakna.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

namespace fs = std::filesystem;

class TichyHost : public SearchHost {
 public:
  explicit TichyHost(Vstupy v) : v_(v) {}
  Vstupy read_inputs() override { return v_; }
  void process_messages() override {}

 private:
  Vstupy v_;
};

// region17 (see tests/units/data/README.md): restricted, every first piece in
// 2.6 million iterations; on the whole board from first point 5 15, 3.4 million.
Vstupy vstupy(bool omezeni) {
  Vstupy v;
  v.omezeni = omezeni;
  if (omezeni) v.zacatek_x = 4, v.zacatek_y = 14, v.konec_x = 12, v.konec_y = 28;
  v.mezera_zacatek_x = 0, v.mezera_zacatek_y = 0, v.mezera_konec_x = 2, v.mezera_konec_y = 2;
  v.prvni_bod_x = 5, v.prvni_bod_y = 15;
  return v;
}

void BM_Vlakna(benchmark::State& state) {
  const int vlaken = static_cast<int>(state.range(0));
  const bool omezeni = state.range(1) != 0;
  testy::DocasnyAdresar adresar("bench-vlakna");
  const std::string prvky = testy::precti(fs::path(TILESMITH_SOURCE_DIR) / "tests/units/data/region17/zdroj.txt");
  auto vzor = testy::nacti_hadanku(prvky);
  auto s = std::make_unique<Stav>();
  int64_t uzitecne = 0, navic = 0;
  for (auto _ : state) {
    *s = *vzor;
    TichyHost host(vstupy(omezeni));
    s->bezi = 1;
    if (vlaken == 0) {  // the one search itself, for reference
      hledej(*s, host, SearchOptions{.snapshot_period = 0});
    } else {
      VolbyVlaken volby;
      volby.vlaken = vlaken;
      navic += hledej_ve_vlaknech(*s, host, volby).navic;
    }
    uzitecne += s->pocet_kroku;
  }
  state.counters["useful"] = benchmark::Counter(static_cast<double>(uzitecne), benchmark::Counter::kIsRate);
  state.counters["extra"] = static_cast<double>(navic) / static_cast<double>(uzitecne + navic);
}
// {threads (0: the one search), restricted}
BENCHMARK(BM_Vlakna)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->ArgNames({"threads", "restricted"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace
}  // namespace tilesmith

BENCHMARK_MAIN();
