// Shared by the cover engine's tests: maker puzzles loaded as the solver
// loads them, every solution collected, solutions compared as fillings.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "solver/cover/kryti.h"
#include "solver/cover/resitel.h"
#include "solver/search/hledej.h"
#include "tools/checker/checker.h"
#include "tools/maker/maker.h"

namespace tilesmith::cover_test {

// A maker puzzle written to zdroj.txt / reseni.txt in the working folder and
// loaded with the solver's own loader, with the area it was made for.
struct Puzzle {
  std::unique_ptr<Stav> pieces;
  Vstupy inputs;
  checker::Region region;
  std::vector<Umisteni> known;
};

Puzzle make(const maker::MakerOptions& o);

// A rectangle cut at random, and a region grown in the search's order.
maker::MakerOptions cut(maker::Rect r, uint64_t seed, double halves = 0.2);
maker::MakerOptions grown(maker::Rect r, std::array<int, 4> gaps, uint64_t seed, int first_x, int first_y);

// Collects every solution; stops after `most` of them.
class Collector : public PozorovatelKryti {
 public:
  explicit Collector(int64_t most = INT64_MAX) : most_(most) {}
  bool reseni(std::span<const int32_t> m) override {
    found.emplace_back(m.begin(), m.end());
    return static_cast<int64_t>(found.size()) < most_;
  }
  std::vector<std::vector<int32_t>> found;

 private:
  int64_t most_;
};

std::vector<Umisteni> placements(const Kryti& k, std::span<const int32_t> options);

// A filling as the board sees it: per piece, the codes it lays on each cell.
using Filling = std::set<std::pair<int, std::vector<std::pair<int, int>>>>;
Filling filling_of(const Stav& s, const std::vector<Umisteni>& placements);

// The placements with a cell in the part of the region that must be full.
std::vector<Umisteni> touching_inner_part(const Stav& s, const std::vector<Umisteni>& placements,
                                          const checker::Region& r);

// The checker's verdict on the placements, written as a solution file: empty
// when valid and complete over the region, else the first problem.
std::string check(const std::vector<Umisteni>& placements, const checker::Region& region);

// Every filling of the region counted by plain backtracking over the board's
// cells with the checker's rule for a cell, apart from the cover encoding.
int64_t brute_force_count(const Stav& s, const Vstupy& v);

}  // namespace tilesmith::cover_test
