/*
 * Turns stop signals and elapsed time into values of the one atomic g_command, which UnitDriver
 * polls from the unit's loop.
 */
#include "tools/units/stopping.h"

#include "solver/units/beh_jednotky.h"

namespace tilesmith::units {

static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> g_command{kBez};

namespace {
extern "C" void on_stop_signal(int) { g_command.store(kZastav); }
}  // namespace

StopSignals::StopSignals() {
  struct sigaction sa {};
  sa.sa_handler = on_stop_signal;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGINT, &sa, &old_int_);
  ::sigaction(SIGTERM, &sa, &old_term_);
}

StopSignals::~StopSignals() {
  ::sigaction(SIGINT, &old_int_, nullptr);
  ::sigaction(SIGTERM, &old_term_, nullptr);
}

CheckpointTimer::CheckpointTimer(double minutes) {
  if (minutes > 0) thread_ = std::thread([this, minutes] { tick(std::chrono::duration<double>(minutes * 60)); });
}

CheckpointTimer::~CheckpointTimer() {
  {
    // The flag changes under m_, so the timer thread cannot miss it between testing done_ and
    // going to sleep; otherwise join could wait a whole period.
    std::lock_guard l(m_);
    done_ = true;
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void CheckpointTimer::tick(std::chrono::duration<double> period) {
  std::unique_lock l(m_);
  while (!cv_.wait_for(l, period, [this] { return done_; })) {
    int idle = kBez;
    // Test and store are one step: a kZastav arriving between a separate load and store would be
    // overwritten.
    g_command.compare_exchange_strong(idle, kCheckpointNow);
  }
}

}  // namespace tilesmith::units
