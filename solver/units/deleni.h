// Splitting a search into work units: the splitter runs the search itself
// down to a depth and hands every subtree below it out as a unit.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "solver/units/beh_jednotky.h"

namespace tilesmith {

// One entry of a split search, in the order the search reaches it.
struct Polozka {
  int32_t prvni_prvek = 0;  // the first piece whose subtree it lies in
  std::string jmeno;        // a unit's name; empty for a stretch the splitter ran itself
  Zacatek zacatek;          // units only
  // Units: the state the splitter assumed after the unit's last iteration
  // (-1: not known); a unit that ends elsewhere makes the split unusable.
  int32_t cekany_stupen = -1, cekany_kandidat = -1;
  // Units: the iterations the probes expect of it (-1: not estimated).
  int64_t odhad = -1;
  std::optional<Vysledek> vysledek;  // stretches always; units once run

  bool je_jednotka() const { return !jmeno.empty(); }
};

struct Rozdeleni {
  std::vector<Polozka> polozky;
  std::string chyba;  // not empty: the split failed, with the reason
};

// How deep to cut, and how units are named and, where needed, run.
struct JakDelit {
  // Placements this many levels below the shallowest stack of the run become
  // units: on an empty board, at this depth.
  int hloubka = 2;
  std::string predpona = "u";  // unit names: predpona + a running number
  BehJednotky beh;             // for a unit that has to be run at once (see deleni.cpp)
  // A split deep in a large tree can make more units than memory holds: it
  // fails beyond this many.
  std::size_t nejvice_jednotek = 1'000'000;
  // Above 0: cut where the probes expect a subtree of at most this many
  // iterations, at least `hloubka` and at most `nejhloubeji` levels down,
  // and note each unit's estimate; 0 cuts at `hloubka` alone.
  double cil = 0;
  int nejhloubeji = 12;
  int sond = 48;  // probes per estimate
  // A subtree expected below this share of the target is searched by the
  // splitter instead of becoming a unit.
  double drobne = 0.125;
  // An estimate above this share of the target is taken again with
  // sond_blizko probes before the subtree becomes a unit (not above sond:
  // never). Small estimates are the ones most often far too low, so by
  // default every one is.
  double blizko = 0;
  int sond_blizko = 192;
  // A unit whose probes spread so that the standard error of their mean is
  // above this share of it is cut one level further (0: never). It evens
  // the units where the probes disagree, but the splitter then searches more
  // of the small parts itself, on one core.
  double rozptyl_nad = 0;
  // After a unit whose probes fill the region (restricted runs), the rest of
  // its first piece is neither split nor searched: the one search never
  // gets there.
  bool za_vyplni = true;
};

// Splits the search that s would run from its current stack (empty, or a
// resumed one) with inputs v. s needs its pieces; pomocny is a second state
// with the same pieces and inputs, for units that must be run at once.
Rozdeleni rozdel_hledani(Stav& s, const Vstupy& v, Stav& pomocny, const JakDelit& jak);

// Notes the probes' estimate of every unit of r that has none; s as for
// rozdel_hledani's pomocny.
void odhadni_jednotky(Stav& s, Rozdeleni& r, int sond);

// Splits the subtree of one unit that has not run yet the same way; the
// depth counts from the unit's root.
Rozdeleni rozdel_jednotku(Stav& s, const Zacatek& z, Stav& pomocny, const JakDelit& jak);

// The rest of a stopped unit as units of its own: the stretch it ran, then
// one unit per level of its stack that still has candidates to try, deepest
// first. Fails (error text) where a level has no open point to resume at.
// With a target (cil above 0) every level is estimated with `sond` probes
// and neighbouring levels are joined into one unit while their estimates
// add up to at most the target: a unit that starts at its deepest level and
// ends below its shallowest, which is the search itself between them.
Rozdeleni rozdel_zbytek(Stav& s, const Polozka& jednotka, const Vysledek& dosud, const std::string& predpona,
                        double cil = 0, int sond = 192);

}  // namespace tilesmith
