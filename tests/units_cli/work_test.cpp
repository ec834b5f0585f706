// tilesmith-units in-process on a small puzzle: what split writes, what the
// other commands refuse and leave alone, and that stopped, continued and
// resplit units still merge into the files of the straight run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <variant>

#include "puzzle/files/kontrolni_soucet.h"
#include "solver/units/beh_jednotky.h"
#include "tests/fast/stav_pro_test.h"
#include "tools/units/support.h"
#include "tools/units/units.h"

namespace tilesmith::units {
namespace {

// The trailing slash matters, since `split` appends the puzzle's folder name straight to this
// string.
const std::string kData = std::string(TILESMITH_SOURCE_DIR) + "/tests/units/data/";
// Inputs of the search that most splits here share. They are part of what makes a plan: the same
// pieces split with only `--first 5 15` give a plan whose unit files and results are refused in
// this one.
const std::vector<std::string> kRegion14 = {"--restrict", "--region", "4", "14", "12",      "26", "--gaps",
                                            "2",          "2",        "4", "4",  "--first", "5",  "15"};

// What a command left behind. The two streams are kept apart so that a test can demand an empty
// standard output from a refusal while it searches the error text.
struct Outcome {
  int status;
  std::string out, err;
};

// Runs one command line inside the test process: the program name goes in front, the arguments are
// parsed, and the parsed command is run with both streams captured. The arguments are taken by
// value because the vector is changed here.
Outcome units(std::vector<std::string> args) {
  args.insert(args.begin(), "tilesmith-units");
  // These pointers lead into the strings of `args`, so they may be taken only after the insertion
  // above, which moves the strings, and `args` must stay untouched until the command has returned.
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const auto parsed = parse_units_command(static_cast<int>(argv.size()), argv.data(), out, err);
  // An int from the parser means there is no command to run; it becomes the status as it stands,
  // and `run_command` is not called.
  const int status = std::holds_alternative<int>(parsed) ? std::get<int>(parsed)
                                                         : run_command(std::get<UnitsCommand>(parsed), out, err);
  return {status, out.str(), err.str()};
}

// Splits the region14 search at depth 2 (35 units), or with other options.
Outcome split(const std::string& work, const std::string& puzzle = "region14",
              std::vector<std::string> options = kRegion14, const std::string& depth = "2") {
  // The options go last, so a caller can swap the whole set, as the test with other inputs does,
  // while the piece file and the depth keep their places.
  std::vector<std::string> a{"split", work, "--pieces", kData + puzzle + "/zdroj.txt", "--depth", depth};
  a.insert(a.end(), options.begin(), options.end());
  return units(a);
}

// A closing newline adds no empty entry, and empty text gives an empty vector. Comparisons with
// the output of `list` rely on both.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

// Every file under a folder with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
  // The map sorts by relative path, so two snapshots compare equal whatever order the file system
  // lists its entries in, and folders with different names can be compared by content.
  std::map<std::string, std::string> files;
  // A folder that does not exist gives an empty map instead of the exception the iterator would
  // throw.
  if (!fs::exists(dir)) return files;
  for (const auto& f : fs::recursive_directory_iterator(dir))
    files[fs::relative(f.path(), dir).string()] = f.is_regular_file() ? testy::precti(f.path()) : "(folder)";
  return files;
}

// Runs what `list` still shows, so units done before the call are passed over. The listing is read
// once, before the first run. A failed assertion leaves this helper but not the calling test,
// which goes on to its next check.
void run_all(const std::string& work) {
  for (const std::string& u : lines(units({"list", work}).out)) {
    const Outcome r = units({"run", u});
    ASSERT_EQ(r.status, kOk) << u << ": " << r.err;
  }
}

// Reads the names from the plan and not from the folder, so tests can hold the two against each
// other. The check is an EXPECT because ASSERT cannot be used in a function that returns a value.
std::vector<std::string> unit_names(const std::string& work) {
  Plan plan;
  std::string why;
  EXPECT_TRUE(read_plan(fs::path(work) / "plan.txt", plan, why)) << why;
  std::vector<std::string> names;
  // The plan can hold entries that are not units; they have no unit file and must not be counted.
  for (const Polozka& p : plan.entries)
    if (p.je_jednotka()) names.push_back(p.jmeno);
  return names;
}

// Takes the count from the unit's stored result, so the unit must have run to its end in `work`
// before the call.
int64_t iterations_of(const std::string& work, const std::string& name) {
  const WorkDir w{work};
  Plan plan;
  Polozka unit;
  Vysledek v;
  std::string why;
  // The order is fixed: the unit is looked up in the plan, and the result is read against both.
  // The chain stops at the first step that fails, so `why` speaks of that step.
  EXPECT_TRUE(read_plan(w.plan(), plan, why) && load_unit(w, plan, name, unit, why) &&
              load_result(w, plan, unit, false, v, why))
      << why;
  return v.kroku;
}

// A checkpoint as a run stopped after `after` iterations leaves it.
void stop_after(const std::string& work, const std::string& name, int64_t after) {
  // Drives the solver directly with a limit on iterations, which stops the unit at an exact and
  // repeatable point, and then writes the checkpoint under the unit's name. The unit must need
  // more than `after` iterations.
  const WorkDir w{work};
  Plan plan;
  Polozka unit;
  std::string why;
  ASSERT_TRUE(read_plan(w.plan(), plan, why) && load_unit(w, plan, name, unit, why)) << why;
  std::unique_ptr<Stav> s = load_pieces(w.pieces(), why);
  ASSERT_TRUE(s) << why;
  // The inputs come from the plan, not from the test's own options, so the solver works on the
  // same search as the commands would.
  nastav_vstupy(*s, plan.zadani.vstupy);
  BehJednotky how;
  how.zastavit_na = after;
  const std::optional<Vysledek> v = spust_jednotku(*s, unit.zacatek, nullptr, how, &why);
  // A unit that finishes before the limit ends in another way and fails here, before its outcome
  // could be stored as a checkpoint.
  ASSERT_TRUE(v && v->konec == KonecUseku::Zastaveno) << name << why;
  ASSERT_TRUE(write_file(w.file(name, kCheckpointExt), result_text(plan.zadani, unit, *v, true), why)) << why;
}

// The tests use relative names such as "w" again and again, and `split` refuses a folder that
// already holds a plan. They therefore depend on this member giving each test an empty folder to
// work in; gtest builds a new fixture object for each test.
class UnitsWork : public ::testing::Test {
 protected:
  testy::DocasnyAdresar dir_{"units-cli"};
};

// Checks the split from three sides that must agree: the names in the plan, the files in the units
// folder and the output of `list`. Then it runs one unit to see the listing and the counts move.
TEST_F(UnitsWork, SplitWritesThePlanAndAFilePerUnitThatListShowsInOrder) {
  const Outcome r = split("w");
  ASSERT_EQ(r.status, kOk) << r.err;
  const std::vector<std::string> names = unit_names("w");
  ASSERT_GT(names.size(), 20u);
  EXPECT_NE(r.out.find(std::to_string(names.size()) + " units rooted at depth 2 in 'w/units'"), std::string::npos)
      << r.out;
  // The snapshot and a plain folder listing sort by name, so this is what lets their order stand
  // for the plan's order.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << "unit files sort in the plan's order";
  EXPECT_EQ(lines(testy::precti("w/plan.txt")).front(), "tilesmith-plan 1");
  EXPECT_EQ(testy::precti("w/zdroj.txt"), testy::precti(kData + "region14/zdroj.txt"));

  std::map<std::string, std::string> expected;
  std::vector<std::string> listed;
  for (const std::string& n : names) {
    // Naming the key is enough to insert it with an empty string. The bytes of the real files are
    // emptied below, so the comparison is about names alone and also catches a file too many.
    expected[n + ".unit"];
    listed.push_back("w/units/" + n + ".unit");
  }
  std::map<std::string, std::string> files = snapshot("w/units");
  for (auto& [name, bytes] : files) bytes.clear();
  EXPECT_EQ(files, expected);
  EXPECT_EQ(lines(units({"list", "w"}).out), listed);

  // A unit from the middle of the listing is run, so the rest has to close up around the gap. With
  // 35 units, 34 remain listed, and the status must read 1 done and 34 waiting.
  ASSERT_EQ(units({"run", listed[1]}).status, kOk);
  listed.erase(listed.begin() + 1);
  EXPECT_EQ(lines(units({"list", "w"}).out), listed);
  EXPECT_NE(
      units({"status", "w"})
          .out.find(": 1 done, 0 running, 0 stopped with a checkpoint, " + std::to_string(listed.size()) + " waiting"),
      std::string::npos);
}

TEST_F(UnitsWork, RefusedSplitsSayWhyAndChangeNothing) {
  ASSERT_EQ(split("done").status, kOk);
  // These set up the states that the cases below run into: units without a plan, a different piece
  // file in the target folder, and a plain file where a folder is expected. The temporary streams
  // close at the end of their statements, so the bytes are on disk before the snapshot.
  fs::create_directories("leftover/units");
  std::ofstream("leftover/units/u000001.unit") << "earlier\n";
  fs::create_directory("other-pieces");
  std::ofstream("other-pieces/zdroj.txt") << "other pieces\n";
  std::ofstream("a-file") << "not a folder\n";
  // A stack of two placements to resume from: the root of a depth-2 unit.
  std::ofstream("two.txt") << lines(testy::precti("done/units/u000001.unit"))[7] << "\n"
                           << lines(testy::precti("done/units/u000001.unit"))[8] << "\n";
  // `message` is a fragment to be found in the error output, not the whole text.
  const struct {
    const char* name;
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"already split", {"split", "done", "--pieces", kData + "region14/zdroj.txt"}, "'done' already holds a plan"},
      {"missing piece file", {"split", "fresh", "--pieces", "missing.txt"}, "'missing.txt' does not exist"},
      {"piece file a folder", {"split", "fresh", "--pieces", "done"}, "'done' is not a regular file"},
      {"other pieces in WORK",
       {"split", "other-pieces", "--pieces", kData + "region14/zdroj.txt"},
       "'other-pieces/zdroj.txt' holds another piece file"},
      {"units of a split cut short",
       {"split", "leftover", "--pieces", kData + "region14/zdroj.txt"},
       "'leftover/units' is there but there is no plan"},
      {"WORK a file", {"split", "a-file", "--pieces", kData + "region14/zdroj.txt"}, "'a-file' is not a folder"},
      {"missing resume file",
       {"split", "fresh", "--pieces", kData + "region14/zdroj.txt", "--resume", "none.txt"},
       "the file to resume from cannot be read"},
  };
  // Taken of the whole working folder after the set-up is complete, so a stray "fresh" folder or a
  // changed byte in "done" shows up in the comparison after each case.
  const auto before = snapshot(".");
  for (const auto& c : cases) {
    const Outcome r = units(c.args);
    EXPECT_EQ(r.status, kBadInput) << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find("nothing was written"), std::string::npos) << c.name << ": " << r.err;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_EQ(snapshot("."), before) << c.name;
  }
  // The request itself is in order here, but a folder cannot be made beneath a plain file. That is
  // why the status differs from the case with 'a-file' itself, which is refused as bad input.
  const Outcome unwritable = units({"split", "a-file/w", "--pieces", kData + "region14/zdroj.txt"});
  EXPECT_EQ(unwritable.status, kNotWritten);
  EXPECT_NE(unwritable.err.find("cannot make the folder 'a-file/w'"), std::string::npos) << unwritable.err;
  EXPECT_EQ(snapshot("."), before);
  // After a resume the depth counts from the resumed stack.
  const Outcome resumed =
      units({"split", "fresh", "--pieces", kData + "region14/zdroj.txt", "--resume", "two.txt", "--depth", "1"});
  EXPECT_EQ(resumed.status, kOk) << resumed.err;
}

// Merges the same plan twice, first with no results and then with all of them, to show that an
// incomplete plan leaves no output folder behind.
TEST_F(UnitsWork, MergeWritesNothingUntilEveryUnitThatDecidesIsIn) {
  ASSERT_EQ(split("w").status, kOk);
  const std::size_t n = unit_names("w").size();
  const Outcome missing = units({"merge", "w"});
  EXPECT_EQ(missing.status, kIncomplete);
  EXPECT_NE(missing.out.find("not complete: " + std::to_string(n) + " units that decide the outcome have no result"),
            std::string::npos)
      << missing.out;
  // The report names the first 20 units and counts the others: with 35 units, the list ends at
  // u000020 and is followed by "and 15 more".
  EXPECT_NE(missing.out.find("  u000020\n  and " + std::to_string(n - 20) + " more\nnothing was written"),
            std::string::npos)
      << missing.out;
  EXPECT_FALSE(fs::exists("w/out"));
  EXPECT_NE(units({"status", "w"}).out.find("merge needs the results of " + std::to_string(n) + " more units"),
            std::string::npos);

  run_all("w");
  EXPECT_EQ(units({"list", "w"}).out, "");
  EXPECT_NE(units({"status", "w"}).out.find("merge can decide everything now"), std::string::npos);
  // Neither "merged" nor "here" exists yet, so this also checks that missing parent folders are
  // made.
  const Outcome merged = units({"merge", "w", "--out", "merged/here"});
  ASSERT_EQ(merged.status, kOk) << merged.err;
  EXPECT_NE(merged.out.find("every first piece tried after 18728 iterations"), std::string::npos) << merged.out;
  std::ofstream("a-file") << "not a folder\n";
  const Outcome unwritable = units({"merge", "w", "--out", "a-file/out"});
  EXPECT_EQ(unwritable.status, kNotWritten);
  EXPECT_NE(unwritable.err.find("cannot make the folder 'a-file/out'"), std::string::npos) << unwritable.err;
  std::vector<std::string> names;
  for (const auto& [name, bytes] : snapshot("merged/here")) names.push_back(name);
  // In the order of strings, not of numbers, because the snapshot is a sorted map: var_18721 comes
  // before var_6985.
  EXPECT_EQ(names, (std::vector<std::string>{"big.txt", "tuton.txt", "var_12.txt", "var_167.txt", "var_18721.txt",
                                             "var_6985.txt", "var_6995.txt"}));
}

// A unit stopped half-way goes on to the result of a straight run, and its
// rest split into units, like a unit split before it ran, merges into the
// same files and count.
TEST_F(UnitsWork, StoppedUnitsGoOnOrSplitFurtherAndMergeAsBefore) {
  // The undisturbed run comes first because it serves twice: its results tell how long each unit
  // is, and its merged files are the reference at the end.
  ASSERT_EQ(split("straight").status, kOk);
  run_all("straight");
  const Outcome reference = units({"merge", "straight"});
  ASSERT_EQ(reference.status, kOk);

  ASSERT_EQ(split("w").status, kOk);
  std::vector<std::string> large;  // units that run long enough to be stopped
  // Well above the 37 iterations after which units are stopped below, so those units are sure to
  // be cut off half-way.
  for (const std::string& n : unit_names("w"))
    if (iterations_of("straight", n) > 200) large.push_back(n);
  ASSERT_GE(large.size(), 4u);
  // Four different units, one for each path: continued from its checkpoint, split from its
  // checkpoint, split before it ran, and split with a wanted number of parts.
  const std::string go_on = large[0], split_stopped = large[1], split_fresh = large[2], split_to_size = large[3];
  stop_after("w", go_on, 37);
  stop_after("w", split_stopped, 37);
  EXPECT_NE(units({"status", "w"}).out.find("2 stopped with a checkpoint"), std::string::npos);

  const Outcome continued = units({"run", "w/units/" + go_on + ".unit"});
  EXPECT_EQ(continued.status, kOk) << continued.err;
  // The count has to include the iterations from before the stop. A unit that takes 500 in one go
  // must report 500 here, not 463.
  EXPECT_NE(continued.out.find("after " + std::to_string(iterations_of("straight", go_on)) + " iterations"),
            std::string::npos)
      << continued.out;
  EXPECT_FALSE(fs::exists("w/units/" + go_on + ".checkpoint"));
  EXPECT_FALSE(fs::exists("w/units/" + go_on + ".running"));

  const Outcome rest = units({"resplit", "w/units/" + split_stopped + ".unit"});
  ASSERT_EQ(rest.status, kOk) << rest.err;
  // A split unit is not deleted: its unit file and its checkpoint stay under an added `.split`,
  // while the plain names have to be gone.
  EXPECT_NE(rest.out.find("unit " + split_stopped + " split into "), std::string::npos) << rest.out;
  for (const char* gone : {".unit", ".checkpoint", ".running"})
    EXPECT_FALSE(fs::exists("w/units/" + split_stopped + gone)) << gone;
  EXPECT_TRUE(fs::exists("w/units/" + split_stopped + ".unit.split"));
  EXPECT_TRUE(fs::exists("w/units/" + split_stopped + ".checkpoint.split"));

  ASSERT_EQ(units({"resplit", "w/units/" + split_fresh + ".unit"}).status, kOk);
  const Outcome sized = units({"resplit", "w/units/" + split_to_size + ".unit", "--units", "3"});
  ASSERT_EQ(sized.status, kOk) << sized.err;

  // The parts take their unit's place in the plan and in the listing.
  std::vector<std::string> names = unit_names("w");
  // Parts are named after their unit, as in u000002-0001. Such a name sorts after u000002 and
  // before u000003, so the order of names still follows the plan.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // The loop variable hides the helper function `split` inside this loop.
  for (const std::string& split : {split_stopped, split_fresh, split_to_size}) {
    EXPECT_EQ(std::find(names.begin(), names.end(), split), names.end()) << split;
    EXPECT_NE(std::find(names.begin(), names.end(), split + "-0001"), names.end()) << split;
  }
  // Three is checked as the least number of parts, not as the exact one. The hyphen in the prefix
  // keeps other units out of the count.
  EXPECT_GE(std::count_if(names.begin(), names.end(),
                          [&](const std::string& n) { return n.rfind(split_to_size + "-", 0) == 0; }),
            3);

  // The continued unit already has its result and is no longer listed; this runs the parts and the
  // untouched units.
  run_all("w");
  const Outcome merged = units({"merge", "w"});
  ASSERT_EQ(merged.status, kOk) << merged.err;
  EXPECT_EQ(lines(merged.out)[0], lines(reference.out)[0]);
  EXPECT_EQ(snapshot("w/out"), snapshot("straight/out"));
}

// Works on copies of a plan whose units are all done. The damage is then the one thing that can
// stop a `merge`, and each case must be refused with its own message.
TEST_F(UnitsWork, FilesOfAnotherPlanOrDamagedAreRefused) {
  ASSERT_EQ(split("a").status, kOk);
  run_all("a");
  // The same pieces without the restriction, and other pieces with the same inputs.
  ASSERT_EQ(split("other-inputs", "region14", {"--first", "5", "15"}).status, kOk);
  ASSERT_EQ(split("other-pieces", "region17").status, kOk);
  for (const char* w : {"other-inputs", "other-pieces"})
    ASSERT_EQ(units({"run", std::string(w) + "/units/u000001.unit"}).status, kOk);

  auto replace_line = [](const std::string& file, std::size_t index, const std::string& with) {
    std::vector<std::string> l = lines(testy::precti(file));
    if (index < l.size()) {
      l[index] = with;
    } else {
      // An index past the end asks for a shortened file: the case that passes 999 loses its last
      // line.
      l.pop_back();
    }
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& x : l) out << x << '\n';
  };
  const struct {
    const char* name;
    std::function<void()> damage;  // done inside the copy "t"
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"result of a plan with other inputs",
       [] {
         // The copy "t" already has a result of that name, and `copy_file` throws on an existing
         // target unless told to overwrite.
         fs::copy_file("other-inputs/units/u000001.result", "t/units/u000001.result",
                       fs::copy_options::overwrite_existing);
       },
       {"merge", "t"},
       "'t/units/u000001.result' belongs to another plan"},
      {"result of a plan with other pieces",
       [] {
         fs::copy_file("other-pieces/units/u000001.result", "t/units/u000001.result",
                       fs::copy_options::overwrite_existing);
       },
       {"status", "t"},
       "'t/units/u000001.result' belongs to another plan"},
      {"result of another unit",
       [] { fs::copy_file("t/units/u000002.result", "t/units/u000003.result", fs::copy_options::overwrite_existing); },
       {"merge", "t"},
       "'t/units/u000003.result' belongs to another unit than 't/units/u000003.unit'"},
      {"unit file of another plan",
       [] {
         fs::copy_file("other-inputs/units/u000002.unit", "t/units/u000002.unit", fs::copy_options::overwrite_existing);
         // With its result in place the unit would count as done; without it, `run` has to turn to
         // the foreign unit file.
         fs::remove("t/units/u000002.result");
       },
       {"run", "t/units/u000002.unit"},
       "'t/units/u000002.unit' belongs to another plan"},
      {"unit of another plan under a new name",
       [] { fs::copy_file("other-inputs/units/u000002.unit", "t/units/u999999.unit"); },
       {"run", "t/units/u999999.unit"},
       "unit u999999 is not in the plan 't/plan.txt'"},
      {"corrupted unit file",
       [&] {
         replace_line("t/units/u000004.unit", 4, "start 2 1 five 20 36");
         fs::remove("t/units/u000004.result");
       },
       {"run", "t/units/u000004.unit"},
       "t/units/u000004.unit:5: 'five' is not an integer"},
      {"unit file of a done unit damaged",
       [&] { replace_line("t/units/u000004.unit", 1, "pieces xyz"); },
       {"merge", "t"},
       "t/units/u000004.unit:2: a fingerprint is 16 hex digits"},
      {"result cut short",
       [&] { replace_line("t/units/u000005.result", 999, ""); },
       {"merge", "t"},
       "t/units/u000005.result:"},
      {"unit file gone", [] { fs::remove("t/units/u000006.unit"); }, {"merge", "t"}, "t/units/u000006.unit"},
      {"piece file changed",
       [] {
         // One added newline is enough to make it another piece file. The result is removed so
         // that the unit still has to be run.
         std::ofstream("t/zdroj.txt", std::ios::app) << "\n";
         fs::remove("t/units/u000007.result");
       },
       {"run", "t/units/u000007.unit"},
       "'t/zdroj.txt' is not the piece file the plan was made with"},
      {"plan of another kind",
       [&] { replace_line("t/plan.txt", 0, "tilesmith-checkpoint 1"); },
       {"list", "t"},
       "t/plan.txt:1: not a file of the kind 'tilesmith-plan 1'"},
      {"unit listed twice",
       [&] {
         // Writes the first unit's line over the second's, so u000001 is listed twice and u000002
         // drops out of the plan.
         const std::vector<std::string> plan = lines(testy::precti("t/plan.txt"));
         std::vector<std::size_t> at;
         for (std::size_t i = 0; i < plan.size(); ++i)
           if (plan[i].rfind("unit ", 0) == 0) at.push_back(i);
         replace_line("t/plan.txt", at[1], plan[at[0]]);
       },
       {"list", "t"},
       "unit u000001 is listed twice"},
  };
  for (const auto& c : cases) {
    // A new copy for each case, so the damage of one cannot cause the refusal of the next.
    fs::remove_all("t");
    fs::copy("a", "t", fs::copy_options::recursive);
    // Removing a folder that is not there is no error; this makes sure that an output folder found
    // after the command was made by the command.
    fs::remove_all("t/out");
    c.damage();
    const Outcome r = units(c.args);
    EXPECT_EQ(r.status, kBadInput) << c.name << ": " << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    EXPECT_FALSE(fs::exists("t/out")) << c.name;
  }
}

TEST_F(UnitsWork, DoneRunningAndSplitUnitsAreLeftAlone) {
  ASSERT_EQ(split("w").status, kOk);
  char host[256] = {};
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_EQ(waitpid(gone, nullptr, 0), gone);

  ASSERT_EQ(units({"run", "w/units/u000001.unit"}).status, kOk);
  const std::string result = testy::precti("w/units/u000001.result");
  std::ofstream("w/units/u000002.running") << "host " << host << "\npid " << getpid() << "\n";
  std::ofstream("w/units/u000003.running") << "host " << host << "\npid " << gone << "\n";
  std::ofstream("w/units/u000004.running") << "host elsewhere.example\npid 1\n";
  stop_after("w", "u000005", 5);
  ASSERT_EQ(units({"resplit", "w/units/u000006.unit"}).status, kOk);

  const struct {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string message;  // in the standard output, or for a refusal in the error output
  } cases[] = {
      {"run a done unit", {"run", "w/units/u000001.unit"}, kOk, "unit u000001 is done already"},
      {"split a done unit", {"resplit", "w/units/u000001.unit"}, kBadInput, "unit u000001 is done"},
      {"run a running unit",
       {"run", "w/units/u000002.unit"},
       kBadInput,
       "says the unit is taken by pid " + std::to_string(getpid()) + " on " + host},
      {"split a running unit", {"resplit", "w/units/u000002.unit"}, kBadInput, "cannot be split while it runs"},
      {"run a unit taken on another host",
       {"run", "w/units/u000004.unit"},
       kBadInput,
       "taken by pid 1 on elsewhere.example; remove that file if that process is gone"},
      {"run a unit whose run died", {"run", "w/units/u000003.unit"}, kOk, "unit u000003 is not needed"},
      {"split a stopped unit to a depth",
       {"resplit", "w/units/u000005.unit", "--depth", "1"},
       kBadInput,
       "--depth and --units do not apply"},
      {"run a split unit", {"run", "w/units/u000006.unit"}, kOk, "unit u000006 was split further"},
      {"split a split unit", {"resplit", "w/units/u000006.unit"}, kBadInput, "unit u000006 was split further already"},
      {"run a file outside a split", {"run", "w/plan.txt"}, kBadInput, "'w/plan.txt' is not a unit file"},
      {"run a unit outside a units folder", {"run", "w/u000001.unit"}, kBadInput, "is not in the units folder"},
  };
  for (const auto& c : cases) {
    const Outcome r = units(c.args);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    EXPECT_NE((c.status == kOk ? r.out : r.err).find(c.message), std::string::npos) << c.name << ": " << r.out << r.err;
  }
  EXPECT_EQ(testy::precti("w/units/u000001.result"), result);
  EXPECT_TRUE(fs::exists("w/units/u000002.running")) << "a refused run leaves the other run's mark";
  EXPECT_FALSE(fs::exists("w/units/u000003.running"));
  EXPECT_TRUE(fs::exists("w/units/u000003.result"));
  EXPECT_TRUE(fs::exists("w/units/u000005.checkpoint"));
  const Outcome status = units({"status", "w"});
  EXPECT_NE(status.out.find(": 2 done, 2 running, 1 stopped with a checkpoint, "), std::string::npos) << status.out;
}

// Rewrites a file with `change` applied to its lines (the closing line left
// out) and seals it again, as the programs would have written it.
void rewrite_sealed(const fs::path& file, const std::function<void(std::vector<std::string>&)>& change) {
  std::vector<std::string> l = lines(testy::precti(file));
  // The old closing line belongs to the old text, so it goes before `change` sees the lines;
  // `uzavri_souctem` closes the new text afterwards. Without that, readers would refuse the file
  // for its seal and not for what the test changed.
  l.pop_back();
  change(l);
  std::string text;
  for (const std::string& x : l) text += x + '\n';
  uzavri_souctem(text);
  std::ofstream(file, std::ios::trunc) << text;
}

// Runs every unit left, in the plan's order; the runs' outputs.
std::string run_in_order(const std::string& work) {
  // The order matters to callers: a filling found by an earlier unit can make later ones end as
  // not needed, and the collected output is searched for that message.
  std::string said;
  for (const std::string& u : lines(units({"list", work}).out)) {
    const Outcome r = units({"run", u});
    EXPECT_EQ(r.status, kOk) << u << ": " << r.err;
    said += r.out;
  }
  return said;
}

double share_settled(const std::string& status) {
  const auto at = status.find("estimated: ");
  // The 11 skips "estimated: ", and `stod` stops at the first character after the number. Without
  // the label the result is -1, which no share can be, so the comparisons fail instead of passing
  // by chance.
  return at == std::string::npos ? -1 : std::stod(status.substr(at + 11));
}

// Cut by size, every unit carries an estimate within the target; status tells
// the share settled and, once a unit's time is known, the time left; nothing
// is cut after a filling the probes saw, while units of a cut by depth after
// a filling of their first piece end at once; both merge into the same files.
TEST_F(UnitsWork, SplitBySizeEstimatesUnitsAndSkipsThoseNotNeeded) {
  // Built by hand because `split` passes `--depth`, while this cut is steered by the size of the
  // units.
  std::vector<std::string> a{"split", "w", "--pieces", kData + "region14/zdroj.txt", "--unit-iterations", "1000"};
  a.insert(a.end(), kRegion14.begin(), kRegion14.end());
  const Outcome r = units(a);
  ASSERT_EQ(r.status, kOk) << r.err;
  EXPECT_NE(r.out.find("units of at most about 1000 iterations each"), std::string::npos) << r.out;
  Plan plan;
  std::string why;
  ASSERT_TRUE(read_plan("w/plan.txt", plan, why)) << why;
  std::size_t count = 0;
  for (const Polozka& p : plan.entries) {
    if (!p.je_jednotka()) continue;
    ++count;
    EXPECT_GE(p.odhad, 0) << p.jmeno;
    EXPECT_LE(p.odhad, 1000) << p.jmeno;
  }
  EXPECT_GT(count, 35u) << "more units than the cut at depth 2 gives";

  const Outcome fresh = units({"status", "w"});
  EXPECT_EQ(share_settled(fresh.out), 0.0) << fresh.out;
  EXPECT_NE(fresh.out.find("the time left is known once a unit has run to its end"), std::string::npos) << fresh.out;

  // The first unit as if it ran for a second: the rate is its iterations.
  ASSERT_EQ(units({"run", "w/units/u000001.unit"}).status, kOk);
  // A real run takes a time that differs between machines. With 1000 milliseconds stored, a unit
  // of 640 iterations gives a rate of exactly 640 a second, which the status text can be checked
  // against.
  rewrite_sealed("w/units/u000001.result", [](std::vector<std::string>& l) {
    for (std::string& x : l)
      if (x.rfind("took ", 0) == 0) x = "took 1000";
  });
  const int64_t first = iterations_of("w", "u000001");
  const Outcome begun = units({"status", "w"});
  EXPECT_GT(share_settled(begun.out), 0.0) << begun.out;
  EXPECT_LT(share_settled(begun.out), 100.0) << begun.out;
  EXPECT_NE(begun.out.find(" left at " + std::to_string(first) + " iterations a second per run, 1 at once"),
            std::string::npos)
      << begun.out;

  // Cut by size, nothing is cut after a unit whose probes fill the region:
  // every unit is needed.
  EXPECT_EQ(run_in_order("w").find("is not needed: unit "), std::string::npos);
  const Outcome done = units({"status", "w"});
  EXPECT_EQ(share_settled(done.out), 100.0) << done.out;
  EXPECT_EQ(units({"verify", "w"}).status, kOk);

  // Cut by depth, the units after a filling of their first piece end at once.
  ASSERT_EQ(split("d").status, kOk);
  // The same search cut by depth must show the message that the cut by size must not.
  EXPECT_NE(run_in_order("d").find("is not needed: unit "), std::string::npos);
  const Outcome depth_done = units({"status", "d"});
  EXPECT_NE(depth_done.out.find("units ended at once as not needed"), std::string::npos) << depth_done.out;
  const Outcome verified = units({"verify", "d"});
  EXPECT_EQ(verified.status, kOk) << verified.err;
  EXPECT_NE(verified.out.find("not needed were not run"), std::string::npos) << verified.out;
  const Outcome by_size = units({"merge", "w"}), by_depth = units({"merge", "d"});
  ASSERT_EQ(by_size.status, kOk) << by_size.err;
  EXPECT_NE(by_size.out.find("every first piece tried after 18728 iterations"), std::string::npos) << by_size.out;
  // The two plans have different units, so equal folders show that the way of cutting leaves no
  // trace in the merged files.
  EXPECT_EQ(snapshot("w/out"), snapshot("d/out"));
}

// Lists and runs units until none is left: a unit cut again lists its parts
// next. The runs' outputs.
std::string run_until_done(const std::string& work) {
  std::string said;
  for (std::vector<std::string> listed; !(listed = lines(units({"list", work}).out)).empty();)
    for (const std::string& u : listed) {
      const Outcome r = units({"run", u});
      EXPECT_EQ(r.status, kOk) << u << ": " << r.err;
      if (r.status != kOk) return said;
      said += r.out;
    }
  return said;
}

// Cut by size with its plan's target lowered to 60, a unit that runs 120
// iterations stops there and its rest takes its place in the plan as units.
// Killed at any step of that cut, it is finished by running the unit again
// (or left to the plan where the plan has its parts), and the merge gives
// the straight run's files and count.
TEST_F(UnitsWork, UnitsFarPastTheTargetAreCutAgainAlsoAfterACutKilledHalfWay) {
  ASSERT_EQ(split("straight").status, kOk);
  run_all("straight");
  const Outcome reference = units({"merge", "straight"});
  ASSERT_EQ(reference.status, kOk) << reference.err;

  std::vector<std::string> a{"split", "w", "--pieces", kData + "region14/zdroj.txt", "--unit-iterations", "1000"};
  a.insert(a.end(), kRegion14.begin(), kRegion14.end());
  ASSERT_EQ(units(a).status, kOk);
  a[1] = "sizes";
  ASSERT_EQ(units(a).status, kOk);
  run_all("sizes");  // the same split run to its ends: each unit's iterations
  std::vector<std::string> large;
  for (const std::string& n : unit_names("sizes"))
    if (iterations_of("sizes", n) > 200) large.push_back(n);
  ASSERT_GE(large.size(), 5u);
  rewrite_sealed("w/plan.txt", [](std::vector<std::string>& l) {
    for (std::string& x : l)
      if (x.rfind("target ", 0) == 0) x = "target 60";
  });
  const std::string whole = large[0], killed_before_plan = large[1], killed_before_renames = large[2],
                    to_end = large[3];
  // A unit whose name is already as long as the names of cut parts may get
  // (cut again some forty times): it runs to its end.
  const std::string long_name = large[4] + std::string(196 - large[4].size(), 'x');
  for (const fs::path& f : {fs::path("w/plan.txt"), fs::path("w/units/" + large[4] + ".unit")})
    rewrite_sealed(f, [&](std::vector<std::string>& l) {
      for (std::string& x : l)
        if (x.rfind("unit " + large[4] + " ", 0) == 0) x.replace(5, large[4].size(), long_name);
    });
  fs::rename("w/units/" + large[4] + ".unit", "w/units/" + long_name + ".unit");
  const Outcome too_long = units({"run", "w/units/" + long_name + ".unit"});
  ASSERT_EQ(too_long.status, kOk) << too_long.err;
  EXPECT_NE(too_long.err.find("unit " + long_name + " is not cut again: the names of its parts would pass 200"),
            std::string::npos)
      << too_long.err;
  EXPECT_NE(too_long.out.find("after " + std::to_string(iterations_of("sizes", large[4])) + " iterations"),
            std::string::npos)
      << too_long.out;

  const Outcome cut = units({"run", "w/units/" + whole + ".unit"});
  ASSERT_EQ(cut.status, kOk) << cut.err;
  EXPECT_NE(cut.out.find("unit " + whole + " ran 120 iterations, 2 times the split's target: its rest is cut again"),
            std::string::npos)
      << cut.out;
  for (const char* gone : {".unit", ".checkpoint", ".running", ".result"})
    EXPECT_FALSE(fs::exists("w/units/" + whole + gone)) << gone;
  Plan plan;
  std::string why;
  ASSERT_TRUE(read_plan("w/plan.txt", plan, why)) << why;
  EXPECT_EQ(plan.target, 60);
  EXPECT_EQ(find_unit(plan, whole), nullptr);
  const Polozka* first_part = find_unit(plan, whole + "-0001");
  ASSERT_NE(first_part, nullptr);
  EXPECT_GE(first_part->odhad, 0) << "the parts carry their estimates";

  // Killed after its checkpoint and the files of some parts (one of them a
  // part the cut no longer makes), before the plan: run again, it cuts at
  // once, without running on, and clears the parts no plan names.
  stop_after("w", killed_before_plan, 131);
  std::ofstream("w/units/" + killed_before_plan + "-0001.unit") << "half-written\n";
  std::ofstream("w/units/" + killed_before_plan + "-0099.unit") << "of another cut\n";
  std::ofstream("w/units/" + killed_before_plan + "-0099.result") << "of another cut\n";
  const Outcome again = units({"run", "w/units/" + killed_before_plan + ".unit"});
  ASSERT_EQ(again.status, kOk) << again.err;
  EXPECT_NE(again.out.find("unit " + killed_before_plan + " ran 131 iterations"), std::string::npos) << again.out;
  EXPECT_FALSE(fs::exists("w/units/" + killed_before_plan + "-0099.unit"));
  EXPECT_FALSE(fs::exists("w/units/" + killed_before_plan + "-0099.result"));
  EXPECT_EQ(units({"status", "w"}).status, kOk);

  // Killed after the plan, before its files were renamed aside: the plan's
  // parts stand, the unit is not listed, and running it finishes the renames.
  ASSERT_EQ(units({"run", "w/units/" + killed_before_renames + ".unit"}).status, kOk);
  const std::string unit_file = "w/units/" + killed_before_renames + ".unit";
  fs::copy_file(unit_file + ".split", unit_file);
  fs::copy_file("w/units/" + killed_before_renames + ".checkpoint.split",
                "w/units/" + killed_before_renames + ".checkpoint");
  const std::string listed = units({"list", "w"}).out;
  EXPECT_EQ(listed.find(unit_file + "\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("w/units/" + killed_before_renames + "-0001.unit"), std::string::npos) << listed;
  // Its run has nothing left to do (a task run again after the kill ends well).
  const Outcome split_further = units({"run", unit_file});
  EXPECT_EQ(split_further.status, kOk) << split_further.err;
  EXPECT_NE(split_further.out.find("unit " + killed_before_renames + " was split further: its parts are in the plan"),
            std::string::npos)
      << split_further.out;
  EXPECT_FALSE(fs::exists(unit_file));
  EXPECT_FALSE(fs::exists("w/units/" + killed_before_renames + ".checkpoint"));
  fs::copy_file(unit_file + ".split", unit_file);  // merge reads it as split further, too

  // --to-end: where the plan stays behind, the unit runs to its end; the
  // parts a cut of it killed before its plan left go with its end.
  std::ofstream("w/units/" + to_end + "-0001.unit") << "of a cut killed before its plan\n";
  std::ofstream("w/units/" + to_end + "-0001.result") << "of a cut killed before its plan\n";
  const Outcome ended = units({"run", "w/units/" + to_end + ".unit", "--to-end"});
  ASSERT_EQ(ended.status, kOk) << ended.err;
  EXPECT_NE(ended.out.find("after " + std::to_string(iterations_of("sizes", to_end)) + " iterations"),
            std::string::npos)
      << ended.out;
  EXPECT_FALSE(fs::exists("w/units/" + to_end + "-0001.unit"));
  EXPECT_FALSE(fs::exists("w/units/" + to_end + "-0001.result"));

  const std::string said = run_until_done("w");
  EXPECT_NE(said.find(" times the split's target: its rest is cut again"), std::string::npos) << said;
  std::vector<std::string> names = unit_names("w");
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  // Such a part beside a unit whose result is in is no sign of another plan.
  std::ofstream("w/units/" + names.front() + "-0077.unit") << "of a cut killed before its plan\n";
  const Outcome merged = units({"merge", "w"});
  ASSERT_EQ(merged.status, kOk) << merged.err;
  EXPECT_EQ(lines(merged.out)[0], lines(reference.out)[0]);
  EXPECT_EQ(snapshot("w/out"), snapshot("straight/out"));
  EXPECT_EQ(units({"verify", "w"}).status, kOk);
}

// Plans without estimates and results without their time, as earlier
// versions wrote them, are still read; a unit left as not needed with no
// filling before it is refused by merge.
TEST_F(UnitsWork, EarlierFormsAreReadAndAnUnfoundedNotNeededIsRefused) {
  ASSERT_EQ(split("w").status, kOk);
  run_in_order("w");
  // Merged before anything is rewritten, as the reference for the older forms.
  ASSERT_EQ(units({"merge", "w", "--out", "first"}).status, kOk);
  // Makes a change for `rewrite_sealed` that removes the lines starting with `key`. The pointer is
  // captured by value and leads to a string literal, so it stays valid after `drop` has returned.
  const auto drop = [](const char* key) {
    return [key](std::vector<std::string>& l) {
      l.erase(std::remove_if(l.begin(), l.end(), [key](const std::string& x) { return x.rfind(key, 0) == 0; }),
              l.end());
    };
  };
  // The results were written while the plan still had its estimates, and the merge below must
  // accept them all the same, so an estimate must not count towards what ties a result to its
  // plan.
  rewrite_sealed("w/plan.txt", drop("estimate "));
  for (const std::string& n : unit_names("w")) rewrite_sealed("w/units/" + n + ".result", drop("took "));
  const Outcome status = units({"status", "w"});
  EXPECT_EQ(status.status, kOk) << status.err;
  EXPECT_NE(status.out.find("holds no estimates of its units"), std::string::npos) << status.out;
  const Outcome merged = units({"merge", "w", "--out", "again"});
  ASSERT_EQ(merged.status, kOk) << merged.err;
  EXPECT_EQ(snapshot("again"), snapshot("first"));

  // The first unit that ran whole, forged into one left as not needed.
  std::string forged;
  for (const std::string& n : unit_names("w")) {
    const std::string text = testy::precti("w/units/" + n + ".result");
    // The newline in front pins the match to the start of a line.
    if (text.find("\nresult exhausted ") != std::string::npos) {
      forged = n;
      break;
    }
  }
  ASSERT_FALSE(forged.empty());
  rewrite_sealed("w/units/" + forged + ".result", [](std::vector<std::string>& l) {
    // "result " is 7 characters and "exhausted" is 9, so the line becomes "result unneeded " with
    // its remaining values kept. The file is sealed again, which leaves the claim itself as the
    // reason for the refusal.
    for (std::string& x : l)
      if (x.rfind("result exhausted ", 0) == 0) x.replace(7, 9, "unneeded");
  });
  const Outcome refused = units({"merge", "w", "--out", "forged"});
  EXPECT_EQ(refused.status, kBadInput);
  EXPECT_NE(refused.err.find("left as not needed, but no filling of their first piece comes before them"),
            std::string::npos)
      << refused.err;
  // The refusal has to name the unit on a line of its own, so that its user knows which one to run
  // again.
  EXPECT_NE(refused.err.find("  " + forged + "\n"), std::string::npos) << refused.err;
  EXPECT_FALSE(fs::exists("forged"));
}

}  // namespace
}  // namespace tilesmith::units
