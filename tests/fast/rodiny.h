// The puzzle families the fast engine is measured and checked on: puzzles made
// by our maker with fixed seeds (bench/data/families), each searched from an
// empty board and resumed from a deep stack the search itself reached
// (committed beside the puzzles, and checked against the search by a test).
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "solver/search/hledej.h"
#include "solver/search/reseni_soubor.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith::testy {

struct Rodina {
  const char* jmeno;   // shown in tables and test names
  const char* slozka;  // under bench/data/families
  bool omezeni;        // restricted mode with the window's default region
};

// A whole board grown in the search's order is no family of its own: the
// search lays its filling in 209 iterations and ends.
// Test names show the family, not the record's bytes.
inline void PrintTo(const Rodina& r, std::ostream* os) { *os << r.jmeno; }

inline constexpr std::array<Rodina, 7> kRodiny = {{
    {"cut-few-halves", "cut-few-halves", false},
    {"cut-halves", "cut-halves", false},
    {"cut-many-halves", "cut-many-halves", false},
    {"grown-region", "grown-region", false},
    {"grown-whole-restricted", "grown-whole", true},
    {"grown-region-restricted", "grown-region", true},
    {"grown-region-halves-restricted", "grown-region-halves", true},
}};

// Iterations the search runs before its stack is taken as the deep start.
inline constexpr int64_t kKrokuDoHloubky = 300'000;

inline Vstupy vstupy_rodiny(const Rodina& r) {
  Vstupy v;
  v.omezeni = r.omezeni ? 1 : 0;
  return v;
}

// Stops a search after a given number of iterations.
class HostDoKroku : public SearchHost {
 public:
  HostDoKroku(Stav& s, Vstupy v, int64_t kroku) : s_(s), v_(v), kroku_(kroku) {}
  Vstupy read_inputs() override { return v_; }
  void process_messages() override {
    if (s_.pocet_kroku >= kroku_) s_.bezi = 0;
  }

 private:
  Stav& s_;
  Vstupy v_;
  int64_t kroku_;
};

inline std::string cesta_rodiny(const std::string& koren_dat, const Rodina& r) {
  return koren_dat + "/" + r.slozka + "/zdroj.txt";
}
inline std::string cesta_hloubky(const std::string& koren_dat, const Rodina& r) {
  return koren_dat + "/deep/" + r.jmeno + ".txt";
}

// The stack the search reaches after kKrokuDoHloubky iterations on the
// family's puzzle (loaded in the current directory), as its file's text.
inline std::string dosazeny_zasobnik(const std::string& koren_dat, const Rodina& r) {
  auto s = nacti_hadanku(precti(cesta_rodiny(koren_dat, r)));
  HostDoKroku host(*s, vstupy_rodiny(r), kKrokuDoHloubky);
  s->bezi = 1;
  hledej(*s, host, {});  // leaves the stack in tuton.txt
  return precti(kVychoziReseni);
}

// The family's puzzle loaded in the current directory; with `hluboko` resumed
// from the committed deep stack, as a user would resume it. Null when a file
// is missing or refused.
inline std::unique_ptr<Stav> nacti_rodinu(const std::string& koren_dat, const Rodina& r, bool hluboko) {
  const std::string prvky = precti(cesta_rodiny(koren_dat, r));
  if (prvky.empty()) return nullptr;
  auto s = nacti_hadanku(prvky);
  if (hluboko && !nacti_reseni(*s, cesta_hloubky(koren_dat, r).c_str())) return nullptr;
  return s;
}

}  // namespace tilesmith::testy
