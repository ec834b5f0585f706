/*
 * Estimates by random probes how much searching is left, then turns the count into a time by
 * running the real search for about a second on a copy of the state. odhadni drives the probing
 * through callbacks that count the first pieces, collect their lines and watch the stop flag. The
 * lines are held back so that the summary can come first. A stop during the probing gives up the
 * total but still prints the pieces already done.
 */
#include "solver/headless/odhad_behu.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>

#include "solver/headless/postup.h"
#include "solver/headless/runner.h"
#include "solver/search/odhad.h"

namespace tilesmith {
namespace {

using Hodiny = std::chrono::steady_clock;

// Keeps nothing a sample run finds: the estimate writes no file.
class NicNeuklada : public Nalezy {
 public:
  bool oblast_plna(const Stav&) override { return true; }
  void nejlepsi(const Stav&, int) override {}
};

// Stops a sample run after a second.
class VzorekHost : public SearchHost {
 public:
  VzorekHost(Stav& s, const Vstupy& v) : s_(s), v_(v) {}
  Vstupy read_inputs() override { return v_; }
  void process_messages() override {
    // The clock is read only when the step count is a multiple of 1024, so that timing the sample
    // hardly weighs on the pace it measures. The stop flag is looked at on every call.
    if (s_.pocet_kroku % 1024 == 0 && Hodiny::now() - start_ > std::chrono::seconds(1)) s_.bezi = 0;
    if (HlidacTerminalu::zastavit) s_.bezi = 0;
  }

 private:
  Stav& s_;
  Vstupy v_;
  Hodiny::time_point start_ = Hodiny::now();
};

// The search's own pace on these inputs, from a second of it on a copy.
double kroku_za_sekundu(const Stav& s, const Vstupy& vstupy) {
  // The search changes the state it runs on, so the sample gets a copy and s keeps the stack the
  // estimate is about.
  auto kopie = std::make_unique<Stav>(s);
  VzorekHost host(*kopie, vstupy);
  NicNeuklada nic;
  SearchOptions jak;
  jak.snapshot_period = 0;
  jak.nalezy = &nic;
  // The host ends the sample by clearing this flag, so it has to be set before the search starts.
  kopie->bezi = 1;
  const auto start = Hodiny::now();
  hledej(*kopie, host, jak);
  const double sekund = std::chrono::duration<double>(Hodiny::now() - start).count();
  // 0 stands for no known pace; the caller then leaves the time out.
  return sekund > 0 ? kopie->pocet_kroku / sekund : 0;
}

// A first piece's line, kept until the summary is out.
std::string radek_kusu(const OdhadKusu& k) {
  char radek[200];
  // The square root turns the variance into the ± figure: 4.0e+10 is printed as 2.0e+05.
  std::snprintf(radek, sizeof radek, "first piece %d%s: about %.2e iterations (± %.1e)\n", k.prvni_prvek,
                k.rozpracovany ? ", what is left after the resumed stack" : "", k.odhad.kroku,
                std::sqrt(k.odhad.rozptyl));
  return radek;
}

}  // namespace

int odhadni_bez_okna(Stav& s, const VolbyBehu& volby) {
  nastav_vstupy(s, volby.vstupy);
  // Level 1 is the bottom of the stack, so its piece is the first piece.
  s.prvni_prvek = s.reseni[1].prvek;
  s.dalsi_kandidat = 1;
  const auto start = Hodiny::now();
  auto posledni = start;
  int kusu = 0;
  VolbyOdhadu jak;
  jak.sond = static_cast<int>(volby.sond);
  jak.pokracovat = [&] {
    // kusu and posledni are captured by reference: po_kusu raises the count and this line shows
    // it, at most once a second.
    if (!volby.tiche && Hodiny::now() - posledni > std::chrono::seconds(1)) {
      posledni = Hodiny::now();
      std::fprintf(stderr, "estimating: %d first pieces probed, %s\n", kusu,
                   doba(std::chrono::duration<double>(posledni - start).count()).c_str());
    }
    return !HlidacTerminalu::zastavit;
  };
  std::string kusy;
  jak.po_kusu = [&](const OdhadKusu& k) {
    ++kusu;
    kusy += radek_kusu(k);
  };
  const VysledekOdhadu v = odhadni(s, jak);
  // The pieces probed so far do not add up to the whole tree, so a stopped estimate prints them
  // without a total.
  if (!v.dokonceno) {
    std::printf("stopped: %d first pieces were probed; no estimate of the whole\n%s", kusu, kusy.c_str());
    return kBehZastaveno;
  }
  // The summary first, then what it counts in words, then the pieces.
  std::printf(
      "estimated iterations: %.2e (± %.1e, one standard error; %lld probes a first piece, %zu first pieces "
      "fit)\n",
      v.celkem.kroku, std::sqrt(v.celkem.rozptyl), static_cast<long long>(volby.sond), v.kusy.size());
  // Measured only after the probes have finished, so a stopped estimate does not spend the extra
  // second.
  const double tempo = kroku_za_sekundu(s, volby.vstupy);
  if (tempo > 0) {
    // 6e9 iterations at 2e6 a second, for example, come to 3000 seconds.
    const double sekund = v.celkem.kroku / tempo;
    std::printf("at this machine's pace (%.0f iterations/s on one thread) that is %s\n", tempo,
                sekund < 1 ? "under a second" : ("about " + doba(sekund)).c_str());
  }
  if (s.omezeni == 1)
    std::printf(
        "It counts the iterations of the whole search tree under every first piece that fits%s. In restricted "
        "mode a first piece's search ends at its first region filling, which may come much sooner: the "
        "figure is an upper bound.\n",
        s.stupen > 0 ? ", what is left of it after the resumed stack" : "");
  else
    std::printf(
        "It counts the iterations of the whole search tree under every first piece that fits%s: the search "
        "ends sooner only at a complete solution.\n",
        s.stupen > 0 ? ", what is left of it after the resumed stack" : "");
  std::fputs(kusy.c_str(), stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace tilesmith
