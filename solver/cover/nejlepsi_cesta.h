// The best partial filling seen so far: the deepest path of options any
// solver held (every piece weighs the same, so the deepest path covers the
// most area). Solvers on several threads offer theirs; the driver writes it.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace tilesmith {

class NejlepsiCesta {
 public:
  // Keeps `cesta` when it is deeper than the one kept; cheap when it is not.
  void nabidni(std::span<const int32_t> cesta);
  int hloubka() const { return hloubka_.load(std::memory_order_relaxed); }
  std::vector<int32_t> kopie() const;

 private:
  std::atomic<int> hloubka_{0};
  mutable std::mutex zamek_;
  std::vector<int32_t> cesta_;
};

}  // namespace tilesmith
