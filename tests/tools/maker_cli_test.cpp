// The maker's command line: help, refused arguments, the files it writes, and
// that a refused or failed run leaves an earlier puzzle as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/fast/radek_shellu.h"
#include "tests/fast/stav_pro_test.h"
#include "tools/maker/command.h"

namespace tilesmith::maker {
namespace {

namespace fs = std::filesystem;

using Outcome = testy::Vystup;

// Runs a shell command line with the maker as $M.
Outcome run(const std::string& line) { return testy::radek_shellu("M='" + std::string(TILESMITH_MAKER) + "';", line); }

// The arguments are spliced into a shell line unescaped, so quoting inside them works as in a
// terminal: '' reaches the maker as an empty argument.
Outcome maker(const std::string& args) { return run("$M " + args); }

// Files of the working folder whose names start with a dot: the temporaries.
std::vector<std::string> temporaries(const fs::path& dir = ".") {
  // The directory iterator skips "." and "..", so an empty result means no dot-named entry is
  // there. It doesn't descend into subfolders; what is left inside those needs its own check.
  std::vector<std::string> out;
  for (const auto& f : fs::directory_iterator(dir))
    if (f.path().filename().string().front() == '.') out.push_back(f.path().filename().string());
  return out;
}

// An earlier puzzle in the working folder, to see that a run leaves it alone.
class MakerFiles : public ::testing::Test {
 protected:
  // Each stream is a temporary that closes at the end of its statement, so both texts are on disk
  // before a test starts the maker.
  void SetUp() override {
    std::ofstream("zdroj.txt") << "earlier pieces\n";
    std::ofstream("reseni.txt") << "earlier solution\n";
  }
  // The name labels the case in a failure message, since one test calls this for many cases.
  void expect_earlier_pair(const std::string& name) {
    EXPECT_EQ(testy::precti("zdroj.txt"), "earlier pieces\n") << name;
    EXPECT_EQ(testy::precti("reseni.txt"), "earlier solution\n") << name;
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty list here.
    EXPECT_TRUE(temporaries().empty()) << name << ": " << temporaries().front();
  }
  // As a member it is constructed before SetUp runs, and it lives until the test is over, so the
  // relative names above stay inside this folder.
  testy::DocasnyAdresar dir_{"maker-files"};
};

struct Case {
  const char* name;
  std::string line;  // after $M, or a whole shell line
  int status;
  const char* message;  // a part of the output
};

// SetUp runs once for the whole table, so each case relies on the ones before it having left the
// pair alone. A case that changes a file makes the later ones fail too; the first name reported is
// the one to look at.
TEST_F(MakerFiles, RefusedAndFailedRunsSayWhyAndLeaveTheEarlierPuzzle) {
  // Target of the two "onto a folder" cases; it must exist before the loop and is inspected again
  // after it.
  fs::create_directory("folder");
  // Several rows lean on defaults: the oversized gaps are measured against region 0 0 20 40, where
  // 30 rows of gap exceed 20, and the default first point 1 18 misses a region whose columns start
  // after 20. The FIFO row saves the maker's status in s, replaces it with 99 if the FIFO is gone,
  // and removes the FIFO before exiting. The size-limit row ignores XFSZ because that signal would
  // otherwise kill the maker; ignored, the write fails with an error it can report.
  const Case cases[] = {
      {"halves not a number", "--halves nan", kBadArguments, "--halves: 'nan' is not a number from 0 to 0.5"},
      {"halves infinite", "--halves inf", kBadArguments, "--halves: 'inf' is not a number from 0 to 0.5"},
      {"halves beyond what cuts in time", "--halves 0.6", kBadArguments, "'0.6' is too large: a number from 0 to 0.5"},
      {"negative seed", "--seed -1", kBadArguments, "--seed: '-1' is not a whole number"},
      {"seed past 64 bits", "--seed 99999999999999999999", kBadArguments, "is not a whole number"},
      {"seed not a number", "--seed x", kBadArguments, "--seed: 'x' is not a whole number"},
      {"reversed corners", "--grown --restrict --region 20 40 0 0", kBadArguments, "the corners are reversed"},
      {"empty rectangle", "--region 5 5 5 9", kBadArguments, "the corners are reversed or leave no row"},
      {"corner off the board", "--region 0 0 32 40", kBadArguments, "--region KX 32 is outside 0..31"},
      {"corner past int", "--region 0 0 2147483648 40", kBadArguments, "Could not convert"},
      {"gaps larger than the region", "--grown --restrict --gaps 0 0 30 5", kBadArguments,
       "--gaps 0 0 30 5 leave no row or column of --region 0 0 20 40"},
      {"negative gap", "--grown --restrict --gaps 0 -1 3 5", kBadArguments, "--gaps MZY -1 is outside 0..54"},
      {"first point in the frame", "--grown --first 0 0", kBadArguments, "--first 0 0 is off the board"},
      {"first point beyond the outline", "--grown --first 1 2", kBadArguments, "--first 1 2 is off the board"},
      {"first point past int", "--grown --first 2147483647 -2147483648", kBadArguments, "is outside 0..31"},
      {"first point outside the region", "--grown --restrict --region 0 20 10 40", kBadArguments,
       "--first 1 18 lies outside --region 0 20 10 40"},
      {"gaps without the switch", "--grown --gaps 0 0 1 1", kBadArguments,
       "--gaps: it sets the area of restricted mode"},
      {"switch without growing", "--restrict", kBadArguments, "they go with --grown"},
      {"first point without growing", "--first 1 18", kBadArguments, "they go with --grown"},
      {"three corners", "--region 1 2 3", kBadArguments, "--region"},
      {"one file for both", "--pieces a.txt --solution ./a.txt", kBadArguments, "they name the same file"},
      {"empty name", "--pieces ''", kBadArguments, "each must name something"},
      {"unknown option", "--colour", kBadArguments, "--colour"},
      {"area of no whole pieces", "--region 0 0 10 10", kNoPuzzle, "68 free half-triangle units"},
      // Failed writes: nothing of the earlier pair changes.
      {"missing folder", "--region 12 20 18 30 --dir missing", kNotWritten, "cannot write 'missing/reseni.txt'"},
      // The piece file could be written, its solution not: neither is.
      {"solution into a missing folder", "--region 12 20 18 30 --solution missing/reseni.txt", kNotWritten,
       "No such file or directory\nno puzzle written"},
      {"solution onto a folder", "--region 12 20 18 30 --solution folder", kNotWritten,
       "cannot write './folder': Is a directory"},
      {"pieces onto a folder", "--region 12 20 18 30 --pieces folder", kNotWritten, "Is a directory"},
      // Refused before any work: a rename would put a regular file there.
      {"solution onto a FIFO",
       "mkfifo fifo; $M --region 12 20 18 30 --solution fifo; s=$?; test -p fifo || s=99; rm fifo; exit $s",
       kNotWritten,
       "cannot write './fifo': it is a FIFO, not a regular file; it is never written over\nno puzzle made"},
      // A disk that fills up: the larger piece file of the whole board fails
      // half-way, after its solution was written in full.
      {"file size limit", "trap '' XFSZ; ulimit -f 8; $M --seed 2 --quiet", kNotWritten,
       "cannot write './zdroj.txt': File too large\nno puzzle written"},
  };
  for (const Case& c : cases) {
    // A row that mentions $M is already a whole shell line and runs unchanged; other rows are bare
    // arguments, so "--halves nan" becomes "$M --halves nan".
    const std::string line = c.line.find("$M") == std::string::npos ? "$M " + c.line : c.line;
    const Outcome r = run(line);
    // Expectations rather than assertions keep the loop going, so one run reports every failing
    // row.
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << ": " << r.output;
    expect_earlier_pair(c.name);
  }
  // The check for temporaries looks only at the working folder, so a file left inside this one
  // would show up only here.
  EXPECT_TRUE(fs::is_directory("folder") && fs::is_empty("folder"));
}

// The maker never wrote through a fixed temporary name: links planted at the
// old names (and what they point to) stay as they were.
TEST_F(MakerFiles, PlantedLinksAtTemporaryNamesAreNotFollowed) {
  fs::create_directory("elsewhere");
  std::ofstream("elsewhere/target.txt") << "not the maker's\n";
  for (const char* name : {"zdroj.txt.part", "reseni.txt.part"})
    fs::create_symlink(fs::absolute("elsewhere/target.txt"), name);
  // The run has to succeed: a refused one would leave the links untouched and prove nothing.
  const Outcome r = maker("--region 12 20 18 30 --seed 4 --quiet");
  EXPECT_EQ(r.status, kWritten) << r.output;
  // Opening either planted name for writing would have gone through the link and replaced this
  // text.
  EXPECT_EQ(testy::precti("elsewhere/target.txt"), "not the maker's\n");
  // is_symlink looks at the link itself, so a link that was deleted or replaced by a regular file
  // fails here.
  for (const char* name : {"zdroj.txt.part", "reseni.txt.part"}) EXPECT_TRUE(fs::is_symlink(name)) << name;
  // symlink_status does not follow links, so this also fails if the piece file had become a link
  // to a regular file.
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("zdroj.txt")));
  EXPECT_NE(testy::precti("zdroj.txt"), "earlier pieces\n");
  // The planted names end in ".part" but do not start with a dot, so they are not counted here.
  EXPECT_TRUE(temporaries().empty());
}

// Uses its own folder instead of the fixture, so no earlier pair exists and the files found
// afterwards come from these runs.
TEST(MakerCommand, WritesThePuzzleAndTheCommandsThatUseIt) {
  testy::DocasnyAdresar dir("maker-cli");
  const Outcome help = maker("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("Exit status: 0 written, 1 no puzzle could be made, 2 bad arguments"), std::string::npos)
      << help.output;

  const Outcome made = maker("--region 12 20 18 30 --seed 4 --quiet");
  EXPECT_EQ(made.status, kWritten) << made.output;
  // The start corner is exclusive: rows 13..18 and columns 21..30 give 60 whole triangles, or 120
  // half-triangle units, and at twelve units a piece that makes 10.
  EXPECT_NE(made.output.find("10 pieces"), std::string::npos) << made.output;
  // The gaps are printed although none were given, and the closing newline in the expected text
  // proves that nothing follows them.
  EXPECT_NE(made.output.find("tilesmith-check --pieces ./zdroj.txt --solution ./reseni.txt --region 12 20 18 30 "
                             "--gaps 0 0 0 0\n"),
            std::string::npos)
      << made.output;
  EXPECT_NE(made.output.find("solve it with: tilesmith --headless --engine cover --restrict --region 12 20 18 30 "
                             "--gaps 0 0 0 0\n"),
            std::string::npos)
      << made.output;
  EXPECT_TRUE(fs::exists("zdroj.txt") && fs::exists("reseni.txt"));

  // The folder has to be there first; the maker reports a missing one as a failed write instead of
  // creating it.
  fs::create_directory("out");
  const Outcome grown = maker(
      "--grown --restrict --region 0 14 12 30 --gaps 0 2 2 2 --dir out --pieces p.txt "
      "--solution s.txt --quiet");
  EXPECT_EQ(grown.status, kWritten) << grown.output;
  // No first point was passed, yet the command must spell out the default 1 18. Unlike the command
  // for the cut puzzle, this one names no engine.
  EXPECT_NE(
      grown.output.find("tilesmith --headless --dir out --restrict --region 0 14 12 30 --gaps 0 2 2 2 --first 1 18"),
      std::string::npos)
      << grown.output;
  // The checker's command carries the folder inside both file paths, where the solver's command
  // passes it as --dir.
  EXPECT_NE(grown.output.find("tilesmith-check --pieces out/p.txt --solution out/s.txt --region 0 14 12 30 "
                              "--gaps 0 2 2 2"),
            std::string::npos)
      << grown.output;
  EXPECT_TRUE(fs::exists("out/p.txt") && fs::exists("out/s.txt"));
}

// The parser does no work: it touches no file and writes only to its streams.
TEST(MakerParse, OnlyParses) {
  // Both streams are shared by all the parses below, so the check that they are empty has to come
  // before the refused command.
  std::ostringstream out, err;
  const char* args[] = {"tilesmith-maker",
                        "--grown",
                        "--restrict",
                        "--dir",
                        "/no/such/folder",
                        "--seed",
                        "18446744073709551615",
                        "--halves",
                        "0.5",
                        "--first",
                        "5",
                        "17"};
  // The result holds either the parsed command or, on refusal, an exit status. The count 12 must
  // match the entries in args.
  const auto parsed = parse_maker_command(12, args, out, err);
  ASSERT_TRUE(std::holds_alternative<MakerCommand>(parsed)) << err.str();
  const MakerCommand& c = std::get<MakerCommand>(parsed);
  // This is 2^64 - 1, the largest seed that fits; the refused table holds one that does not.
  EXPECT_EQ(c.options.seed, 18446744073709551615ull);
  // 0.5 is the upper limit and still accepted. It is exact in binary, so comparing with == is
  // sound.
  EXPECT_EQ(c.options.half_share, 0.5);
  EXPECT_EQ(c.options.first_x, 5);
  // The folder is joined with the default piece file name, as --pieces was not given.
  EXPECT_EQ(c.piece_path(), "/no/such/folder/zdroj.txt");
  EXPECT_FALSE(fs::exists("/no/such/folder"));
  EXPECT_TRUE(out.str().empty() && err.str().empty());

  // No arguments at all, not even the program's name: the defaults.
  EXPECT_TRUE(std::holds_alternative<MakerCommand>(parse_maker_command(0, nullptr, out, err)));

  const char* bad[] = {"tilesmith-maker", "--halves", "nan"};
  const auto refused = parse_maker_command(3, bad, out, err);
  // An assertion, because std::get on the wrong alternative would throw on the next line.
  ASSERT_TRUE(std::holds_alternative<int>(refused));
  EXPECT_EQ(std::get<int>(refused), kBadArguments);
  EXPECT_NE(err.str().find("'nan' is not a number from 0 to 0.5"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tilesmith::maker
