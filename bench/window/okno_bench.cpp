// What the window costs the search: the message pump on its own, and the same
// fixed stretch of search run by the window, by the terminal runner's host
// and by a host that does nothing at all.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>
#include <QApplication>
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "gui/application.h"
#include "solver/headless/postup.h"
#include "solver/units/motor_hledani.h"
#include "solver/window/Unit1.h"

namespace tilesmith {
namespace {

constexpr int kPrvniBodX = 10, kPrvniBodY = 25;
constexpr int64_t kKroku = 200'000;  // iterations per measured run

// Pieces of 4 to 9 whole triangles, grown cell by cell from a random cell of
// the piece file's 4 x 8 window; the same seed gives the same set.
void zapis_nahodnou_sadu(const char* soubor, int pocet, unsigned seed) {
  std::mt19937 g(seed);
  auto nahodne = [&](int od, int po) { return od + static_cast<int>(g() % static_cast<unsigned>(po - od + 1)); };
  std::ofstream out(soubor);
  for (int p = 1; p <= pocet; ++p) {
    const std::size_t velikost = static_cast<std::size_t>(nahodne(4, 9));
    std::set<std::pair<int, int>> bunky{{nahodne(1, 4), nahodne(1, 8)}};
    while (bunky.size() < velikost) {
      auto it = bunky.begin();
      std::advance(it, nahodne(0, static_cast<int>(bunky.size()) - 1));
      const auto [x, y] = *it;
      const bool nahoru = (x + y) % 2 == 0;
      const std::pair<int, int> sousede[] = {{x, y - 1}, {x, y + 1}, {nahoru ? x + 1 : x - 1, y}};
      const auto [nx, ny] = sousede[nahodne(0, 2)];
      if (nx >= 1 && nx <= 4 && ny >= 1 && ny <= 8) bunky.insert({nx, ny});
    }
    for (const auto& [x, y] : bunky) out << p << ' ' << x << ' ' << y << " 100\n";
  }
}

// A working directory of its own holding the piece set.
class Adresar {
 public:
  explicit Adresar(int pocet_prvku) {
    puvodni_ = std::filesystem::current_path();
    std::string vzor = (std::filesystem::temp_directory_path() / "bench_window_XXXXXX").string();
    if (mkdtemp(vzor.data()) == nullptr) std::abort();
    adresar_ = vzor;
    std::filesystem::current_path(adresar_);
    zapis_nahodnou_sadu("zdroj.txt", pocet_prvku, 20240601u);
  }
  ~Adresar() {
    std::filesystem::current_path(puvodni_);
    std::filesystem::remove_all(adresar_);
  }

 private:
  std::filesystem::path puvodni_, adresar_;
};

// The window, stopped after a fixed number of iterations the way the
// terminal runner's --max-iterations stops it. Driven through the engines'
// interface the search asks pokracovat, every 32 iterations, and no longer
// process_messages: both stop it.
class OmezeneOkno : public TForm1 {
 public:
  int64_t max_kroku = kKroku;
  void process_messages() override {
    if (stav().pocet_kroku >= max_kroku) stav().bezi = 0;
    TForm1::process_messages();
  }
  bool pokracovat(const Motor& motor) override {
    if (stav().pocet_kroku >= max_kroku) stav().bezi = 0;
    return TForm1::pokracovat(motor);
  }
};

// The same, but with the labels set at the moment the search reports them.
class OknoSPopiskyHned : public OmezeneOkno {
 public:
  void show_iterations(int64_t pocet_kroku) override { Label3.SetCaption(QString::number(pocet_kroku)); }
  void show_degree(int stupen) override { Label5.SetCaption(QString::number(stupen)); }
};

// Only the stop after a fixed number of iterations.
class BezPumpy : public SearchHost {
 public:
  BezPumpy(Stav& s, Vstupy v) : s_(s), v_(v) {}
  Vstupy read_inputs() override { return v_; }
  void process_messages() override {
    if (s_.pocet_kroku >= kKroku) s_.bezi = 0;
  }

 private:
  Stav& s_;
  Vstupy v_;
};

Vstupy vstupy() {
  Vstupy v;
  v.prvni_bod_x = kPrvniBodX;
  v.prvni_bod_y = kPrvniBodY;
  return v;
}

template <class F>
FormPtr<F> vytvor_okno() {
  auto okno = TForm::Create<F>();
  okno->Edit10.SetText(QString::number(kPrvniBodX));
  okno->Edit11.SetText(QString::number(kPrvniBodY));
  okno->Show();
  QCoreApplication::processEvents();
  return okno;
}

double cpu_sekund() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One way of running the search, with the iterations and the processor time
// it has taken so far.
struct Zpusob {
  const char* jmeno;
  Stav* stav;
  std::function<void()> spust;
  int64_t kroku = 0;
  double sekund = 0;
  double za_sekundu() const { return sekund > 0 ? static_cast<double>(kroku) / sekund : 0; }
};

// Every benchmark iteration runs the same stretch of search once in every
// way, from the state right after loading, in an order that rotates. The
// ways thus share whatever else the machine is doing, and the thread's own
// processor time leaves out the time it waits for the processor. Reports the
// iterations per second of each way and each one's share of the terminal
// runner's rate.
void BM_Hledani(benchmark::State& state) {
  Adresar adresar(static_cast<int>(state.range(0)));
  auto okno = vytvor_okno<OmezeneOkno>();
  auto okno_hned = vytvor_okno<OknoSPopiskyHned>();
  Stav& s = okno->stav();
  const auto po_nacteni = std::make_unique<Stav>(s);

  Zpusob zpusoby[] = {
      {"no_pump", &s,
       [&] {
         BezPumpy host(s, vstupy());
         s.bezi = 1;
         hledej(s, host);
       }},
      {"headless", &s,
       [&] {
         TerminalHost host(s, vstupy(), true);
         MotorHledani motor(s, host, {}, ZacatekBehu::OdZacatku);
         motor.strop(kKroku);
         s.bezi = 1;
         std::string proc;
         motor.bez(host, proc);
       }},
      {"window", &s, [&] { okno->Button1Click(); }},
      {"window_labels_at_once", &okno_hned->stav(), [&] { okno_hned->Button1Click(); }},
  };
  constexpr std::size_t kZpusobu = std::size(zpusoby);
  std::size_t prvni = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < kZpusobu; ++i) {
      Zpusob& z = zpusoby[(prvni + i) % kZpusobu];
      *z.stav = *po_nacteni;
      const double t0 = cpu_sekund();
      z.spust();
      z.sekund += cpu_sekund() - t0;
      z.kroku += z.stav->pocet_kroku;
    }
    prvni = (prvni + 1) % kZpusobu;
  }
  const double terminal = zpusoby[1].za_sekundu();
  for (const Zpusob& z : zpusoby) {
    state.counters[std::string(z.jmeno) + "_it/s"] = z.za_sekundu();
    if (terminal > 0) state.counters[std::string(z.jmeno) + "_share"] = z.za_sekundu() / terminal;
  }
  state.counters["iterations"] = static_cast<double>(s.pocet_kroku);
}

// 24 pieces give short, cheap iterations where any per-iteration cost shows
// most; 100 is about as many pieces of whole triangles as the spike lists
// hold (their many corners are spikes of one family).
BENCHMARK(BM_Hledani)->Arg(24)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One call of each pump with nothing pending, as the search makes it once
// per iteration.
void BM_PumpaOkna(benchmark::State& state) {
  Adresar adresar(24);
  auto okno = vytvor_okno<TForm1>();
  for (auto _ : state) okno->process_messages();
}
BENCHMARK(BM_PumpaOkna);

void BM_PumpaTerminalu(benchmark::State& state) {
  auto s = std::make_unique<Stav>();
  TerminalHost host(*s, vstupy(), true);
  MotorHledani motor(*s, host, {}, ZacatekBehu::OdZacatku);
  SearchHost& pumpa = motor.pumpa(host);
  for (auto _ : state) pumpa.process_messages();
}
BENCHMARK(BM_PumpaTerminalu);

void BM_ProcessMessagesVrstvy(benchmark::State& state) {
  for (auto _ : state) TApplication::ProcessMessages();
}
BENCHMARK(BM_ProcessMessagesVrstvy);

// New texts in both labels, then the events that show them: what the pump
// costs when the labels have changed since its last turn.
void BM_PopiskyNaObrazovce(benchmark::State& state) {
  Adresar adresar(24);
  auto okno = vytvor_okno<TForm1>();
  int64_t n = 0;
  for (auto _ : state) {
    n += 100;
    okno->Label3.SetCaption(QString::number(n));
    okno->Label5.SetCaption(QString::number(n % 209));
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_PopiskyNaObrazovce);

void BM_ProcessEventsBezOmezeni(benchmark::State& state) {
  Adresar adresar(24);
  auto okno = vytvor_okno<TForm1>();
  for (auto _ : state) QCoreApplication::processEvents();
}
BENCHMARK(BM_ProcessEventsBezOmezeni);

}  // namespace
}  // namespace tilesmith

int main(int argc, char** argv) {
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // A message box would wait for a click that never comes.
  TApplication::SetErrorDisplay([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
