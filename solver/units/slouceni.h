// Combining the parts of a split search into what the one search finds.
#pragma once

#include <string>
#include <vector>

#include "solver/units/deleni.h"

namespace tilesmith {

struct Slouceni {
  // Every part that decides the outcome is in: the fields below are final.
  bool uplne = false;
  std::vector<std::string> chybi;   // units still to run that may decide it
  std::vector<std::string> nesedi;  // units that ended elsewhere than assumed
  // Units left as not needed with no filling of their first piece (nor a
  // complete solution) before them: they must run.
  std::vector<std::string> bez_duvodu;
  int64_t kroku = 0;  // the one search's iterations (up to the first missing unit)
  int64_t navic = 0;  // iterations run in parts the one search never reaches
  // The region fillings "var_N.txt" decided so far: N and the stack.
  std::vector<std::pair<int64_t, Zasobnik>> vyplne;
  std::optional<Zasobnik> nejlepsi;  // "big.txt"
  int32_t zbytek = kZadnyZbytek;
  bool hotovo = false;  // a complete solution: it is the final stack
  Zasobnik konec;       // the final stack, "tuton.txt"
  // The counts added up past what a count may hold (damaged or forged
  // files): nothing of it may be used.
  bool preteceni = false;
};

// Walks the entries in order as the one search would. Units without a
// result count as missing unless a filling or a complete solution before them
// makes them unreachable.
class Slucovac {
 public:
  void pridej(const Polozka& p);  // the next entry in the search's order
  Slouceni konec();

 private:
  void zkontroluj_konec_kusu();

  Slouceni m_;
  int32_t prvni_ = 0;            // the first piece of the entries so far
  std::string posledni_;         // the last entry: a unit that ended with pieces on the stack
  int32_t ukonceny_prvni_ = -1;  // the first piece a filling has ended
  bool znamo_ = true;            // no missing unit so far: counts are exact
};

Slouceni sluc(const std::vector<Polozka>& polozky);

// Checks every stack a result reports on a board of its own (the checker's
// rules), before anything of it is written: the found stack of a filling
// fills the inner part of the region, that of a complete solution holds all
// 209 pieces, and the best partial filling leaves exactly the cells it claims.
// False, with why not in proc.
bool over_vysledek(const Stav& prvky, const Vstupy& v, const Vysledek& r, std::string& proc);

}  // namespace tilesmith
