// A work unit: one subtree of the search, given by the placements that lead
// to its root, and what running it found. The search visits its tree in a
// fixed order, so the units of a split, taken in order, are the whole search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "puzzle/state/stav.h"
#include "solver/search/hledej.h"

namespace tilesmith {

using Zasobnik = std::vector<Umisteni>;

// Where a unit starts: the stack at its root and the loop's own variables.
struct Zacatek {
  Zasobnik prehrane;  // laid as a resume lays them (the lines of the file resumed from)
  Zasobnik polozene;  // laid as the search lays them, after those
  int32_t dno = 0;    // the unit ends when an iteration leaves fewer placements
  int32_t dalsi_kandidat = 1;
  // Read by an iteration only when no open point is left.
  int32_t pozice_x = 0, pozice_y = 0, typ_bodu = 0;

  int hloubka() const { return static_cast<int>(prehrane.size() + polozene.size()); }
};

enum class KonecUseku : int8_t {
  Vycerpano,  // the subtree is searched (or, for a stretch, it simply ends)
  Vyplneno,   // the region was found full: its first piece is done
  Hotovo,     // all 209 pieces placed: the search is over
  Zastaveno,  // stopped before its end; `pokracovani` goes on from there
  // Not run to its end: an earlier part of its first piece found the region
  // full (or the search complete), so the one search never gets here.
  Zbytecne,
};

// What one stretch of the search found: a unit's run, or the iterations the
// splitter ran itself between units.
struct Vysledek {
  int64_t kroku = 0;  // iterations
  KonecUseku konec = KonecUseku::Vycerpano;
  // The first stack with the fewest non-full cells in the inner part, when
  // one had fewer than kZadnyZbytek (restricted runs only).
  int32_t zbytek = kZadnyZbytek;
  std::optional<Zasobnik> nejlepsi;
  Zasobnik nalez;  // the stack of Vyplneno or Hotovo
  // The state after the last iteration.
  int32_t stupen = 0, dalsi_kandidat = 0, pozice_x = 0, pozice_y = 0, typ_bodu = 0;
  std::optional<Zacatek> pokracovani;  // Zastaveno only
  int64_t milisekund = -1;             // wall time a unit's runs took (-1: not noted)
};

// The inputs every part of one search shares.
struct Zadani {
  Vstupy vstupy;
  uint64_t otisk_prvku = 0;  // of the piece file: parts of other puzzles are refused
};

// Fingerprint of a piece file's bytes, and of the file of that name (that of
// an empty file when it cannot be read: the puzzle's own loading reports that).
uint64_t otisk(const std::string& obsah);
uint64_t otisk_souboru(const std::string& jmeno);

// Builds the state at the unit's root on s: the resume reset, the replayed
// lines, then each further placement exactly as the search makes it, checked
// by the fit test. False, with why the stack cannot be built in proc (the
// state is then unusable until the next build).
bool postav_koren(Stav& s, const Zacatek& z, std::string& proc);

// The current stack of s.
Zasobnik zasobnik(const Stav& s);

}  // namespace tilesmith
