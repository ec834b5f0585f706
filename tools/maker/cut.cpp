/*
 * Fills the free space of a board with random twelve-unit pieces by backtracking. Cutter goes to
 * the first free cell, has grow_shape propose a piece there and keeps it only if take finds it
 * storable, within the running budgets and leaving regions that still divide into pieces; at a
 * dead end it takes back the latest pieces and tries again. The board, the spike counts per type
 * and the open-point count change together in take and take_back. cut_at_random sets the plan,
 * restarts failed cuts on the same board and turns the pieces into a Puzzle.
 */
#include <algorithm>
#include <array>
#include <memory>

#include "puzzle/board/kontrola.h"
#include "puzzle/board/matice.h"
#include "tools/maker/builders.h"
#include "tools/maker/cutter.h"
#include "tools/maker/geometry.h"
#include "tools/maker/piece_build.h"

namespace tilesmith::maker {

// With a limit of 299, piece 10 of 100 may bring a list to 29 + 12 = 41, and the last piece to the
// full 299. The product comes before the division, since k / n alone would be 0 until the last
// piece. n must not be 0; cut_at_random returns early for an empty area.
int spike_budget(int k, int n) { return std::min(kSlotuHrotu - 1, (kSlotuHrotu - 1) * k / n + 12); }
int open_point_budget(int k, int n) { return std::min(kMaxVolnych, kMaxVolnych * k / n + 10); }

namespace {

class Cutter {
 public:
  Cutter(Stav& s, Stav& scratch, const CutPlan& plan, Rng& rng) : s_(s), scratch_(scratch), plan_(plan), rng_(rng) {}

  bool run(std::vector<CutPiece>& out) {
    long long total_fails = 0;
    // Dead ends met at each number of pieces laid: the more at one depth, the
    // further back the next retreat from it goes.
    std::vector<int> fails(plan_.pieces + 1, 0);
    while (static_cast<int>(made_.size()) < plan_.pieces) {
      if (place_next()) {
        if (plan_.on_progress) plan_.on_progress(static_cast<int>(made_.size()), total_fails);
        continue;
      }
      if (++total_fails > plan_.fail_limit || std::chrono::steady_clock::now() > plan_.deadline) {
        while (!made_.empty()) take_back();
        // Giving up leaves the board as it was found, which cut_at_random relies on when it
        // restarts.
        return false;
      }
      const int depth = static_cast<int>(made_.size());
      // Counted before use: with the culprit at piece 20, the first three dead ends at this depth
      // keep 19 pieces and the fourth keeps 18. The culprit itself goes each time.
      ++fails[depth];
      // Take back the pieces laid since the last one near the stuck cell:
      // they shaped the pocket it lies in.
      const int keep = std::max(0, culprit() - 1 - fails[depth] / 4);
      while (static_cast<int>(made_.size()) > keep) take_back();
    }
    out = std::move(made_);
    return true;
  }

  long long attempts() const { return attempts_; }

 private:
  static constexpr int kAttempts = 40;  // shapes grown for one piece at most
  bool in_target(int r, int c) const { return uvnitr_ramu(r, c) && plan_.in_target(r, c); }

  // The number of the latest piece close to the first free cell.
  int culprit() const {
    int r, c;
    if (!first_free(r, c)) return static_cast<int>(made_.size());
    for (int i = static_cast<int>(made_.size()); i >= 1; --i)
      for (const Cell& x : made_[i - 1].shape)
        if (std::abs(x.r - r) <= 2 && std::abs(x.c - c) <= 4) return i;
    return static_cast<int>(made_.size());
  }

  // Scans from the top left on each call, so cells freed by take_back are found again. r and c
  // name a free cell only when the result is true.
  bool first_free(int& r, int& c) const {
    for (r = 1; r <= kRadkuMatice - 2; ++r)
      for (c = 1; c <= kSloupcuMatice - 2; ++c)
        if (in_target(r, c) && free_code(s_, r, c)) return true;
    return false;
  }

  bool place_next() {
    int r, c;
    if (!first_free(r, c)) return false;
    const std::vector<Frame> frames = frames_containing(r, c);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      ++attempts_;
      const std::vector<int> codes = codes_for(s_, r, c);
      int code = codes.front();
      if (codes.size() > 1 && rng_.chance(plan_.half_share))
        code = codes[1 + rng_.below(static_cast<int>(codes.size()) - 1)];
      const Frame frame = frames[rng_.below(static_cast<int>(frames.size()))];
      GrowRules rules;
      rules.half_share = plan_.half_share;
      // Growth is confined to one frame drawn from those around the start cell, so the shape
      // cannot spread wider than that frame.
      rules.cell_ok = [&](int x, int y) { return in_target(x, y) && frame.contains(x, y); };
      rules.code_ok = [](int, int, int) { return true; };
      std::optional<Shape> shape = grow_shape(s_, Shape{{r, c, code}}, rules, rng_);
      if (shape && take(*shape)) return true;
    }
    return false;
  }

  bool take(const Shape& shape) {
    std::vector<int> orientations;
    for (int o = 1; o <= kPocetNatoceni; ++o)
      if (file_cells_for(shape, o)) orientations.push_back(o);
    if (orientations.empty()) return false;
    CutPiece m;
    m.shape = shape;
    m.orientation = orientations[rng_.below(static_cast<int>(orientations.size()))];
    m.file = *file_cells_for(shape, m.orientation);
    // Slot 1 of the scratch state is reused for each candidate, so its spikes and holes must be
    // read before the next one is built.
    if (!build_piece(scratch_, 1, m.file)) return false;

    const int k = static_cast<int>(made_.size()) + 1;
    for (const Spike& sp : spikes_of(scratch_, 1)) m.spikes[sp.typ]++;
    // Tested before the shape is laid, so a refusal here has nothing to undo.
    for (int t = 1; t <= kPocetTypu; ++t)
      if (spikes_[t] + m.spikes[t] > spike_budget(k, plan_.pieces)) return false;

    add_shape(s_, shape, 1);
    // The shape is laid first, because a hole counts as open only if its cell is still not 100
    // with this piece on the board. With the front cell at 8, 20, the anchor at 1, 3 and a hole at
    // 2, 4, the cell read is 9, 21.
    const Prvek& p = scratch_.prvky[1][m.orientation];
    for (int h = 1; h <= kMaxDer && p.diry[h].typ > 0; ++h)
      if (cti_matici(s_, shape.front().r + p.diry[h].x - p.kotva_x, shape.front().c + p.diry[h].y - p.kotva_y) != 100)
        ++m.listed;
    bool ok = listed_ + m.listed <= open_point_budget(k, plan_.pieces);
    if (ok) {
      // Every part of the free space left must hold whole pieces.
      const FreeRegions fr = free_regions(s_, [&](int r, int c) { return in_target(r, c); });
      // A region of 24 units may hold two pieces, one of 18 cannot be filled; passing this test
      // does not prove that a filling exists.
      ok = std::all_of(fr.units.begin(), fr.units.end(), [](int u) { return u % 12 == 0; });
    }
    if (!ok) {
      add_shape(s_, shape, -1);
      return false;
    }
    for (int t = 1; t <= kPocetTypu; ++t) spikes_[t] += m.spikes[t];
    listed_ += m.listed;
    made_.push_back(std::move(m));
    return true;
  }

  void take_back() {
    const CutPiece& m = made_.back();
    add_shape(s_, m.shape, -1);
    for (int t = 1; t <= kPocetTypu; ++t) spikes_[t] -= m.spikes[t];
    listed_ -= m.listed;
    made_.pop_back();
  }

  Stav& s_;
  Stav& scratch_;
  const CutPlan& plan_;
  Rng& rng_;
  std::vector<CutPiece> made_;
  std::array<int, kPocetTypu + 1> spikes_{};
  int listed_ = 0;
  long long attempts_ = 0;
};

}  // namespace

bool cut_free_space(Stav& s, Stav& scratch, const CutPlan& plan, Rng& rng, std::vector<CutPiece>& out,
                    long long* attempts) {
  Cutter cutter(s, scratch, plan, rng);
  const bool ok = cutter.run(out);
  // Added, not assigned, so the total spans all restarts.
  if (attempts) *attempts += cutter.attempts();
  return ok;
}

std::optional<Puzzle> cut_at_random(const MakerOptions& o, std::string* why) {
  auto board = std::make_unique<Stav>();
  auto scratch = std::make_unique<Stav>();
  napln_matici(*board);
  CutPlan plan;
  plan.in_target = [&](int r, int c) {
    return hodnota_prazdne_desky(r, c) != 100 && (!o.region || o.region->contains(r, c));
  };
  int total = 0;
  for (int r = 1; r <= kRadkuMatice - 2; ++r)
    for (int c = 1; c <= kSloupcuMatice - 2; ++c)
      if (plan.in_target(r, c)) total += units(free_code(*board, r, c));
  // 250 units leave a remainder of 10 and are refused; 2508 is the most that 209 pieces can cover.
  // A total of 0 passes here and is caught below.
  if (total % 12 != 0 || total > 12 * kPocetPrvku) {
    if (why)
      *why = "the area holds " + std::to_string(total) +
             " free half-triangle units; it must be cut into whole pieces of twelve, at most 209";
    return std::nullopt;
  }
  plan.pieces = total / 12;
  plan.half_share = o.half_share;
  plan.fail_limit = 40LL * plan.pieces + 200;
  plan.deadline = o.deadline;
  plan.on_progress = o.on_progress;
  if (plan.pieces == 0) {
    if (why) *why = "the area holds fewer than twelve free half-triangle units";
    return std::nullopt;
  }
  // Seeded once outside the loop: a restart continues the random sequence, where reseeding would
  // repeat the failed cut.
  Rng rng(o.seed);
  Puzzle out;
  for (int restart = 0; restart <= o.max_restarts; ++restart) {
    if (std::chrono::steady_clock::now() > o.deadline) {
      if (why)
        *why = "gave up after " + std::to_string(kCutSeconds) + " s of dead ends; try another seed or fewer halves";
      return std::nullopt;
    }
    std::vector<CutPiece> cut;
    if (!cut_free_space(*board, *scratch, plan, rng, cut, &out.attempts)) continue;
    int k = 0;
    std::array<int, kPocetTypu + 1> spikes{};
    for (const CutPiece& m : cut) {
      ++k;
      out.pieces.push_back(m.file);
      // Pieces are numbered from 1 in the order they were cut, and a placement names the shape's
      // first cell as its position.
      out.solution.push_back(Umisteni{k, m.shape.front().r, m.shape.front().c, m.orientation});
      out.shapes.push_back(m.shape);
      out.listed_points += m.listed;
      for (int t = 1; t <= kPocetTypu; ++t) spikes[t] += m.spikes[t];
    }
    out.largest_list = *std::max_element(spikes.begin(), spikes.end());
    out.restarts = restart;
    return out;
  }
  if (why) *why = "the cut kept running into dead ends";
  return std::nullopt;
}

}  // namespace tilesmith::maker
