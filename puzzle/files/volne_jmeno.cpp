/*
 * Finds a name under which content can be written in a folder: a candidate is judged from its
 * lstat record first, and its bytes are read only when a regular file of equal size lies there.
 */
#include "puzzle/files/volne_jmeno.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace tilesmith {
namespace {

// Free, or the very content asked for (written again, it loses nothing).
bool lze_psat(const std::string& cesta, const std::string& obsah) {
  struct stat st {};
  if (::lstat(cesta.c_str(), &st) != 0) return true;
  if (!S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != obsah.size()) return false;
  std::ifstream f(cesta, std::ios::binary);
  const std::string tam((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return f.good() || f.eof() ? tam == obsah : false;
}

}  // namespace

std::string volne_jmeno(const std::string& slozka, const std::string& jmeno, const std::string& obsah) {
  const std::string predpona = slozka.empty() || slozka.back() == '/' ? slozka : slozka + "/";
  if (lze_psat(predpona + jmeno, obsah)) return jmeno;
  // Only the last dot splits the name; without one, kmen is the whole name and the suffix is
  // empty, so "var" becomes "var-2".
  const std::size_t tecka = jmeno.rfind('.');
  const std::string kmen = jmeno.substr(0, tecka), pripona = tecka == std::string::npos ? "" : jmeno.substr(tecka);
  for (int k = 2;; ++k) {
    const std::string jine = kmen + "-" + std::to_string(k) + pripona;
    if (lze_psat(predpona + jine, obsah)) return jine;
  }
}

}  // namespace tilesmith
