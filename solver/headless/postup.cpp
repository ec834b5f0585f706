#include "solver/headless/postup.h"

#include <csignal>

namespace tilesmith {

volatile std::sig_atomic_t TerminalHost::zastavit = 0;

void TerminalHost::process_messages() {
  if (zastavit || (max_kroku_ > 0 && s_.pocet_kroku >= max_kroku_)) s_.bezi = 0;
  // The clock is read only every 4096 iterations: it costs more than an iteration.
  if (tiche_ || (vlaken_ == 1 && (s_.pocet_kroku & 4095) != 0)) return;
  if (Hodiny::now() - posledni_vypis_ >= std::chrono::seconds(1)) vypis_postup();
}

double TerminalHost::sekund() const {
  return std::chrono::duration<double>(Hodiny::now() - start_).count();
}

void TerminalHost::vypis_postup() {
  const auto ted = Hodiny::now();
  const double dt = std::chrono::duration<double>(ted - posledni_vypis_).count();
  const double rychlost = dt > 0 ? (s_.pocet_kroku - kroku_pri_vypisu_) / dt : 0;
  if (vlaken_ > 1)
    std::fprintf(stderr, "%12lld iterations  %10.0f it/s  on %d threads", static_cast<long long>(s_.pocet_kroku),
                 rychlost, vlaken_);
  else
    std::fprintf(stderr, "%12lld iterations  %10.0f it/s  %3d pieces placed  first piece %3d",
                 static_cast<long long>(s_.pocet_kroku), rychlost, s_.stupen, s_.prvni_prvek);
  if (vlaken_ == 1 && s_.omezeni == 1 && s_.nejmensi_zbytek < 10000)
    std::fprintf(stderr, "  best remaining %d", s_.nejmensi_zbytek);
  std::fputc('\n', stderr);
  posledni_vypis_ = ted;
  kroku_pri_vypisu_ = s_.pocet_kroku;
}

}  // namespace tilesmith
