// A random piece file for tests and benchmarks: 209 small connected shapes of
// whole and half triangles in the 4 x 8 window, the same for the same seed.
// They need not make a solvable puzzle; they make a search with many
// placements and backtracks.
#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tilesmith::testy {

inline std::string nahodny_soubor_prvku(uint32_t seed, int max_bunek = 5, int podil_pulek = 65) {
  std::mt19937 rng(seed);
  const int horni[] = {5, 15, 25, 75, 85, 95}, dolni[] = {10, 20, 30, 70, 80, 90};
  std::string text;
  for (int p = 1; p <= 209; ++p) {
    // One call of rng() per statement: the order of the draws stays fixed in every build.
    const int x0 = 1 + int(rng() % 4);
    const int y0 = 1 + int(rng() % 8);
    std::set<std::pair<int, int>> tvar{{x0, y0}};
    const int velikost = 2 + int(rng() % (max_bunek - 1));
    for (int pokus = 0; pokus < 100 && int(tvar.size()) < velikost; ++pokus) {
      auto it = tvar.begin();
      std::advance(it, rng() % tvar.size());
      auto [x, y] = *it;
      const bool nahoru = (x + y) % 2 == 0;
      const int volba = int(rng() % 3);
      if (volba == 0)
        --y;
      else if (volba == 1)
        ++y;
      else
        x += nahoru ? 1 : -1;
      if (x >= 1 && x <= 4 && y >= 1 && y <= 8) tvar.insert({x, y});
    }
    for (auto [x, y] : tvar) {
      int kod = 100;
      if (int(rng() % 100) < podil_pulek) kod = ((x + y) % 2 == 0 ? horni : dolni)[rng() % 6];
      text += std::to_string(p) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(kod) + "\n";
    }
  }
  return text;
}

}  // namespace tilesmith::testy
