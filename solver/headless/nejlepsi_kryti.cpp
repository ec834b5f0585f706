/*
 * Weighs the deepest path the solvers have offered against the filling on disk and writes it when
 * it is no worse. obcas and na_konci both go through zapis, which sets the weighed depth, its cell
 * count and the outcome of the write together, so that na_konci can word its line from them.
 */
#include "solver/headless/nejlepsi_kryti.h"

#include <cstdio>
#include <vector>

#include "puzzle/board/overeni.h"
#include "solver/cover/zapis_reseni.h"
#include "solver/search/plocha.h"

namespace tilesmith {
namespace {

// The cells of the area a path leaves not full, as the check counts them for big.txt.
int zbytek_cesty(const Stav& s, const Kryti& k, const Vstupy& v, const std::vector<int32_t>& cesta) {
  std::vector<Umisteni> zasobnik;
  zasobnik.reserve(cesta.size());
  for (const int32_t m : cesta) zasobnik.push_back(k.moznosti[m].umisteni);
  const KontrolaVyplne r = zkontroluj_zasobnik(s, zasobnik, oblast_vstupu(v));
  // -1 marks a path the check rejects; zapis does not write such a path.
  return r.valid() ? static_cast<int>(r.gaps.size()) : -1;
}

}  // namespace

NejlepsiKryti::NejlepsiKryti(const Stav& s, const Kryti& k, const Vstupy& v)
    : s_(s), k_(k), v_(v), na_disku_(zbytek_na_disku(s, v, kNejlepsiReseni)) {}

void NejlepsiKryti::obcas() {
  const auto ted = std::chrono::steady_clock::now();
  if (cesta_.hloubka() <= posouzena_ || ted - posledni_ < std::chrono::seconds(1)) return;
  posledni_ = ted;
  zapis();
}

void NejlepsiKryti::zapis() {
  const std::vector<int32_t> cesta = cesta_.kopie();
  if (static_cast<int>(cesta.size()) <= posouzena_) return;
  // Depth decides what is weighed, cells decide what is written. With 12 cells on disk, a deeper
  // path leaving 13 counts as weighed but is not written, and one leaving 12 replaces the file.
  posouzena_ = static_cast<int>(cesta.size());
  zbytek_ = zbytek_cesty(s_, k_, v_, cesta);
  zapsana_ = false, chyba_.clear();
  if (na_disku_ < 0 || zbytek_ < 0 || zbytek_ > na_disku_) return;  // an unreadable file is left alone
  if (!uloz_reseni(k_, cesta, kNejlepsiReseni, chyba_)) return;
  zapsana_ = true;
  // From here on a path has to match this filling, not the one the run began with.
  na_disku_ = zbytek_;
}

bool NejlepsiKryti::na_konci(const std::string& slozka) {
  zapis();
  if (posouzena_ == 0 || zbytek_ == 0) return true;
  const std::string kde = slozka + "/" + kNejlepsiReseni;
  std::printf("the deepest partial filling: %d of %d pieces, %d cells of the area not full; ", posouzena_,
              k_.pocet_prvku, zbytek_);
  if (zapsana_)
    std::printf("it is in %s\n", kde.c_str());
  else if (!chyba_.empty())
    std::printf("NOT written: %s\n", chyba_.c_str());
  else if (na_disku_ < 0)
    std::printf("not written: %s is no readable filling of these pieces and is left alone\n", kde.c_str());
  else
    std::printf("%s holds a better one (%d cells not full) and is kept\n", kde.c_str(), na_disku_);
  std::fflush(stdout);
  return chyba_.empty();
}

}  // namespace tilesmith
