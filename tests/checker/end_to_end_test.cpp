// The solver against the independent checker: a known whole-board filling
// less one placement is completed by the search, a whole board made in the
// search's order is solved as made, and every region filling of a demo run is
// a valid filling of the region's inner part.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "solver/search/hledej.h"
#include "solver/search/reseni_soubor.h"
#include "tests/fast/stav_pro_test.h"
#include "tools/checker/checker.h"

namespace tilesmith {
namespace {

const std::string kRoot = TILESMITH_SOURCE_DIR;

class Host : public SearchHost {
 public:
  Host(Stav& s, Vstupy v, int64_t max_kroku) : s_(s), v_(v), max_(max_kroku) {}
  Vstupy read_inputs() override { return v_; }
  void show_end(Konec k) override { status = k == Konec::Hotovo ? "done" : "exhausted"; }
  void process_messages() override {
    if (s_.pocet_kroku >= max_) s_.bezi = 0;
  }
  std::string status;

 private:
  Stav& s_;
  Vstupy v_;
  int64_t max_;
};

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// Resumes from the known filling without line `left_out` and runs a few iterations.
bool completes(const std::vector<std::string>& known, size_t left_out, std::string& status) {
  std::ofstream out("start.txt");
  for (size_t i = 0; i < known.size(); ++i)
    if (i != left_out) out << known[i] << "\n";
  out.close();
  auto s = testy::nacti_hadanku(testy::precti(kRoot + "/bench/data/whole_board/zdroj.txt"));
  nacti_reseni(*s, "start.txt");
  if (s->stupen != 208) return false;
  Host host(*s, {}, 5);
  s->bezi = 1;
  hledej(*s, host);
  status = host.status;
  return s->stupen == kPocetPrvku;
}

TEST(EndToEnd, KnownFillingLessOnePlacementIsCompletedByTheSearch) {
  testy::DocasnyAdresar dir("e2e");
  const std::vector<std::string> known = lines_of(kRoot + "/bench/data/whole_board/reseni.txt");
  ASSERT_EQ(known.size(), 209u);
  // The search lays the missing piece when its spike matches the open point it
  // works on first; the last placement of a cut in search order is such a case,
  // and any other one that completes is as good: take the first from the end.
  std::string status;
  size_t chosen = known.size();
  for (size_t k = known.size(); k-- > 0 && chosen == known.size();)
    if (completes(known, k, status)) chosen = k;
  ASSERT_LT(chosen, known.size()) << "no single placement left out is laid back by the search";
  EXPECT_EQ(status, "done");
  std::cerr << "completed with placement " << chosen + 1 << " (" << known[chosen] << ") left out\n";

  const checker::PieceReport pieces = checker::check_piece_file(kRoot + "/bench/data/whole_board/zdroj.txt");
  const checker::SolutionReport r = checker::check_solution_file(*pieces.pieces, "tuton.txt");
  EXPECT_TRUE(r.complete()) << (r.problems.empty() ? (r.gaps.empty() ? "" : r.gaps.front()) : r.problems.front());
  EXPECT_EQ(r.placements, 209);
}

// A whole board made in the search's order is laid by the search from an
// empty board, one piece per iteration, with the window's defaults.
TEST(EndToEnd, TheGrownWholeBoardIsSolvedOnePiecePerIteration) {
  testy::DocasnyAdresar dir("e2e-grown");
  const std::string folder = kRoot + "/demo/whole_board/";
  auto s = testy::nacti_hadanku(testy::precti(folder + "zdroj.txt"));
  Host host(*s, {}, 1000);
  s->bezi = 1;
  hledej(*s, host);
  EXPECT_EQ(s->stupen, kPocetPrvku);
  EXPECT_EQ(s->pocet_kroku, kPocetPrvku - 1);
  EXPECT_EQ(host.status, "done");
  EXPECT_EQ(testy::precti("tuton.txt"), testy::precti(folder + "reseni.txt"));
  const checker::PieceReport pieces = checker::check_piece_file(folder + "zdroj.txt");
  ASSERT_TRUE(pieces.problems.empty()) << pieces.problems.front();
  EXPECT_TRUE(checker::check_solution_file(*pieces.pieces, "tuton.txt").complete());
}

// The numbers that follow `option` in a demo options file.
std::vector<int> numbers_after(const std::string& path, const std::string& option) {
  std::ifstream in(path);
  std::vector<int> out;
  for (std::string word; in >> word;)
    if (word == option)
      for (int n; out.size() < 4 && in >> n;) out.push_back(n);
  return out;
}

TEST(EndToEnd, EveryRegionFillingOfTheDemoIsValid) {
  const std::vector<int> corners = numbers_after(kRoot + "/demo/options", "--region");
  const std::vector<int> gaps = numbers_after(kRoot + "/demo/options", "--gaps");
  ASSERT_EQ(corners.size(), 4u);
  ASSERT_EQ(gaps.size(), 4u);
  // The checker takes the search's own region and gaps.
  EXPECT_EQ(numbers_after(kRoot + "/demo/check-options", "--region"), corners);
  EXPECT_EQ(numbers_after(kRoot + "/demo/check-options", "--gaps"), gaps);
  testy::DocasnyAdresar dir("e2e-demo");
  auto s = testy::nacti_hadanku(testy::precti(kRoot + "/demo/zdroj.txt"));
  Vstupy v;
  v.omezeni = 1;
  v.zacatek_x = corners[0], v.zacatek_y = corners[1], v.konec_x = corners[2], v.konec_y = corners[3];
  v.mezera_zacatek_x = gaps[0], v.mezera_zacatek_y = gaps[1], v.mezera_konec_x = gaps[2], v.mezera_konec_y = gaps[3];
  if (const std::vector<int> first = numbers_after(kRoot + "/demo/options", "--first"); first.size() == 2)
    v.prvni_bod_x = first[0], v.prvni_bod_y = first[1];
  Host host(*s, v, 200'000);
  s->bezi = 1;
  hledej(*s, host);

  const checker::PieceReport pieces = checker::check_piece_file(kRoot + "/demo/zdroj.txt");
  int fillings = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir.cesta())) {
    const std::string name = f.path().filename().string();
    if (name.rfind("var_", 0) != 0) continue;
    ++fillings;
    const checker::SolutionReport r = checker::check_solution_file(
        *pieces.pieces, name, {corners[0], corners[1], corners[2], corners[3], gaps[0], gaps[1], gaps[2], gaps[3]});
    EXPECT_TRUE(r.complete()) << name << ": "
                              << (r.problems.empty() ? (r.gaps.empty() ? "" : r.gaps.front()) : r.problems.front());
  }
  EXPECT_GT(fillings, 0);
}

}  // namespace
}  // namespace tilesmith
