/*
 * Keeps the longest path offered, the first among equals; a length check before the lock spares
 * shorter offers the wait.
 */
#include "solver/cover/nejlepsi_cesta.h"

namespace tilesmith {

void NejlepsiCesta::nabidni(std::span<const int32_t> cesta) {
  const int hloubka = static_cast<int>(cesta.size());
  if (hloubka <= hloubka_.load(std::memory_order_relaxed)) return;
  std::lock_guard<std::mutex> z(zamek_);
  // Another thread may have stored a longer path since.
  if (hloubka <= hloubka_.load(std::memory_order_relaxed)) return;
  cesta_.assign(cesta.begin(), cesta.end());
  hloubka_.store(hloubka, std::memory_order_relaxed);
}

std::vector<int32_t> NejlepsiCesta::kopie() const {
  std::lock_guard<std::mutex> z(zamek_);
  return cesta_;
}

}  // namespace tilesmith
