// Whole searches on small piece sets: the labels, the order of placements,
// the ways a run ends, the files it writes, stopping and starting again, the
// restricted region, and the programs' search against the plain reading of
// the rules, iteration for iteration.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "puzzle/board/matice.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/prvky.h"
#include "solver/search/hledej.h"
#include "solver/search/reseni_soubor.h"
#include "tests/search/support.h"

namespace tilesmith {
namespace {

using search_test::file_exists;
using search_test::files_here;
using search_test::kCombs;
using search_test::kMixed;
using search_test::Label;
using search_test::load_pieces;
using search_test::read_file;
using search_test::RecordingHost;
using search_test::stack_text;
using search_test::WorkDir;
using search_test::write_file;

Vstupy from_point(int x, int y) {
  Vstupy v;
  v.prvni_bod_x = x;
  v.prvni_bod_y = y;
  return v;
}

// Restricted search from (10, 21); the inner part is rows zx + gzx + 1 ..
// kx - gkx and columns zy + gzy + 1 .. ky - gky.
Vstupy restricted(int zx, int zy, int kx, int ky, int gzx, int gzy, int gkx, int gky) {
  Vstupy v = from_point(10, 21);
  v.omezeni = 1;
  v.zacatek_x = zx;
  v.zacatek_y = zy;
  v.konec_x = kx;
  v.konec_y = ky;
  v.mezera_zacatek_x = gzx;
  v.mezera_zacatek_y = gzy;
  v.mezera_konec_x = gkx;
  v.mezera_konec_y = gky;
  return v;
}

std::string label_text(const Label& l) { return (l.status ? "status " : "placed ") + l.text; }

std::vector<std::string> label_texts(const RecordingHost& h) {
  std::vector<std::string> out;
  for (const Label& l : h.labels) out.push_back(label_text(l));
  return out;
}

std::string lines(std::initializer_list<const char*> ls) {
  std::string out;
  for (const char* l : ls) out += std::string(l) + "\n";
  return out;
}

class LoopTest : public ::testing::Test {
 protected:
  WorkDir dir;
};

// ---- Labels and the ends of a run -------------------------------------------

TEST_F(LoopTest, ExhaustedRunShowsStartProgressAndEnd) {
  auto s = load_pieces(kCombs);
  RecordingHost host(*s, from_point(10, 21));
  search_test::run(*s, host);

  ASSERT_GE(host.calls, 400) << "a run long enough for four progress labels";
  EXPECT_EQ(s->pocet_kroku, host.calls) << "one message pump per iteration";
  std::vector<std::string> expected = {"status started"};
  for (int64_t k = 100; k <= host.calls; k += 100) {
    expected.push_back("status " + std::to_string(k));
    // The stack after iteration k, as the trace recorded it.
    const std::string& after = host.trace[k - 1];
    expected.push_back("placed " + std::to_string(std::count(after.begin(), after.end(), '\n')));
  }
  // The end shows the final counts, then the outcome over the first.
  expected.push_back("status " + std::to_string(host.calls));
  expected.push_back("placed 0");
  expected.push_back("status exhausted");
  EXPECT_EQ(label_texts(host), expected);
  for (const Label& l : host.labels)
    if (!l.status) {
      EXPECT_EQ(l.text, std::to_string(l.stupen));
    }

  EXPECT_EQ(jak_skoncilo(*s), Konec::Vycerpano);
  EXPECT_EQ(s->prvni_prvek, kPocetPrvku + 1);
  EXPECT_EQ(s->stupen, 0);
  EXPECT_EQ(s->bezi, 0);
  EXPECT_EQ(files_here(), (std::vector<std::string>{"tuton.txt", "zdroj.txt"}));
  EXPECT_EQ(read_file("tuton.txt"), "");
}

TEST_F(LoopTest, MissingPieceFileEndsInTheFirstIteration) {
  auto s = std::make_unique<Stav>();
  napln_matici(*s);
  nacti_prvky(*s, "zdroj.txt");  // there is none
  nacti_hroty(*s);
  nacti_diry(*s);
  vynuluj_pri_vytvoreni(*s);
  RecordingHost host(*s, from_point(10, 21));
  search_test::run(*s, host);
  EXPECT_EQ(host.calls, 0);
  EXPECT_EQ(s->pocet_kroku, 0);
  EXPECT_EQ(label_texts(host),
            (std::vector<std::string>{"status started", "status 0", "placed 0", "status exhausted"}));
  EXPECT_EQ(read_file("tuton.txt"), "");
  EXPECT_EQ(s->bezi, 0);
}

// 209 halves on 209 different upward cells, piece p at the p-th cell.
std::string all_halves_placed() {
  std::string text;
  for (int r = 14, p = 1; p <= kPocetPrvku; ++r)
    for (int c = 8; c <= 46 && p <= kPocetPrvku; ++c)
      if ((r + c) % 2 == 1) text += std::to_string(p++) + " " + std::to_string(r) + " " + std::to_string(c) + " 1\n";
  return text;
}

TEST_F(LoopTest, StartWithEveryPiecePlacedRunsNoIteration) {
  auto s = load_pieces(search_test::single_halves());
  const std::string all = all_halves_placed();
  write_file("all.txt", all);
  nacti_reseni(*s, "all.txt");
  ASSERT_EQ(s->stupen, kPocetPrvku);
  RecordingHost host(*s, from_point(10, 21));
  search_test::run(*s, host);
  EXPECT_EQ(host.calls, 0);
  EXPECT_EQ(label_texts(host), (std::vector<std::string>{"status started", "status 0", "placed 209", "status done"}));
  EXPECT_EQ(read_file("tuton.txt"), all);
  EXPECT_EQ(jak_skoncilo(*s), Konec::Hotovo);
  EXPECT_EQ(s->bezi, 0);
}

TEST_F(LoopTest, The209thPlacementEndsTheRunBeforeTheRegionCheck) {
  // A two-triangle comb with one hole, 207 halves, and a lone triangle whose
  // spike fills the comb's hole. Resumed with the comb and the halves, the
  // search lays the lone triangle as the 209th piece: it covers the last
  // open point and opens none. The inner part is the hole's cell alone; it is
  // full after that placement, but the run ends first.
  std::string pieces = "1 1 1 100\n1 1 3 100\n209 1 1 100\n";
  for (int p = 2; p <= 208; ++p) pieces += std::to_string(p) + " 1 1 15\n";
  auto s = load_pieces(pieces);
  std::string resume = "1 10 21 1\n";
  for (int r = 16, p = 2; p <= 208; ++r)
    for (int c = 8; c <= 46 && p <= 208; ++c)
      if ((r + c) % 2 == 1) resume += std::to_string(p++) + " " + std::to_string(r) + " " + std::to_string(c) + " 1\n";
  write_file("resume.txt", resume);
  nacti_reseni(*s, "resume.txt");
  ASSERT_EQ(s->stupen, 208);
  ASSERT_EQ(s->pocet_volnych, 1);

  RecordingHost host(*s, restricted(0, 0, 20, 40, 9, 21, 10, 18));
  search_test::run(*s, host);
  EXPECT_EQ(host.calls, 1);
  EXPECT_EQ(jak_skoncilo(*s), Konec::Hotovo);
  EXPECT_EQ(host.last_status(), "done");
  EXPECT_EQ(read_file("tuton.txt"), resume + "209 10 22 2\n");
  EXPECT_EQ(read_file("big.txt"), resume) << "written by the check before the last placement";
  EXPECT_EQ(files_here(), (std::vector<std::string>{"big.txt", "resume.txt", "tuton.txt", "zdroj.txt"}));
}

// ---- Order of the search ------------------------------------------------------

TEST_F(LoopTest, FirstIterationsFollowTheSpikeListOrder) {
  // Comb 1 goes down at (10, 21) with holes of type 26 on (10, 22) and
  // (10, 24). List 26 starts with comb 1 (in use), then comb 2 turned once;
  // its first spike lands its anchor on (10, 22) and it fits. At (10, 24)
  // comb 3's first slot would wall in the empty cell (11, 22); its second
  // slot fits. Comb 2's hole (11, 20) then has no candidate left, so comb 3
  // is taken back and the scan goes on after its slot, where the next fit
  // lays it one row higher.
  auto s = load_pieces(kCombs);
  RecordingHost host(*s, from_point(10, 21));
  std::vector<int> next_slot;
  host.each = [&](const Stav& now) { next_slot.push_back(now.dalsi_kandidat); };
  host.stop_after = 4;
  search_test::run(*s, host);
  const std::string base = lines({"1 10 21 1", "2 10 22 2"});
  ASSERT_EQ(host.trace.size(), 4u);
  EXPECT_EQ(host.trace[0], base);
  EXPECT_EQ(host.trace[1], base + "3 9 25 2\n");
  EXPECT_EQ(host.trace[2], base);
  EXPECT_EQ(next_slot[2], search_test::slot_of(*s, 26, 3, 2, 3, 4) + 1);
  EXPECT_EQ(host.trace[3], base + "3 8 26 2\n");
}

TEST_F(LoopTest, FirstPieceWithoutAFittingOrientationIsSkipped) {
  // Piece 1 is a lone triangle: no holes, so it cannot be a first piece.
  auto s = load_pieces(std::string("1 1 1 100\n") + "2 1 1 100\n2 1 3 100\n2 1 5 100\n");
  RecordingHost host(*s, from_point(10, 21));
  host.stop_after = 1;
  search_test::run(*s, host);
  ASSERT_EQ(host.trace.size(), 1u);
  EXPECT_EQ(host.trace[0].substr(0, 10), "2 10 21 1\n");
  EXPECT_EQ(s->prvni_prvek, 2);
}

TEST_F(LoopTest, FirstPieceIsSkippedWhenItsFirstFittingOrientationHasNoHoles) {
  // Only a state the search does not make itself lets an orientation without
  // holes fit at the first point: a stray open point elsewhere keeps the
  // closing check out of the way. Comb 1's first orientation is replaced by a
  // lone triangle; its other orientations, with holes, would fit.
  for (bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "orientation 1 without holes" : "comb 1 as loaded");
    auto s = load_pieces(kCombs);
    if (replaced) s->prvky[1][1] = search_test::make_piece({{2, 4, 100}}, {}, 1, 1);
    s->volny[1] = Bod{9, 1, 25, 30, 0, 0};
    s->pocet_volnych = 1;
    RecordingHost host(*s, from_point(10, 21));
    int first = 0;
    host.each = [&](const Stav& now) { first = now.prvni_prvek; };
    host.stop_after = 1;
    search_test::run(*s, host);
    EXPECT_EQ(first, replaced ? 2 : 1);
  }
}

// ---- Stopping and starting again ----------------------------------------------

TEST_F(LoopTest, StopEndsTheRunAfterTheIterationUnderWay) {
  auto s = load_pieces(kCombs);
  RecordingHost host(*s, from_point(10, 21));
  host.stop_after = 150;
  search_test::run(*s, host);
  EXPECT_EQ(s->pocet_kroku, 150);
  EXPECT_EQ(jak_skoncilo(*s), Konec::Zastaveno);
  EXPECT_EQ(s->bezi, 0);
  EXPECT_EQ(read_file("tuton.txt"), host.trace.back());
  EXPECT_EQ(host.last_status(), "150") << "a stop shows the final count and no end text";
}

TEST_F(LoopTest, SecondStartContinuesFromTheStoppedState) {
  auto whole = load_pieces(kCombs);
  RecordingHost reference(*whole, from_point(10, 21));
  search_test::run(*whole, reference);

  // Stopped right after a placement, the search goes on exactly as if it
  // had not been stopped; the first piece is read from the stack again.
  auto s = load_pieces(kCombs);
  RecordingHost first(*s, from_point(10, 21));
  first.stop_when = [](const Stav& now) { return now.pocet_kroku >= 40 && now.dalsi_kandidat == 1; };
  search_test::run(*s, first);
  const size_t done = first.trace.size();
  s->prvni_prvek = 77;
  s->dalsi_kandidat = 99;
  RecordingHost second(*s, from_point(10, 21));
  int first_piece = 0;
  second.each = [&](const Stav& now) {
    if (first_piece == 0) first_piece = now.prvni_prvek;
  };
  search_test::run(*s, second);
  EXPECT_EQ(first_piece, 1);
  ASSERT_EQ(done + second.trace.size(), reference.trace.size());
  EXPECT_TRUE(std::equal(second.trace.begin(), second.trace.end(), reference.trace.begin() + done));
  EXPECT_EQ(second.last_status(), "exhausted");
}

TEST_F(LoopTest, SecondStartScansTheCurrentPointFromTheFirstSlot) {
  // Stopped right after the first backtrack (comb 3 taken back from
  // (10, 24)), a new start scans that point from slot 1 again and lays comb
  // 3 where it was.
  auto s = load_pieces(kCombs);
  RecordingHost first(*s, from_point(10, 21));
  first.stop_after = 3;
  search_test::run(*s, first);
  ASSERT_EQ(first.trace[2], lines({"1 10 21 1", "2 10 22 2"}));
  ASSERT_GT(s->dalsi_kandidat, 1);
  RecordingHost second(*s, from_point(10, 21));
  second.stop_after = 1;
  search_test::run(*s, second);
  EXPECT_EQ(second.trace[0], first.trace[1]);
}

// ---- Files written during a run ------------------------------------------------

TEST_F(LoopTest, SnapshotsAreWrittenEveryPeriod) {
  auto s = load_pieces(kCombs);
  RecordingHost host(*s, from_point(10, 21));
  SearchOptions options;
  options.snapshot_period = 50;
  search_test::run(*s, host, options);
  std::vector<std::string> expected = {"tuton.txt", "zdroj.txt"};
  for (int64_t k = 50; k <= host.calls; k += 50) {
    const std::string name = "res_" + std::to_string(k) + ".txt";
    expected.push_back(name);
    EXPECT_EQ(read_file(name), host.trace[k - 1]) << name;
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files_here(), expected);
}

TEST_F(LoopTest, RestrictedRunWithNoInnerPartStoresEveryFirstPiece) {
  // Gaps as large as the rectangle: the inner part is empty and counts as
  // full at every check, so each iteration stores the stack and restarts
  // with the next first piece, which lays the other comb beside it.
  auto s = load_pieces(kCombs);
  RecordingHost host(*s, restricted(0, 0, 20, 40, 0, 0, 20, 0));
  search_test::run(*s, host);
  EXPECT_EQ(s->pocet_kroku, 3);
  EXPECT_EQ(read_file("var_0.txt"), "") << "filled before any iteration completed";
  EXPECT_EQ(read_file("var_1.txt"), lines({"1 10 21 1", "2 10 22 2"}));
  EXPECT_EQ(read_file("var_2.txt"), lines({"2 10 21 1", "1 10 22 2"}));
  EXPECT_EQ(read_file("var_3.txt"), lines({"3 10 21 1", "1 10 22 2"}));
  EXPECT_EQ(files_here(),
            (std::vector<std::string>{"tuton.txt", "var_0.txt", "var_1.txt", "var_2.txt", "var_3.txt", "zdroj.txt"}));
  EXPECT_EQ(host.last_status(), "exhausted");
}

TEST_F(LoopTest, RestrictedRunStoresEachFillingAndRestartsWithTheNextFirstPiece) {
  // The inner part is the one cell (10, 22), comb 1's first hole.
  auto s = load_pieces(kCombs);
  RecordingHost host(*s, restricted(0, 0, 20, 40, 9, 21, 10, 18));
  search_test::run(*s, host);
  EXPECT_EQ(read_file("big.txt"), "") << "the first check saw the empty board";
  EXPECT_EQ(read_file("var_1.txt"), lines({"1 10 21 1", "2 10 22 2"}));
  EXPECT_EQ(read_file("var_2.txt"), lines({"2 10 21 1", "1 10 22 2"}));
  EXPECT_EQ(read_file("var_3.txt"), lines({"3 10 21 1", "1 10 22 2"}));
  EXPECT_EQ(files_here(),
            (std::vector<std::string>{"big.txt", "tuton.txt", "var_1.txt", "var_2.txt", "var_3.txt", "zdroj.txt"}));
  EXPECT_EQ(jak_skoncilo(*s), Konec::Vycerpano);
}

TEST_F(LoopTest, BigFileHoldsTheFirstStackWithTheFewestOpenInnerCells) {
  // Inner part rows 6..15, columns 16..30; never full with three combs.
  auto s = load_pieces(kCombs);
  RecordingHost host(*s, restricted(0, 0, 20, 40, 5, 15, 5, 10));
  // The states the region check sees: the one at the start and the one
  // after every iteration (the run ends at a check, when the first pieces
  // are exhausted).
  std::vector<std::pair<int, std::string>> seen = {{search_test::open_cells(*s, 6, 16, 15, 30), ""}};
  host.each = [&](const Stav& now) { seen.push_back({search_test::open_cells(now, 6, 16, 15, 30), stack_text(now)}); };
  search_test::run(*s, host);
  ASSERT_EQ(jak_skoncilo(*s), Konec::Vycerpano);
  const auto best =
      std::min_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ASSERT_GT(best->first, 0);
  ASSERT_FALSE(best->second.empty());
  EXPECT_EQ(read_file("big.txt"), best->second);
  EXPECT_EQ(s->nejmensi_zbytek, best->first);
}

// ---- The programs' search against the plain reading of the rules ----------------

struct Outcome {
  std::vector<std::string> trace;
  std::vector<std::string> fields;  // the search's own fields after every iteration
  std::vector<std::string> labels;
  std::map<std::string, std::string> files;
  int stupen, prvni_prvek;
  int64_t pocet_kroku;
};

// Runs one search on s, recording the stack and the fields that the rules
// set in every iteration.
template <class Search>
Outcome record(Stav& s, const Vstupy& inputs, Search search, int64_t stop_after = -1) {
  RecordingHost host(s, inputs);
  std::vector<std::string> fields;
  host.each = [&](const Stav& now) {
    fields.push_back(std::to_string(now.pozice_x) + " " + std::to_string(now.pozice_y) + " " +
                     std::to_string(now.typ_bodu) + " " + std::to_string(now.dalsi_kandidat) + " " +
                     std::to_string(now.pocet_volnych));
  };
  host.stop_after = stop_after;
  SearchOptions options;
  options.snapshot_period = 97;
  s.bezi = 1;
  search(s, host, options);
  Outcome r{host.trace, fields, label_texts(host), {}, s.stupen, s.prvni_prvek, s.pocet_kroku};
  for (const auto& f : files_here()) r.files[f] = read_file(f);
  return r;
}

void expect_same_run(const Outcome& fast, const Outcome& plain) {
  ASSERT_EQ(fast.trace.size(), plain.trace.size());
  for (size_t k = 0; k < plain.trace.size(); ++k) {
    ASSERT_EQ(fast.trace[k], plain.trace[k]) << "stack after iteration " << k + 1;
    ASSERT_EQ(fast.fields[k], plain.fields[k])
        << "pozice, typ_bodu, dalsi_kandidat, pocet_volnych after iteration " << k + 1;
  }
  EXPECT_EQ(fast.labels, plain.labels);
  EXPECT_EQ(fast.files, plain.files);
  EXPECT_EQ(fast.stupen, plain.stupen);
  EXPECT_EQ(fast.prvni_prvek, plain.prvni_prvek);
  EXPECT_EQ(fast.pocet_kroku, plain.pocet_kroku);
}

template <class Search>
Outcome run_with(const std::string& pieces, const Vstupy& inputs, Search search) {
  for (const auto& f : files_here()) std::filesystem::remove(f);
  auto s = load_pieces(pieces);
  return record(*s, inputs, search);
}

TEST_F(LoopTest, ProgramsSearchMatchesThePlainRulesIterationForIteration) {
  struct Case {
    const char* name;
    const char* pieces;
    Vstupy inputs;
  };
  const std::vector<Case> cases = {
      {"combs", kCombs, from_point(10, 21)},
      {"combs in a small region", kCombs, restricted(9, 19, 12, 27, 1, 1, 1, 1)},
      {"mixed pieces", kMixed, from_point(10, 21)},
      {"mixed pieces near the top edge", kMixed, from_point(3, 20)},
      {"mixed pieces on the left side", kMixed, from_point(15, 2)},
      {"mixed pieces in a small region", kMixed, restricted(9, 19, 12, 27, 1, 1, 1, 1)},
      {"mixed pieces in a tight rectangle", kMixed, restricted(8, 18, 13, 30, 0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome fast = run_with(c.pieces, c.inputs, hledej);
    const Outcome plain = run_with(c.pieces, c.inputs, hledej_podle_pravidel);
    expect_same_run(fast, plain);
  }
}

TEST_F(LoopTest, ProgramsSearchMatchesThePlainRulesAfterAResumeWithNoOpenPoint) {
  // A comb with both holes filled by lone triangles leaves no open point.
  // Resumed from it after a stopped run, the search works on the position
  // and type that the stopped run left behind, so those must be the same.
  const std::string pieces =
      "1 1 1 100\n1 1 3 100\n1 1 5 100\n2 1 1 100\n3 1 1 100\n"
      "4 1 1 100\n4 1 3 100\n4 1 5 100\n5 1 1 100\n5 1 3 100\n5 1 5 100\n";
  for (int64_t stopped_after : {7, 39}) {
    SCOPED_TRACE("first run stopped after " + std::to_string(stopped_after));
    std::vector<Outcome> runs;
    for (bool fast : {true, false}) {
      for (const auto& f : files_here()) std::filesystem::remove(f);
      auto s = load_pieces(pieces);
      write_file("filled.txt", "1 10 21 1\n2 10 22 2\n3 10 24 2\n");
      if (fast)
        record(*s, from_point(10, 21), hledej, stopped_after);
      else
        record(*s, from_point(10, 21), hledej_podle_pravidel, stopped_after);
      nacti_reseni(*s, "filled.txt");
      for (int k = 1; k <= s->pocet_volnych; ++k) ASSERT_EQ(s->volny[k].zaplneno, 1);
      runs.push_back(fast ? record(*s, from_point(10, 21), hledej, 50)
                          : record(*s, from_point(10, 21), hledej_podle_pravidel, 50));
    }
    expect_same_run(runs[0], runs[1]);
  }
}

}  // namespace
}  // namespace tilesmith
