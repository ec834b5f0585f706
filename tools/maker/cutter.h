// Cutting free space into pieces of twelve units: pieces are grown one after
// the other from the first free cell in row-major order, so the cut advances
// like a front and leaves few pockets; a piece that would strand free space
// is not taken, and when no piece fits, the last ones are taken back.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <vector>

#include "puzzle/state/stav.h"
#include "tools/maker/shape.h"
#include "tools/maker/workshop.h"

namespace tilesmith::maker {

struct CutPiece {
  Shape shape;
  std::vector<FileCell> file;
  int orientation = 1;
  std::array<int, kPocetTypu + 1> spikes{};  // spike list entries, per connection type
  int listed = 0;                            // holes a replay in cut order lists
};

// What to cut. The pieces keep the solver's spike-list and open-point limits,
// and no free space is left over.
struct CutPlan {
  std::function<bool(int r, int c)> in_target;  // the cells to cut
  int pieces = 0;                               // how many pieces to cut
  double half_share = 0.35;
  long long fail_limit = 0;  // give up after this many dead ends
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  std::function<void(int laid, long long dead_ends)> on_progress;
};

// Cuts plan.pieces pieces out of the free space of s.matice inside the
// target, laying them on s.matice. Returns false (with s.matice as it was)
// when it gives up. scratch is used to build pieces as the solver loads them.
bool cut_free_space(Stav& s, Stav& scratch, const CutPlan& plan, Rng& rng, std::vector<CutPiece>& out,
                    long long* attempts = nullptr);

}  // namespace tilesmith::maker
