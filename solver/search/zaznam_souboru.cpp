/*
 * Sorts the outcome of each file write into fillings stored and files that failed, finding another
 * home for a failed stack that nothing later would replace. Entries stay for the life of the
 * object.
 */
#include "solver/search/zaznam_souboru.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "puzzle/files/atomicky_zapis.h"
#include "solver/search/reseni_soubor.h"

namespace tilesmith {

void ZaznamSouboru::uloz(const Stav& s, const char* jmeno, bool zapsano) {
  if (zapsano) {
    if (std::strncmp(jmeno, "var_", 4) == 0) vyplne_.emplace_back(jmeno);
    return;
  }
  // errno is read before anything below can overwrite it, so the failed write must be the caller's
  // last call to set it; 0 gives "unknown reason".
  const int chyba = errno;
  Nezapsany n{jmeno, chyba ? popis_chyby(chyba) : "unknown reason", {}};
  if (!je_nalez(jmeno)) {
    // Snapshots and big.txt are superseded by later ones: one entry of each
    // kind ("res_", "big.") is enough.
    for (Nezapsany& drive : nezapsane_)
      if (drive.jmeno.compare(0, 4, jmeno, 4) == 0) {
        // Overwriting in place leaves the newest name and reason, and the list does not grow with
        // repeated failures.
        drive = std::move(n);
        return;
      }
  } else if (char kam[4096]; ulozit_jinam(s, jmeno, kam, sizeof kam) == 0) {
    n.nahrada = kam;
    std::fprintf(stderr, "tilesmith: %s could not be written (%s); its stack is kept in %s\n", jmeno, n.proc.c_str(),
                 kam);
  } else {
    std::printf("%s could not be written (%s), nor a copy in the temporary folder; its stack:\n", jmeno,
                n.proc.c_str());
    zapis_radky(s, stdout);
    std::fflush(stdout);
  }
  nezapsane_.push_back(std::move(n));
}

const ZaznamSouboru::Nezapsany* ZaznamSouboru::nezapsany_konec() const {
  // The pointer returned leads into nezapsane_, so a later uloz can invalidate it.
  for (const Nezapsany& n : nezapsane_)
    if (n.jmeno == kVychoziReseni) return &n;
  return nullptr;
}

}  // namespace tilesmith
