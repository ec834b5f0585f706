// What a run of the search stored: the region fillings, and every file that
// could not be written with where its stack went instead. Both the window
// and the terminal runner report a run from it.
#pragma once

#include <string>
#include <vector>

#include "puzzle/state/stav.h"

namespace tilesmith {

class ZaznamSouboru {
 public:
  struct Nezapsany {
    std::string jmeno;
    std::string proc;     // the system's reason
    std::string nahrada;  // where the stack went instead; empty when nowhere
  };

  // Told about one stored file while s still holds the stack it stored. A
  // region filling or the final stack that did not reach its name is written
  // to the temporary folder instead, or, when that fails too, printed on the
  // standard output: a found filling is never lost. Snapshots and big.txt,
  // which a later file supersedes, are only counted.
  void uloz(const Stav& s, const char* jmeno, bool zapsano);

  const std::vector<std::string>& vyplne() const { return vyplne_; }
  const std::vector<Nezapsany>& nezapsane() const { return nezapsane_; }
  bool vse_zapsano() const { return nezapsane_.empty(); }
  // The entry of the final stack when it could not be written, else null.
  const Nezapsany* nezapsany_konec() const;

 private:
  std::vector<std::string> vyplne_;
  std::vector<Nezapsany> nezapsane_;
};

}  // namespace tilesmith
