// The spike index and the hole lists: worked examples, the limits, and the
// turning properties over a random piece set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "puzzle/pieces/kody.h"
#include "puzzle/pieces/natoceni.h"
#include "tests/core/fixtures.h"

namespace tilesmith {
namespace {

using testing_core::cell_count;
using testing_core::hole_count;
using testing_core::list_length;
using testing_core::load_pieces;
using testing_core::Loaded;
using testing_core::WorkDir;

// One found spike or hole: connection type, piece, orientation, grid cell.
struct Entry {
  int typ, prvek, natoceni, x, y;
  auto operator<=>(const Entry&) const = default;
};

std::vector<Entry> spikes(const Stav& s) {
  std::vector<Entry> out;
  for (int t = 1; t <= kPocetTypu; ++t)
    for (int k = 1; k < kSlotuHrotu && s.hroty[t][k].prvek != 0; ++k) {
      const Hrot& h = s.hroty[t][k];
      out.push_back({t, h.prvek, h.natoceni, h.x, h.y});
    }
  return out;
}

std::vector<Entry> holes(const Stav& s) {
  std::vector<Entry> out;
  for (int p = 1; p <= kPocetPrvku; ++p)
    for (int o = 1; o <= 6; ++o)
      for (int k = 1; k <= kMaxDer && s.prvky[p][o].diry[k].typ > 0; ++k) {
        const Dira& d = s.prvky[p][o].diry[k];
        out.push_back({d.typ, p, o, d.x, d.y});
      }
  return out;
}

std::vector<Entry> of_piece(const std::vector<Entry>& all, int p, int o) {
  std::vector<Entry> out;
  for (const Entry& e : all)
    if (e.prvek == p && e.natoceni == o) out.push_back(e);
  std::sort(out.begin(), out.end());
  return out;
}

void PrintTo(const Entry& e, std::ostream* os) {
  *os << "type " << e.typ << " piece " << e.prvek << " orientation " << e.natoceni << " (" << e.x << ", " << e.y << ")";
}

// The type a spike or hole of type t has after `steps` turns of 60 degrees.
int turned_type(int t, int steps) {
  const int family = (t - 1) / 6 * 6;
  return family + (t - 1 - family + steps) % 6 + 1;
}

class SpikesAndHoles : public ::testing::Test {
 protected:
  WorkDir dir_;
};

TEST_F(SpikesAndHoles, OneHalfCellTurnsItsSpikeThroughTheFamily) {
  const Loaded l = load_pieces("1 1 1 15\n");
  const auto all = spikes(*l.s);
  EXPECT_EQ(all.size(), 6u);
  const int kTypes[7] = {0, 9, 10, 11, 12, 7, 8};
  for (int o = 1; o <= 6; ++o) {
    const int t = kTypes[o];
    const int y = o % 2 == 1 ? 4 : 3;
    EXPECT_EQ(of_piece(all, 1, o), (std::vector<Entry>{{t, 1, o, 2, y}})) << "orientation " << o;
    EXPECT_EQ(hole_count(l.s->prvky[1][o]), 0);
  }
}

TEST_F(SpikesAndHoles, LoneWholeTriangleHasThreeSpikesPerOrientation) {
  const Loaded l = load_pieces("1 1 1 100\n");
  const auto all = spikes(*l.s);
  EXPECT_EQ(of_piece(all, 1, 1), (std::vector<Entry>{{25, 1, 1, 2, 4}, {27, 1, 1, 2, 4}, {29, 1, 1, 2, 4}}));
  EXPECT_EQ(of_piece(all, 1, 2), (std::vector<Entry>{{26, 1, 2, 2, 3}, {28, 1, 2, 2, 3}, {30, 1, 2, 2, 3}}));
  // The piece looks the same in orientations 1, 3 and 5 and is listed for each.
  ASSERT_EQ(list_length(*l.s, 29), 3);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(l.s->hroty[29][k].natoceni, 2 * k - 1);
  for (int o = 1; o <= 6; ++o) EXPECT_EQ(hole_count(l.s->prvky[1][o]), 0);
}

// Spikes in orientation 1 of small pieces, including those that depend on a
// neighbour's code.
TEST_F(SpikesAndHoles, SpikesOfSmallPieces) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<Entry> spikes;
  };
  const Case cases[] = {
      {"two whole triangles sharing an edge", "1 1 1 100\n1 1 2 100\n", {{25, 1, 1, 2, 4}, {28, 1, 1, 2, 5}}},
      {"half 95 above a whole triangle", "1 1 1 95\n1 2 1 100\n", {{26, 1, 1, 3, 4}, {30, 1, 1, 3, 4}}},
      {"half 5 beside a half 70", "1 1 2 70\n1 1 3 5\n", {{7, 1, 1, 2, 4}, {24, 1, 1, 2, 4}, {36, 1, 1, 2, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded l = load_pieces(c.file);
    EXPECT_EQ(of_piece(spikes(*l.s), 1, 1), c.spikes);
  }
}

TEST_F(SpikesAndHoles, HolesOfSmallPieces) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<Entry> first, second;  // orientations 1 and 2
  };
  const Case cases[] = {
      {"two whole triangles with a gap", "1 1 1 100\n1 1 3 100\n", {{26, 1, 1, 2, 5}}, {{27, 1, 2, 2, 4}}},
      {"half 95 above a whole triangle", "1 1 1 95\n1 2 1 100\n", {{7, 1, 1, 2, 4}}, {{8, 1, 2, 2, 3}}},
      {"empty upward cell between 100 and 30", "1 1 2 100\n1 1 4 30\n", {{29, 1, 1, 2, 4}}, {{30, 1, 2, 3, 4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Loaded l = load_pieces(c.file);
    const auto all = holes(*l.s);
    EXPECT_EQ(of_piece(all, 1, 1), c.first);
    EXPECT_EQ(of_piece(all, 1, 2), c.second);
    for (int o = 3; o <= 6; ++o) EXPECT_EQ(hole_count(l.s->prvky[1][o]), 1) << "orientation " << o;
  }
}

// 99 lone triangles put three entries into each list of the family 25..30,
// a triangle with a half beside it one: two of those fill the lists to
// exactly 299, and a third would make a 300th entry.
TEST_F(SpikesAndHoles, ThreeHundredthCandidateRefusesThePiece) {
  std::string text;
  for (int p = 1; p <= 99; ++p) text += std::to_string(p) + " 1 1 100\n";
  for (int p = 100; p <= 102; ++p) text += std::to_string(p) + " 1 1 100\n" + std::to_string(p) + " 1 2 80\n";
  text += "103 1 1 15\n";
  ::testing::internal::CaptureStderr();
  const Loaded l = load_pieces(text, /*creation_reset=*/false);
  const std::string err = ::testing::internal::GetCapturedStderr();
  const Stav& s = *l.s;

  ASSERT_EQ(l.hlaseni.zpravy.size(), 1u) << err;
  const std::string& m = l.hlaseni.zpravy.front();
  EXPECT_NE(m.find("piece 102 is refused"), std::string::npos) << m;
  EXPECT_NE(m.find("limit of 299"), std::string::npos) << m;
  EXPECT_NE(err.find(m), std::string::npos);

  for (int t = 25; t <= 30; ++t) {
    EXPECT_EQ(list_length(s, t), 299) << "type " << t;
    EXPECT_EQ(s.hroty[t][298].prvek, 100) << "type " << t;
    EXPECT_EQ(s.hroty[t][299].prvek, 101) << "type " << t;
  }
  for (int t = 7; t <= 12; ++t) {
    ASSERT_EQ(list_length(s, t), 1) << "type " << t;
    EXPECT_EQ(s.hroty[t][1].prvek, 103);
  }
  for (int t = 0; t <= kPocetTypu; ++t) {
    EXPECT_EQ(s.hroty[t][0].prvek, 0) << "type " << t;
    for (int k = 1; k <= list_length(s, t); ++k) EXPECT_NE(s.hroty[t][k].prvek, 102) << "type " << t;
  }
  for (int k = 0; k < kSlotuHrotu; ++k) EXPECT_EQ(s.hroty[0][k].prvek, 0);
  EXPECT_EQ(s.prazdne_reseni.prvek, 0);
  for (int o = 1; o <= 6; ++o) {
    EXPECT_EQ(cell_count(s.prvky[102][o]), 0);
    EXPECT_EQ(s.prvky[102][o].kotva_x, 0);
    EXPECT_EQ(hole_count(s.prvky[102][o]), 0);
    EXPECT_EQ(cell_count(s.prvky[101][o]), 2);
    EXPECT_EQ(cell_count(s.prvky[103][o]), 1);
  }
}

// A reproducible set of 209 random pieces: connected shapes of two to six
// cells inside the 4 x 8 window, about half of them whole triangles, each
// half on a triangle of its kind, written line by line in shuffled order.
struct RandomSet {
  std::map<int, std::map<std::pair<int, int>, int>> cells;  // piece -> cell -> code
  std::string text;
};

RandomSet random_set(uint32_t seed) {
  std::mt19937 g(seed);
  auto pick = [&](int n) { return static_cast<int>(g() % static_cast<uint32_t>(n)); };
  const int up_halves[] = {5, 15, 25, 75, 85, 95};
  const int down_halves[] = {10, 20, 30, 70, 80, 90};
  RandomSet rs;
  std::vector<std::string> lines;
  for (int p = 1; p <= kPocetPrvku; ++p) {
    auto& shape = rs.cells[p];
    const int size = 2 + pick(5);
    std::vector<std::pair<int, int>> order{{1 + pick(4), 1 + pick(8)}};
    while (static_cast<int>(order.size()) < size) {
      auto [x, y] = order[pick(static_cast<int>(order.size()))];
      const bool up = (x + y) % 2 == 0;
      const std::pair<int, int> next[3] = {{x, y - 1}, {x, y + 1}, {up ? x + 1 : x - 1, y}};
      auto n = next[pick(3)];
      if (n.first < 1 || n.first > 4 || n.second < 1 || n.second > 8) continue;
      if (std::find(order.begin(), order.end(), n) == order.end()) order.push_back(n);
    }
    for (auto c : order) {
      const bool up = (c.first + c.second) % 2 == 0;
      const int v = pick(2) != 0 ? 100 : (up ? up_halves[pick(6)] : down_halves[pick(6)]);
      shape[c] = v;
      lines.push_back(std::to_string(p) + " " + std::to_string(c.first) + " " + std::to_string(c.second) + " " +
                      std::to_string(v) + "\n");
    }
  }
  for (int i = static_cast<int>(lines.size()) - 1; i > 0; --i) std::swap(lines[i], lines[pick(i + 1)]);
  for (const auto& l : lines) rs.text += l;
  return rs;
}

// Loaded once for the whole suite: every test only reads it.
class RandomPieceSet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    set_ = new RandomSet(random_set(20240611));
    WorkDir dir;
    ::testing::internal::CaptureStderr();
    loaded_ = new Loaded(load_pieces(set_->text));
    ::testing::internal::GetCapturedStderr();
  }
  static void TearDownTestSuite() {
    delete loaded_;
    delete set_;
  }
  static const Stav& s() { return *loaded_->s; }
  static bool accepted(int p) { return cell_count(s().prvky[p][1]) > 0; }

  // Where orientation o moved the piece after turning it: the anchor minus
  // the first turned file cell in row-major order.
  static std::pair<int, int> shift(int p, int o) {
    std::pair<int, int> first{99, 99};
    for (const auto& [c, v] : set_->cells.at(p))
      first = std::min(first, o == 1 ? c : to_pair(presun_bunky(o, c.first, c.second)));
    const Prvek& r = s().prvky[p][o];
    return {r.kotva_x - first.first, r.kotva_y - first.second};
  }
  static std::pair<int, int> to_pair(BunkaMrizky b) { return {b.x, b.y}; }

  // Cell (x, y) of orientation o turned back to orientation 1 and moved back
  // to the file's coordinates; (0, 0) when no file cell lands there.
  static std::pair<int, int> file_cell(int p, int o, int x, int y) {
    const auto [dx, dy] = shift(p, o);
    for (int fx = 1; fx <= 4; ++fx)
      for (int fy = 1; fy <= 8; ++fy) {
        const auto t = o == 1 ? std::pair{fx, fy} : to_pair(presun_bunky(o, fx, fy));
        if (t.first + dx == x && t.second + dy == y) return {fx, fy};
      }
    return {0, 0};
  }

  static RandomSet* set_;
  static Loaded* loaded_;
};

RandomSet* RandomPieceSet::set_ = nullptr;
Loaded* RandomPieceSet::loaded_ = nullptr;

// The set is built to load whole, so that every property below sees every piece.
TEST_F(RandomPieceSet, EveryPieceIsHeld) {
  std::string why;
  for (const auto& m : loaded_->hlaseni.zpravy) why += m + "\n";
  EXPECT_TRUE(loaded_->hlaseni.zpravy.empty()) << why;
  for (int p = 1; p <= kPocetPrvku; ++p) EXPECT_TRUE(accepted(p)) << p;
}

TEST_F(RandomPieceSet, RecordsKeepTheMarginAndTheirAnchor) {
  for (int p = 1; p <= kPocetPrvku; ++p)
    for (int o = 1; o <= 6; ++o) {
      SCOPED_TRACE("piece " + std::to_string(p) + " orientation " + std::to_string(o));
      const Prvek& r = s().prvky[p][o];
      EXPECT_EQ(r.prvek, p);
      EXPECT_EQ(r.natoceni, o);
      for (int x = 0; x < kRadkuMrizky; ++x)
        for (int y = 0; y < kSloupcuMrizky; ++y)
          if (x <= 1 || y <= 2) {
            EXPECT_EQ(r.bunky[x][y], 0) << "cell (" << x << ", " << y << ")";
          }
      int ax = 0, ay = 0;
      for (int x = 1; x <= 6 && ax == 0; ++x)
        for (int y = 1; y <= 10 && ax == 0; ++y)
          if (r.bunky[x][y] != 0) ax = x, ay = y;
      EXPECT_EQ(r.kotva_x, ax);
      EXPECT_EQ(r.kotva_y, ay);
      if (ax != 0) {
        EXPECT_TRUE(ax == 2 || ax == 3) << ax;
      }
      bool ended = false;
      for (int k = 1; k <= kMaxDer; ++k) {
        const Dira& d = r.diry[k];
        EXPECT_EQ(d.prvek, p);
        EXPECT_EQ(d.rezerva1, 0);
        EXPECT_EQ(d.rezerva2, 0);
        if (d.typ == 0) {
          ended = true;
        } else {
          EXPECT_FALSE(ended) << "gap before hole " << k;
        }
      }
    }
}

// Each orientation holds exactly the file's cells turned by the table and the
// code rule, moved by one offset that keeps every triangle's direction and
// puts the top row on row 2 (3 for a six-column piece whose top-left sum is
// even) and the left column on column 3 or 4.
TEST_F(RandomPieceSet, OrientationsAreTheTurnedFileCells) {
  for (int p = 1; p <= kPocetPrvku; ++p) {
    if (!accepted(p)) continue;
    for (int o = 1; o <= 6; ++o) {
      SCOPED_TRACE("piece " + std::to_string(p) + " orientation " + std::to_string(o));
      std::map<std::pair<int, int>, int> turned;
      for (const auto& [c, v] : set_->cells.at(p))
        turned[o == 1 ? c : to_pair(presun_bunky(o, c.first, c.second))] = otoc_kod(v, o);
      int top = 99, left = 99, right = 0;
      for (const auto& [c, v] : turned) {
        top = std::min(top, c.first);
        left = std::min(left, c.second);
        right = std::max(right, c.second);
      }
      const bool odd = (top + left) % 2 == 1;
      const int to_row = !odd && right - left >= 5 ? 3 : 2;
      const int to_col = odd || right - left >= 5 ? 3 : 4;
      const int dx = to_row - top, dy = to_col - left;
      ASSERT_EQ((dx + dy) % 2, 0);
      std::map<std::pair<int, int>, int> expected;
      for (const auto& [c, v] : turned) expected[{c.first + dx, c.second + dy}] = v;
      std::map<std::pair<int, int>, int> got;
      const Prvek& r = s().prvky[p][o];
      for (int x = 0; x < kRadkuMrizky; ++x)
        for (int y = 0; y < kSloupcuMrizky; ++y)
          if (r.bunky[x][y] != 0) got[{x, y}] = r.bunky[x][y];
      EXPECT_EQ(got, expected);
    }
  }
}

TEST_F(RandomPieceSet, SpikeListsAreOrderedByPieceOrientationRowColumn) {
  for (int t = 1; t <= kPocetTypu; ++t) {
    const int n = list_length(s(), t);
    for (int k = 1; k <= n; ++k) {
      const Hrot& h = s().hroty[t][k];
      EXPECT_NE(s().prvky[h.prvek][h.natoceni].bunky[h.x][h.y], 0) << "type " << t << " slot " << k;
      if (k == 1) continue;
      const Hrot& prev = s().hroty[t][k - 1];
      EXPECT_LT(std::tie(prev.prvek, prev.natoceni, prev.x, prev.y), std::tie(h.prvek, h.natoceni, h.x, h.y))
          << "type " << t << " slot " << k;
    }
    EXPECT_EQ(s().hroty[t][0].prvek, 0);
  }
}

TEST_F(RandomPieceSet, FamiliesHaveEqualCounts) {
  std::map<int, int> spike_count, hole_count_by_type;
  for (const Entry& e : spikes(s())) ++spike_count[e.typ];
  for (const Entry& e : holes(s())) ++hole_count_by_type[e.typ];
  int spikes_total = 0, holes_total = 0;
  for (int t = 1; t <= kPocetTypu; ++t) {
    const int first = (t - 1) / 6 * 6 + 1;
    EXPECT_EQ(spike_count[t], spike_count[first]) << "spikes of type " << t;
    EXPECT_EQ(hole_count_by_type[t], hole_count_by_type[first]) << "holes of type " << t;
    spikes_total += spike_count[t];
    holes_total += hole_count_by_type[t];
  }
  // The set must exercise the rules, not pass on empty lists.
  EXPECT_GT(spikes_total, 1000);
  EXPECT_GT(holes_total, 100);
}

// Turning a piece one step turns each spike and hole of type t into one of
// the next type of its family, on the cell the table moves it to.
TEST_F(RandomPieceSet, SpikesAndHolesTurnWithThePiece) {
  struct Kind {
    const char* name;
    std::vector<Entry> entries;
  };
  const Kind kinds[] = {{"spike", spikes(s())}, {"hole", holes(s())}};
  for (const Kind& kind : kinds) {
    const std::set<Entry> all(kind.entries.begin(), kind.entries.end());
    for (int p = 1; p <= kPocetPrvku; ++p) {
      const auto first = of_piece(kind.entries, p, 1);
      for (const Entry& e : first) {
        const auto f = file_cell(p, 1, e.x, e.y);
        ASSERT_NE(f.first, 0) << kind.name << " outside the file window, piece " << p;
        for (int o = 2; o <= 6; ++o) {
          const auto t = presun_bunky(o, f.first, f.second);
          const auto [dx, dy] = shift(p, o);
          const Entry want{turned_type(e.typ, o - 1), p, o, t.x + dx, t.y + dy};
          EXPECT_EQ(all.count(want), 1u) << kind.name << " of type " << e.typ << " on (" << e.x << ", " << e.y
                                         << ") of piece " << p << " has no counterpart in orientation " << o;
        }
      }
      for (int o = 2; o <= 6; ++o)
        EXPECT_EQ(of_piece(kind.entries, p, o).size(), first.size()) << kind.name << "s of piece " << p << ", " << o;
    }
  }
}

}  // namespace
}  // namespace tilesmith
