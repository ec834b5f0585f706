// big.txt for the cover engine, as the search keeps it: the best partial
// filling of the run (its deepest path), replacing the file only by one at
// least as good (no more cells of the area left not full). It is written at
// most once a second while the run goes on and once at its end, so a run
// that is killed loses at most a second of it.
#pragma once

#include <chrono>
#include <string>

#include "puzzle/state/stav.h"
#include "puzzle/state/vstupy.h"
#include "solver/cover/kryti.h"
#include "solver/cover/nejlepsi_cesta.h"

namespace tilesmith {

class NejlepsiKryti {
 public:
  // Reads what big.txt holds in the working folder now.
  NejlepsiKryti(const Stav& s, const Kryti& k, const Vstupy& v);

  // Where the run's solvers offer their deepest paths.
  NejlepsiCesta& cesta() { return cesta_; }
  // Writes a deeper path than the last one written, a second after the last write.
  void obcas();
  // Writes it if it is new and prints where it is (not for a complete
  // filling: that is a solution); false when it could not be written.
  bool na_konci(const std::string& slozka);

 private:
  void zapis();

  const Stav& s_;
  const Kryti& k_;
  const Vstupy v_;
  NejlepsiCesta cesta_;
  int na_disku_;          // the file's cells not full; kZadnyZbytek: no file, -1: no filling of these pieces
  int posouzena_ = 0;     // the depth of the last path weighed against the file
  int zbytek_ = 0;        // its cells not full
  bool zapsana_ = false;  // the file holds it
  std::string chyba_;     // why it could not be written
  std::chrono::steady_clock::time_point posledni_{};
};

}  // namespace tilesmith
