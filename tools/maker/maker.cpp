/*
 * Runs one of the two construction modes, adds the figures that need the complete set of pieces,
 * and later compares the written file with the construction. Each of the two steps loads the
 * pieces into a Stav of its own: make_puzzle from the cells in memory, verify_with_solver from the
 * file, which has to be written between the two calls.
 */
#include "tools/maker/maker.h"

#include <cstdio>
#include <memory>

#include "puzzle/board/matice.h"
#include "puzzle/pieces/hadanka.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/prvky.h"
#include "tools/maker/builders.h"
#include "tools/maker/piece_build.h"

namespace tilesmith::maker {

std::optional<Puzzle> make_puzzle(const MakerOptions& options, std::string* why) {
  MakerOptions o = options;
  // The largest time point stands for "not set"; a deadline the caller chose is kept. Otherwise
  // the clock starts here.
  if (o.deadline == std::chrono::steady_clock::time_point::max())
    o.deadline = std::chrono::steady_clock::now() + std::chrono::seconds(o.grown ? kGrowSeconds : kCutSeconds);
  std::optional<Puzzle> p = o.grown ? grow_in_search_order(o, why) : cut_at_random(o, why);
  if (!p) return p;
  // Figures of the finished set, as the solver will load it.
  auto s = std::make_unique<Stav>();
  for (std::size_t i = 0; i < p->pieces.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    build_piece(*s, n, p->pieces[i]);
    for (int k = 1; k <= kPocetNatoceni; ++k) p->most_holes = std::max(p->most_holes, hole_count(s->prvky[n][k]));
    for (const FileCell& c : p->pieces[i]) p->half_cells += c.code != 100;
  }
  return p;
}

bool verify_with_solver(const Puzzle& p, const std::string& piece_file, std::string* why) {
  auto s = std::make_unique<Stav>();
  Hlaseni messages;
  if (nacti_hadanku(*s, piece_file.c_str(), &messages) != 0) {
    if (why) *why = "the solver cannot read the piece file";
    return false;
  }
  if (!messages.zpravy.empty()) {
    if (why) *why = "the solver refuses a piece: " + messages.zpravy.front();
    return false;
  }
  for (std::size_t i = 0; i < p.solution.size(); ++i) {
    const Umisteni& u = p.solution[i];
    // Comparing vectors depends on order, so the cells are sorted row by row as in p.shapes, where
    // entry i belongs to placement i.
    Shape laid = placed_cells(s->prvky[u.prvek][u.natoceni], u.x, u.y);
    sort_cells(laid);
    if (laid != p.shapes[i]) {
      if (why) *why = "placement " + std::to_string(i + 1) + " does not lay the cells of its cut";
      return false;
    }
  }
  return true;
}

}  // namespace tilesmith::maker
