// What watching a search costs it. Per iteration: the slot notes the explored
// fraction is read from (the search with and without them, iterations per CPU
// second). Per event: one explored fraction (the terminal and the window take
// one a second), one redraw of the board window (four a second at most) and
// one write of the --live file (every two seconds by default). A cost per
// event times the events a second is the share of the search's time.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "draw/kresleni.h"
#include "puzzle/files/cteni.h"
#include "solver/headless/postup.h"
#include "solver/search/hledej.h"
#include "solver/search/prozkoumano.h"
#include "solver/search/reseni_soubor.h"
#include "tests/fast/rodiny.h"

namespace tilesmith {
namespace {

constexpr int64_t kKroku = 200'000;

const std::string kData = std::string(TILESMITH_SOURCE_DIR) + "/bench/data/families";
const std::string kCelaDeska = std::string(TILESMITH_SOURCE_DIR) + "/bench/data/whole_board";

testy::DocasnyAdresar& adresar() {
  static testy::DocasnyAdresar a("bench-watch");
  return a;
}

const Stav& start(int rodina, bool hluboko) {
  adresar();
  static std::unique_ptr<Stav> nactene[testy::kRodiny.size()][2];
  std::unique_ptr<Stav>& s = nactene[rodina][hluboko];
  if (!s) s = testy::nacti_rodinu(kData, testy::kRodiny[rodina], hluboko);
  return *s;
}

// The same search, with (range 2 = 1) and without the slot notes.
void BM_SlotyHledani(benchmark::State& state) {
  const testy::Rodina& r = testy::kRodiny[state.range(0)];
  const Stav& zacatek = start(static_cast<int>(state.range(0)), state.range(1) != 0);
  auto s = std::make_unique<Stav>();
  ZnameSloty sloty;
  SearchOptions volby;
  if (state.range(2) != 0) volby.sloty = &sloty;
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(s.get(), &zacatek, sizeof(Stav));
    state.ResumeTiming();
    testy::HostDoKroku host(*s, testy::vstupy_rodiny(r), kKroku);
    s->bezi = 1;
    hledej(*s, host, volby);
    if (s->pocet_kroku != kKroku) return state.SkipWithError("the search ended early");
  }
  state.SetLabel(std::string(r.jmeno) + (state.range(1) ? " deep" : " empty") +
                 (state.range(2) ? " slots noted" : " bare"));
  state.counters["iterations/s"] =
      benchmark::Counter(static_cast<double>(kKroku), benchmark::Counter::kIsIterationInvariantRate);
}

void Rodiny(benchmark::internal::Benchmark* b) {
  for (int r = 0; r < static_cast<int>(testy::kRodiny.size()); ++r)
    for (int hluboko = 0; hluboko <= 1; ++hluboko)
      for (int sloty = 0; sloty <= 1; ++sloty) b->Args({r, hluboko, sloty});
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_SlotyHledani)->Apply(Rodiny);

// One explored fraction of a deep stack, its levels looked up in the state
// (a resumed stack: the dearest case, with no slot noted).
void BM_Prozkoumano(benchmark::State& state) {
  const Stav& s = start(static_cast<int>(state.range(0)), true);
  for (auto _ : state) benchmark::DoNotOptimize(prozkoumano(s));
  state.SetLabel(std::string(testy::kRodiny[state.range(0)].jmeno) + " deep, " + std::to_string(s.stupen) + " pieces");
}
BENCHMARK(BM_Prozkoumano)->DenseRange(0, static_cast<int>(testy::kRodiny.size()) - 1)->Unit(benchmark::kMicrosecond);

// One redraw of the board window with every piece of a whole board placed:
// the stack as the window takes it from the state, drawn as the viewer draws.
// The window waits a hundred times its last redraw between looks, at least
// a quarter of a second: its share stays under 1% whatever this costs.
void BM_Deska(benchmark::State& state) {
  int argc = 1;
  char jmeno[] = "bench_watch";
  char* argv[] = {jmeno, nullptr};
  static QGuiApplication* app = (qputenv("QT_QPA_PLATFORM", "offscreen"), new QGuiApplication(argc, argv));
  (void)app;
  std::vector<tilesmith::Bunka> bunky;
  std::vector<tilesmith::Umisteni> reseni;
  std::string proc;
  if (!tilesmith::Nacti_bunky(kCelaDeska + "/zdroj.txt", bunky, proc) ||
      !tilesmith::Nacti_umisteni(kCelaDeska + "/reseni.txt", reseni, proc))
    std::fprintf(stderr, "%s\n", proc.c_str());
  QImage obraz(tilesmith::kSirkaObrazu, tilesmith::kVyskaObrazu, QImage::Format_ARGB32_Premultiplied);
  const bool obrysy = state.range(0) != 0;
  for (auto _ : state) {
    std::vector<tilesmith::Umisteni> umisteni(reseni.begin(), reseni.end());  // copied from the state each time
    TCanvas platno(obraz);  // as the window's canvas draws: into its kept picture
    tilesmith::Vykresli_reseni(platno, bunky, umisteni, obrysy);
  }
  state.SetLabel(std::to_string(reseni.size()) + " pieces" + (obrysy ? ", outlined" : ""));
}
BENCHMARK(BM_Deska)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One write of the --live file with a deep stack, as the terminal does it.
void BM_ZivyZapis(benchmark::State& state) {
  const Stav& zacatek = start(static_cast<int>(state.range(0)), true);
  auto s = std::make_unique<Stav>(zacatek);
  TerminalHost host(*s, testy::vstupy_rodiny(testy::kRodiny[state.range(0)]), true);
  host.sledovat("live.txt", 2);
  for (auto _ : state) host.zapis_zivy();
  state.SetLabel(std::to_string(s->stupen) + " pieces");
}
BENCHMARK(BM_ZivyZapis)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tilesmith

BENCHMARK_MAIN();
