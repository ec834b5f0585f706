// tilesmith-check as a user runs it: the message and the exit status of every
// kind of bad argument and bad input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/fast/radek_shellu.h"
#include "tests/fast/stav_pro_test.h"
#include "tools/checker/command.h"

namespace tilesmith::checker {
namespace {

// Root of the source tree, compiled in as a string, so the demo files are found whatever folder
// the test runs in.
const std::string kRoot = TILESMITH_SOURCE_DIR;

using Outcome = testy::Vystup;

// Runs a shell command line with the checker as $C.
Outcome run(const std::string& line) { return testy::radek_shellu("C='" + std::string(TILESMITH_CHECK) + "';", line); }

// One row of the table below: the checker must end with this status and print this text. The line
// is a std::string because many rows are joined from a shared prefix and their own options.
struct Case {
  const char* name;
  std::string line;  // after $C
  int status;
  const char* message;  // a part of the output
};

// The demo puzzle and its filling of the default region, plus broken files.
class CheckCommand : public ::testing::Test {
 protected:
  // Each stream is a temporary, so it is flushed and closed at the end of its statement and the
  // file is complete before a checker process opens it.
  void SetUp() override {
    std::ofstream("zdroj.txt") << testy::precti(kRoot + "/demo/zdroj.txt");
    std::ofstream("reseni.txt") << testy::precti(kRoot + "/demo/reseni.txt");
    // Anchors at both ends of the 32-bit range: adding to the first or subtracting from the second
    // would overflow.
    std::ofstream("huge.txt") << "1 2147483647 2147483647 1\n2 -2147483648 -2147483647 1\n";
    std::ofstream("huge-piece.txt") << "1 1 1 100\n1 2147483647 2147483647 100\n1 -2147483648 1 100\n";
    // The length is given because a string built from the literal alone would end at the NUL: 5
    // characters before it, the NUL itself, then a blank, three digits and the newline make 11.
    std::ofstream("nul.txt") << std::string("1 1 1\0 100\n", 11);
    std::ofstream("long.txt") << std::string(5000, '1') << "\n";
    std::ofstream("bad-code.txt") << "1 1 1 3\n";
  }
  // Built with the fixture, before SetUp writes its files by relative name, and destroyed only
  // after the test body has run.
  testy::DocasnyAdresar dir_{"check-cli"};
};

TEST_F(CheckCommand, EveryOutcomeHasItsStatusAndMessage) {
  // Rows to fill run from the first corner plus its gap plus 1 to the second corner less its gap,
  // and columns likewise. With the gaps 0 0 3 5 that is rows 1..17 and columns 1..35, the same
  // cells as the region 0 0 17 35 without gaps.
  const std::string demo = "--solution reseni.txt --region 0 0 20 40";
  const std::string solution = "--solution reseni.txt";
  // Each line goes through the shell, so redirections work and \n ends the lines of a
  // here-document. An empty range shows as a start past its end: the region 0 7 20 7 asks for
  // columns 8..7, and gaps of 10 and 10 in 20 rows for rows 11..10. Corner 32 is a readable number
  // refused by the range check, while 2147483648 already fails the conversion to int.
  const Case cases[] = {
      {"help", "--help", kValid, "Exit status: 0 valid"},
      {"pieces keep every rule", "--pieces zdroj.txt", kValid, "piece file: keeps every rule"},
      {"filling with the search's values", demo + " --gaps 0 0 3 5", kValid, "a valid filling, complete"},
      {"inner part without gaps", solution + " --region 0 0 17 35", kValid, "complete"},
      {"whole board", solution + " --quiet", kIncomplete, "incomplete"},
      {"empty solution", "--solution /dev/null --region 0 0 20 40 --gaps 0 0 3 5", kIncomplete,
       "0 placements, a valid filling, incomplete"},
      // Files that are no regular file are refused, never read as empty.
      {"folder as pieces", "--pieces .", kInvalid, "cannot read '.': it is a folder"},
      {"folder as solution", "--solution .", kInvalid, ".: not read"},
      {"missing piece file", "--pieces missing.txt", kInvalid, "cannot read 'missing.txt'"},
      {"broken pieces through a pipe", "--pieces /dev/stdin < bad-code.txt", kInvalid, "code 3 is no cell code"},
      {"broken pieces piped", "--pieces /dev/stdin <<EOF\n1 1 1 3\nEOF", kInvalid, "code 3 is no cell code"},
      {"good pieces piped", "--pieces /dev/stdin < zdroj.txt", kValid, "keeps every rule"},
      // Numbers at the edge of int: refused without arithmetic on them.
      {"huge anchors", "--solution huge.txt", kInvalid, "anchor off the board at (2147483647, 2147483647)"},
      {"huge rows in a piece file", "--pieces huge-piece.txt", kInvalid, "row 2147483647 outside 1..4"},
      {"number past int", "--solution /dev/stdin <<EOF\n1 99999999999 1 1\nEOF", kInvalid,
       "'99999999999' is out of range"},
      {"NUL byte quoted", "--pieces nul.txt", kInvalid, "'1\\x00' is not an integer"},
      {"line too long", "--pieces long.txt", kInvalid, "long.txt:1: line longer than 1024 characters"},
      // Bad arguments.
      {"reversed region", solution + " --region 5 5 1 1", kBadArguments, "no row to fill: rows 6..1"},
      {"empty region", solution + " --region 0 7 20 7", kBadArguments, "no column to fill"},
      {"gaps eat the region", demo + " --gaps 10 0 10 0", kBadArguments, "no row to fill"},
      {"corner off the board", solution + " --region 0 0 32 40", kBadArguments, "region KX 32 is outside 0..31"},
      {"negative gap", demo + " --gaps 0 -1 0 0", kBadArguments, "gap MZY -1 is outside 0..54"},
      {"corner past int", solution + " --region 0 0 2147483648 40", kBadArguments, "Could not convert"},
      {"three corners", solution + " --region 0 0 20", kBadArguments, "--region"},
      {"region without a solution", "--region 0 0 20 40", kBadArguments, "they go with --solution"},
      {"empty piece file name", "--pieces ''", kBadArguments, "--pieces: names no file"},
      {"unknown option", "--colour", kBadArguments, "--colour"},
  };
  // EXPECT lets the loop go on after a failed row, so one run reports them all by name.
  for (const Case& c : cases) {
    const Outcome r = run("$C " + c.line);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.output.substr(0, 2000);
    // The message may stand anywhere in the output. "complete" is also found inside "incomplete",
    // so for those rows it is the status that tells the two outcomes apart.
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.name << ": " << r.output.substr(0, 2000);
  }
}

// The parser does no work: it touches no file and writes only to its streams.
TEST(CheckParse, OnlyParses) {
  std::ostringstream out, err;
  // The piece file's folder does not exist, so a parser that tried to open the file could not
  // succeed here.
  const char* args[] = {"tilesmith-check",
                        "--pieces",
                        "/no/such/folder/p.txt",
                        "--solution",
                        "s.txt",
                        "--region",
                        "0",
                        "0",
                        "20",
                        "40",
                        "--gaps",
                        "0",
                        "0",
                        "3",
                        "5"};
  // 15 counts the program's name too. The result holds either the options or, when parsing ends
  // the command, an exit status.
  const auto parsed = parse_check_command(15, args, out, err);
  // ASSERT, because std::get below throws when the result holds the status instead.
  ASSERT_TRUE(std::holds_alternative<CheckOptions>(parsed)) << err.str();
  const CheckOptions& o = std::get<CheckOptions>(parsed);
  EXPECT_EQ(o.pieces, "/no/such/folder/p.txt");
  // The third number of --region, and below it the fourth of --gaps: they show that the values
  // land in their fields in order.
  EXPECT_EQ(o.region.bottom, 20);
  EXPECT_EQ(o.region.gap_right, 5);
  // Checked before the later calls, which share these two streams.
  EXPECT_TRUE(out.str().empty() && err.str().empty());

  // No arguments at all, not even the program's name: the defaults.
  EXPECT_TRUE(std::holds_alternative<CheckOptions>(parse_check_command(0, nullptr, out, err)));

  // Equal corners are within the board but leave rows 4..3, so the parser itself must refuse a
  // region without rows, before any file is read.
  const char* bad[] = {"tilesmith-check", "--solution", "s.txt", "--region", "3", "3", "3", "3"};
  const auto refused = parse_check_command(8, bad, out, err);
  ASSERT_TRUE(std::holds_alternative<int>(refused));
  EXPECT_EQ(std::get<int>(refused), kBadArguments);
  EXPECT_NE(err.str().find("no row to fill"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace tilesmith::checker
