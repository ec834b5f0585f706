/*
 * Turns the command line of tilesmith-units into one UnitsCommand, or into an exit status when
 * there is nothing to run. Small helpers declare the arguments that several subcommands share; the
 * parser declares every subcommand on the same command object, lets CLI11 fill it, and then checks
 * the combinations that CLI11 was not told about. Those checks throw CLI11's own errors, so that a
 * bad combination, a parse error and a request for help all leave through one handler. Of the
 * paths, this code itself checks only that they are not empty.
 */
#include "tools/units/command.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>
#include <vector>

#include "puzzle/files/desetinne_cislo.h"
#include "puzzle/files/radkovy_vstup.h"
#include "tools/units/work.h"
#include "verze.h"

namespace tilesmith::units {
namespace {

// The file names and status numbers are plain text here, so a change to either in the code has to
// be repeated in these help texts.
const char* const kAbout =
    "Runs one search as work units: each unit is a subtree of the search that any machine can\n"
    "run on its own, and the results of all of them combine into exactly the files the one\n"
    "search (tilesmith --headless) writes, with its iteration count. Each subcommand has\n"
    "its own --help.\n\n"
    "Files: WORK/zdroj.txt (the pieces), WORK/plan.txt (the entries of the split in order),\n"
    "WORK/units/NAME.unit (a unit), and beside it NAME.result (its outcome), NAME.checkpoint\n"
    "(a stopped run), NAME.running (the host and pid of the run under way). Every file is\n"
    "written whole under a temporary name and then renamed.\n\n"
    "Exit status: 0 done, 1 merge: results still missing, 2 bad arguments or inputs (a file\n"
    "missing, unreadable, or of another plan), 3 a file could not be written, 4 a unit was\n"
    "stopped and its checkpoint written.\n\n"
    "Examples:\n"
    "  tilesmith-units split work --pieces demo/zdroj.txt --restrict --region 0 0 20 40 --gaps 0 0 3 5\n"
    "  tilesmith-units list work | parallel tilesmith-units run {}\n"
    "  tilesmith-units merge work --out result";

// The default of 10^7 is written out here and again at --unit-iterations, while the parser sets
// kUnitIterations: the three have to change together.
const char* const kSplitAbout =
    "Splits the search of a puzzle into work units. Loads the piece file, copies it into\n"
    "WORK/zdroj.txt, optionally resumes from a solution file as tilesmith --headless --resume\n"
    "does, runs the top of the search tree itself and makes every placement at the cut depth\n"
    "the root of a unit. Writes WORK/plan.txt and WORK/units/NAME.unit for every unit (units\n"
    "the splitter had to run at once get their NAME.result too). Without --depth and --units\n"
    "the cut follows the size of the subtrees: random probes estimate each one, and one\n"
    "expected to run more than --unit-iterations (default 10^7, a few minutes here) is split\n"
    "further, down to 12 levels below the top. The plan keeps every unit's estimate.\n"
    "Refused, with nothing written, when WORK already holds a plan or unit files, or a\n"
    "zdroj.txt other than the piece file.\n"
    "With --engine cover the exact-cover search is cut at --depth of its choices (or the\n"
    "shallowest giving --units entries) with --all or --solutions N as tilesmith --headless\n"
    "takes them; its files have headers of their own and are never mixed with the other's.\n\n"
    "Exit status: 0 split, 2 refused, 3 a file could not be written (nothing is left behind).";

const char* const kListAbout =
    "Prints the path of every unit of the plan that has no result yet, in the plan's order,\n"
    "one per line and nothing else: units running elsewhere are listed too. A unit cut again\n"
    "as it runs puts new units in the plan: list again until nothing is listed.\n\n"
    "Exit status: 0, or 2 when the plan cannot be read.";

const char* const kRunAbout =
    "Runs one unit and writes NAME.result beside its file; NAME.running holds the host and\n"
    "pid meanwhile. SIGINT or SIGTERM stops the unit after the iteration under way and writes\n"
    "NAME.checkpoint (exit status 4); the same command goes on from it. A checkpoint is also\n"
    "written every --checkpoint-minutes while the unit runs. A unit that is done already is\n"
    "left alone. A unit after one of its first piece whose result beside it found a filling\n"
    "(which the one search never reaches) ends at once with a result 'unneeded'; where no\n"
    "results lie beside it (a folder not shared) it simply runs. A unit of the cover engine\n"
    "keeps no checkpoint: stopped, it runs again from its start.\n"
    "A unit of a split by size that has run twice the split's target is stopped there, and\n"
    "its rest is cut again into units of the target, NAME-0001, NAME-0002..., which take its\n"
    "place in the plan (list the units again until none is left); with --to-end it runs to\n"
    "its end instead.\n\n"
    "Exit status: 0 done (or cut again), 2 refused (a file damaged or of another plan, the unit taken by\n"
    "another process), 3 the result could not be written, 4 stopped, its checkpoint written.";

const char* const kResplitAbout =
    "Splits a unit that is neither done nor running into smaller units NAME-0001, NAME-0002...\n"
    "A unit with a checkpoint keeps the iterations it ran and gets one unit per level of its\n"
    "stack that has candidates left; one that has not run is cut below its root (--depth, or\n"
    "the shallowest depth giving --units units). The unit's entry in WORK/plan.txt is\n"
    "replaced by the new ones, and its files are renamed to NAME.unit.split (and\n"
    "NAME.checkpoint.split). Units of the cover engine are refused: split again deeper.\n\n"
    "Exit status: 0 split, 2 refused (done, running, or a file damaged or of another plan),\n"
    "3 a file could not be written (the plan is then unchanged).";

const char* const kStatusAbout =
    "Counts the units done, running, stopped with a checkpoint and waiting, the iterations\n"
    "run so far, the share of the units' estimated work settled and the time left at the rate\n"
    "the finished units ran, and says whether merge can decide everything yet.\n\n"
    "Exit status: 0, or 2 when a file is damaged or of another plan, or units ended where\n"
    "the split did not expect them.";

const char* const kMergeAbout =
    "Combines the plan and every result into the one search's files in --out: each var_N.txt,\n"
    "big.txt (when a best partial filling was found) and tuton.txt, and prints the one\n"
    "search's iteration count and the iterations run in parts it never reaches (cover:\n"
    "tuton.txt or cover_K.txt, the node count, with --all a last line 'solutions: N'). While units\n"
    "that decide the outcome have no result, nothing is written and they are listed (exit\n"
    "status 1).\n\n"
    "Exit status: 0 written, 1 results still missing, 2 a file damaged or of another plan, or\n"
    "units that ended where the split did not expect them, 3 a file could not be written.";

const char* const kVerifyAbout =
    "Runs units that are done again, in this process, and compares what they find with their\n"
    "results: the iteration count, how each ended, where it left the stack, the best partial\n"
    "filling and the filling found. Every difference is named with its unit. Units left as\n"
    "not needed are not run (merge checks them). Writes nothing.\n\n"
    "Exit status: 0 every unit run again agrees, 2 a result differs, or a file is damaged or of\n"
    "another plan.";

// The arguments after the program's name, last first, as CLI11 takes them;
// none when argc is 0.
std::vector<std::string> arguments(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // CLI11 takes a vector of arguments from its back, so "split work" is handed over as work,
  // split. A null entry becomes an empty word, which the checks after parsing can refuse.
  for (int i = argc - 1; i >= 1; --i) args.emplace_back(argv[i] ? argv[i] : "");
  return args;
}

// Holds the options that take several numbers until they can be copied into the search's inputs.
// The defaults have 4, 4 and 2 entries and the options demand the same counts, so the indexing in
// to_inputs stays in range; a change of one needs the other.
struct Fields {
  bool restricted = false;
  std::vector<int> region{0, 0, 20, 40}, gaps{0, 0, 3, 5}, first{1, 18};
};

// Copies corner by corner, start before end and x before y: --region 0 0 20 40 gives a start of 0,
// 0 and an end of 20, 40, which is rows 1 to 20 and columns 1 to 40. It only copies; the values
// are checked later, by zkontroluj_vstupy.
Vstupy to_inputs(const Fields& f) {
  Vstupy in;
  in.omezeni = f.restricted ? 1 : 0;
  in.zacatek_x = f.region[0], in.zacatek_y = f.region[1];
  in.konec_x = f.region[2], in.konec_y = f.region[3];
  in.mezera_zacatek_x = f.gaps[0], in.mezera_zacatek_y = f.gaps[1];
  in.mezera_konec_x = f.gaps[2], in.mezera_konec_y = f.gaps[3];
  in.prvni_bod_x = f.first[0], in.prvni_bod_y = f.first[1];
  return in;
}

// --depth or --units, not both.
// A CLI11 check: a finite decimal number from least to most.
CLI::Validator decimal(double least, double most) {
  // CLI11 reads an empty return as accepted and anything else as the error to print. The parsed
  // value is dropped, since CLI11 converts the text itself for the bound variable; the empty
  // second argument leaves the check without a description in the help.
  return CLI::Validator(
      [least, most](std::string& text) {
        double value = 0;
        std::string why;
        cti_desetinne(text, least, most, value, why);
        return why;
      },
      "");
}

// Adds the two ways to fix the depth of a cut. Both callers pass a least depth of 1 and units
// start at 1 too, so a 0 cannot be typed for either, and the parser can read a 0 in c as not
// given.
void add_size(CLI::App* app, UnitsCommand& c, int least_depth, const char* depth_text, const char* units_text) {
  auto* depth = app->add_option("--depth", c.depth, depth_text)->check(CLI::Range(least_depth, kPocetPrvku));
  auto* units = app->add_option("--units", c.units, units_text)->check(CLI::Range(1, 1'000'000));
  // CLI11 applies an exclusion in both directions, so stating it once is enough.
  depth->excludes(units);
}

// The subcommand's line in the overall help, and its own story below its options.
CLI::App* add_subcommand(CLI::App& app, const char* name, const char* line, const char* about) {
  CLI::App* sub = app.add_subcommand(name, line);
  sub->footer(about);
  return sub;
}

// Each subcommand made here binds the same c.work. That works because exactly one subcommand is
// accepted per run; the argument is required only when its own subcommand is chosen.
CLI::App* add_work(CLI::App& app, const char* name, const char* line, const char* about, UnitsCommand& c) {
  CLI::App* sub = add_subcommand(app, name, line, about);
  sub->add_option("WORK", c.work, "The folder of the split")->required();
  return sub;
}

// The counterpart for subcommands that work on one unit: it fills c.unit and leaves c.work empty,
// which the check for empty names after parsing takes into account.
CLI::App* add_unit(CLI::App& app, const char* name, const char* line, const char* about, UnitsCommand& c) {
  CLI::App* sub = add_subcommand(app, name, line, about);
  sub->add_option("UNIT", c.unit, "The unit's file, WORK/units/NAME.unit")->required();
  return sub;
}

}  // namespace

std::variant<UnitsCommand, int> parse_units_command(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err) {
  CLI::App app{kAbout, "tilesmith-units"};
  // Exactly one subcommand, which is what makes taking the front of the parsed list below valid.
  app.require_subcommand(1);
  app.set_version_flag("--version", std::string("tilesmith-units ") + TILESMITH_VERZE);
  // CLI11 keeps references to c and f, and to engine and all below, and writes through them during
  // parse, so they have to stay alive and in place until then.
  UnitsCommand c;
  Fields f;

  CLI::App* split = add_work(app, "split", "Split the search: WORK/plan.txt and one file per unit", kSplitAbout, c);
  // The default shown in the help is read from the variable at this moment, so a default has to be
  // set before its option is declared.
  split->add_option("--pieces", c.pieces, "The piece file")->capture_default_str();
  split->add_flag("--restrict", f.restricted, "Fill the region only and store one filling per first piece");
  split->add_option("--region", f.region, "Region corners ZX ZY KX KY (rows ZX+1..KX, columns ZY+1..KY)")
      ->expected(4)
      ->capture_default_str();
  split->add_option("--gaps", f.gaps, "Gaps MZX MZY MKX MKY that shrink the region to the part that must be full")
      ->expected(4)
      ->capture_default_str();
  split->add_option("--first", f.first, "First point X Y, where the first piece's anchor cell is laid")
      ->expected(2)
      ->capture_default_str();
  // The option pointer is kept, as for several options below, because only its count tells a value
  // that was typed from one left at its default.
  auto* resume = split->add_option("--resume", c.resume, "Solution file to resume the search from");
  std::string engine = "search";
  split
      ->add_option("--engine", engine,
                   "search: the rule-based search; cover: the exact-cover engine (tilesmith --headless\n"
                   "--engine cover), cut at a depth of its choices")
      ->check(CLI::IsMember({"search", "cover"}))
      ->capture_default_str();
  bool all = false;
  auto* all_flag = split->add_flag("--all", all, "Cover: count every solution (the first goes to tuton.txt)");
  // The range starts at 1, which keeps 0 free to stand for every solution when --all is given.
  auto* solutions = split->add_option("--solutions", c.most, "Cover: stop after N solutions, each to cover_K.txt")
                        ->check(CLI::Range(int64_t{1}, INT64_MAX));
  all_flag->excludes(solutions);
  add_size(split, c, 1,
           "Units are rooted this many levels below the resumed stack (on an empty board: at this\n"
           "depth of the stack, 2 or more)",
           "The shallowest depth giving at least this many units");
  // --depth and --units are looked up by name here, and CLI11 throws when it finds no such option,
  // so this has to come after add_size. The upper bound is 2 to the power 50, far within int64_t.
  auto* target = split
                     ->add_option("--unit-iterations", c.unit_iterations,
                                  "Split until the probes expect at most this many iterations of every unit\n"
                                  "(default 10000000, the default cut; not with --depth or --units)")
                     ->check(CLI::Range(int64_t{1}, int64_t{1} << 50));
  target->excludes("--depth")->excludes("--units");
  // The value is a share and not a percentage: 0.3 is three tenths of the estimate, and the upper
  // bound of 100 is a hundred times it.
  auto* spread = split
                     ->add_option("--spread", c.spread,
                                  "Cut by size, a unit whose probes disagree so that the standard error of their\n"
                                  "mean is above this share of its estimate is cut one level further (0: never;\n"
                                  "0.3 evens the units of a search whose probes disagree, but the splitter then\n"
                                  "searches more of the small parts itself)")
                     ->check(decimal(0.0, 100.0));
  spread->excludes("--depth")->excludes("--units");

  add_work(app, "list", "The unit files not yet done, one per line", kListAbout, c);

  CLI::App* run = add_unit(app, "run", "Run one unit, or go on from its checkpoint", kRunAbout, c);
  run->add_option("--checkpoint-minutes", c.checkpoint_minutes, "Minutes between checkpoints (0: only when stopped)")
      ->check(decimal(0.0, 1e6))
      ->capture_default_str();
  run->add_flag("--to-end", c.to_end,
                "Run the unit to its end, never cutting its rest again: for a folder that is not\n"
                "shared, whose plan stays behind");

  CLI::App* resplit =
      add_unit(app, "resplit", "Split a unit that has not finished into smaller units", kResplitAbout, c);
  // Writes to the same c.depth and c.units as split. When neither is given both are passed on
  // unset; the default depth of 1 named in the help is not filled in here.
  add_size(resplit, c, 1, "A unit that has not run: its new units are rooted this far below its root (default 1)",
           "A unit that has not run: the shallowest depth below its root giving at least this many units");

  add_work(app, "status", "How far the work is, and whether merge can decide everything", kStatusAbout, c);

  CLI::App* merge = add_work(app, "merge", "Combine the results into the one search's solution files", kMergeAbout, c);
  CLI::Option* out_dir =
      merge->add_option("--out", c.out, "Folder for the solution files, made when missing (default WORK/out)");

  CLI::App* verify =
      add_work(app, "verify", "Run units that are done again and compare with their results", kVerifyAbout, c);
  verify->add_option("--sample", c.sample, "Run only this many units, chosen at random (default: every one)")
      ->check(CLI::Range(1, 1'000'000));

  // The checks after the parse stay inside this block too, so that their errors are printed and
  // turned into a status like CLI11's own.
  try {
    // CLI11 would take an unknown word for a missing subcommand.
    const std::string first = argc > 1 && argv[1] ? argv[1] : "";
    // With a filter CLI11 returns the declared subcommands; without one, as after the parse, it
    // returns those found on the command line.
    const auto& subs = app.get_subcommands([](const CLI::App*) { return true; });
    // Only the first word is checked. One that starts with a dash, such as --help, and an empty
    // one are left to CLI11, while "splt work" is refused here with the list of valid names.
    if (!first.empty() && first[0] != '-' &&
        std::none_of(subs.begin(), subs.end(), [&](const CLI::App* a) { return a->get_name() == first; }))
      throw CLI::ValidationError("'" + citelne(first) +
                                 "' is not a subcommand: split, list, run, resplit, status, merge or verify");
    // --help and --version leave from here as exceptions as well, so nothing below runs for them.
    app.parse(arguments(argc, argv));
    const CLI::App* chosen = app.get_subcommands().front();
    const std::string name = chosen->get_name();
    // The last branch takes whatever name is left, so a new subcommand needs a line of its own
    // above it, or it would run as a merge.
    c.action = name == "split"     ? Action::Split
               : name == "list"    ? Action::List
               : name == "run"     ? Action::Run
               : name == "resplit" ? Action::Resplit
               : name == "status"  ? Action::Status
               : name == "verify"  ? Action::Verify
                                   : Action::Merge;
    // A required argument is satisfied by an empty word, as in run "". Each subcommand fills one
    // of the two names, so both being empty means that the one it needs was empty.
    if (c.work.empty() && c.unit.empty()) throw CLI::ValidationError(name, "the folder or unit must name something");
    if (c.action == Action::Split) {
      // The first argument is put before the message, so the user sees which option is meant.
      if (c.pieces.empty()) throw CLI::ValidationError("--pieces", "it must name a file");
      c.inputs = to_inputs(f);
      c.cover = engine == "cover";
      // Goes by whether the options were typed and not by their values: --gaps 0 0 3 5 without
      // --restrict is refused although it repeats the default. When both are given, the message
      // names --region.
      if (!f.restricted && split->count("--region") + split->count("--gaps") > 0)
        throw CLI::ValidationError(std::string(split->count("--region") > 0 ? "--region" : "--gaps") +
                                   " sets the area of restricted mode and is not used without it: add --restrict "
                                   "to fill that part of the board, or leave it out to fill the whole board");
      // The two exclude each other, so the one named in the message is the one that was typed.
      if (!c.cover && (all || solutions->count() > 0))
        throw CLI::ValidationError(std::string(all ? "--all" : "--solutions") + " belongs to --engine cover");
      // --first is counted rather than compared, because its default is always present in the
      // inputs and would otherwise look like a choice.
      if (c.cover && (resume->count() > 0 || split->count("--first") > 0))
        throw CLI::ValidationError(std::string(resume->count() > 0 ? "--resume" : "--first") +
                                   " belongs to the rule-based search, not to --engine cover");
      if (c.cover && target->count() + spread->count() > 0)
        throw CLI::ValidationError(target->count() > 0 ? "--unit-iterations" : "--spread",
                                   "the cover engine's units are cut by --depth or --units, not by estimate");
      // Applies the cut by size only when no other cut was chosen: "split work" gets
      // kUnitIterations, "split work --depth 3" keeps its depth alone. For the cover engine the
      // three can all stay 0 and are passed on like that.
      if (!c.cover && c.depth == 0 && c.units == 0 && c.unit_iterations == 0) c.unit_iterations = kUnitIterations;
      // Depends on the option being present, not on its number, so --solutions 1 counts as
      // numbered too.
      c.numbered = solutions->count() > 0;
      // Overwrites whatever limit c.most held by default, so that --all has none.
      if (all) c.most = 0;
      // Runs after to_inputs because it judges the finished inputs, and for split alone, since the
      // other subcommands take none of these options.
      if (std::string why; !zkontroluj_vstupy(c.inputs, why)) throw CLI::ValidationError(why);
    }
    // An empty --out is an error, while one left out gets the default below; the count tells the
    // two apart, and this check has to come first or the default would hide the mistake.
    if (c.action == Action::Merge && out_dir->count() > 0 && c.out.empty())
      throw CLI::ValidationError("--out", "it must name a folder");
    // For a folder "work" this gives "work/out".
    if (c.action == Action::Merge && c.out.empty()) c.out = (fs::path(c.work) / "out").string();
  } catch (const CLI::ParseError& e) {
    // CLI11 prints help and version to out and errors to err, and returns 0 only for the former.
    // Its various error codes are folded into kBadInput, so that callers see just the statuses the
    // help lists.
    return app.exit(e, out, err) == 0 ? kOk : kBadInput;
  }
  return c;
}

}  // namespace tilesmith::units
