/*
 * Turns maker puzzles into loaded solver input and gives the cover tests two judges of a result:
 * the checker and a plain backtracking count. Solutions arrive as option indices, become
 * placements, and are then either written out for the checker or spread into sorted lists of cell
 * and code that compare by value. A cell is numbered x * kSloupcuMatice + y throughout. The puzzle
 * maker and the check share files in the working folder, so a puzzle must be made first and the
 * folder must not change in between.
 */
#include "tests/cover/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "puzzle/board/matice.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/prvky.h"
#include "solver/search/prvni_kus.h"

namespace tilesmith::cover_test {

Puzzle make(const maker::MakerOptions& o) {
  Puzzle p;
  std::string why;
  const auto made = maker::make_puzzle(o, &why);
  EXPECT_TRUE(made) << why;
  // pieces stays null here, which is what callers test before they use the rest of the puzzle.
  if (!made) return p;
  EXPECT_TRUE(maker::write_puzzle(*made, "zdroj.txt", "reseni.txt", &why)) << why;
  p.pieces = std::make_unique<Stav>();
  napln_matici(*p.pieces);
  EXPECT_EQ(nacti_prvky(*p.pieces), 0);
  p.known = made->solution;
  const maker::Rect r = o.corners();
  Vstupy& v = p.inputs;
  v.omezeni = o.region || o.restricted ? 1 : 0;
  v.zacatek_x = r.zx, v.zacatek_y = r.zy, v.konec_x = r.kx, v.konec_y = r.ky;
  // For other puzzles the gaps are zero, so the part that must be full is the whole rectangle.
  const bool gaps = o.grown && o.restricted;
  v.mezera_zacatek_x = gaps ? o.gaps[0] : 0, v.mezera_zacatek_y = gaps ? o.gaps[1] : 0;
  v.mezera_konec_x = gaps ? o.gaps[2] : 0, v.mezera_konec_y = gaps ? o.gaps[3] : 0;
  v.prvni_bod_x = o.first_x, v.prvni_bod_y = o.first_y;
  if (v.omezeni == 1)
    p.region = {r.zx, r.zy, r.kx, r.ky, v.mezera_zacatek_x, v.mezera_zacatek_y, v.mezera_konec_x, v.mezera_konec_y};
  return p;
}

maker::MakerOptions cut(maker::Rect r, uint64_t seed, double halves) {
  maker::MakerOptions o;
  o.region = r;
  o.seed = seed;
  o.half_share = halves;
  return o;
}

maker::MakerOptions grown(maker::Rect r, std::array<int, 4> gaps, uint64_t seed, int first_x, int first_y) {
  maker::MakerOptions o;
  o.grown = o.restricted = true;
  o.region = r;
  o.gaps = gaps;
  o.seed = seed;
  o.first_x = first_x, o.first_y = first_y;
  return o;
}

std::vector<Umisteni> placements(const Kryti& k, std::span<const int32_t> options) {
  std::vector<Umisteni> u;
  for (int32_t m : options) u.push_back(k.moznosti[m].umisteni);
  return u;
}

namespace {

// The board cells and codes of one placement, or false off the matrix.
bool cells_of(const Stav& s, const Umisteni& u, std::vector<std::pair<int, int>>& cells) {
  cells.clear();
  const Prvek& p = s.prvky[u.prvek][u.natoceni];
  for (int i = 1; i < kRadkuMrizky; ++i)
    for (int j = 1; j < kSloupcuMrizky; ++j) {
      if (p.bunky[i][j] == 0) continue;
      // The piece is shifted so that its anchor lands on (u.x, u.y): with anchor (2, 3) and u at
      // (10, 20), grid cell (3, 3) goes to (11, 20).
      const int x = u.x + i - p.kotva_x, y = u.y + j - p.kotva_y;
      if (!na_matici(x, y)) return false;
      cells.emplace_back(x * kSloupcuMatice + y, p.bunky[i][j]);
    }
  // Sorting makes two orientations that lay the same codes on the same cells give equal lists.
  std::sort(cells.begin(), cells.end());
  return true;
}

}  // namespace

// Neither the order of the placements nor the orientation number enters the result. The placements
// must lie on the matrix, since a list cut short there would still be entered.
Filling filling_of(const Stav& s, const std::vector<Umisteni>& placements) {
  Filling f;
  std::vector<std::pair<int, int>> cells;
  for (const Umisteni& u : placements) {
    cells_of(s, u, cells);
    f.emplace(u.prvek, cells);
  }
  return f;
}

std::vector<Umisteni> touching_inner_part(const Stav& s, const std::vector<Umisteni>& placements,
                                          const checker::Region& r) {
  std::vector<Umisteni> kept;
  std::vector<std::pair<int, int>> cells;
  for (const Umisteni& u : placements) {
    cells_of(s, u, cells);
    const bool touches = std::any_of(cells.begin(), cells.end(), [&](auto& e) {
      const int x = e.first / kSloupcuMatice, y = e.first % kSloupcuMatice;
      // The upper and left bounds are exclusive, the others inclusive: left 14, right 26 and gaps
      // of 1 leave columns 16 to 25.
      return x > r.top + r.gap_top && x <= r.bottom - r.gap_bottom && y > r.left + r.gap_left &&
             y <= r.right - r.gap_right;
    });
    if (touches) kept.push_back(u);
  }
  return kept;
}

std::string check(const std::vector<Umisteni>& placements, const checker::Region& region) {
  const checker::PieceReport pieces = checker::check_piece_file("zdroj.txt");
  if (!pieces.pieces) return "the piece file is unreadable";
  {
    // The inner block closes the stream, so the whole file is written before the checker opens it.
    std::ofstream out("cover-solution.txt");
    for (const Umisteni& u : placements) out << u.prvek << ' ' << u.x << ' ' << u.y << ' ' << u.natoceni << '\n';
  }
  const checker::SolutionReport r = checker::check_solution_file(*pieces.pieces, "cover-solution.txt", region);
  // A broken rule is reported ahead of an unfilled cell.
  if (!r.problems.empty()) return r.problems.front();
  if (!r.gaps.empty()) return "not full: " + r.gaps.front();
  return {};
}

namespace {

// The plain backtracking count: the lowest cell of the inner part not yet
// full is filled by every placement that puts a whole triangle there, or the
// half below 50 of a cut on an empty cell (its partner then comes with the
// cell's next visit), or the one half that completes it.
class BruteForce {
 public:
  BruteForce(const Stav& s, const Vstupy& v) : s_(s) {
    const bool all = v.omezeni != 1;  // only tiny regions are counted: pieces left over are no fault
    for (int x = 0; x < kRadkuMatice; ++x)
      for (int y = 0; y < kSloupcuMatice; ++y) {
        const int b = x * kSloupcuMatice + y;
        board_[b] = hodnota_prazdne_desky(x, y);
        // area_ marks where a piece may lie, must_ the smaller part that has to be full; between
        // them lie the gaps, where cells may stay empty.
        area_[b] = all || (v.zacatek_x < x && x <= v.konec_x && v.zacatek_y < y && y <= v.konec_y);
        must_[b] = all || (v.zacatek_x + v.mezera_zacatek_x < x && x <= v.konec_x - v.mezera_konec_x &&
                           v.zacatek_y + v.mezera_zacatek_y < y && y <= v.konec_y - v.mezera_konec_y);
        must_[b] = must_[b] && board_[b] != 100;
      }
    // Comes last because it filters by board_ and area_, and needs laid_ still empty.
    list_placements();
  }

  int64_t count() {
    int cell = -1;
    for (int b = 0; b < kCells && cell < 0; ++b)
      if (must_[b] && sum(b) < 100) cell = b;
    // Nothing is left to fill, so the pieces laid so far are one filling, whatever pieces remain.
    if (cell < 0) return 1;
    int64_t n = 0;
    const int have = sum(cell);
    for (const Candidate& c : candidates_) {
      if (used_[c.piece]) continue;
      const auto at = std::find_if(c.cells.begin(), c.cells.end(), [&](auto& e) { return e.first == cell; });
      if (at == c.cells.end()) continue;
      const int code = at->second;
      // Fixing which half goes first counts a pair once: on an empty cell 25 is laid, the cell
      // still sums to 25 and is chosen again, and then only 75 completes it. Starting with 75 is
      // not tried, or the pair would count twice.
      const bool opens = have == 0 && (code == 100 || code < 50);
      if (!opens && code != 100 - have) continue;
      if (!fits(c)) continue;
      lay(c, 1);
      n += count();
      lay(c, -1);
    }
    return n;
  }

 private:
  static constexpr int kCells = kRadkuMatice * kSloupcuMatice;
  struct Candidate {
    int piece;
    std::vector<std::pair<int, int>> cells;
  };

  int sum(int b) const {
    int v = board_[b];
    for (int c : laid_[b]) v += c;
    return v;
  }

  // The checker's rule: one code alone, or two matching halves.
  bool fits(const Candidate& c) const {
    for (const auto& [b, code] : c.cells) {
      std::vector<int> items = laid_[b];
      // A half belonging to the board itself takes part like a laid one, so only its complement
      // fits.
      if (board_[b] != 0) items.push_back(board_[b]);
      if (items.empty()) continue;
      if (items.size() > 1 || code == 100 || items[0] == 100 || items[0] + code != 100) return false;
    }
    return true;
  }

  void lay(const Candidate& c, int sign) {
    used_[c.piece] = sign > 0;
    for (const auto& [b, code] : c.cells) {
      if (sign > 0)
        laid_[b].push_back(code);
      else
        laid_[b].pop_back();
    }
  }

  void list_placements() {
    std::set<std::pair<int, std::vector<std::pair<int, int>>>> seen;
    std::vector<std::pair<int, int>> cells;
    for (int p = 1; p <= kPocetPrvku; ++p)
      for (int o = 1; o <= kPocetNatoceni; ++o) {
        const Prvek& rec = s_.prvky[p][o];
        if (rec.kotva_x == 0) continue;
        for (int x = 0; x < kRadkuMatice; ++x)
          for (int y = 0; y < kSloupcuMatice; ++y) {
            if (!kotva_na_svem_druhu(rec, x, y)) continue;
            if (!cells_of(s_, {p, x, y, o}, cells)) continue;
            const bool inside = std::all_of(cells.begin(), cells.end(), [&](auto& e) {
              const int b = e.first, cx = b / kSloupcuMatice, cy = b % kSloupcuMatice;
              return area_[b] && uvnitr_ramu(cx, cy) && right_kind(e.second, (cx + cy) % 2 == 1);
            });
            // With nothing laid yet, fits compares against the empty board alone. seen drops
            // orientations of a piece that cover the same cells with the same codes; each would
            // otherwise multiply the count.
            if (inside && fits({p, cells}) && seen.emplace(p, cells).second) candidates_.push_back({p, cells});
          }
      }
  }

  // A whole triangle suits both kinds of cell, a half only its own. The listed codes pair up to
  // 100 among themselves (5 and 95, 15 and 85, 25 and 75), so both halves of a cell agree. Cell
  // (3, 4) has an odd sum and takes these codes; (3, 5) refuses them.
  static bool right_kind(int code, bool up) {
    if (code == 100) return true;
    const bool up_code = code == 5 || code == 15 || code == 25 || code == 75 || code == 85 || code == 95;
    return up_code == up;
  }

  const Stav& s_;
  int board_[kCells];
  bool area_[kCells];
  bool must_[kCells];
  std::vector<int> laid_[kCells];
  bool used_[kPocetPrvku + 1] = {};
  std::vector<Candidate> candidates_;
};

}  // namespace

int64_t brute_force_count(const Stav& s, const Vstupy& v) {
  // Kept on the heap because the object holds several arrays the size of the board.
  auto b = std::make_unique<BruteForce>(s, v);
  return b->count();
}

}  // namespace tilesmith::cover_test
