/*
 * Stores a stack as text, one "piece x y rotation" line per entry, and names the files of
 * fillings; both places spell out the same line format, so a change to one must be made to the
 * other.
 */
#include "solver/units/zapis_vysledku.h"

#include <cerrno>
#include <cstring>

#include "puzzle/files/atomicky_zapis.h"
#include "puzzle/files/volne_jmeno.h"
#include "solver/search/reseni_soubor.h"

namespace tilesmith {

bool uloz_zasobnik(const Zasobnik& z, const std::string& cesta, std::string* proc) {
  AtomickyZapis zapis(cesta.c_str());
  bool ok = zapis.soubor() != nullptr;
  for (std::size_t i = 0; ok && i < z.size(); ++i)
    ok = std::fprintf(zapis.soubor(), "%i %i %i %i\n", z[i].prvek, z[i].x, z[i].y, z[i].natoceni) >= 0;
  const std::size_t lomitko = cesta.rfind('/');
  const std::string jmeno = lomitko == std::string::npos ? cesta : cesta.substr(lomitko + 1);
  if (ok && zapis.dokonci(je_nalez(jmeno.c_str()))) return true;
  // When the writer holds no error number, EIO stands in so that the caller still gets a reason.
  if (proc) *proc = popis_chyby(zapis.chyba() ? zapis.chyba() : EIO);
  return false;
}

std::string jmeno_vyplne(int64_t n) { return "var_" + std::to_string(n) + ".txt"; }

std::string jmeno_vyplne_v(const std::string& slozka, int64_t n, const Zasobnik& z) {
  std::string text;
  for (const Umisteni& u : z)
    text += std::to_string(u.prvek) + ' ' + std::to_string(u.x) + ' ' + std::to_string(u.y) + ' ' +
            std::to_string(u.natoceni) + '\n';
  return volne_jmeno(slozka, jmeno_vyplne(n), text);
}

}  // namespace tilesmith
