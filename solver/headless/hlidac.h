// The terminal's driving of a run of either engine: the stop on SIGINT or
// SIGTERM, a progress line on the standard error about once a second (each
// engine words its own), and the exit status of how the run ended.
#pragma once

#include <chrono>
#include <csignal>

#include "solver/units/motor.h"

namespace tilesmith {

class HlidacTerminalu : public RizeniBehu {
 public:
  using Hodiny = std::chrono::steady_clock;

  explicit HlidacTerminalu(bool tiche) : tiche_(tiche) {}
  bool pokracovat(const Motor& motor) override;
  double sekund() const;

  // The same for a run outside the engines' interface (the sparse sets):
  // false when it must stop; radek(ted, dt) writes the line when one is due.
  template <typename F>
  bool hlidej(F&& radek) {
    if (zastavit) return false;
    if (tiche_) return true;
    const auto ted = Hodiny::now();
    const double dt = std::chrono::duration<double>(ted - posledni_).count();
    if (dt < 1) return true;
    radek(ted, dt);
    posledni_ = ted;
    return true;
  }

  // Set from the signal handler; the run stops at its next poll.
  static volatile std::sig_atomic_t zastavit;

 protected:
  // The progress line, newline included; dt: the seconds since the last one.
  virtual void vypis(const Motor& motor, Hodiny::time_point ted, double dt) { (void)motor, (void)ted, (void)dt; }
  // At every poll, quiet or not (the live board).
  virtual void obcas(const Motor& motor) { (void)motor; }

  const bool tiche_;
  const Hodiny::time_point start_ = Hodiny::now();

 private:
  Hodiny::time_point posledni_ = start_;
};

// The exit status of a run that got under way (kBeh* of runner.h); a file
// not written makes it kBehNezapsano whatever the end.
int kod_konce(KonecMotoru konec);

}  // namespace tilesmith
