// Placement and removal: exact inverses on the board, the stack, the used
// flags and the open-point list; where the scan resumes after a removal; the
// holes a placement lists; deleting one open point.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "puzzle/board/matice.h"
#include "solver/search/prvni_kus.h"
#include "solver/search/umisteni.h"
#include "tests/search/support.h"

namespace tilesmith {
namespace {

using search_test::Cell;
using search_test::empty_state;
using search_test::Hole;
using search_test::kCombs;
using search_test::lay_origin;
using search_test::load_pieces;
using search_test::make_piece;
using search_test::slot_of;
using search_test::WorkDir;

// The parts of the state that placement and removal keep consistent.
void expect_same_search_part(const Stav& a, const Stav& b) {
  EXPECT_EQ(std::memcmp(a.matice, b.matice, sizeof a.matice), 0) << "matice";
  EXPECT_EQ(std::memcmp(a.volny, b.volny, sizeof a.volny), 0) << "volny";
  EXPECT_EQ(a.pocet_volnych, b.pocet_volnych);
  EXPECT_EQ(std::memcmp(a.reseni, b.reseni, sizeof a.reseni), 0) << "reseni";
  EXPECT_EQ(a.stupen, b.stupen);
  EXPECT_EQ(std::memcmp(a.pouzity, b.pouzity, sizeof a.pouzity), 0) << "pouzity";
}

// Lays a piece so that its spike cell (hx, hy) lies on board cell (x, y).
void lay_on_point(Stav& s, const Prvek& p, int hx, int hy, int x, int y) {
  s.pozice_x = x + p.kotva_x - hx;
  s.pozice_y = y + p.kotva_y - hy;
  pridej_prvek(s, p);
}

// Three combs; comb 1 lies at (10, 21) with its two holes of type 26 on
// (10, 22) and (10, 24) open.
class CombsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s = load_pieces(kCombs);
    s->pozice_x = 10;
    s->pozice_y = 21;
    pridej_prvek(*s, s->prvky[1][1]);
    ASSERT_EQ(s->pocet_volnych, 2);
  }
  // Lays the candidate of slot c of list 26 on the open point (x, y).
  void lay_slot(int c, int x, int y) {
    const Hrot h = s->hroty[26][c];
    lay_on_point(*s, s->prvky[h.prvek][h.natoceni], h.x, h.y, x, y);
  }
  // The last slot of list 26 whose piece is one of `pieces`.
  int last_slot_of(std::initializer_list<int> pieces) const {
    int last = 0;
    for (int c = 1; s->hroty[26][c].prvek != 0; ++c)
      for (int p : pieces)
        if (s->hroty[26][c].prvek == p) last = c;
    return last;
  }

  WorkDir dir;
  std::unique_ptr<Stav> s;
};

TEST_F(CombsTest, PlacementRecordsThePieceAndMarksWhatItCovers) {
  s->dalsi_kandidat = 17;
  const int c = slot_of(*s, 26, 2, 2, 2, 5);
  ASSERT_GT(c, 0);
  lay_slot(c, 10, 22);
  // Comb 2 turned once: cells (2, 5), (3, 4), (4, 3) with its anchor (2, 5)
  // on the open point.
  EXPECT_EQ(s->stupen, 2);
  EXPECT_EQ(s->reseni[2].prvek, 2);
  EXPECT_EQ(s->reseni[2].x, 10);
  EXPECT_EQ(s->reseni[2].y, 22);
  EXPECT_EQ(s->reseni[2].natoceni, 2);
  EXPECT_EQ(s->pouzity[2], 1);
  EXPECT_EQ(s->matice[10][22], 100);
  EXPECT_EQ(s->matice[11][21], 100);
  EXPECT_EQ(s->matice[12][20], 100);
  EXPECT_EQ(s->volny[1].zaplneno, 1);
  EXPECT_EQ(s->volny[1].zaplnil, 2);
  EXPECT_EQ(s->volny[2].zaplneno, 0);
  // Its holes lie on (10, 21), full under comb 1, and on (11, 20).
  ASSERT_EQ(s->pocet_volnych, 3);
  EXPECT_EQ(s->volny[3].prvek, 2);
  EXPECT_EQ(s->volny[3].typ, 27);
  EXPECT_EQ(s->volny[3].x, 11);
  EXPECT_EQ(s->volny[3].y, 20);
  EXPECT_EQ(s->dalsi_kandidat, 1);
}

TEST_F(CombsTest, RemovalUndoesAPlacementAndResumesAfterItsSlot) {
  // Every candidate of list 26 but the very last available one: a later
  // slot still holds an available piece, so one placement is taken back.
  const auto before = search_test::copy_of(*s);
  const int last = last_slot_of({2, 3});
  for (int c = 1; c < last; ++c) {
    if (s->hroty[26][c].prvek == 1) continue;
    SCOPED_TRACE("slot " + std::to_string(c));
    lay_slot(c, 10, 22);
    odeber_prvek(*s);
    expect_same_search_part(*s, *before);
    EXPECT_EQ(s->dalsi_kandidat, c + 1);
  }
}

TEST_F(CombsTest, RemovalFromTheLastAvailableSlotTakesBackThePlacementBelow) {
  const auto only_comb_1 = search_test::copy_of(*s);
  const int c2 = slot_of(*s, 26, 2, 2, 2, 5);
  lay_slot(c2, 10, 22);
  // Comb 3 in the last slot of the list: nothing available follows it, so
  // the removal goes on and takes comb 2 back as well, then resumes after
  // comb 2's slot at comb 2's point.
  const int last = last_slot_of({3});
  lay_slot(last, 10, 24);
  ASSERT_EQ(s->stupen, 3);
  odeber_prvek(*s);
  expect_same_search_part(*s, *only_comb_1);
  EXPECT_EQ(s->dalsi_kandidat, c2 + 1);
}

TEST_F(CombsTest, RemovalDownToAnEmptyStackResumesAfterTheFirstSlotFound) {
  // Comb 3 in its last slot at (10, 22), comb 2 in its last slot at
  // (10, 24): each removal finds no available piece after it, down to the
  // first piece. The slot found first, comb 3's, is where the scan resumes.
  const int last3 = last_slot_of({3});
  const int last2 = last_slot_of({2});
  lay_slot(last3, 10, 22);
  lay_slot(last2, 10, 24);
  odeber_prvek(*s);
  EXPECT_EQ(s->stupen, 0);
  EXPECT_EQ(s->dalsi_kandidat, last3 + 1);
  auto fresh = empty_state();
  EXPECT_EQ(std::memcmp(s->matice, fresh->matice, sizeof s->matice), 0);
}

TEST_F(CombsTest, RemovingEveryPlacementLeavesTheFreshState) {
  lay_slot(slot_of(*s, 26, 2, 2, 2, 5), 10, 22);
  lay_slot(slot_of(*s, 26, 3, 2, 3, 4), 10, 24);
  ASSERT_EQ(s->stupen, 3);
  while (s->stupen > 0) odeber_prvek(*s);
  auto fresh = load_pieces(kCombs);
  expect_same_search_part(*s, *fresh);
}

// ---- Hand-made pieces ------------------------------------------------------

void install(Stav& s, const Prvek& p) { s.prvky[p.prvek][p.natoceni] = p; }

TEST(Placement, TwoOpenPointsOnOneCellAreBothMarkedAndBothReopened) {
  auto s = empty_state();
  // Pieces 1 and 2 each leave a hole on (12, 25); piece 3 covers it.
  const Prvek p1 = make_piece({{2, 4, 100}}, {{5, 3, 6}}, 1);
  const Prvek p2 = make_piece({{2, 8, 100}}, {{6, 3, 2}}, 2);
  const Prvek p3 = make_piece({{2, 4, 100}, {2, 6, 100}}, {{26, 2, 5}}, 3);
  for (const Prvek& p : {p1, p2, p3}) install(*s, p);
  // Piece 3's spike (2, 4) is the one that fills a hole of type 5; piece 7,
  // not on the stack, follows it in that list.
  s->hroty[5][1] = Hrot{3, 1, 2, 4};
  s->hroty[5][2] = Hrot{7, 1, 2, 4};
  lay_origin(*s, p1, 9, 19);
  pridej_prvek(*s, p1);
  lay_origin(*s, p2, 9, 23);
  pridej_prvek(*s, p2);
  ASSERT_EQ(s->pocet_volnych, 2);
  for (int k : {1, 2}) {
    ASSERT_EQ(s->volny[k].x, 12);
    ASSERT_EQ(s->volny[k].y, 25);
  }
  lay_on_point(*s, p3, 2, 4, 12, 25);
  for (int k : {1, 2}) {
    EXPECT_EQ(s->volny[k].zaplneno, 1) << "entry " << k;
    EXPECT_EQ(s->volny[k].zaplnil, 3) << "entry " << k;
  }
  odeber_prvek(*s);
  EXPECT_EQ(s->stupen, 2);
  ASSERT_EQ(s->pocet_volnych, 2);
  for (int k : {1, 2}) {
    EXPECT_EQ(s->volny[k].zaplneno, 0) << "entry " << k;
    EXPECT_EQ(s->volny[k].zaplnil, 0) << "entry " << k;
  }
  EXPECT_EQ(s->dalsi_kandidat, 2);
}

TEST(Placement, HoleOnAFullCellIsNotListed) {
  struct Case {
    const char* name;
    int on_board;  // the board's value under the hole
    int own_code;  // the piece's own code on the hole's cell
    bool listed;
  };
  const std::vector<Case> cases = {
      {"empty cell", 0, 0, true},
      {"a half on the board", 75, 0, true},
      {"the piece's half on an empty cell", 0, 95, true},
      {"the piece's half completes the board's half", 5, 95, false},
      {"a full cell", 100, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = empty_state();
    // Cell (2, 4) whole, cell (2, 6) the piece's own code if any, hole on (2, 6).
    const Prvek p = c.own_code ? make_piece({{2, 4, 100}, {2, 6, c.own_code}}, {{7, 2, 6}})
                               : make_piece({{2, 4, 100}}, {{7, 2, 6}});
    s->matice[12][26] = c.on_board;
    lay_origin(*s, p, 10, 20);
    pridej_prvek(*s, p);
    EXPECT_EQ(s->pocet_volnych, c.listed ? 1 : 0);
  }
}

TEST(Placement, WithTheSwitchOnHolesOutsideTheCornersAreNotListed) {
  // The hole lands on (12, 26). The distance gaps play no part here.
  const Prvek p = make_piece({{2, 4, 100}}, {{26, 2, 6}});
  struct Case {
    const char* name;
    int zx, zy, kx, ky;
    bool listed;
  };
  const std::vector<Case> cases = {
      {"inside", 0, 0, 20, 40, true},
      {"on the end row", 0, 0, 12, 40, true},
      {"on the start row", 12, 0, 20, 40, false},
      {"on the end column", 0, 0, 20, 26, true},
      {"on the start column", 0, 26, 20, 40, false},
      {"below the end row", 0, 0, 11, 40, false},
  };
  for (int omezeni : {1, 0}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (omezeni ? ", switch on" : ", switch off"));
      auto s = empty_state();
      s->omezeni = omezeni;
      s->zacatek_x = c.zx;
      s->zacatek_y = c.zy;
      s->konec_x = c.kx;
      s->konec_y = c.ky;
      s->mezera_zacatek_x = s->mezera_zacatek_y = s->mezera_konec_x = s->mezera_konec_y = 5;
      lay_origin(*s, p, 10, 20);
      pridej_prvek(*s, p);
      EXPECT_EQ(s->pocet_volnych, (c.listed || omezeni == 0) ? 1 : 0);
    }
  }
}

TEST(Placement, FirstPieceListsEveryHole) {
  // The first piece lists its holes without the tests later placements
  // make: one inside the corners, one below them with the switch on, one on
  // a cell its own half completes.
  auto s = empty_state();
  s->omezeni = 1;
  s->zacatek_x = 0;
  s->zacatek_y = 0;
  s->konec_x = 10;
  s->konec_y = 40;
  s->prvni_bod_x = 10;
  s->prvni_bod_y = 21;
  const Prvek p = make_piece({{2, 4, 100}, {2, 6, 95}}, {{26, 2, 5}, {28, 3, 4}, {7, 2, 6}}, 5, 3);
  s->matice[10][23] = 5;
  poloz_prvni_prvek(*s, p);
  EXPECT_EQ(s->stupen, 1);
  EXPECT_EQ(s->reseni[1].prvek, 5);
  EXPECT_EQ(s->reseni[1].x, 10);
  EXPECT_EQ(s->reseni[1].y, 21);
  EXPECT_EQ(s->reseni[1].natoceni, 3);
  EXPECT_EQ(s->pouzity[5], 1);
  EXPECT_EQ(s->matice[10][21], 100);
  EXPECT_EQ(s->matice[10][23], 100);
  ASSERT_EQ(s->pocet_volnych, 3);
  const Bod expected[] = {{5, 26, 10, 22, 0, 0}, {5, 28, 11, 21, 0, 0}, {5, 7, 10, 23, 0, 0}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("entry " + std::to_string(k + 1));
    EXPECT_EQ(s->volny[k + 1].prvek, expected[k].prvek);
    EXPECT_EQ(s->volny[k + 1].typ, expected[k].typ);
    EXPECT_EQ(s->volny[k + 1].x, expected[k].x);
    EXPECT_EQ(s->volny[k + 1].y, expected[k].y);
    EXPECT_EQ(s->volny[k + 1].zaplneno, 0);
  }
}

TEST(Placement, RemovalWithNoCandidateAtThePointGoesOnDown) {
  // After a resume the point a removed piece had filled can hold a type
  // whose list has no available piece; the placement below goes as well.
  auto s = empty_state();
  const Prvek p1 = make_piece({{2, 4, 100}}, {{29, 2, 5}}, 1);
  const Prvek p2 = make_piece({{2, 4, 100}}, {{29, 2, 5}}, 2);
  install(*s, p1);
  install(*s, p2);
  lay_origin(*s, p1, 8, 17);
  pridej_prvek(*s, p1);
  lay_on_point(*s, p2, 2, 4, s->volny[1].x, s->volny[1].y);
  ASSERT_EQ(s->stupen, 2);
  odeber_prvek(*s);
  EXPECT_EQ(s->stupen, 0);
  EXPECT_EQ(s->pocet_volnych, 0);
  EXPECT_EQ(s->dalsi_kandidat, 1);
}

// ---- Deleting one open point ---------------------------------------------

Bod point(int n) { return Bod{n, n, 10 + n, 20 + n, 0, 0}; }

TEST(DeleteOpenPoint, LaterEntriesMoveDownInOrder) {
  struct Case {
    int index;
    std::vector<int> left;
  };
  const std::vector<Case> cases = {{3, {1, 2}}, {1, {2, 3}}, {2, {1, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("delete entry " + std::to_string(c.index));
    auto s = empty_state();
    for (int n = 1; n <= 3; ++n) s->volny[n] = point(n);
    s->pocet_volnych = 3;
    smaz(*s, c.index);
    EXPECT_EQ(s->pocet_volnych, 2);
    for (int k = 0; k < 2; ++k) EXPECT_EQ(s->volny[k + 1].prvek, c.left[k]) << "entry " << k + 1;
    EXPECT_EQ(s->volny[3].prvek, 0);
    EXPECT_EQ(s->volny[3].typ, 0);
    EXPECT_EQ(s->volny[3].x, 0);
  }
}

TEST(DeleteOpenPoint, FullListLosesItsLastPosition) {
  auto s = empty_state();
  for (int n = 1; n <= kMaxVolnych; ++n) s->volny[n] = point(n);
  s->pocet_volnych = kMaxVolnych;
  smaz(*s, 1);
  EXPECT_EQ(s->pocet_volnych, kMaxVolnych - 1);
  EXPECT_EQ(s->volny[1].prvek, 2);
  EXPECT_EQ(s->volny[kMaxVolnych - 1].prvek, kMaxVolnych);
  EXPECT_EQ(s->volny[kMaxVolnych].prvek, 0);
  EXPECT_EQ(s->volny[kMaxVolnych].typ, 0);
}

}  // namespace
}  // namespace tilesmith
