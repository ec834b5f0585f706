// The snapshots a run writes (res_N.txt, every so many iterations) and how
// many of them it keeps.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tilesmith {

struct VolbySnimku {
  int64_t kazdych = 1'000'000;  // iterations between two snapshots
  int64_t ponechat = 0;         // the newest this many of the run are kept; 0: all
};

// The most snapshots a run can be told to keep: their names are held from
// the start.
inline constexpr int64_t kNejviceSnimku = 100'000;

// Keeps the newest snapshots of one run: remembers the names it is told, in
// a ring made once at the start, and removes the oldest once more than
// ponechat were written. Only names told to it are ever removed, so files of
// other runs (older snapshots in the folder) stay. The names of one run never
// repeat: the iteration count in them only grows.
// The largest N of the snapshots res_N.txt in the folder (0: none). A run
// numbers its snapshots from there on (res_(N + iterations).txt), so that it
// never writes over, and so never removes, a snapshot an earlier run left;
// in a folder without one the names are the iteration counts. Names with a
// number past 10^18 are not counted (no run gets there).
int64_t nejvyssi_snimek(const char* slozka = ".");

class PosledniSnimky {
 public:
  explicit PosledniSnimky(int64_t ponechat = 0);

  // Told about a snapshot that reached its name. False when the oldest could
  // not be removed (one already gone counts as removed): chyba() is the
  // errno value and odstraneny() its name.
  bool zapsan(const char* jmeno);
  int chyba() const { return chyba_; }
  const char* odstraneny() const { return odstraneny_.data(); }

 private:
  static constexpr std::size_t kDelkaJmena = 48;
  using Jmeno = std::array<char, kDelkaJmena>;
  std::vector<Jmeno> jmena_;
  std::size_t ponechat_ = 0;
  std::size_t nejstarsi_ = 0;  // once the ring is full: the slot of the oldest
  Jmeno odstraneny_{};
  int chyba_ = 0;
};

}  // namespace tilesmith
