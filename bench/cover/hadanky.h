// The cut puzzles the cover benchmarks run on (made by the maker with fixed
// seeds, each rectangle inside the board so that its size fixes the number
// of pieces), and a time-capped run of either engine to its first solution.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "solver/cover/bitovy_resitel.h"
#include "solver/cover/odchylky.h"
#include "solver/cover/resitel.h"
#include "solver/cover/restarty.h"
#include "solver/cover/ridky_resitel.h"
#include "solver/search/hledej.h"

namespace tilesmith::lavice {

// Rows ZX+1..KX, columns ZY+1..KY: 6, 12, 24 and 48 pieces.
struct Obdelnik {
  int kusu, zx, zy, kx, ky;
};
inline constexpr Obdelnik kObdelniky[] = {
    {6, 8, 20, 11, 32}, {12, 8, 20, 12, 38}, {24, 5, 10, 11, 34}, {48, 5, 10, 17, 34}};
// Larger cuts for the cover engine alone, the same twelve rows wider: 60, 72
// and 96 pieces (the sizes between tell the largest filled).
inline constexpr Obdelnik kVelkeObdelniky[] = {{60, 5, 10, 17, 40}, {72, 5, 10, 17, 46}, {96, 5, 4, 17, 52}};

// A cut puzzle written to zdroj.txt in the working folder and loaded as the
// solver loads it; null, with the reason, when the maker makes none.
struct Hadanka {
  std::unique_ptr<Stav> s;
  Vstupy vstupy;          // restricted to the rectangle, no gaps, first point at its corner
  bool prorezat = false;  // the cover engine's runs take out the options no solution holds first (prorezani.h)
};
Hadanka udelej(const Obdelnik& o, uint64_t seed, std::string* proc);

// The checker's verdict on a filling of h (the options of k), written beside
// its zdroj.txt: empty when it accepts it.
std::string zkontroluj(const Hadanka& h, const Kryti& k, std::span<const int32_t> moznosti);

struct Beh {
  bool nalezeno = false;
  bool vycerpano = false;    // every choice tried, no solution
  double sekund = 0;         // wall time for the search; the thread's CPU time for the cover engine (its pruning too)
  int64_t kroku = 0;         // the search's iterations, or the cover engine's nodes
  int64_t uzavrenych = -1;   // nodes the cover engine's area rule cut, -1 with the rule off
  int64_t preskocenych = 0;  // levels the links' backjumping went back past
  int64_t uzlu_kola = 0;     // the discrepancy search: the nodes of its last round
  int64_t marnych = 0;       // options the look-ahead left out as dead ends
  std::string kontrola;      // the checker's verdict on the cover engine's filling: empty when accepted
};

// Each run ends at its first solution, when it has tried everything, or
// after `nejvic_sekund`.
Beh hledej_pravidly(const Hadanka& h, double nejvic_sekund);
Beh hledej_krytim(const Hadanka& h, PravidloVolby pravidlo, double nejvic_sekund,
                  PravidloPlochy plocha = PravidloPlochy::Zapnuto, StavKryti stav = StavKryti::Odkazy,
                  bool vahy = false, bool skoky = false, int nahled = 1 << 30, int celo_odkazu = 0, int32_t celo = 16,
                  int32_t dohled = 2);
// (nahled: the levels the look-ahead order looks ahead over, Resitel::hloubka_nahledu;
// celo_odkazu: the links' front, Resitel::celo; celo, dohled: the bit masks' front
// and how far past it they look, BitovyResitel)
// Seeded restarts and, on threads, a portfolio (restarty.h); the time is the
// process's CPU time, all threads together, and `semeno` the seed that found.
Beh hledej_s_restarty(const Hadanka& h, const VolbyRestartu& volby, double nejvic_sekund, uint64_t* semeno = nullptr);

// Limited discrepancy search (odchylky.h), one core, CPU time; `mez` the
// limit of the round that found.
Beh hledej_s_odchylkami(const Hadanka& h, const VolbyOdchylek& volby, double nejvic_sekund, int32_t* mez = nullptr);

}  // namespace tilesmith::lavice
