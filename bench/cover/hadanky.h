// The cut puzzles the cover benchmarks run on (made by the maker with fixed
// seeds, each rectangle inside the board so that its size fixes the number
// of pieces), and a time-capped run of either engine to its first solution.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "solver/cover/resitel.h"
#include "solver/search/hledej.h"

namespace tilesmith::lavice {

// Rows ZX+1..KX, columns ZY+1..KY: 6, 12, 24 and 48 pieces.
struct Obdelnik {
  int kusu, zx, zy, kx, ky;
};
inline constexpr Obdelnik kObdelniky[] = {
    {6, 8, 20, 11, 32}, {12, 8, 20, 12, 38}, {24, 5, 10, 11, 34}, {48, 5, 10, 17, 34}};

// A cut puzzle written to zdroj.txt in the working folder and loaded as the
// solver loads it; null, with the reason, when the maker makes none.
struct Hadanka {
  std::unique_ptr<Stav> s;
  Vstupy vstupy;  // restricted to the rectangle, no gaps, first point at its corner
};
Hadanka udelej(const Obdelnik& o, uint64_t seed, std::string* proc);

struct Beh {
  bool nalezeno = false;
  bool vycerpano = false;  // every choice tried, no solution
  double sekund = 0;
  int64_t kroku = 0;       // the search's iterations, or the cover engine's nodes
};

// Each run ends at its first solution, when it has tried everything, or
// after `nejvic_sekund`.
Beh hledej_pravidly(const Hadanka& h, double nejvic_sekund);
Beh hledej_krytim(const Hadanka& h, PravidloVolby pravidlo, double nejvic_sekund);

}  // namespace tilesmith::lavice
