// The command line of tilesmith-units: what each subcommand takes, and what
// it refuses before touching any file.
#include "tools/units/command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <variant>

#include "tools/units/work.h"

namespace tilesmith::units {
namespace {

// result holds the command when the line is accepted, or the exit status when there is nothing
// left to run: kOk after help, kBadInput after a refusal.
struct Parsed {
  std::variant<UnitsCommand, int> result;
  std::string out, err;
};

// Calls the parser with the program's name in front, as main's arguments have it, and captures
// both streams. argv only borrows the strings of args, so the name is inserted before any pointer
// is taken and args stays unchanged until the parser returns.
Parsed parse(std::vector<std::string> args) {
  args.insert(args.begin(), "tilesmith-units");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  auto r = parse_units_command(static_cast<int>(argv.size()), argv.data(), out, err);
  return {std::move(r), out.str(), err.str()};
}

TEST(UnitsCommandLine, SplitTakesTheRunnersInputsAndASize) {
  const Parsed p = parse({"split", "w",  "--pieces", "p.txt", "--restrict", "--region", "4", "14",
                          "12",    "26", "--gaps",   "2",     "2",          "4",        "4", "--first",
                          "5",     "15", "--resume", "r.txt", "--units",    "7"});
  // A fatal check, because std::get throws when the variant holds the other type; the parser's
  // message is shown as the reason.
  ASSERT_TRUE(std::holds_alternative<UnitsCommand>(p.result)) << p.err;
  const UnitsCommand& c = std::get<UnitsCommand>(p.result);
  EXPECT_EQ(c.action, Action::Split);
  EXPECT_EQ(c.work, "w");
  EXPECT_EQ(c.pieces, "p.txt");
  EXPECT_EQ(c.resume, "r.txt");
  EXPECT_EQ(c.units, 7);
  // 0 stands for no depth given. It cannot be mistaken for a typed one, since --depth 0 is
  // refused.
  EXPECT_EQ(c.depth, 0);
  const Vstupy& v = c.inputs;
  // Compared as one list, in the order of the options: 1 for --restrict, then the four numbers of
  // --region, the four of --gaps and the two of --first.
  EXPECT_EQ(std::vector<int>({v.omezeni, v.zacatek_x, v.zacatek_y, v.konec_x, v.konec_y, v.mezera_zacatek_x,
                              v.mezera_zacatek_y, v.mezera_konec_x, v.mezera_konec_y, v.prvni_bod_x, v.prvni_bod_y}),
            std::vector<int>({1, 4, 14, 12, 26, 2, 2, 4, 4, 5, 15}));
}

TEST(UnitsCommandLine, DefaultsAreThoseOfTheRunner) {
  const Parsed p = parse({"split", "w"});
  ASSERT_TRUE(std::holds_alternative<UnitsCommand>(p.result)) << p.err;
  const UnitsCommand& c = std::get<UnitsCommand>(p.result);
  EXPECT_EQ(c.pieces, "zdroj.txt");
  // A default Vstupy is the yardstick, so the defaults are not repeated here as numbers and the
  // test follows them when they change.
  const Vstupy d;
  EXPECT_EQ(c.inputs.omezeni, d.omezeni);
  EXPECT_EQ(c.inputs.konec_y, d.konec_y);
  EXPECT_EQ(c.inputs.mezera_konec_y, d.mezera_konec_y);
  EXPECT_EQ(c.inputs.prvni_bod_y, d.prvni_bod_y);
  EXPECT_EQ(c.unit_iterations, kUnitIterations) << "cut by size unless a depth or a count is given";
  // Either option replaces cutting by size: with --depth 3 or --units 3, unit_iterations drops to
  // 0.
  for (const char* size : {"--depth", "--units"}) {
    const Parsed by = parse({"split", "w", size, "3"});
    ASSERT_TRUE(std::holds_alternative<UnitsCommand>(by.result)) << by.err;
    EXPECT_EQ(std::get<UnitsCommand>(by.result).unit_iterations, 0) << size;
  }
}

TEST(UnitsCommandLine, EverySubcommandFindsItsTarget) {
  const struct {
    std::vector<std::string> args;
    Action action;
    // list, status and merge name a work folder and leave unit empty; run and resplit name a unit
    // file and leave work empty. Only merge fills out, with the folder of --out or else one under
    // the work folder: w gives w/out.
    std::string work, unit, out;
  } cases[] = {
      {{"list", "w"}, Action::List, "w", "", ""},
      {{"status", "w"}, Action::Status, "w", "", ""},
      {{"merge", "w"}, Action::Merge, "w", "", "w/out"},
      {{"merge", "w", "--out", "o"}, Action::Merge, "w", "", "o"},
      {{"run", "w/units/u1.unit"}, Action::Run, "", "w/units/u1.unit", ""},
      {{"resplit", "w/units/u1.unit", "--depth", "2"}, Action::Resplit, "", "w/units/u1.unit", ""},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.args);
    ASSERT_TRUE(std::holds_alternative<UnitsCommand>(p.result)) << c.args[0] << ": " << p.err;
    const UnitsCommand& u = std::get<UnitsCommand>(p.result);
    EXPECT_EQ(u.action, c.action) << c.args[0];
    EXPECT_EQ(u.work, c.work) << c.args[0];
    EXPECT_EQ(u.unit, c.unit) << c.args[0];
    EXPECT_EQ(u.out, c.out) << c.args[0];
  }
  const Parsed run = parse({"run", "u.unit", "--checkpoint-minutes", "0.5"});
  ASSERT_TRUE(std::holds_alternative<UnitsCommand>(run.result)) << run.err;
  // Fractions of a minute are taken. 0.5 has an exact binary form, so it can be compared for
  // equality.
  EXPECT_EQ(std::get<UnitsCommand>(run.result).checkpoint_minutes, 0.5);
}

TEST(UnitsCommandLine, RefusedArgumentsSayWhy) {
  const struct {
    std::vector<std::string> args;
    // A fragment the error text must contain, not the whole text. --gaps is tried with --restrict
    // and a bad number, then with good numbers but no --restrict. nan has its own line because a
    // check for below 0 does not catch it: every comparison of order with NaN is false.
    const char* message;
  } cases[] = {
      {{}, "subcommand"},
      {{"slice", "w"}, "slice"},
      {{"split"}, "WORK"},
      {{"run"}, "UNIT"},
      {{"split", "w", "--depth", "2", "--units", "5"}, "excludes"},
      {{"resplit", "u.unit", "--depth", "1", "--units", "5"}, "excludes"},
      {{"split", "w", "--depth", "0"}, "--depth"},
      {{"split", "w", "--depth", "210"}, "--depth"},
      {{"resplit", "u.unit", "--depth", "0"}, "--depth"},
      {{"split", "w", "--units", "0"}, "--units"},
      {{"split", "w", "--unit-iterations", "0"}, "--unit-iterations"},
      {{"split", "w", "--unit-iterations", "1000", "--depth", "2"}, "excludes"},
      {{"split", "w", "--units", "9", "--unit-iterations", "1000"}, "excludes"},
      {{"split", "w", "--engine", "cover", "--unit-iterations", "1000"}, "cut by --depth or --units, not by estimate"},
      {{"split", "w", "--engine", "cover", "--spread", "0.3"}, "cut by --depth or --units, not by estimate"},
      {{"split", "w", "--spread", "0.3", "--depth", "2"}, "excludes"},
      {{"split", "w", "--spread", "-1"}, "below 0"},
      {{"split", "w", "--spread", "nan"}, "is not a number"},
      {{"split", "w", "--region", "1", "2", "3"}, "--region"},
      {{"split", "w", "--first", "99", "15"}, "--first X is 99"},
      {{"split", "w", "--restrict", "--gaps", "0", "-1", "2", "2"}, "--gaps MZY is -1"},
      {{"split", "w", "--gaps", "0", "0", "2", "2"}, "--gaps sets the area of restricted mode"},
      {{"split", "w", "--pieces", ""}, "--pieces"},
      {{"split", ""}, "must name something"},
      {{"run", "u.unit", "--checkpoint-minutes", "-1"}, "--checkpoint-minutes"},
      {{"list", "w", "--restrict"}, "--restrict"},
      {{"merge", "w", "--out", ""}, "--out"},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.args);
    // The first case has no arguments, and args[0] of an empty vector is undefined.
    const std::string line = c.args.empty() ? "(none)" : c.args[0];
    ASSERT_TRUE(std::holds_alternative<int>(p.result)) << line;
    EXPECT_EQ(std::get<int>(p.result), kBadInput) << line;
    EXPECT_NE(p.err.find(c.message), std::string::npos) << line << ": " << p.err;
    // A refusal speaks on the error stream alone, so whatever reads the output gets nothing.
    EXPECT_EQ(p.out, "") << line;
  }
}

TEST(UnitsCommandLine, HelpOfEachSubcommandTellsItsOwnStory) {
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--help"}, "Exit status: 0 done, 1 merge"}, {{"split", "--help"}, "the size of the subtrees"},
      {{"list", "--help"}, "one per line"},         {{"run", "--help"}, "SIGINT or SIGTERM"},
      {{"resplit", "--help"}, "NAME.unit.split"},   {{"status", "--help"}, "stopped with a checkpoint"},
      {{"merge", "--help"}, "nothing is written"},
  };
  for (const auto& c : cases) {
    const Parsed p = parse(c.args);
    ASSERT_TRUE(std::holds_alternative<int>(p.result)) << c.args[0];
    // Help comes back as an int like a refusal; the status kOk and the text on the output stream
    // tell them apart.
    EXPECT_EQ(std::get<int>(p.result), kOk) << c.args[0];
    EXPECT_NE(p.out.find(c.says), std::string::npos) << c.args[0] << ": " << p.out;
  }
}

}  // namespace
}  // namespace tilesmith::units
