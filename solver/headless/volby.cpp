/*
 * Turns the command line of a headless run into a VolbyBehu, or into a message and an exit status.
 * rozeber_volby drives it: popis_volby and popis_zivy bind the options to a VolbyBehu and a Pole,
 * CLI11 parses them and checks single values, the raw values in Pole are translated, and
 * volby_motoru, nesoulad, portfolio_nesoulad and zkontroluj_vstupy refuse what cannot run. That
 * order counts, because later checks read fields filled in between. The raw arguments are kept
 * too, so that VolbyBehu can rebuild a command that resumes a stopped run or repeats a filling.
 */
#include "solver/headless/volby.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <limits>
#include <ostream>
#include <thread>

#include "puzzle/files/desetinne_cislo.h"
#include "puzzle/files/radkovy_vstup.h"
#include "solver/cover/zaloha_kryti.h"
#include "solver/headless/runner.h"
#include "verze.h"

namespace tilesmith {
namespace {

// A CLI11 check: a whole number from 1 to nejvic.
CLI::Validator pocet(int64_t nejvic) {
  // CLI11 takes an empty returned string as acceptance and any other as the reason for refusal.
  // The check sees the text before CLI11 converts it, so hodnota is only scratch here: the bound
  // variable is filled by CLI11's own conversion afterwards.
  return CLI::Validator(
      [nejvic](std::string& text) {
        int64_t hodnota = 0;
        std::string proc;
        cti_pocet(text, nejvic, hodnota, proc);
        return proc;
      },
      "1.." + std::to_string(nejvic));
}

// A CLI11 check: a finite decimal number from od to az.
CLI::Validator desetinne(double od, double az) {
  // Same contract as pocet: what is left in proc is the result and the parsed number is dropped.
  // The bounds are captured by value because the validator lives on in its option after this call
  // has returned.
  return CLI::Validator(
      [od, az](std::string& text) {
        double hodnota = 0;
        std::string proc;
        cti_desetinne(text, od, az, hodnota, proc);
        return proc;
      },
      "");
}

// Landing place for options whose typed form differs from what VolbyBehu stores: number lists that
// na_vstupy spreads over named fields, and words that rozeber_volby turns into flags or an enum.
// The initial values are the defaults of absent options, so the vectors must keep the lengths that
// expected() demands and na_vstupy indexes.
struct Pole {
  bool omezeni = false;
  std::vector<int> oblast{0, 0, 20, 40};
  std::vector<int> mezery{0, 0, 3, 5};
  std::vector<int> prvni_bod{1, 18};
  bool bez_okna = false;
  std::string motor = "search";
  std::string stav_kryti = "links";
  std::string poradi_moznosti = "hugging";
  std::string odchylky;
  int32_t zdarma = 6;
  int32_t celo = -1;  // --front K; -1: not given
  bool vsechna = false;
};

// CLI11 keeps references to v and p and writes through them during app.parse, so both must stay in
// place until then. The checks further down look the options up again by name with app.count,
// which throws for a name not registered here, and they run outside the try block of
// rozeber_volby: rename an option in both places.
void popis_volby(CLI::App& app, VolbyBehu& v, Pole& p) {
  app.description(
      "Tilesmith without its window: loads zdroj.txt from the working directory, runs the\n"
      "depth-first search and writes its solution files (tuton.txt at the end, res_N.txt\n"
      "every 1,000,000 iterations or --snapshot-every N, and with --restrict var_N.txt for\n"
      "every filled region, each announced as it is stored, and big.txt for the best\n"
      "partial filling) into the same directory.\n"
      "SIGINT or SIGTERM stops the search like the window's stop button: the iteration\n"
      "under way completes and tuton.txt is written.\n"
      "Progress goes to the error stream, the outcome to the standard output.\n\n"
      "A start is refused, and nothing written, when zdroj.txt or the --resume file cannot\n"
      "be read. A solution file that cannot be written is kept in the temporary folder\n"
      "(tuton.txt and var_N.txt; the outcome says where).\n\n"
      "Exit status: 0 a complete solution (209 pieces), 3 every first piece tried,\n"
      "4 stopped (signal or --max-iterations), 5 the search ended but a file could not be\n"
      "written, 2 bad arguments or inputs (nothing was searched or written).\n\n"
      "--engine cover fills the same area as an exact cover instead (see README): 0 a solution\n"
      "found, 3 none exists, 4 stopped (checkpoint written; --resume it), 5 a file not written, 2 as above.");
  app.set_version_flag("--version", std::string("tilesmith ") + TILESMITH_VERZE);
  app.footer(
      "Examples:\n"
      "  tilesmith --headless --dir demo-run --restrict --region 0 0 20 40 --gaps 0 0 3 5 --first 1 18\n"
      "      fill the window's default region of the puzzle in demo-run (rows 1..17 and columns 1..35\n"
      "      must be full), one filling var_N.txt per first piece\n"
      "  tilesmith --headless --threads 0 --resume tilesmith-checkpoint.txt\n"
      "      go on with a stopped run on threads, one per core\n"
      "  tilesmith --headless --engine cover --restrict --region 5 10 15 30 --gaps 0 0 0 0\n"
      "      fill rows 6..15 and columns 11..30 any way the pieces allow\n\n"
      "--region and --gaps belong to --restrict: without it the whole board is filled. The gaps default\n"
      "to the window's 0 0 3 5; the checker and the maker's cuts have no gaps unless given: pass --gaps\n"
      "to every program to mean the same area.");
  // The parser accepts only registered options, so this one has to be listed too. It also stays in
  // argumenty, and so reappears in the commands that pokracovani and opakovani build.
  app.add_flag("--headless", p.bez_okna, "Run without the window (required for these options)");
  app.add_option("--dir", v.adresar, "Working directory: where zdroj.txt is read and files are written")
      ->check(CLI::ExistingDirectory);
  app.add_flag("--restrict", p.omezeni, "Fill the region only and store one filling per first piece");
  app.add_option("--region", p.oblast, "Region corners ZX ZY KX KY (rows ZX+1..KX, columns ZY+1..KY)")
      ->expected(4)
      ->capture_default_str();
  app.add_option("--gaps", p.mezery, "Gaps MZX MZY MKX MKY that shrink the region to the part that must be full")
      ->expected(4)
      ->capture_default_str();
  app.add_option("--first", p.prvni_bod, "First point X Y, where the first piece's anchor cell is laid")
      ->expected(2)
      ->capture_default_str();
  // Bound without an existence check: the name is relative to --dir, while a CLI11 file check
  // would look from the process's own working directory.
  app.add_option("--resume", v.obnovit, "Solution file to resume from (relative to --dir)");
  // Zero has to pass because it means no limit, hence NonNegativeNumber and not pocet, whose range
  // starts at 1.
  app.add_option("--max-iterations", v.max_kroku, "Stop after this many iterations, like a stop click; 0 = no limit")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  app.add_flag("--quiet", v.tiche, "No progress lines");
  app.add_option("--snapshot-every", v.snimky.kazdych, "Write a snapshot res_N.txt every N iterations")
      ->type_name("N")
      ->check(pocet(std::numeric_limits<int64_t>::max()))
      ->capture_default_str();
  app.add_option("--keep-snapshots", v.snimky.ponechat,
                 "Keep only the newest K snapshots this run wrote, removing its older ones (never a file\n"
                 "of another run); default: all")
      ->type_name("K")
      ->check(pocet(kNejviceSnimku));
  // A typed 0 passes the range check and is still 0 when nesoulad sees it; rozeber_volby puts the
  // core count in its place only after that.
  app.add_option("--threads", v.vlaken,
                 "Search on this many threads (0: one per core). Above 1 the search is split into work units;\n"
                 "it writes the same files as on one thread, but a checkpoint instead of res_N.txt")
      ->check(CLI::Range(0, 1024))
      ->capture_default_str();
  app.add_option("--checkpoint", v.zaloha,
                 "The checkpoint written when stopped (threads: also every few minutes); --resume it to go on\n"
                 "(--engine cover: default tilesmith-cover-checkpoint.txt)")
      ->capture_default_str();
  app.add_option("--checkpoint-minutes", v.minut_mezi_zalohami,
                 "Threads: minutes between checkpoints (0: only when stopped)")
      ->check(desetinne(0.0, 1e6))
      ->capture_default_str();
  app.add_option("--split-depth", v.hloubka_deleni,
                 "Threads: work units are rooted this many levels below the starting stack (on an empty\n"
                 "board: at this depth); 0: the smallest giving a few dozen units per thread")
      ->check(CLI::Range(0, kPocetPrvku))
      ->capture_default_str();
  app.add_flag("--estimate", v.odhad,
               "Do not search: estimate the iterations the search has left (from an empty board or the\n"
               "--resume file) by random probes down its tree, per first piece and in all; writes no file");
  app.add_option("--probes", v.sond, "The estimate's random probes per first piece; more narrow its spread")
      ->type_name("N")
      ->check(pocet(1'000'000))
      ->capture_default_str();
  app.add_option("--engine", p.motor,
                 "search: the rule-based search; cover: the exact-cover engine, which fills the area\n"
                 "(the whole board, or with --restrict the region inside the gaps) any way it can")
      ->check(CLI::IsMember({"search", "cover"}))
      ->capture_default_str();
  app.add_flag("--all", p.vsechna, "Cover: count every solution (the first goes to tuton.txt)");
  app.add_option("--solutions", v.nejvic_reseni,
                 "Cover: stop after N solutions, each written to cover_K.txt (default: the first, to tuton.txt)")
      ->type_name("N")
      ->check(pocet(std::numeric_limits<int64_t>::max()));
  app.add_option("--export-dlx", v.export_dlx,
                 "Cover: write the problem to FILE in the text format of Knuth's exact-cover programs\n"
                 "(items r<row>c<column>[a-f] and p<piece>) and search nothing")
      ->type_name("FILE");
  app.add_option("--import-solution", v.import_reseni,
                 "Cover: turn the first solution in FILE, such a program's answer to --export-dlx's\n"
                 "problem, into tuton.txt")
      ->type_name("FILE");
  // S is capped at 2^63 - 1 although its type is unsigned, so adding a thread number, at most
  // 1023, cannot wrap around.
  app.add_option("--seed", v.semeno,
                 "Cover: break the order's ties at random by seed S (the same tree, so --all counts the same;\n"
                 "0: the plain order). With --threads N and the first solution: a portfolio, thread t runs\n"
                 "seed S+t, the first filling wins, and the seed that found it is printed with the one-thread\n"
                 "command that repeats it")
      ->type_name("S")
      ->check(CLI::Range(uint64_t{0}, static_cast<uint64_t>(std::numeric_limits<int64_t>::max())));
  // IsMember narrows the word to these three. rozeber_volby compares it with sets and bits only,
  // and links is the case where both flags stay false, so a new word must be handled there as well
  // or it would run as links.
  app.add_option("--cover-state", p.stav_kryti,
                 "Cover: links (dancing links, the default), sets (sparse sets, branching on one option at a\n"
                 "time) or bits (bit masks, the item of the fewest options among the first --front K free\n"
                 "ones); sets and bits run on one thread and keep no checkpoint; all find the same solutions")
      ->check(CLI::IsMember({"links", "sets", "bits"}))
      ->capture_default_str();
  app.add_flag("--backjump", v.skoky,
               "Cover: conflict-directed backjumping on the links: a dead end goes back straight to the deepest\n"
               "choice that caused it; the same solutions in the same order at no more nodes, but more time a\n"
               "node (one thread, or each run of a portfolio)");
  app.add_option("--option-order", p.poradi_moznosti,
                 "Cover: the order of an item's options on the links: hugging (the area's edge first), sparing\n"
                 "(at each node the option that leaves the most options to the other items first) or look-ahead\n"
                 "(the sparing order without the options a look one level ahead shows to be dead ends); the\n"
                 "same solutions, in another order")
      ->check(CLI::IsMember({"hugging", "sparing", "look-ahead"}))
      ->capture_default_str();
  // The range starts at 0, so the -1 in Pole cannot be typed and marks an absent option.
  // rozeber_volby can then leave each state's own default in place, while an explicit 0 still gets
  // through.
  app.add_option("--front", p.celo,
                 "Cover: keep a front: at each node the item chosen is the one with the fewest options among\n"
                 "the first K uncovered cells, row by row from the area's first (but an item anywhere with no\n"
                 "option or one first), so that the filled part grows from one side (1: a sweep; 0: every\n"
                 "item, the fewest anywhere). The links' default: every item; --cover-state bits' default: 16.\n"
                 "The same solutions, in another order (on the links measured slower: see the README)")
      ->type_name("K")
      ->check(CLI::Range(0, 1 << 30));
  app.add_flag("--prune", v.prorezat,
               "Cover: before the search take out every option no solution can hold (the area rule refuses it\n"
               "on the empty area, or it leaves an item that must be covered without options, again and again\n"
               "as options fall); the same solutions, fewer options, in another order");
  app.add_option("--discrepancies", p.odchylky,
                 "Cover, first solution: limited discrepancy search. Rounds with a limit of 0, 1, 2, ...\n"
                 "departures from the option order: classic (each option after its level's first counts 1) or\n"
                 "rank (the i-th counts i - 1). A round that cut nothing tried everything (exit 3). Prints the\n"
                 "round that found the filling; one thread; a stop leaves a checkpoint of its round")
      ->type_name("COUNTING")
      ->check(CLI::IsMember({"classic", "rank"}));
  app.add_option("--free-depth", p.zdarma,
                 "Cover, with --discrepancies: an option whose subtree ended within D levels below it is passed\n"
                 "over for free, not counted as a departure (1: only an option that died at once)")
      ->type_name("D")
      ->check(CLI::Range(0, 1 << 20))
      ->capture_default_str();
  app.add_option("--restarts", v.restart_uzlu,
                 "Cover, first solution: seeded runs of N nodes and more (Luby's sequence: N, N, 2N, N, ...),\n"
                 "each on the next seed; on threads a portfolio of them")
      ->type_name("N")
      ->check(pocet(std::numeric_limits<int64_t>::max()));
}

void popis_zivy(CLI::App& app, VolbyBehu& v) {
  app.add_option("--live", v.zivy,
                 "Write the stack to FILE every few seconds and at the end, whole or not at all, so that\n"
                 "`tileview --watch FILE` can follow the search from anywhere the file can be read")
      ->type_name("FILE");
  // The lower bound keeps out an interval of 0. That the option needs --live beside it is left to
  // nesoulad, since a check on one option sees only its own text.
  app.add_option("--live-seconds", v.zivy_sekund, "Seconds between the live board's writes")
      ->check(desetinne(0.1, 86400.0))
      ->capture_default_str();
}

// Why the options given cannot go with the engine chosen; empty when they can.
std::string volby_motoru(const CLI::App& app, bool kryti) {
  // count says how often an option stands on the command line, so a default does not count but the
  // same value typed out does: --seed 0 is refused without --engine cover, although 0 is what
  // semeno holds anyway.
  auto dano = [&](const char* volba) { return app.count(volba) > 0; };
  if (!kryti) {
    // The order of this list, not of the command line, decides which option the message names:
    // --prune --all reports --all.
    for (const char* volba :
         {"--all", "--solutions", "--export-dlx", "--import-solution", "--seed", "--restarts", "--cover-state",
          "--backjump", "--option-order", "--front", "--prune", "--discrepancies", "--free-depth"})
      if (dano(volba)) return std::string(volba) + " belongs to --engine cover";
    return {};
  }
  if (dano("--all") && dano("--solutions"))
    return "--all and --solutions exclude each other: count all, or stop after N";
  if (dano("--export-dlx") && dano("--import-solution"))
    return "--export-dlx and --import-solution exclude each other: write the problem, or read its answer";
  // Writing the problem and reading an answer run no search, so the options that steer one are
  // refused. --free-depth is not listed but does not get through either: --discrepancies is turned
  // away here, and portfolio_nesoulad refuses --free-depth without it.
  for (const char* jina : {"--export-dlx", "--import-solution"})
    if (dano(jina))
      for (const char* volba :
           {"--all", "--solutions", "--resume", "--max-iterations", "--threads", "--split-depth", "--seed",
            "--restarts", "--cover-state", "--backjump", "--option-order", "--front", "--discrepancies"})
        if (dano(volba)) return std::string(volba) + " belongs to a search; " + jina + " runs none";
  if (dano("--import-solution") && dano("--prune"))
    return "--prune belongs to a search or --export-dlx; --import-solution reads an answer by its items' names";
  // With --first refused, a cover run carries the default first point 1 18 in its vstupy.
  for (const char* volba : {"--first", "--snapshot-every", "--keep-snapshots", "--checkpoint-minutes", "--estimate",
                            "--probes", "--live", "--live-seconds"})
    if (dano(volba)) return std::string(volba) + " belongs to the rule-based search, not to --engine cover";
  return {};
}

// Why these options cannot go together; empty when they can.
std::string nesoulad(const CLI::App& app, const VolbyBehu& v, bool omezeni) {
  // Only typed options are refused; the default region and gaps are in vstupy in both modes. When
  // both options are given, the message names --region.
  if (!omezeni && app.count("--region") + app.count("--gaps") > 0)
    return std::string(app.count("--region") > 0 ? "--region" : "--gaps") +
           " sets the area of restricted mode and is not used without it: add --restrict to fill that part "
           "of the board, or leave it out to fill the whole board";
  // vlaken is still the typed number here, so 0 counts as threads even on a machine with one core.
  // The tests against 1 below work the same way: --estimate --threads 0 is refused whatever the
  // machine.
  const bool snimky = app.count("--snapshot-every") + app.count("--keep-snapshots") > 0;
  if (std::string chyba; !snimky_a_vlakna(snimky, v.vlaken, chyba)) return chyba;
  if (app.count("--probes") > 0 && !v.odhad) return "--probes belongs to --estimate";
  // An empty obnovit looks the same as no --resume at all, so count is needed to tell them apart.
  // Without this test --resume "", say from an unset shell variable, would pass for a fresh start.
  if (app.count("--resume") > 0 && v.obnovit.empty()) return "--resume names no file; leave it out to start afresh";
  if (app.count("--checkpoint") > 0 && v.zaloha.empty()) return "--checkpoint names no file";
  if (v.odhad && v.vlaken != 1) return "--estimate runs on one thread; leave out --threads";
  if (app.count("--live-seconds") > 0 && v.zivy.empty()) return "--live-seconds belongs to --live";
  if (!v.zivy.empty() && v.odhad) return "--live shows a search; --estimate runs none";
  if (!v.zivy.empty() && v.vlaken != 1) return "--live follows the search on one thread; leave out --threads";
  return {};
}

// Why the portfolio (seeded runs racing for the first solution) cannot go
// with the options given; empty when it can. It finds one solution, never
// the same count as one order, and keeps no checkpoint.
std::string portfolio_nesoulad(const CLI::App& app, const VolbyBehu& v) {
  // Besides the portfolio this compares the cover options with each other, so it has to run after
  // rozeber_volby has set vlaken, mnoziny, bity, celo, odchylky and portfolio. A rule-based run
  // passes through it, because volby_motoru has already refused the options these tests look for.
  auto dano = [&](const char* volba) { return app.count(volba) > 0; };
  const bool pocita = dano("--all") || dano("--solutions");
  if (dano("--restarts") && pocita)
    return "--restarts runs seeded searches again and again for the first solution only; --all and --solutions "
           "count exactly on one order: leave out --restarts";
  if (dano("--seed") && v.vlaken > 1 && pocita)
    return "--seed on threads races seeded orders for the first solution only; --all and --solutions on threads "
           "split one order: leave out --threads (one seeded order counts the same) or --seed";
  // mnoziny and bity come from one word, so at most one of them is set. With neither, stav says
  // sets, but it is read only in branches where one of them holds.
  const std::string stav = v.bity ? "--cover-state bits" : "--cover-state sets";
  if (v.mnoziny || v.bity) {
    for (const char* volba : {"--resume", "--checkpoint", "--split-depth", "--restarts"})
      if (dano(volba)) return std::string(volba) + " belongs to the links; " + stav + " keeps no checkpoint";
    if (v.vlaken > 1) return stav + " runs on one thread; leave out --threads";
    if (v.skoky) return "--backjump belongs to the links; " + stav + " does not jump";
    if (v.poradi_moznosti != "hugging")
      return "--option-order " + v.poradi_moznosti + " belongs to the links; " + stav + " hugs the edge";
  }
  // With --cover-state bits the typed K went to celo_bitu and celo kept its 0, so this limit and
  // the next test do not concern that state. --front 0 also passes with sets: it asks for the
  // fewest options anywhere, which is how that state chooses.
  if (v.celo > kNejsirsiCelo)
    return "--front " + std::to_string(v.celo) + " is wider than the links keep: at most " +
           std::to_string(kNejsirsiCelo) + " cells (0: every item)";
  if (v.celo > 0 && v.mnoziny)
    return "--front belongs to the links and --cover-state bits; --cover-state sets chooses the item with the "
           "fewest options anywhere";
  // Units jump only within themselves: the node count would be no one run's.
  if (v.skoky && v.vlaken > 1 && !v.portfolio)
    return "--backjump runs on one thread (or in a portfolio's runs); leave out --threads";
  if (dano("--free-depth") && !v.odchylky) return "--free-depth belongs to --discrepancies";
  // Since --restarts and more than one thread are refused in this block, a run that gets past it
  // is not a portfolio. --resume stays allowed, because a stopped run leaves a checkpoint of its
  // round.
  if (v.odchylky) {
    // An order of visiting that walks some paths again: it finds, never counts.
    for (const char* volba : {"--all", "--solutions"})
      if (dano(volba))
        return std::string(volba) +
               " counts exactly on one order; --discrepancies searches for the first solution only, walking "
               "some paths again: leave out --discrepancies";
    for (const char* volba : {"--split-depth", "--restarts"})
      if (dano(volba)) return std::string(volba) + " cannot go with --discrepancies, whose rounds run on one thread";
    if (v.vlaken > 1) return "--discrepancies runs its rounds on one thread; leave out --threads";
    if (v.mnoziny || v.bity) return "--discrepancies belongs to the links; " + stav + " has no limit of departures";
  }
  if (!v.portfolio) return {};
  for (const char* volba : {"--resume", "--checkpoint", "--split-depth", "--max-iterations"})
    if (dano(volba))
      return std::string(volba) +
             " belongs to one search; a portfolio (--seed on threads, or --restarts) keeps no "
             "checkpoint and runs until a filling or a signal";
  return {};
}

// Positions follow the command line: ZX ZY KX KY, then MZX MZY MKX MKY. With the defaults 0 0 20
// 40 and 0 0 3 5 the region is rows 1..20 and columns 1..40, and the part that must be full is
// rows 1..17 (20 - 3) and columns 1..35 (40 - 5). No value is judged here; rozeber_volby hands the
// result to zkontroluj_vstupy.
Vstupy na_vstupy(const Pole& p) {
  Vstupy in;
  in.omezeni = p.omezeni ? 1 : 0;
  in.zacatek_x = p.oblast[0], in.zacatek_y = p.oblast[1];
  in.konec_x = p.oblast[2], in.konec_y = p.oblast[3];
  in.mezera_zacatek_x = p.mezery[0], in.mezera_zacatek_y = p.mezery[1];
  in.mezera_konec_x = p.mezery[2], in.mezera_konec_y = p.mezery[3];
  in.prvni_bod_x = p.prvni_bod[0], in.prvni_bod_y = p.prvni_bod[1];
  return in;
}

}  // namespace

// A failure leaves hodnota as it was: the number is parsed into x and copied only after the last
// test. The failing returns use the comma operator, which assigns proc first and then yields
// false.
bool cti_pocet(const std::string& text, int64_t nejvic, int64_t& hodnota, std::string& proc) {
  const char* konec = text.data() + text.size();
  int64_t x = 0;
  // from_chars accepts no leading space, plus sign or empty text, and stops at the first character
  // that does not fit. For 12abc it reports success with kde at the a, which is why kde is
  // compared with konec below; 1e6 is refused in the same way.
  const auto [kde, chyba] = std::from_chars(text.data(), konec, x);
  const std::string rozsah = "a whole number from 1 to " + std::to_string(nejvic);
  const std::string uvedeno = "'" + citelne(text) + "'";
  // Out of range is reported only after digits were read, so text is not empty and front() is
  // valid. The sign picks the wording: -99999999999999999999 is below 1, the same digits without
  // the minus are too large.
  if (chyba == std::errc::result_out_of_range)
    return proc = uvedeno + (text.front() == '-' ? " is below 1: " : " is too large: ") + rozsah, false;
  if (chyba != std::errc() || kde != konec) return proc = uvedeno + " is not " + rozsah, false;
  if (x < 1) return proc = uvedeno + " is below 1: " + rozsah, false;
  if (x > nejvic) return proc = uvedeno + " is too large: " + rozsah, false;
  hodnota = x;
  return true;
}

bool snimky_a_vlakna(bool snimky, int vlaken, std::string& proc) {
  // With snapshots only exactly 1 passes: 0, not yet replaced by the core count when nesoulad
  // calls this, is refused just as 4 is. proc is left alone on success.
  if (!snimky || vlaken == 1) return true;
  proc =
      "--snapshot-every and --keep-snapshots belong to the search on one thread; on threads the checkpoint "
      "replaces the snapshots";
  return false;
}

std::string do_shellu(const std::string& text) {
  // Empty text needs quotes although it holds no unusual character: bare, it would vanish from the
  // command, and the next word would be taken for the option's value. A character outside this
  // list, such as a space, $ or ~, leads to quoting.
  const bool bezpecne = !text.empty() && text.find_first_not_of(
                                             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                             "0123456789_-+=./,:@%") == std::string::npos;
  if (bezpecne) return text;
  std::string vysledek = "'";
  // A single quote cannot stand inside single quotes, so each one closes the string, adds an
  // escaped quote and opens the string again: it's becomes 'it'\''s'.
  for (const char c : text) vysledek += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return vysledek + "'";
}

namespace {

// The command of these arguments without the options named (each taken with
// its value, given apart or after '=').
std::string prikaz_bez(const std::vector<std::string>& argumenty, std::initializer_list<const char*> vynechat) {
  // The name is supplied here because argumenty starts after argv[0].
  std::string prikaz = "tilesmith";
  for (std::size_t i = 0; i < argumenty.size(); ++i) {
    const std::string& a = argumenty[i];
    bool pryc = false;
    // For --resume a.txt the extra ++i skips the value as well; for --resume=a.txt the value sits
    // in the same argument and i stays. So --headless --resume a.txt --threads 4 gives tilesmith
    // --headless --threads 4. Only options with exactly one value may be named in vynechat: a flag
    // would take the argument after it along.
    for (const std::string volba : vynechat) {
      if (a == volba) pryc = true, ++i;
      if (a.rfind(volba + "=", 0) == 0) pryc = true;
      if (pryc) break;
    }
    if (!pryc) prikaz += " " + do_shellu(a);
  }
  return prikaz;
}

}  // namespace

// --max-iterations is dropped because its limit would apply to the resumed run too. From
// --headless --threads 4 --max-iterations 1000 and a file called my run.txt comes tilesmith
// --headless --threads 4 --resume 'my run.txt'.
std::string VolbyBehu::pokracovani(const std::string& soubor) const {
  return prikaz_bez(argumenty, {"--resume", "--max-iterations"}) + " --resume " + do_shellu(soubor);
}

// Without --threads the new run has vlaken 1, and without --restarts too the appended --seed no
// longer makes it a portfolio in rozeber_volby. If seed 7 wins under --engine cover --threads 8
// --seed 5, the command keeps --engine cover and ends in --seed 7. The number is all digits and
// needs no quoting.
std::string VolbyBehu::opakovani(uint64_t s) const {
  return prikaz_bez(argumenty, {"--threads", "--restarts", "--seed"}) + " --seed " + std::to_string(s);
}

RozborVoleb rozeber_volby(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"tilesmith --headless"};
  VolbyBehu volby;
  Pole pole;
  popis_volby(app, volby, pole);
  popis_zivy(app, volby);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version arrive here as exceptions too, and exit returns 0 for them. CLI11's
    // various error numbers are folded into kBehChyba, so bad arguments give one status.
    const int kod = app.exit(e, out, err);  // the help, or the error with a hint
    return {std::nullopt, kod == 0 ? 0 : kBehChyba};
  }
  volby.vstupy = na_vstupy(pole);
  // Skips the program's name. std::min covers an argc of 0, where argv + 1 would lie beyond the
  // end of the range.
  volby.argumenty.assign(argv + std::min(argc, 1), argv + argc);
  volby.kryti = pole.motor == "cover";
  // A 0 comes only from --all, since pocet refuses --solutions 0. Given both, it overwrites N
  // here, but volby_motoru then refuses the pair.
  if (pole.vsechna) volby.nejvic_reseni = 0;
  // Presence decides, not the number: --solutions 1 writes cover_1.txt, while the default of 1
  // goes to tuton.txt.
  volby.ocislovat = app.count("--solutions") > 0;
  // Again by presence: --first 1 18 typed out counts as given although it equals the default, and
  // so keeps a resumed checkpoint from falling back on its own inputs.
  for (const char* volba : {"--restrict", "--region", "--gaps", "--first", "--all", "--solutions", "--seed"})
    volby.zadani_dano = volby.zadani_dano || app.count(volba) > 0;
  if (const std::string chyba = volby_motoru(app, volby.kryti); !chyba.empty()) {
    err << "tilesmith: " << chyba << '\n';
    return {std::nullopt, kBehChyba};
  }
  if (const std::string chyba = nesoulad(app, volby, pole.omezeni); !chyba.empty()) {
    err << "tilesmith: " << chyba << '\n';
    return {std::nullopt, kBehChyba};
  }
  // Each engine's checkpoint has a name of its own: neither is taken for the other.
  if (volby.kryti && app.count("--checkpoint") == 0) volby.zaloha = kVychoziZalohaKryti;
  // Has to follow nesoulad, which judges the typed number, and precede portfolio, which needs the
  // real one. hardware_concurrency may return 0 when it cannot tell, hence the floor of 1.
  if (volby.vlaken == 0) volby.vlaken = std::max(1u, std::thread::hardware_concurrency());
  volby.mnoziny = pole.stav_kryti == "sets";
  volby.bity = pole.stav_kryti == "bits";
  // One --front for both states that keep one, each with its own default.
  if (pole.celo >= 0) (volby.bity ? volby.celo_bitu : volby.celo) = pole.celo;
  // For bits the field is a count of items to look at, so a typed 0, meaning every item, becomes
  // 2^30, the largest K that --front accepts. For the links celo keeps the 0, which there means
  // anywhere.
  if (volby.celo_bitu == 0) volby.celo_bitu = 1 << 30;
  volby.poradi_moznosti = pole.poradi_moznosti;
  volby.poradi_dano = app.count("--option-order") > 0;
  volby.odchylky_dano = app.count("--discrepancies") > 0;
  volby.celo_dano = pole.celo >= 0;
  // --seed 7 alone is a single seeded run, --seed 7 --threads 4 is a portfolio, and --restarts
  // 1000 is one even on one thread. With --seed 7 --threads 0 it depends on the machine: a
  // portfolio on 8 cores, a single run on one.
  volby.portfolio = volby.kryti && (app.count("--restarts") > 0 || (app.count("--seed") > 0 && volby.vlaken > 1));
  // IsMember lets only classic and rank through, so whatever is not rank is classic. When the
  // option is absent, odchylky stays without a value, and that is what portfolio_nesoulad tests.
  if (!pole.odchylky.empty()) {
    MezOdchylek jak;
    jak.pocitani = pole.odchylky == "rank" ? PocitaniOdchylek::Poradi : PocitaniOdchylek::Kazda;
    jak.zdarma = pole.zdarma;
    volby.odchylky = jak;
  }
  if (const std::string chyba = portfolio_nesoulad(app, volby); !chyba.empty()) {
    err << "tilesmith: " << chyba << '\n';
    return {std::nullopt, kBehChyba};
  }
  // The inputs themselves are judged last, so options that do not fit together are reported ahead
  // of a bad region, gap or first point.
  if (std::string chyba; !zkontroluj_vstupy(volby.vstupy, chyba)) {
    err << "tilesmith: " << chyba << '\n';
    return {std::nullopt, kBehChyba};
  }
  return {volby, 0};
}

}  // namespace tilesmith
