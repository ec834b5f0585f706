/*
 * Looks up the placement of each chosen option and prints it as a line, to an open stream or
 * atomically to a named file.
 */
#include "solver/cover/zapis_reseni.h"

#include <cstring>

#include "puzzle/files/atomicky_zapis.h"

namespace tilesmith {

bool zapis_umisteni(const Kryti& k, std::span<const int32_t> moznosti, std::FILE* f) {
  for (const int32_t m : moznosti) {
    const Umisteni& u = k.moznosti[m].umisteni;
    if (std::fprintf(f, "%i %i %i %i\n", u.prvek, u.x, u.y, u.natoceni) < 0) return false;
  }
  return true;
}

bool uloz_reseni(const Kryti& k, std::span<const int32_t> moznosti, const std::string& jmeno, std::string& proc) {
  AtomickyZapis zapis(jmeno.c_str());
  // The order matters: dokonci() is reached only after the last line went out, so a failed write
  // is reported instead of completed.
  if (zapis.soubor() && zapis_umisteni(k, moznosti, zapis.soubor()) && zapis.dokonci()) return true;
  proc = jmeno + " could not be written: " + (zapis.chyba() ? popis_chyby(zapis.chyba()) : "write failed");
  return false;
}

}  // namespace tilesmith
