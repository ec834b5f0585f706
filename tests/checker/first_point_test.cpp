// The first piece at a first point that is a whole triangle: the fit test
// does not look at the kind of triangle, so only the first-piece rule keeps a
// piece from being laid there mirrored. Every first piece the search lays
// must be a valid placement for the independent checker.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "solver/search/hledej.h"
#include "solver/search/reseni_soubor.h"
#include "tests/fast/stav_pro_test.h"
#include "tools/checker/checker.h"

namespace tilesmith {
namespace {

const std::string kRoot = TILESMITH_SOURCE_DIR;

class Host : public SearchHost {
 public:
  explicit Host(Vstupy v) : v_(v) {}
  Vstupy read_inputs() override { return v_; }
  void process_messages() override {}

 private:
  Vstupy v_;
};

// A region with no inner part counts as filled at every iteration, so every
// "var_" file holds a first piece (and what the one iteration after it laid)
// and the run tries each first piece once.
TEST(FirstPoint, OnAWholeTriangleEveryFirstPieceLiesOnItsOwnKind) {
  testy::DocasnyAdresar dir("first-point");
  const std::string pieces = kRoot + "/demo/zdroj.txt";
  const checker::PieceReport report = checker::check_piece_file(pieces);
  ASSERT_TRUE(report.pieces) << "the demo's piece file loads";
  // Both kinds of whole triangle in the middle of the board.
  for (const auto& [x, y] : {std::pair{10, 25}, std::pair{11, 25}}) {
    SCOPED_TRACE("first point " + std::to_string(x) + " " + std::to_string(y));
    for (const auto& f : std::filesystem::directory_iterator(".")) std::filesystem::remove(f.path());
    auto s = testy::nacti_hadanku(testy::precti(pieces));
    Vstupy v;
    v.omezeni = 1;
    v.zacatek_x = 5, v.zacatek_y = 15, v.konec_x = 20, v.konec_y = 40;
    v.mezera_zacatek_x = 15, v.mezera_zacatek_y = v.mezera_konec_x = v.mezera_konec_y = 0;
    v.prvni_bod_x = x, v.prvni_bod_y = y;
    Host host(v);
    s->bezi = 1;
    hledej(*s, host);
    int laid = 0;
    for (const auto& f : std::filesystem::directory_iterator(".")) {
      const std::string file = f.path().filename().string();
      if (!file.starts_with("var_") || std::filesystem::file_size(f.path()) == 0) continue;
      ++laid;
      const checker::SolutionReport r = checker::check_solution_file(*report.pieces, file);
      EXPECT_TRUE(r.valid()) << file << ": " << (r.problems.empty() ? "" : r.problems.front());
    }
    EXPECT_GE(laid, 20) << "many first pieces laid";
  }
}

}  // namespace
}  // namespace tilesmith
