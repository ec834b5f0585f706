// Stopping a running unit: SIGINT and SIGTERM ask it to stop at its next
// iteration, and a timer asks for a checkpoint now and then.
#pragma once

#include <signal.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "solver/units/beh_jednotky.h"
#include "solver/units/motor.h"

namespace tilesmith::units {

// What the unit under way is asked to do: kBez (go on), kZastav (stop) or
// kCheckpointNow. A store into a lock-free atomic is safe in a signal handler.
extern std::atomic<int> g_command;
inline constexpr int kCheckpointNow = 2;  // stop, write the checkpoint, go on

// A unit's run, asked from its loop, goes on while nothing is asked of it.
class UnitDriver : public RizeniBehu {
 public:
  bool pokracovat(const Motor&) override { return g_command.load(std::memory_order_relaxed) == kBez; }
};

// The stop signals' handlers, installed for the object's life only.
class StopSignals {
 public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction old_int_ {
  }, old_term_{};
};

// Asks for a checkpoint every period, unless a stop was asked for already.
class CheckpointTimer {
 public:
  explicit CheckpointTimer(double minutes);
  ~CheckpointTimer();
  CheckpointTimer(const CheckpointTimer&) = delete;
  CheckpointTimer& operator=(const CheckpointTimer&) = delete;

 private:
  void tick(std::chrono::duration<double> period);

  std::mutex m_;
  std::condition_variable cv_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace tilesmith::units
