// tilesmith-units with --engine cover: split, every unit run, merge gives the
// files, the solution count and the node count of the one run
// (tilesmith --headless --engine cover), at two depths and in each mode; and
// the files of the two engines, or damaged ones, refused with the reason.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "tests/cover/support.h"
#include "tests/fast/stav_pro_test.h"
#include "tools/units/command.h"
#include "tools/units/units.h"
#include "tools/units/work.h"

namespace tilesmith::units {
namespace {

namespace fs = std::filesystem;

// Drives split, list, run, merge and status inside the test process and holds the results against
// the solver program, which is started through the shell. Both ways end in an Outcome: units()
// fills it from string streams, one_run() from the files the shell redirected into. The state the
// steps share is on disk, under relative names in the working folder, so their order matters:
// split makes the plan, list names the units still to run, each run leaves a result, and merge
// reads them all. The status starts at -1, which no normal exit gives.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// tilesmith-units in this process: the units are many and small.
Outcome units(const std::string& args) {
  // Arguments are cut at white space, so none can be empty or contain a space. In return, the
  // double space left by an empty mode does no harm.
  std::istringstream words(args);
  std::vector<std::string> a{"tilesmith-units"};
  for (std::string w; words >> w;) a.push_back(w);
  std::vector<const char*> argv;
  for (const std::string& s : a) argv.push_back(s.c_str());
  std::ostringstream out, err;
  const auto c = parse_units_command(static_cast<int>(argv.size()), argv.data(), out, err);
  Outcome r;
  // An int from the parser is already the final status, of help or of a refusal, and run_command
  // is then never reached.
  r.status = std::holds_alternative<int>(c) ? std::get<int>(c) : run_command(std::get<UnitsCommand>(c), out, err);
  r.out = out.str(), r.err = err.str();
  return r;
}

// The one run, in the working folder, where it writes its files.
Outcome one_run(const std::string& args) {
  const std::string cmd = std::string(TILESMITH_SOLVER) + " --headless --quiet " + args + " > one.out 2> one.err";
  const int raw = std::system(cmd.c_str());
  // std::system returns a wait status, not an exit code; anything but a normal exit becomes -1.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testy::precti("one.out"), testy::precti("one.err")};
}

int64_t nodes_in(const std::string& text) {
  std::smatch m;
  // "after 1234 nodes" gives 1234, and text without such a phrase gives -1.
  return std::regex_search(text, m, std::regex("after ([0-9]+) nodes")) ? std::stoll(m[1]) : -1;
}

// The solution files a run left in `dir`, by name.
std::map<std::string, std::string> solution_files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // rfind with position 0 tests for a prefix. Leaving out all other names lets the same function
    // read the working folder, where one.out and the work folders also lie, and a merge's out
    // folder.
    if (name == "tuton.txt" || name.rfind("cover_", 0) == 0) files[name] = testy::precti(e.path());
  }
  return files;
}

// The region has the same four numbers as the cut() calls that make the puzzle; change them
// together.
constexpr const char* kArea = "--restrict --region 5 10 11 28 --gaps 0 0 0 0";

TEST(CoverUnits, SplitRunMergeGivesTheOneRun) {
  testy::DocasnyAdresar dir("units-cover");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({5, 10, 11, 28}, 2));
  ASSERT_TRUE(p.pieces);
  int work = 0;
  for (const std::string mode : {"", "--all", "--solutions 3", "--solutions 100"}) {
    const Outcome one = one_run("--engine cover " + std::string(kArea) + " " + mode);
    ASSERT_LE(one.status, 1) << one.err;
    const auto expected = solution_files(".");
    // The next mode's run writes into the same folder, and files left from this one would be
    // counted among its solutions.
    for (const auto& [name, text] : expected) fs::remove(name);
    for (const int depth : {1, 2}) {
      SCOPED_TRACE("mode '" + mode + "', depth " + std::to_string(depth));
      // Four modes at two depths use work1 to work8, so no split meets the plan of another.
      const std::string w = "work" + std::to_string(++work);
      const Outcome split =
          units("split " + w + " --engine cover " + kArea + " " + mode + " --depth " + std::to_string(depth));
      ASSERT_EQ(split.status, 0) << split.err;
      // This early merge is judged only if list is empty, when the splitter alone has settled the
      // puzzle; otherwise its outcome is replaced after the runs.
      Outcome merged = units("merge " + w);
      const Outcome listed = units("list " + w);
      if (listed.out.empty()) {
        EXPECT_EQ(merged.status, 0) << "nothing to run: decided by the splitter";
      }
      // Each line of the listing is a path that run takes as it stands. The listing was taken
      // before the loop, so finished units do not shift it.
      std::istringstream names(listed.out);
      for (std::string unit; std::getline(names, unit);) {
        const Outcome r = units("run " + unit);
        ASSERT_EQ(r.status, 0) << unit << ": " << r.err;
      }
      EXPECT_EQ(units("list " + w).out, "");
      merged = units("merge " + w);
      ASSERT_EQ(merged.status, 0) << merged.err;
      EXPECT_EQ(solution_files(w + "/out"), expected);
      EXPECT_EQ(nodes_in(merged.out), nodes_in(one.out)) << merged.out << one.out;
      if (mode == "--all") {
        std::smatch m;
        // The space that ends the pattern and the newline put before it below pin the whole
        // number: "solutions: 4 " cannot match a line with 40 or 14.
        ASSERT_TRUE(std::regex_search(one.out, m, std::regex("solutions: [0-9]+ ")));
        EXPECT_NE(merged.out.find("\n" + m.str()), std::string::npos) << merged.out << one.out;
      }
    }
  }
}

TEST(CoverUnits, MergeWaitsForTheUnitsThatDecideAndStatusSaysSo) {
  testy::DocasnyAdresar dir("units-cover-wait");
  ASSERT_TRUE(cover_test::make(cover_test::cut({5, 10, 11, 28}, 2)).pieces);
  ASSERT_EQ(units(std::string("split w --engine cover --all --depth 2 ") + kArea).status, 0);
  const Outcome merged = units("merge w");
  EXPECT_EQ(merged.status, 1);
  EXPECT_NE(merged.out.find("nothing was written"), std::string::npos);
  // An incomplete merge must not even create its output folder.
  EXPECT_FALSE(fs::exists("w/out"));
  EXPECT_NE(units("status w").out.find("merge needs the results of"), std::string::npos);
}

TEST(CoverUnits, MixedOrDamagedFilesAreRefusedWithTheReason) {
  testy::DocasnyAdresar dir("units-cover-bad");
  ASSERT_TRUE(cover_test::make(cover_test::cut({5, 10, 11, 28}, 2)).pieces);
  ASSERT_EQ(units(std::string("split cover --engine cover --all --depth 2 ") + kArea).status, 0);
  const std::string unit = "cover/units/c00001.unit";
  ASSERT_TRUE(fs::exists(unit));
  // The other engine's files as far as their headers.
  fs::create_directories("search/units");
  std::ofstream("search/plan.txt") << "tilesmith-plan 1\nend\n";
  std::string search_unit = testy::precti(unit);
  // Only the first word, up to the first space, is exchanged. The remaining lines are still those
  // of the cover unit, so the refusal has to come from the header.
  search_unit.replace(0, search_unit.find(' '), "tilesmith-unit");

  // Changes the first match only, and writes the file back as it was if there is none. Replacing
  // "\no " with "\no 9" puts a digit before the number, so 12 would become 912: still a number,
  // noticed only by the checksum.
  auto damaged = [](const std::string& file, const std::string& from, const std::string& to) {
    std::string text = testy::precti(file);
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::trunc) << text;
  };
  struct Case {
    std::string name;
    std::function<void()> harm;
    std::string command, reason;
  };
  const std::vector<Case> cases = {
      {"a cover unit in a search plan", [&] { fs::copy_file(unit, "search/units/c00001.unit"); },
       "run search/units/c00001.unit", "is a unit of the cover engine, but"},
      {"a search unit in a cover plan", [&] { std::ofstream("cover/units/s00001.unit") << search_unit; },
       "run cover/units/s00001.unit", "is a unit of the rule-based search, but"},
      {"a unit's path changed", [&] { damaged(unit, "\no ", "\no 9"); }, "run " + unit,
       "the checksum does not match the lines before it"},
      {"a unit cut short",
       [&] {
         // The last "end " opens the closing line, so the cut takes away that line and its
         // checksum together.
         const std::string text = testy::precti(unit);
         std::ofstream(unit, std::ios::trunc) << text.substr(0, text.rfind("end "));
       },
       "run " + unit, "the file ends before 'end'"},
      {"a plan with a word for a number", [&] { damaged("cover/plan.txt", "split ", "split x"); }, "list cover",
       "is not an integer"},
      {"another piece file", [&] { damaged("cover/zdroj.txt", "\n", "\n\n"); }, "run " + unit,
       "is not the piece file the plan was made with"},
      {"resplit", [] {}, "resplit " + unit, "resplit does not take units of the cover engine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The plan, the piece file and the unit are saved before the harm and put back after the
    // command, so each case meets exactly one fault. Files that a case adds under a new name stay.
    const std::string plan = testy::precti("cover/plan.txt"), pieces = testy::precti("cover/zdroj.txt"),
                      unit_text = testy::precti(unit);
    c.harm();
    const Outcome r = units(c.command);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    std::ofstream("cover/plan.txt", std::ios::trunc) << plan;
    std::ofstream("cover/zdroj.txt", std::ios::trunc) << pieces;
    std::ofstream(unit, std::ios::trunc) << unit_text;
  }
  EXPECT_FALSE(fs::exists("cover/units/c00001.result")) << "nothing ran";

  // A result whose solution names an option the puzzle lacks is refused by merge.
  ASSERT_EQ(units("run " + unit).status, 0);
  damaged("cover/units/c00001.result", "result 0 ", "result 1 ");
  // Only one unit has been run here. The damaged result must still give status 2, not the 1 that
  // merge returns while it merely waits for results.
  const Outcome r = units("merge cover");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("'result' wants"), std::string::npos) << r.err;
}

TEST(CoverUnits, OptionsOfTheOtherEngineAreRefused) {
  struct Case {
    std::string args, reason;
  };
  // No folder or puzzle is made for this test, so each refusal has to follow from the arguments
  // alone.
  for (const Case& c : std::vector<Case>{
           {"split w --all", "--all belongs to --engine cover"},
           {"split w --solutions 2", "--solutions belongs to --engine cover"},
           {"split w --engine cover --resume x.txt", "--resume belongs to the rule-based search"},
           {"split w --engine cover --first 1 18", "--first belongs to the rule-based search"},
           {"split w --engine cover --all --solutions 2", "excludes"},
           {"split w --engine exact", "--engine"},
       }) {
    const Outcome r = units(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE((r.out + r.err).find(c.reason), std::string::npos) << c.args << ": " << r.err;
  }
}

}  // namespace
}  // namespace tilesmith::units
