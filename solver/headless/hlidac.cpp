/*
 * Checks the stop flag before anything else, so a stopped run neither calls obcas nor prints;
 * hlidej spaces out the progress lines, and kod_konce turns the way a run ended into its exit
 * status.
 */
#include "solver/headless/hlidac.h"

#include "solver/headless/runner.h"

namespace tilesmith {

volatile std::sig_atomic_t HlidacTerminalu::zastavit = 0;

bool HlidacTerminalu::pokracovat(const Motor& motor) {
  if (zastavit) return false;
  obcas(motor);
  return hlidej([&](Hodiny::time_point ted, double dt) { vypis(motor, ted, dt); });
}

double HlidacTerminalu::sekund() const { return std::chrono::duration<double>(Hodiny::now() - start_).count(); }

int kod_konce(KonecMotoru konec) {
  switch (konec) {
    case KonecMotoru::Hotovo:
    case KonecMotoru::DostReseni:
      return kBehHotovo;
    case KonecMotoru::Vycerpano:
      return kBehVycerpano;
    case KonecMotoru::Zastaveno:
      return kBehZastaveno;
    // An engine's error shares the status of a file not written.
    case KonecMotoru::Chyba:
      break;
  }
  return kBehNezapsano;
}

}  // namespace tilesmith
