// The inputs of a run: which part of the board must be filled and where the
// search starts; each front end (the window, the command line, a file)
// fills them in and names them in its own terms.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "puzzle/state/stav.h"

namespace tilesmith {

// The area a run works on, as the search reads it at every start: the
// restricted-mode switch, the region corners, the gaps and the first point.
struct Vstupy {
  int32_t omezeni = 0;
  int32_t zacatek_x = 0, zacatek_y = 0, konec_x = 20, konec_y = 40;
  int32_t mezera_zacatek_x = 0, mezera_zacatek_y = 0, mezera_konec_x = 3, mezera_konec_y = 5;
  int32_t prvni_bod_x = 1, prvni_bod_y = 18;

  bool operator==(const Vstupy&) const = default;
};

// Copies the inputs into the state, as every start of the search does.
void nastav_vstupy(Stav& s, const Vstupy& v);

// One value of Vstupy, whatever shows it (a field of the window, an option of
// the terminal, a line of a file); each names it in its own terms.
enum class Vstup {
  ZacatekX,
  ZacatekY,
  KonecX,
  KonecY,
  MezeraZacatekX,
  MezeraZacatekY,
  MezeraKonecX,
  MezeraKonecY,
  PrvniBodX,
  PrvniBodY
};

// The first input that would take the search off the board: which, its
// value and the range it must lie in.
struct VstupMimo {
  Vstup vstup;
  int32_t hodnota, od, po;
};
std::optional<VstupMimo> vstup_mimo(const Vstupy& v);

// True when the inputs keep the search on the board; else false, with a
// message in proc naming the value that does not as the command line does
// ("--region ZX").
bool zkontroluj_vstupy(const Vstupy& v, std::string& proc);

}  // namespace tilesmith
