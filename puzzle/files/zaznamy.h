#pragma once

#include <array>
#include <cstdint>

#include "puzzle/state/stav.h"

namespace tilesmith {

// One line of the piece file: a cell of a piece in its first orientation.
struct Bunka {
  std::int32_t prvek = 0;  // piece number
  std::int32_t x = 0;      // row in the piece's grid, 1..6
  std::int32_t y = 0;      // column in the piece's grid, 1..10
  std::int32_t kod = 0;    // cell code
  friend bool operator==(const Bunka&, const Bunka&) = default;
};

// One line of a solution file is a Umisteni (puzzle/state/stav.h).

inline constexpr int kRadku = 6;     // rows of a piece's grid
inline constexpr int kSloupcu = 10;  // columns of a piece's grid

// One piece turned to one orientation. Rows and columns count from 1; use
// kod() rather than indexing bunky directly.
struct Natoceny_prvek {
  std::int32_t prvek = 0;
  std::array<std::array<std::int32_t, kSloupcu>, kRadku> bunky{};
  std::int32_t natoceni = 0;

  std::int32_t kod(int radek, int sloupec) const { return bunky[radek - 1][sloupec - 1]; }
  std::int32_t& kod(int radek, int sloupec) { return bunky[radek - 1][sloupec - 1]; }
};

}  // namespace tilesmith
