// The search's speed: whole-loop iterations per second of the fast search and
// of the plain reading of the rules, fit tests per second, and the cost of a
// placement with its removal. Inputs are fixed: files the repository holds,
// or a random piece set of a fixed seed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "puzzle/board/kontrola.h"
#include "solver/search/hledej.h"
#include "solver/search/reseni_soubor.h"
#include "solver/search/rychla_kontrola.h"
#include "solver/search/umisteni.h"
#include "tests/fast/nahodne_prvky.h"
#include "tests/fast/rodiny.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

namespace fs = std::filesystem;

// A loaded puzzle, copied into a scratch state for every run.
struct Vstup {
  std::string jmeno;
  std::unique_ptr<Stav> nacteny;
  Vstupy vstupy;
};

fs::path koren() { return fs::path(TILESMITH_SOURCE_DIR); }

std::string precti_nebo(const fs::path& p, const std::string& jinak) {
  return fs::exists(p) ? testy::precti(p) : jinak;
}

// The benchmark inputs; each is loaded once, in a directory of its own.
const Vstup& vstup(int ktery) {
  static Vstup vstupy[3];
  Vstup& v = vstupy[ktery];
  if (v.nacteny) return v;
  static testy::DocasnyAdresar adresar("bench");
  if (ktery == 0) {  // a whole board from an empty board, no switch
    v.jmeno = "whole board";
    v.nacteny =
        testy::nacti_hadanku(precti_nebo(koren() / "bench/data/whole_board/zdroj.txt", testy::nahodny_soubor_prvku(7)));
  } else if (ktery == 1) {  // the demo puzzle with the switch on
    v.jmeno = "demo, restricted";
    v.nacteny = testy::nacti_hadanku(precti_nebo(koren() / "demo/zdroj.txt", testy::nahodny_soubor_prvku(11, 5, 55)));
    v.vstupy.omezeni = 1;
  } else {  // a mid-search state resumed from a file
    v.jmeno = "whole board, resumed mid-search";
    v.nacteny = testy::nacti_hadanku(
        precti_nebo(koren() / "bench/data/whole_board/zdroj.txt", testy::nahodny_soubor_prvku(23)));
    auto s = std::make_unique<Stav>(*v.nacteny);
    testy::HostDoKroku host(*s, {}, 20000);
    s->bezi = 1;
    hledej(*s, host);
    nacti_reseni(*v.nacteny, "tuton.txt");
  }
  return v;
}

template <int (*Hledani)(Stav&, SearchHost&, const SearchOptions&)>
void BM_Hledani(benchmark::State& state) {
  const Vstup& v = vstup(static_cast<int>(state.range(0)));
  const int64_t kroku = state.range(1);
  auto s = std::make_unique<Stav>();
  for (auto _ : state) {
    state.PauseTiming();
    std::memcpy(s.get(), v.nacteny.get(), sizeof(Stav));
    state.ResumeTiming();
    testy::HostDoKroku host(*s, v.vstupy, kroku);
    s->bezi = 1;
    Hledani(*s, host, {});
  }
  state.SetLabel(v.jmeno);
  state.counters["iterations/s"] =
      benchmark::Counter(static_cast<double>(kroku), benchmark::Counter::kIsIterationInvariantRate);
}

// Fast search: long runs. Plain reading: shorter runs of the same starts.
BENCHMARK(BM_Hledani<hledej>)->Args({0, 200000})->Args({1, 200000})->Args({2, 200000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hledani<hledej_podle_pravidel>)
    ->Args({0, 20000})
    ->Args({1, 20000})
    ->Args({2, 20000})
    ->Unit(benchmark::kMillisecond);

// Candidates at the current open point and around it, in a mid-search state.
struct Kandidati {
  std::unique_ptr<Stav> s;
  std::vector<std::tuple<int, int, int, int>> seznam;  // piece, orientation, x, y
};

const Kandidati& kandidati() {
  static Kandidati k;
  if (k.s) return k;
  k.s = std::make_unique<Stav>(*vstup(2).nacteny);
  std::mt19937 rng(1);
  const Bod* bod = nullptr;
  for (int i = 1; i <= k.s->pocet_volnych && !bod; ++i)
    if (k.s->volny[i].zaplneno == 0) bod = &k.s->volny[i];
  for (int n = 0; n < 4096; ++n) {
    const int p = 1 + int(rng() % kPocetPrvku), o = 1 + int(rng() % kPocetNatoceni);
    k.seznam.emplace_back(p, o, (bod ? bod->x : 10) + int(rng() % 5) - 2, (bod ? bod->y : 20) + int(rng() % 7) - 3);
  }
  return k;
}

void BM_KontrolaPodlePravidel(benchmark::State& state) {
  const Kandidati& k = kandidati();
  Stav& s = *k.s;
  size_t i = 0;
  for (auto _ : state) {
    auto [p, o, x, y] = k.seznam[i++ & 4095];
    s.pozice_x = x, s.pozice_y = y;
    benchmark::DoNotOptimize(kontrola(s, s.prvky[p][o]));
  }
  state.counters["fit tests/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_KontrolaPodlePravidel);

void BM_RychlaKontrola(benchmark::State& state) {
  const Kandidati& k = kandidati();
  Stav& s = *k.s;
  auto rychla = std::make_unique<RychlaKontrola>();
  rychla->priprav(s);
  rychla->srovnej_desku(s);
  size_t i = 0;
  for (auto _ : state) {
    auto [p, o, x, y] = k.seznam[i++ & 4095];
    s.pozice_x = x, s.pozice_y = y;
    benchmark::DoNotOptimize(rychla->kontrola(s, s.prvky[p][o]));
  }
  state.counters["fit tests/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RychlaKontrola);

// A placement and its removal at the current open point of the resumed state.
void BM_PridejOdeber(benchmark::State& state) {
  auto s = std::make_unique<Stav>(*vstup(2).nacteny);
  const Bod* bod = nullptr;
  for (int i = 1; i <= s->pocet_volnych && !bod; ++i)
    if (s->volny[i].zaplneno == 0) bod = &s->volny[i];
  if (!bod) return state.SkipWithError("no open point");
  const Hrot* h = nullptr;
  for (int k = 1; k < kSlotuHrotu && s->hroty[bod->typ][k].prvek != 0 && !h; ++k) {
    const Hrot& c = s->hroty[bod->typ][k];
    const Prvek& p = s->prvky[c.prvek][c.natoceni];
    s->pozice_x = bod->x + p.kotva_x - c.x, s->pozice_y = bod->y + p.kotva_y - c.y;
    if (!s->pouzity[c.prvek] && kontrola(*s, p)) h = &c;
  }
  if (!h) return state.SkipWithError("no candidate fits");
  const Prvek& p = s->prvky[h->prvek][h->natoceni];
  const int px = s->pozice_x, py = s->pozice_y, stupen = s->stupen;
  for (auto _ : state) {
    s->pozice_x = px, s->pozice_y = py;
    pridej_prvek(*s, p);
    odeber_prvek(*s);
    if (s->stupen != stupen) return state.SkipWithError("the removal took more than the placement");
  }
}
BENCHMARK(BM_PridejOdeber);

}  // namespace
}  // namespace tilesmith

BENCHMARK_MAIN();
