// `tilesmith --headless --engine cover` as a user runs it: its options, the
// solution files the checker accepts, the last line of --all, and a run
// stopped again and again that ends as one run does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/cover/support.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

// Starts the built program through the shell and judges it by its exit status, its captured output
// and the files it leaves behind. A test opens a temporary directory, usually lays out a puzzle
// with cover_test::make, and then compares runs: an uninterrupted one is the reference for the
// stopped, threaded, pruned or reordered ones. Status 0 means done, 2 refused, 3 no filling exists
// and 4 stopped by the node limit. Solution, checkpoint and partial filling have fixed names in
// that directory, so the order of runs matters, and a result needed later is renamed or read
// before the next run.
struct Outcome {
  int status;
  std::string out, err;
};

// The arguments go to the shell unquoted, so it splits them at spaces. Each call overwrites
// out.txt and err.txt, but their text is copied into the Outcome, so earlier results stay usable
// after later runs.
Outcome run(const std::string& args) {
  const std::string cmd = std::string(TILESMITH_BINARY) + " --headless " + args + " > out.txt 2> err.txt";
  const int raw = std::system(cmd.c_str());
  // std::system returns a wait status, not the exit code: on Linux exit 2 arrives as 512, and
  // WEXITSTATUS takes the 2 out. A program ended by a signal gives -1, which matches none of the
  // expected statuses.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testy::precti("out.txt"), testy::precti("err.txt")};
}

// Trailing newlines are skipped first. For "a\nb\n\n" the last other character is at 2 and the
// newline before it at 1, so the result is "b". Text that is empty or all newlines gives an empty
// string; a single line without a newline before it is taken from position 0.
std::string last_line(const std::string& text) {
  const std::size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return {};
  const std::size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// The last line without its time, which differs from run to run.
std::string without_time(const std::string& line) { return std::regex_replace(line, std::regex(" in [0-9.]+ s"), ""); }

// The region must be the one handed to cover_test::cut in the tests that use this. The portfolio
// test also compares this text with the command the program prints, so the order and spacing of
// the options count too.
constexpr const char* kArea = "--engine cover --restrict --region 5 10 13 34 --gaps 0 0 0 0 --quiet";

// No puzzle is laid out here. Plain "--engine cover" therefore fails on the absent piece file,
// while the other cases must report their options instead, which shows that the options are judged
// before the piece file is read.
TEST(CoverCommandLine, BadCombinationsAreRefusedBeforeAnythingRuns) {
  testy::DocasnyAdresar dir("cover-cli-bad");
  // The expected text is a part of the error output. Where a value itself is bad, as in
  // "--solutions 0", the name of the option is enough.
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"--engine cover --all --solutions 3", "--all and --solutions exclude each other"},
      {"--all", "--all belongs to --engine cover"},
      {"--solutions 2", "--solutions belongs to --engine cover"},
      {"--engine cover --first 1 18", "--first belongs to the rule-based search"},
      {"--engine cover --snapshot-every 5", "--snapshot-every belongs to the rule-based search"},
      {"--engine cover --threads 2 --checkpoint-minutes 1", "--checkpoint-minutes belongs to the rule-based search"},
      {"--engine cover --solutions 0", "--solutions"},
      {"--engine exact", "--engine"},
      {"--engine cover", "piece file zdroj.txt cannot be read"},
      {"--export-dlx p.dlx", "--export-dlx belongs to --engine cover"},
      {"--engine cover --export-dlx p.dlx --import-solution a.txt", "exclude each other"},
      {"--engine cover --import-solution a.txt --all", "--all belongs to a search; --import-solution runs none"},
      {"--engine cover --export-dlx p.dlx --threads 2", "--threads belongs to a search"},
      {"--seed 3", "--seed belongs to --engine cover"},
      {"--engine cover --seed -1", "--seed"},
      {"--engine cover --export-dlx p.dlx --seed 2", "--seed belongs to a search"},
      {"--engine cover --restarts 100 --all", "--restarts runs seeded searches again and again for the first"},
      {"--engine cover --seed 3 --threads 2 --solutions 2", "--seed on threads races seeded orders"},
      {"--engine cover --seed 3 --threads 2 --max-iterations 5", "--max-iterations belongs to one search; a portfolio"},
      {"--engine cover --restarts 9 --resume c.txt", "--resume belongs to one search; a portfolio"},
      {"--engine cover --cover-state sets --resume c.txt", "--resume belongs to the links"},
      {"--engine cover --cover-state sets --threads 2", "--cover-state sets runs on one thread"},
      {"--engine cover --cover-state cells", "--cover-state"},
      {"--backjump", "--backjump belongs to --engine cover"},
      {"--engine cover --export-dlx p.dlx --backjump", "--backjump belongs to a search"},
      {"--engine cover --backjump --cover-state sets", "--backjump belongs to the links"},
      {"--engine cover --backjump --threads 2", "--backjump runs on one thread"},
      {"--option-order sparing", "--option-order belongs to --engine cover"},
      {"--engine cover --option-order widest", "--option-order"},
      {"--engine cover --option-order sparing --cover-state sets", "--option-order sparing belongs to the links"},
      {"--prune", "--prune belongs to --engine cover"},
      {"--engine cover --import-solution a.txt --prune", "--prune belongs to a search or --export-dlx"},
      {"--discrepancies classic", "--discrepancies belongs to --engine cover"},
      {"--engine cover --discrepancies widest", "--discrepancies"},
      {"--engine cover --export-dlx p.dlx --discrepancies rank", "--discrepancies belongs to a search"},
      {"--engine cover --discrepancies classic --all", "--all counts exactly on one order; --discrepancies"},
      {"--engine cover --discrepancies rank --solutions 2", "--solutions counts exactly on one order"},
      {"--engine cover --discrepancies classic --restarts 100", "--restarts cannot go with --discrepancies"},
      {"--engine cover --discrepancies classic --threads 2", "--discrepancies runs its rounds on one thread"},
      {"--engine cover --discrepancies classic --cover-state sets", "--discrepancies belongs to the links"},
      {"--engine cover --free-depth 3", "--free-depth belongs to --discrepancies"},
      {"--free-depth 3", "--free-depth belongs to --engine cover"},
      {"--engine cover --discrepancies rank --free-depth -1", "--free-depth"},
      {"--engine cover --option-order look-ahead --cover-state sets", "--option-order look-ahead belongs to the links"},
      {"--front 4", "--front belongs to --engine cover"},
      {"--engine cover --front -1", "--front"},
      {"--engine cover --front four", "--front"},
      {"--engine cover --front 2000000", "--front 2000000 is wider than the links keep"},
      {"--engine cover --front 2 --cover-state sets", "--front belongs to the links and --cover-state bits"},
      {"--engine cover --export-dlx p.dlx --front 2", "--front belongs to a search"},
      {"--engine cover --cover-state bits --resume c.txt",
       "--resume belongs to the links; --cover-state bits keeps no"},
      {"--engine cover --cover-state bits --checkpoint c.txt", "--checkpoint belongs to the links"},
      {"--engine cover --cover-state bits --threads 2", "--cover-state bits runs on one thread"},
      {"--engine cover --cover-state bits --backjump", "--backjump belongs to the links; --cover-state bits"},
      {"--engine cover --cover-state bits --option-order sparing", "--option-order sparing belongs to the links"},
      {"--engine cover --cover-state bits --discrepancies rank", "--discrepancies belongs to the links"},
      {"--engine cover --cover-state bits --front -1", "--front"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    // A refused start must not leave a solution file behind either.
    EXPECT_FALSE(std::filesystem::exists("tuton.txt")) << c.args;
  }
}

TEST(CoverCommandLine, FindsCountsAndWritesSolutionsTheCheckerAccepts) {
  testy::DocasnyAdresar dir("cover-cli-run");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({8, 20, 12, 32}, 3));
  ASSERT_TRUE(p.pieces);
  const std::string area = "--engine cover --restrict --region 8 20 12 32 --gaps 0 0 0 0 --quiet";
  // The same problem is encoded and solved inside the test, giving the number of solutions and
  // their order without going through the program.
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  Resitel r(k);
  cover_test::Collector all;
  r.hledej(all);
  // The checks below rest on exactly two solutions: a limit of 1 has to stop early, and a limit of
  // 5 has to run out of solutions.
  ASSERT_EQ(all.found.size(), 2u);

  Outcome first = run(area);
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(cover_test::check(cover_test::placements(k, all.found[0]), p.region), "");
  // Moving the file away keeps it for the comparison and makes sure that the next tuton.txt comes
  // from the --all run.
  std::filesystem::rename("tuton.txt", "first.txt");

  const Outcome counted = run(area + " --all");
  EXPECT_EQ(counted.status, 0);
  // rfind with position 0 tests the beginning of the line. The space after the number keeps
  // "solutions: 2" from matching a count such as 20.
  EXPECT_EQ(last_line(counted.out).rfind("solutions: " + std::to_string(all.found.size()) + " ", 0), 0u) << counted.out;
  EXPECT_EQ(testy::precti("tuton.txt"), testy::precti("first.txt")) << "--all writes the first solution";

  EXPECT_EQ(run(area + " --solutions 1").status, 0);
  EXPECT_TRUE(std::filesystem::exists("cover_1.txt"));
  EXPECT_FALSE(std::filesystem::exists("cover_2.txt")) << "stopped after one";
  // More solutions are asked for than exist. That still ends with status 0, and cover_1.txt and
  // cover_2.txt are all it writes.
  EXPECT_EQ(run(area + " --solutions 5").status, 0);
  const checker::PieceReport pieces = checker::check_piece_file("zdroj.txt");
  for (const char* name : {"cover_1.txt", "cover_2.txt"})
    EXPECT_TRUE(checker::check_solution_file(*pieces.pieces, name, p.region).complete()) << name;
  EXPECT_FALSE(std::filesystem::exists("cover_3.txt"));
}

TEST(CoverCommandLine, StoppedAndResumedItEndsAsOneRun) {
  testy::DocasnyAdresar dir("cover-cli-resume");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({5, 10, 13, 34}, 1));
  ASSERT_TRUE(p.pieces);
  // The uninterrupted run is the reference for both the last line and the solution file.
  const Outcome one = run(std::string(kArea) + " --all");
  ASSERT_EQ(one.status, 0) << one.err;
  std::filesystem::rename("tuton.txt", "one.txt");

  Outcome r = run(std::string(kArea) + " --all --max-iterations 200");
  // Counts the resumes. The bound of 100 ends the loop if the resumed runs make no progress, and
  // the status check after it then fails.
  int stops = 0;
  // Each run goes 200 nodes further: the limit counts the run's own nodes.
  for (; r.status == 4 && stops < 100; ++stops) {
    EXPECT_NE(r.out.find("checkpoint: "), std::string::npos);
    r = run(std::string(kArea) + " --all --resume tilesmith-cover-checkpoint.txt --max-iterations 200");
  }
  // More than one resume means that a resumed run was itself stopped, so a checkpoint written by a
  // resumed run has been continued as well.
  EXPECT_GT(stops, 1);
  EXPECT_EQ(r.status, 0) << r.err;
  // Apart from the time, the whole last line must agree, not just the number of solutions.
  EXPECT_EQ(without_time(last_line(r.out)), without_time(last_line(one.out)));
  EXPECT_EQ(testy::precti("tuton.txt"), testy::precti("one.txt"));
}

// The solution count of --all's last line.
std::string solutions_counted(const std::string& out) {
  // Keeps only the words up to the count, so runs that walk different trees can be compared.
  // Without a match the returned text carries the line itself, which then shows in the failed
  // check.
  std::smatch m;
  const std::string line = last_line(out);
  // The match holds iterators into the local line, so the count is returned as a string of its
  // own.
  return std::regex_search(line, m, std::regex("^solutions: [0-9]+")) ? m.str() : "no count in: " + line;
}

// With backjumping the nodes differ, the solutions do not: one run, and a
// run stopped again and again (its resumed levels jump less), count the
// same solutions as the plain search and write the same first one.
TEST(CoverCommandLine, BackjumpingCountsTheSameSolutionsStoppedOrNot) {
  testy::DocasnyAdresar dir("cover-cli-backjump");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({5, 10, 13, 34}, 1));
  ASSERT_TRUE(p.pieces);
  const Outcome plain = run(std::string(kArea) + " --all");
  ASSERT_EQ(plain.status, 0) << plain.err;
  std::filesystem::rename("tuton.txt", "plain.txt");
  const Outcome one = run(std::string(kArea) + " --all --backjump");
  ASSERT_EQ(one.status, 0) << one.err;
  EXPECT_EQ(solutions_counted(one.out), solutions_counted(plain.out));
  const std::regex nodes("after ([0-9]+) nodes");
  std::smatch a, b;
  ASSERT_TRUE(std::regex_search(plain.out, a, nodes) && std::regex_search(one.out, b, nodes)) << plain.out << one.out;
  // Equal node counts would mean that no jump took place, and the equal solutions above would then
  // say nothing about backjumping.
  EXPECT_LT(std::stoll(b[1]), std::stoll(a[1])) << "the run jumps: fewer nodes";
  EXPECT_EQ(testy::precti("tuton.txt"), testy::precti("plain.txt"));
  // Removed so that the file compared at the end must come from the stopped and resumed run.
  std::filesystem::remove("tuton.txt");

  Outcome r = run(std::string(kArea) + " --all --backjump --max-iterations 200");
  int stops = 0;
  for (; r.status == 4 && stops < 100; ++stops) {
    // Reads the command the program prints for going on. If it dropped the option, a user who
    // copied it would continue with another kind of search.
    EXPECT_NE(r.out.find("--backjump"), std::string::npos) << "the command that goes on keeps it: " << r.out;
    r = run(std::string(kArea) + " --all --backjump --resume tilesmith-cover-checkpoint.txt --max-iterations 200");
  }
  EXPECT_GT(stops, 1);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(solutions_counted(r.out), solutions_counted(plain.out));
  EXPECT_EQ(testy::precti("tuton.txt"), testy::precti("plain.txt"));
}

// The dynamic orders walk the same tree's branches in another order (the
// look-ahead leaves out dead ends), and pruning takes out the options no
// solution holds, and a front chooses other items: --all counts the same
// solutions, on one thread and on threads, and a run stopped again and again
// (every 5 nodes) writes the same first solution as one run of its kind. A
// checkpoint of one kind does not go on as another.
TEST(CoverCommandLine, OtherOrdersAndPruningCountTheSameSolutionsStoppedOrNot) {
  testy::DocasnyAdresar dir("cover-cli-orders");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({8, 20, 12, 32}, 3));
  ASSERT_TRUE(p.pieces);
  // This area already includes --all, so the variants built from it count solutions and do not
  // stop at the first.
  const std::string area = "--engine cover --restrict --region 8 20 12 32 --gaps 0 0 0 0 --quiet --all";
  const Outcome plain = run(area);
  ASSERT_EQ(plain.status, 0) << plain.err;
  // For each kind of search, the options that must not continue its checkpoint; an empty string is
  // a resume with none of the special options. The last kind combines two: resumed with the order
  // alone it fails on the front, resumed with the front alone it fails on the item rule.
  const struct {
    std::string options;
    std::vector<std::pair<std::string, std::string>> refused;  // a resume with these options, and what it says
  } kinds[] = {
      {"--option-order sparing", {{"", "another item rule"}, {"--option-order look-ahead", "another item rule"}}},
      {"--option-order look-ahead", {{"", "another item rule"}, {"--option-order sparing", "another item rule"}}},
      {"--prune", {{"", "made with --prune"}}},
      {"--prune --option-order look-ahead", {{"--option-order look-ahead", "made with --prune"}}},
      {"--front 2", {{"", "made with --front 2"}, {"--front 3", "made with --front 2"}}},
      {"--front 1 --option-order sparing",
       {{"--option-order sparing", "made with --front 1"}, {"--front 1", "another item rule"}}},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.options);
    const std::string variant = area + " " + kind.options;
    const Outcome one = run(variant);
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(solutions_counted(one.out), solutions_counted(plain.out));
    // At least one option must have been taken out. With none pruned, the equal count would not
    // test pruning at all.
    if (kind.options.find("--prune") != std::string::npos) {
      EXPECT_TRUE(std::regex_search(one.out, std::regex("pruned: [1-9][0-9]* of [0-9]+ options"))) << one.out;
    }
    // The threaded run below has to write its own tuton.txt; this one stays as the reference for
    // it and for the resumed run.
    std::filesystem::rename("tuton.txt", "one.txt");
    EXPECT_EQ(solutions_counted(run(variant + " --threads 2").out), solutions_counted(plain.out));
    EXPECT_EQ(testy::precti("tuton.txt"), testy::precti("one.txt")) << "threads: the first of one run";

    // Must stop, because both the refusals and the resumes below need the checkpoint it leaves.
    Outcome r = run(variant + " --max-iterations 5");
    ASSERT_EQ(r.status, 4) << r.err;
    // The refused resumes come before the real one. The loop after them goes on from the same
    // checkpoint, so a refusal that spoiled it would make that loop fail.
    for (const auto& [elsewhere, says] : kind.refused) {
      const Outcome other = run(area + " " + elsewhere + " --resume tilesmith-cover-checkpoint.txt");
      EXPECT_EQ(other.status, 2) << elsewhere;
      EXPECT_NE(other.err.find(says), std::string::npos) << elsewhere << ": " << other.err;
    }
    // Starts at 1 for the stop that has already happened. More than 2 at the end therefore means
    // at least two resumes.
    int stops = 1;
    for (; r.status == 4 && stops < 100; ++stops)
      r = run(variant + " --resume tilesmith-cover-checkpoint.txt --max-iterations 5");
    EXPECT_GT(stops, 2);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(without_time(last_line(r.out)), without_time(last_line(one.out)));
    EXPECT_EQ(testy::precti("tuton.txt"), testy::precti("one.txt"));
    // Cleared so that the next kind cannot pick up this kind's checkpoint.
    std::filesystem::remove("tilesmith-cover-checkpoint.txt");
  }
  // Resumed alone, a pruned checkpoint goes on pruned.
  ASSERT_EQ(run(area + " --prune --max-iterations 5").status, 4);
  // Names neither the region nor --all nor --prune. The matching count shows that the checkpoint
  // supplied them.
  const Outcome alone = run("--engine cover --quiet --resume tilesmith-cover-checkpoint.txt");
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_NE(alone.out.find("pruned: "), std::string::npos) << alone.out;
  EXPECT_EQ(solutions_counted(alone.out), solutions_counted(plain.out));
  // So does a front's, and one without a front refuses one.
  std::filesystem::remove("tilesmith-cover-checkpoint.txt");
  // A checkpoint of the plain search, for the opposite case: a front is asked for that the
  // checkpoint does not have.
  ASSERT_EQ(run(area + " --max-iterations 5").status, 4);
  const Outcome front = run("--engine cover --quiet --front 2 --resume tilesmith-cover-checkpoint.txt");
  EXPECT_EQ(front.status, 2);
  EXPECT_NE(front.err.find("made without --front"), std::string::npos) << front.err;
  std::filesystem::remove("tilesmith-cover-checkpoint.txt");
  // The limit is far enough away that this run ends with status 0. It is the uninterrupted
  // reference for the front that the resume at the end is measured against.
  const Outcome first = run(area + " --front 2 --max-iterations 1000000");
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(run(area + " --front 2 --max-iterations 5").status, 4);
  // A front given, even every item (0), is not the checkpoint's taken over.
  const Outcome every = run("--engine cover --quiet --front 0 --resume tilesmith-cover-checkpoint.txt");
  EXPECT_EQ(every.status, 2);
  EXPECT_NE(every.err.find("made with --front 2"), std::string::npos) << every.err;
  // Goes on from the checkpoint that has just refused --front 0, this time with the front left out
  // so that it is taken from the file.
  const Outcome resumed = run("--engine cover --quiet --resume tilesmith-cover-checkpoint.txt");
  EXPECT_EQ(resumed.status, 0) << resumed.err;
  EXPECT_EQ(without_time(last_line(resumed.out)), without_time(last_line(first.out))) << "the same nodes";
}

// A portfolio prints the seed that found its filling and the one-thread
// command that repeats it; that command writes the same filling after as
// many nodes. A seeded order counts the same solutions with --all, and its
// checkpoint goes on in that order.
TEST(CoverCommandLine, ThePortfoliosSeedRepeatsItsSolutionOnOneThread) {
  testy::DocasnyAdresar dir("cover-cli-portfolio");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({5, 10, 13, 34}, 1));
  ASSERT_TRUE(p.pieces);
  // The seeds tried start at 11, so the winning one may be higher but not lower. Which seed wins
  // is left open; the test reads it from the output.
  const Outcome raced = run(std::string(kArea) + " --seed 11 --threads 2 --restarts 20");
  ASSERT_EQ(raced.status, 0) << raced.out << raced.err;
  // The groups are the seed, the nodes of its run, the options of the printed command and the seed
  // in that command. The match refers to raced.out, which outlives it, so the groups stay readable
  // to the end of the test.
  const std::smatch m = [&] {
    std::smatch found;
    std::regex_search(raced.out, found,
                      std::regex("found by seed ([0-9]+) after ([0-9]+) nodes of its run; the one-thread command "
                                 "that repeats it: tilesmith --headless (.*) --seed ([0-9]+)\n"));
    return found;
  }();
  ASSERT_FALSE(m.empty()) << raced.out;
  // The seed reported as the finder and the one in the printed command must be the same, or the
  // command would repeat some other run.
  EXPECT_EQ(m[1], m[4]);
  EXPECT_GE(std::stoll(m[1]), 11);
  // The printed command keeps the area options and leaves out --threads and --restarts, since the
  // seed alone fixes the one-thread run.
  EXPECT_EQ(m[3].str(), kArea);
  const checker::PieceReport pieces = checker::check_piece_file("zdroj.txt");
  EXPECT_TRUE(checker::check_solution_file(*pieces.pieces, "tuton.txt", p.region).complete());
  std::filesystem::rename("tuton.txt", "raced.txt");
  // The command is rebuilt from the printed parts, so what is run is what a user would copy.
  const Outcome again = run(m[3].str() + " --seed " + m[1].str());
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(testy::precti("tuton.txt"), testy::precti("raced.txt"));
  // Equal files could come from different searches that end in the same filling; the equal node
  // count shows that it is the same run.
  EXPECT_NE(again.out.find("1 solution found after " + m[2].str() + " nodes"), std::string::npos) << again.out;

  const Outcome plain = run(std::string(kArea) + " --all");
  const Outcome seeded = run(std::string(kArea) + " --all --seed 5");
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(seeded.status, 0);
  const std::regex count("solutions: [0-9]+ ");
  std::smatch a, b;
  // These need names: a match keeps iterators into the searched string, and std::regex_search does
  // not accept a temporary one.
  const std::string last_plain = last_line(plain.out), last_seeded = last_line(seeded.out);
  ASSERT_TRUE(std::regex_search(last_plain, a, count)) << plain.out;
  ASSERT_TRUE(std::regex_search(last_seeded, b, count)) << seeded.out;
  EXPECT_EQ(a.str(), b.str());

  // Stopped and resumed, the seeded order goes on as one run; another seed is refused.
  Outcome r = run(std::string(kArea) + " --all --seed 5 --max-iterations 300");
  for (int stops = 0; r.status == 4 && stops < 100; ++stops)
    r = run(std::string(kArea) + " --all --seed 5 --resume tilesmith-cover-checkpoint.txt --max-iterations 300");
  // Compared with the seeded run, not the plain one. The two agree in their solutions, but a
  // resumed run has to follow its own order.
  EXPECT_EQ(without_time(last_line(r.out)), without_time(last_seeded));
  // The loop above ran to its end, so a newly stopped run supplies the checkpoint for the two
  // refusals.
  ASSERT_EQ(run(std::string(kArea) + " --all --seed 5 --max-iterations 300").status, 4);
  const Outcome other = run(std::string(kArea) + " --all --seed 6 --resume tilesmith-cover-checkpoint.txt");
  EXPECT_EQ(other.status, 2);
  EXPECT_NE(other.err.find("another --seed (5)"), std::string::npos) << other.err;
  // Gives no seed. The checkpoint is of a one-thread search, so asking for threads is refused even
  // with nothing else contradicting it.
  const Outcome threads = run("--engine cover --threads 2 --resume tilesmith-cover-checkpoint.txt");
  EXPECT_EQ(threads.status, 2);
  EXPECT_NE(threads.err.find("runs on one thread"), std::string::npos) << threads.err;
}

// The discrepancy search's rounds: the round that found is told, the filling
// is one the checker accepts; an area with no filling ends with exit 3
// after the round that cut nothing, which walked the one search's whole
// tree.
TEST(CoverCommandLine, TheDiscrepancySearchTellsTheRoundThatFound) {
  testy::DocasnyAdresar dir("cover-cli-discrepancies");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({8, 20, 12, 38}, 3));
  ASSERT_TRUE(p.pieces);
  const std::string area = "--engine cover --restrict --region 8 20 12 38 --gaps 0 0 0 0 --quiet";
  // Covers both ways of counting departures, once with no free levels and once together with
  // another option order and backjumping.
  for (const char* how : {"classic --free-depth 0", "rank --option-order sparing --backjump"}) {
    SCOPED_TRACE(how);
    // The filling checked below must be the one this pass wrote, not the previous pass's.
    std::filesystem::remove("tuton.txt");
    const Outcome found = run(area + " --discrepancies " + how);
    ASSERT_EQ(found.status, 0) << found.out << found.err;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(found.out, m,
                                  std::regex("found in the round of limit ([0-9]+) .*\n1 solution found after "
                                             "[0-9]+ nodes in ([0-9]+) rounds?")))
        << found.out;
    // The limits start at 0 and rise by one a round, so a filling found at limit 2 has taken 3
    // rounds.
    EXPECT_EQ(std::stoi(m[2]), std::stoi(m[1]) + 1);
    const checker::PieceReport pieces = checker::check_piece_file("zdroj.txt");
    EXPECT_TRUE(checker::check_solution_file(*pieces.pieces, "tuton.txt", p.region).complete());
  }
  // The same area with its last bound at 37 instead of 38. The status 3 of the plain search
  // confirms that it cannot be filled.
  const std::string unfillable = "--engine cover --restrict --region 8 20 12 37 --gaps 0 0 0 0 --quiet";
  const Outcome plain = run(unfillable);
  ASSERT_EQ(plain.status, 3);
  std::smatch all_nodes;
  ASSERT_TRUE(std::regex_search(plain.out, all_nodes, std::regex("every choice tried after ([0-9]+) nodes")));
  const Outcome none = run(unfillable + " --discrepancies classic");
  EXPECT_EQ(none.status, 3);
  // A round that cuts nothing has walked the whole tree, so its nodes must equal those of the
  // plain search. The limit must be at least 1: the round of limit 0 is expected to have cut
  // something.
  EXPECT_TRUE(std::regex_search(none.out, std::regex("the round of limit [1-9][0-9]* cut nothing, " +
                                                     all_nodes[1].str() + " nodes: the whole tree")))
      << none.out;
}

// Stopped by its node limit again and again, the discrepancy search leaves a
// checkpoint each time and, resumed alone, ends as one run: the same filling
// after the same nodes in the same rounds. A resume that asks for another
// search than the checkpoint's is refused and leaves the checkpoint alone.
TEST(CoverCommandLine, TheDiscrepancySearchGoesOnFromItsCheckpoint) {
  testy::DocasnyAdresar dir("cover-cli-discrepancies-resumed");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({5, 10, 11, 34}, 6));
  ASSERT_TRUE(p.pieces);
  const std::string area = "--engine cover --restrict --region 5 10 11 34 --gaps 0 0 0 0 --quiet";
  // --free-depth is left out here; the refusals below show that the checkpoint then records a free
  // depth of 6.
  const std::string lds = area + " --discrepancies rank --option-order sparing";
  const Outcome one = run(lds);
  ASSERT_EQ(one.status, 0) << one.out << one.err;
  const std::string filling = testy::precti("tuton.txt");
  // The filling is kept in memory and its file removed, so the file compared at the end must be
  // written by the resumed run.
  std::filesystem::remove("tuton.txt");

  Outcome r = run(lds + " --max-iterations 4000");
  ASSERT_EQ(r.status, 4) << r.out << r.err;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("checkpoint: .*; go on with: .*--discrepancies rank .*--resume "
                                                  "tilesmith-cover-checkpoint.txt\n")))
      << r.out;
  // The exact text of the checkpoint, compared again after each refusal.
  const std::string checkpoint = testy::precti("tilesmith-cover-checkpoint.txt");
  // Each entry differs from the checkpoint in one way: no discrepancies, another counting, another
  // free depth, another option order, or threads.
  const struct {
    std::string args, says;
  } refused[] = {
      {area + " --option-order sparing --resume tilesmith-cover-checkpoint.txt",
       "made with --discrepancies rank --free-depth 6"},
      {"--engine cover --discrepancies classic --resume tilesmith-cover-checkpoint.txt",
       "made with --discrepancies rank --free-depth 6"},
      {"--engine cover --discrepancies rank --free-depth 2 --resume tilesmith-cover-checkpoint.txt",
       "made with --discrepancies rank --free-depth 6"},
      {"--engine cover --option-order hugging --resume tilesmith-cover-checkpoint.txt", "another item rule"},
      {"--engine cover --threads 2 --resume tilesmith-cover-checkpoint.txt", "leave out --threads"},
  };
  for (const auto& c : refused) {
    const Outcome no = run(c.args);
    EXPECT_EQ(no.status, 2) << c.args;
    EXPECT_NE(no.err.find(c.says), std::string::npos) << c.args << ": " << no.err;
    EXPECT_EQ(testy::precti("tilesmith-cover-checkpoint.txt"), checkpoint) << c.args;
  }
  // The first stop is already counted, so more than 3 at the end takes at least three resumes, and
  // these name neither the area nor the kind of search.
  int stops = 1;
  for (; r.status == 4 && stops < 100; ++stops)
    r = run("--engine cover --quiet --resume tilesmith-cover-checkpoint.txt --max-iterations 4000");
  EXPECT_GT(stops, 3);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(testy::precti("tuton.txt"), filling);
  std::smatch a, b;
  const std::regex found("1 solution found after [0-9]+ nodes in [0-9]+ rounds?");
  ASSERT_TRUE(std::regex_search(one.out, a, found)) << one.out;
  ASSERT_TRUE(std::regex_search(r.out, b, found)) << r.out;
  // The compared text holds the nodes and the rounds, so the resumed run must agree in both with
  // the uninterrupted one.
  EXPECT_EQ(a.str(), b.str());

  // A checkpoint of the one search goes on as one: --discrepancies asks for another.
  ASSERT_EQ(run(area + " --option-order sparing --max-iterations 50").status, 4);
  // The opposite of the refusals above: this checkpoint has no rounds, and a discrepancy search is
  // not started from it.
  const Outcome plain = run("--engine cover --discrepancies rank --resume tilesmith-cover-checkpoint.txt");
  EXPECT_EQ(plain.status, 2);
  EXPECT_NE(plain.err.find("made without --discrepancies"), std::string::npos) << plain.err;
}

// A start that cannot go on from its checkpoint writes nothing: the
// checkpoint and the solution file are saved work.
TEST(CoverCommandLine, AResumeThatCannotStartKeepsTheSavedWork) {
  testy::DocasnyAdresar dir("cover-cli-keep");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({5, 10, 13, 34}, 1));
  ASSERT_TRUE(p.pieces);
  const std::string all = std::string(kArea) + " --all";
  ASSERT_EQ(run(all + " --max-iterations 500").status, 4);
  // A marker that no search would write. Whatever touched the solution file during a refused start
  // would change it.
  std::ofstream("tuton.txt") << "saved\n";
  const std::string checkpoint = testy::precti("tilesmith-cover-checkpoint.txt");
  // The first resume leaves out the area, the second --all; the third names a file that is no
  // checkpoint, the fourth one that does not exist.
  const struct {
    std::string args, says;
  } cases[] = {
      {"--engine cover --all --resume tilesmith-cover-checkpoint.txt", "other --restrict, --region or --gaps"},
      {std::string(kArea) + " --resume tilesmith-cover-checkpoint.txt", "another --all or --solutions"},
      {all + " --resume zdroj.txt", "no checkpoint of the cover engine"},
      {all + " --resume missing.txt", "no checkpoint"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
    EXPECT_EQ(testy::precti("tuton.txt"), "saved\n");
    // Checked after each case, because the next ones and the changed piece file below need this
    // checkpoint as it was.
    EXPECT_EQ(testy::precti("tilesmith-cover-checkpoint.txt"), checkpoint);
  }
  // The added line changes the piece file, so its fingerprint no longer fits the checkpoint. This
  // comes last because the cases above need the original pieces.
  std::ofstream("zdroj.txt", std::ios::app) << "209 1 1 100\n";
  const Outcome other = run(all + " --resume tilesmith-cover-checkpoint.txt");
  EXPECT_EQ(other.status, 2);
  EXPECT_NE(other.err.find("another piece file"), std::string::npos) << other.err;
}

// The checker's verdict on big.txt: its placements and the cells left not full.
std::string partial_verdict(const checker::Region& region) {
  const checker::PieceReport pieces = checker::check_piece_file("zdroj.txt");
  const checker::SolutionReport r = checker::check_solution_file(*pieces.pieces, "big.txt", region);
  // The first problem replaces the counts, so a faulty file cannot equal what partial_said
  // returns.
  if (!r.problems.empty()) return "invalid: " + r.problems.front();
  // Worded as in partial_said, so that the checker's verdict and the program's own claim can be
  // compared as plain strings.
  return std::to_string(r.placements) + " pieces, " + std::to_string(r.gaps.size()) + " cells not full";
}

// What a run says of its deepest partial filling: "N pieces, K cells not full".
std::string partial_said(const std::string& out) {
  // Drops the total of the pieces: "12 of 90 pieces, 40 cells" becomes "12 pieces, 40 cells not
  // full". The text for no match differs from anything partial_verdict returns, so silence cannot
  // pass as agreement.
  std::smatch m;
  const std::regex said("deepest partial filling: ([0-9]+) of [0-9]+ pieces, ([0-9]+) cells");
  return std::regex_search(out, m, said) ? m.str(1) + " pieces, " + m.str(2) + " cells not full" : "nothing said";
}

// The nodes a stopped run ran: those of the one search, and on threads those
// run in parts the one search never reaches.
long long nodes_run(const std::string& out) {
  std::smatch m;
  long long n = -1;
  if (std::regex_search(out, m, std::regex("stopped after ([0-9]+) nodes"))) n = std::stoll(m.str(1));
  // Adds the work of threads that the first number leaves out: 3000 nodes and 500 further ones
  // give 3500.
  if (std::regex_search(out, m, std::regex("([0-9]+) further nodes were run"))) n += std::stoll(m.str(1));
  return n;
}

// A run that fills nothing keeps its deepest path in big.txt, as the search
// keeps its best filling: on one thread and on threads, replacing only a
// worse one, never a file that is no filling of these pieces, and never
// writing through a planted link.
TEST(CoverCommandLine, TheDeepestPartialFillingIsKeptInBigTxt) {
  testy::DocasnyAdresar dir("cover-cli-big");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({5, 10, 17, 34}, 1));
  ASSERT_TRUE(p.pieces);
  const std::string area = "--engine cover --restrict --region 5 10 17 34 --gaps 0 0 0 0 --quiet";

  // Thirty nodes reach a shallow filling, which serves as the worse one that the deeper runs have
  // to replace.
  const Outcome shallow = run(area + " --max-iterations 30");
  ASSERT_EQ(shallow.status, 4) << shallow.err;
  EXPECT_EQ(partial_verdict(p.region), partial_said(shallow.out)) << shallow.out;
  const std::string worse = testy::precti("big.txt");
  // The link's target holds a valid but worse filling, so the next run has a reason to replace
  // big.txt. Written through the link, the new filling would land in elsewhere.txt.
  std::ofstream("elsewhere.txt") << worse;
  std::filesystem::remove("big.txt");
  std::filesystem::create_symlink("elsewhere.txt", "big.txt");

  // The first pass meets the link, the threaded one the file that the first pass left.
  for (const char* how : {"", " --threads 2"}) {
    const Outcome deep = run(area + how + " --max-iterations 3000");
    ASSERT_EQ(deep.status, 4) << how << deep.err;
    EXPECT_NE(deep.out.find("it is in "), std::string::npos) << how << deep.out;
    EXPECT_EQ(partial_verdict(p.region), partial_said(deep.out)) << how;
    // is_symlink looks at the name itself and does not follow it, so this tells a replaced link
    // from one that was written through.
    EXPECT_FALSE(std::filesystem::is_symlink("big.txt")) << "the link is replaced, not written through";
    EXPECT_EQ(testy::precti("elsewhere.txt"), worse);
    EXPECT_LT(nodes_run(deep.out), 20000) << "the limit counts the threads' work, not only what is handed on";
  }
  const std::string best = testy::precti("big.txt");
  EXPECT_NE(best, worse);

  // A shallow run after the deep ones: it must say that the file holds a better filling and leave
  // its content as it is.
  const Outcome again = run(area + " --max-iterations 30");
  EXPECT_EQ(again.status, 4);
  EXPECT_NE(again.out.find("holds a better one"), std::string::npos) << again.out;
  EXPECT_EQ(testy::precti("big.txt"), best);

  // Text that is no filling cannot be ranked as worse, so the run must keep it even though it has
  // a filling to offer.
  std::ofstream("big.txt") << "not a filling\n";
  const Outcome foreign = run(area + " --max-iterations 3000");
  EXPECT_EQ(foreign.status, 4);
  EXPECT_NE(foreign.out.find("is left alone"), std::string::npos) << foreign.out;
  EXPECT_EQ(testy::precti("big.txt"), "not a filling\n");

  // The foreign file would be left alone again, so it has to go before the sparse sets can show
  // that they write theirs.
  std::filesystem::remove("big.txt");
  const Outcome sets = run(area + " --cover-state sets --max-iterations 3000");
  EXPECT_EQ(sets.status, 4);
  EXPECT_NE(sets.out.find("it is in "), std::string::npos) << "the sparse sets keep theirs too: " << sets.out;
  EXPECT_EQ(partial_verdict(p.region), partial_said(sets.out));
}

// The bit masks count the links' solutions with --all whatever their front,
// write the links' first with a front of every item (the same tree), stop
// at --max-iterations with their deepest path in big.txt, and write
// --solutions' files the checker accepts.
TEST(CoverCommandLine, TheBitMasksCountTheSameSolutions) {
  testy::DocasnyAdresar dir("cover-cli-bits");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({8, 20, 12, 32}, 3));
  ASSERT_TRUE(p.pieces);
  const std::string area = "--engine cover --restrict --region 8 20 12 32 --gaps 0 0 0 0 --quiet";
  const Outcome plain = run(area + " --all");
  ASSERT_EQ(plain.status, 0) << plain.err;
  // Fixes the count itself. The comparisons below would otherwise accept any number that both
  // sides agree on.
  ASSERT_EQ(solutions_counted(plain.out), "solutions: 2");
  std::filesystem::rename("tuton.txt", "links.txt");
  const std::string bits = area + " --cover-state bits";
  const checker::PieceReport pieces = checker::check_piece_file("zdroj.txt");
  // Front 0 comes last on purpose: the tuton.txt it leaves is compared with the links' file after
  // the loop, while the smaller fronts may find another solution first.
  for (const char* front : {"1", "4", "0"}) {
    SCOPED_TRACE(std::string("front ") + front);
    const Outcome r = run(bits + " --all --front " + front);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(solutions_counted(r.out), solutions_counted(plain.out));
    EXPECT_TRUE(checker::check_solution_file(*pieces.pieces, "tuton.txt", p.region).complete());
  }
  EXPECT_EQ(testy::precti("tuton.txt"), testy::precti("links.txt")) << "front 0: the links' tree";

  // Cleared so that the filling judged below is the stopped run's own.
  std::filesystem::remove("big.txt");
  const Outcome stopped = run(bits + " --max-iterations 5");  // fewer nodes than pieces: no filling yet
  EXPECT_EQ(stopped.status, 4) << stopped.err;
  EXPECT_NE(stopped.out.find("no checkpoint"), std::string::npos) << stopped.out;
  // The bit masks keep no checkpoint, so reaching the limit must not leave a file that looks like
  // one to resume.
  EXPECT_FALSE(std::filesystem::exists("tilesmith-cover-checkpoint.txt"));
  EXPECT_EQ(partial_verdict(p.region), partial_said(stopped.out)) << stopped.out;

  ASSERT_EQ(run(bits + " --solutions 2").status, 0);
  for (const char* name : {"cover_1.txt", "cover_2.txt"})
    EXPECT_TRUE(checker::check_solution_file(*pieces.pieces, name, p.region).complete()) << name;
}

// --export-dlx writes the engine's problem; --import-solution turns an
// answer to it into tuton.txt, and refuses one that is no solution.
TEST(CoverCommandLine, ExportsTheProblemAndImportsAnAnswer) {
  testy::DocasnyAdresar dir("cover-cli-dlx");
  const cover_test::Puzzle p = cover_test::make(cover_test::cut({8, 20, 12, 32}, 3));
  ASSERT_TRUE(p.pieces);
  const std::string area = "--engine cover --restrict --region 8 20 12 32 --gaps 0 0 0 0 --quiet";
  // The problem is encoded here as well, so that option numbers in the test can be matched with
  // lines of the exported file.
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  const Outcome written = run(area + " --export-dlx problem.dlx");
  ASSERT_EQ(written.status, 0) << written.err;
  EXPECT_NE(written.out.find(std::to_string(k.moznosti.size()) + " options"), std::string::npos) << written.out;
  const std::string text = testy::precti("problem.dlx");
  std::vector<std::string> lines;
  // Cuts the text at its newlines; the newline at the very end adds no empty line.
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t e = text.find('\n', i);
    lines.push_back(text.substr(i, e - i));
    i = e + 1;
  }
  // The comment and the items take the first two places, so option m stands at lines[m + 2]. The
  // answers below are built on that.
  ASSERT_EQ(lines.size(), k.moznosti.size() + 2) << "a comment, the items, one line an option";
  EXPECT_FALSE(std::filesystem::exists("tuton.txt")) << "nothing is searched";

  Resitel r(k);
  cover_test::Collector all;
  r.hledej(all);
  ASSERT_EQ(all.found.size(), 2u);
  std::ofstream answer("answer.txt");
  answer << "1:\n";
  // Each line carries a remark after its items, and a "1:" stands above them, so the import has to
  // cope with text around the options. The second solution found is put first to tell it apart
  // from the one a search would write.
  for (const int32_t m : all.found[1]) answer << " " << lines[m + 2] << " (1 of 2)\n";
  // The second answer has a single option and is no solution by itself. The import must take the
  // first answer and not be misled by this one.
  answer << "2:\n " << lines[all.found[0][0] + 2] << "\n";
  // Closed here so that all the text is in the file before the program reads it.
  answer.close();
  const Outcome read = run(area + " --import-solution answer.txt");
  EXPECT_EQ(read.status, 0) << read.err;
  const checker::PieceReport pieces = checker::check_piece_file("zdroj.txt");
  EXPECT_TRUE(checker::check_solution_file(*pieces.pieces, "tuton.txt", p.region).complete());
  // The expected tuton.txt, built from the placements of that solution: piece, x, y and rotation
  // on a line, in the order placements() gives them.
  std::string lines_of_second;
  for (const Umisteni& u : cover_test::placements(k, all.found[1]))
    lines_of_second += std::to_string(u.prvek) + " " + std::to_string(u.x) + " " + std::to_string(u.y) + " " +
                       std::to_string(u.natoceni) + "\n";
  EXPECT_EQ(testy::precti("tuton.txt"), lines_of_second) << "the answer's first solution";

  std::filesystem::remove("tuton.txt");
  // One option of a solution that needs more leaves items uncovered, so this is no exact cover.
  std::ofstream("short.txt") << lines[all.found[0][0] + 2] << "\n";
  const Outcome refused = run(area + " --import-solution short.txt");
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("short.txt: its options are no exact cover"), std::string::npos) << refused.err;
  // The earlier tuton.txt was removed above, so its absence shows that the refused import wrote
  // nothing.
  EXPECT_FALSE(std::filesystem::exists("tuton.txt"));
  const Outcome missing = run(area + " --import-solution missing.txt");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("missing.txt"), std::string::npos) << missing.err;
}

}  // namespace
}  // namespace tilesmith
