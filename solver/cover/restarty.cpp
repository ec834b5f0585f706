/*
 * Looks for one solution with seeded searches on one or more threads, each run on a fresh solver.
 * A run stopped at its node limit is dropped and its thread goes on to its next seed. The first
 * run to end by itself, with a solution or an exhausted tree, records the result and raises the
 * stop flag all threads share. The calling thread meanwhile asks the caller whether to go on and
 * raises the same flag on a no.
 */
#include "solver/cover/restarty.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace tilesmith {
namespace {

// One run: stops at its node limit, when another thread has found, or when told.
class Beh : public PozorovatelKryti {
 public:
  Beh(const Resitel& r, int64_t limit, const std::atomic<bool>& konec, NejlepsiCesta& nejlepsi)
      : r_(r), limit_(limit), konec_(konec), nejlepsi_(nejlepsi) {}
  bool reseni(std::span<const int32_t>) override { return false; }
  bool pokracovat() override {
    nejlepsi_.nabidni(r_.nejhlubsi());
    return !konec_.load(std::memory_order_relaxed) && (limit_ <= 0 || r_.citace().uzlu < limit_);
  }

 private:
  const Resitel& r_;
  int64_t limit_;
  const std::atomic<bool>& konec_;
  NejlepsiCesta& nejlepsi_;
};

}  // namespace

int64_t luby(int64_t i) {
  // At i = 2^k - 1 the value is 2^(k-1); otherwise i falls back into the copy of the earlier
  // sequence: 5 becomes 2, then 1, giving 1.
  for (;;) {
    int64_t k = 1;
    while ((int64_t{1} << k) - 1 < i) ++k;
    if ((int64_t{1} << k) - 1 == i) return int64_t{1} << (k - 1);
    i -= (int64_t{1} << (k - 1)) - 1;
  }
}

VysledekRestartu prvni_reseni(const Kryti& k, const VolbyRestartu& volby, const std::function<bool()>& pokracovat) {
  const int vlaken = std::max(1, volby.vlaken);
  std::atomic<bool> konec{false};
  std::atomic<int64_t> uzlu{0}, behu{0};
  NejlepsiCesta vlastni;
  NejlepsiCesta& nejlepsi = volby.nejlepsi ? *volby.nejlepsi : vlastni;
  std::mutex zamek;
  VysledekRestartu v;
  auto vlakno = [&](int t) {
    for (int64_t i = 1; !konec.load(); ++i) {
      const uint64_t semeno = volby.semeno + static_cast<uint64_t>(t) + static_cast<uint64_t>(i - 1) * vlaken;
      const int64_t limit = volby.jednotka > 0 ? luby(i) * volby.jednotka : 0;
      Resitel r(k, volby.pravidlo, PravidloPlochy::Zapnuto, semeno);
      r.celo(volby.celo);
      r.zpetne_skoky(volby.skoky);
      // The limit is checked only in pokracovat, so a limit under 256 needs calls at least that
      // often.
      r.kontrola_kazdych(limit > 0 && limit < 256 ? static_cast<int>(limit) : 256);
      Beh beh(r, limit, konec, nejlepsi);
      ++behu;
      const KonecKryti jak = r.hledej(beh);
      uzlu += r.citace().uzlu;
      nejlepsi.nabidni(r.nejhlubsi());
      if (jak == KonecKryti::Zastaveno) continue;
      const std::lock_guard<std::mutex> z(zamek);
      // Runs may finish together; the first to take the lock keeps its result.
      if (!v.nalezeno && !v.vycerpano) {
        v.nalezeno = jak == KonecKryti::DostReseni;
        v.vycerpano = jak == KonecKryti::Vycerpano;
        v.semeno = semeno;
        v.uzlu_behu = r.citace().uzlu;
        if (v.nalezeno) v.reseni.assign(r.pozice().begin(), r.pozice().end());
      }
      konec = true;
    }
  };
  std::vector<std::thread> vlakna;
  for (int t = 1; t < vlaken; ++t) vlakna.emplace_back(vlakno, t);
  std::thread prvni(vlakno, 0);
  while (!konec.load()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!pokracovat()) konec = true;
  }
  // The threads use this function's locals by reference, so all must end before v is read and
  // returned.
  prvni.join();
  for (auto& t : vlakna) t.join();
  v.uzlu = uzlu, v.behu = behu, v.nejhloubeji = nejlepsi.hloubka();
  return v;
}

}  // namespace tilesmith
