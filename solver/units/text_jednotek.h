// The plain-text form of units, their results and plans, so that they can
// travel between machines by any means. Every record is a keyword line with
// numbers, some followed by placement lines "piece x y orientation".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/files/kontrolni_soucet.h"
#include "solver/units/deleni.h"

namespace tilesmith {

void zapis_zacatek(std::string& out, const Zacatek& z);
void zapis_vysledek(std::string& out, const Vysledek& v);
// "unit NAME FIRST ..." with, when s_daty, the unit's start and any result
// inline; "stretch FIRST" with its result.
void zapis_polozku(std::string& out, const Polozka& p, bool s_daty);
void zapis_vstupy(std::string& out, const Zadani& z);

// The largest count (iterations, nodes) a file may hold: far beyond any run,
// and so far below 2^63 that a few thousand of them still add up safely.
inline constexpr int64_t kNejvetsiPocet = int64_t{1} << 50;

// Reads those records from one file, line by line, with file:line errors.
class CteniJednotek {
 public:
  // Loads the file; false with chyba() when it cannot be read. vlastni: a
  // file the programs name themselves, never read through a link.
  bool otevri(const std::string& cesta, long nejvice_radku = 20'000'000, bool vlastni = false);
  const std::string& chyba() const { return chyba_; }
  bool konec() const { return radek_ >= radky_.size(); }
  // The first word of the next line ("" at the end).
  std::string_view dalsi_klic() const;

  // The line "klic n1 n2 ..." with exactly `pocet` integers (a name, where
  // asked for, comes first).
  bool cti(const char* klic, std::vector<int64_t>& cisla, std::size_t pocet, std::string* jmeno = nullptr);
  bool cti_zacatek(Zacatek& z);
  bool cti_vysledek(Vysledek& v);
  // A "unit" or "stretch" entry; a unit's start and result are read when inline.
  bool cti_polozku(Polozka& p, bool& se_zacatkem);
  bool cti_vstupy(Zadani& z);
  bool chyba_na_radku(const std::string& co);
  // The closing "end SUM": the sum over every line before it, and nothing
  // after it. A bare "end" (a file of an earlier version) is refused too.
  bool cti_konec();

 private:
  bool cti_zasobnik(const char* klic, Zasobnik& z);

  std::string cesta_, chyba_;
  std::vector<std::string> radky_;
  std::size_t radek_ = 0;
};

}  // namespace tilesmith
