// `tilesmith --headless` on a long search: snapshots at the chosen cadence,
// of which a run keeps only its own newest, and region fillings announced as
// they are stored. Runs the binary on the small puzzle region14.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "solver/cover/zaloha_kryti.h"
#include "solver/headless/postup.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

namespace fs = std::filesystem;
const std::string kHadanka = std::string(TILESMITH_SOURCE_DIR) + "/tests/units/data/region14/zdroj.txt";

struct Vysledek {
  int kod = -1;
  std::string out, err;
};

// Runs the binary in the current folder, its streams into files read back.
Vysledek spust(std::vector<std::string> argumenty) {
  argumenty.insert(argumenty.begin(), TILESMITH_BINARY);
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("../out.log", "w", stdout);
    std::freopen("../err.log", "w", stderr);
    std::vector<char*> argv;
    for (auto& a : argumenty) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(TILESMITH_BINARY, argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testy::precti("../out.log"), testy::precti("../err.log")};
}

std::set<std::string> soubory() {
  std::set<std::string> jmena;
  for (const auto& e : fs::directory_iterator(".")) jmena.insert(e.path().filename().string());
  return jmena;
}

// Each case in a fresh folder with region14's pieces and two snapshots of
// another run, res_5000.txt and res_90000.txt: a run numbers its snapshots
// after the largest of them, res_(90000 + N).txt, so that it never writes over
// either. Run without --restrict from first point 5 15, the search tries every
// first piece in 77,654 iterations.
class Snimky : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory("run");
    fs::current_path("run");
  }
  void TearDown() override { fs::current_path(".."); }
  void priprav() {
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    fs::copy_file(kHadanka, "zdroj.txt");
    std::ofstream("res_5000.txt") << kCizi;
    std::ofstream("res_90000.txt") << kCizi;
    fs::last_write_time("res_5000.txt", fs::file_time_type::clock::now() - std::chrono::hours(24));
  }
  testy::DocasnyAdresar adresar_{"runner-snapshots"};
  static constexpr const char* kCizi = "1 10 21 1\n";  // another run's snapshot
};

TEST_F(Snimky, ARunKeepsItsNewestSnapshotsAndNeverTouchesAnotherRunsFiles) {
  struct Pripad {
    std::vector<std::string> argumenty;
    std::set<std::string> snimky;  // this run's res_ files left at the end
  };
  const std::vector<Pripad> pripady = {
      {{}, {}},  // every million iterations: none in this run
      {{"--snapshot-every", "10000"},
       {"res_10000.txt", "res_20000.txt", "res_30000.txt", "res_40000.txt", "res_50000.txt", "res_60000.txt",
        "res_70000.txt"}},
      {{"--snapshot-every", "10000", "--keep-snapshots", "3"}, {"res_50000.txt", "res_60000.txt", "res_70000.txt"}},
      {{"--keep-snapshots", "1", "--snapshot-every", "30000"}, {"res_60000.txt"}},
      {{"--snapshot-every", "20000", "--keep-snapshots", "5"}, {"res_20000.txt", "res_40000.txt", "res_60000.txt"}},
      {{"--snapshot-every", "77654", "--keep-snapshots", "1"}, {"res_77654.txt"}},  // the last iteration
  };
  for (const Pripad& p : pripady) {
    std::string popis;
    for (const std::string& a : p.argumenty) popis += a + " ";
    SCOPED_TRACE(popis);
    priprav();
    std::vector<std::string> argumenty{"--headless", "--quiet", "--first", "5", "15"};
    argumenty.insert(argumenty.end(), p.argumenty.begin(), p.argumenty.end());
    const Vysledek v = spust(argumenty);
    EXPECT_EQ(v.kod, 3) << v.err;
    EXPECT_EQ(v.err, "");
    std::set<std::string> ocekavane;
    for (const std::string& n : p.snimky)
      ocekavane.insert("res_" + std::to_string(90000 + std::stoll(n.substr(4))) + ".txt");
    ocekavane.insert({"zdroj.txt", "tuton.txt", "res_5000.txt", "res_90000.txt"});
    EXPECT_EQ(soubory(), ocekavane);
    EXPECT_EQ(testy::precti("res_5000.txt"), kCizi);
    EXPECT_EQ(testy::precti("res_90000.txt"), kCizi);
  }
}

// A run resumed from where an earlier one stopped numbers its snapshots
// after the earlier run's, so that neither --keep-snapshots nor a name in
// common removes or replaces one of them; in a folder without snapshots the
// names are the iteration counts, as ever.
TEST_F(Snimky, AResumedRunNeverReplacesOrRemovesTheEarlierRunsSnapshots) {
  for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
  fs::copy_file(kHadanka, "zdroj.txt");
  Vysledek v =
      spust({"--headless", "--quiet", "--first", "5", "15", "--snapshot-every", "10000", "--max-iterations", "30000"});
  ASSERT_EQ(v.kod, 4) << v.err;
  std::map<std::string, std::string> drive;
  for (const char* n : {"res_10000.txt", "res_20000.txt", "res_30000.txt"}) drive[n] = testy::precti(n);
  ASSERT_FALSE(drive["res_30000.txt"].empty());
  v = spust({"--headless", "--quiet", "--first", "5", "15", "--snapshot-every", "10000", "--keep-snapshots", "2",
             "--resume", "tuton.txt"});
  EXPECT_EQ(v.kod, 3) << v.err;
  std::set<std::string> nove;
  for (const std::string& n : soubory())
    if (n.rfind("res_", 0) == 0 && !drive.count(n)) nove.insert(n);
  for (const auto& [n, obsah] : drive) EXPECT_EQ(testy::precti(n), obsah) << n << " of the earlier run";
  ASSERT_EQ(nove.size(), 2u) << "the resumed run keeps its own newest two";
  for (const std::string& n : nove) EXPECT_GT(std::stoll(n.substr(4)), 30000) << n;
}

// big.txt holds the best partial filling: a later run, on one thread or on
// threads, replaces it only by one at least as good. A region filling put in
// its place (nothing is better) stays; an empty one (nothing is worse) is
// replaced; one that is no filling of these pieces is left alone.
TEST_F(Snimky, BigTxtIsReplacedOnlyByAFillingAtLeastAsGood) {
  const std::vector<std::string> oblast = {"--headless", "--quiet", "--restrict", "--region", "4", "14",
                                           "12",         "26",      "--gaps",     "2",        "2", "4",
                                           "4",          "--first", "5",          "15"};
  priprav();
  ASSERT_EQ(spust(oblast).kod, 3);
  const std::string vyplne = testy::precti("var_12.txt"), nejlepsi = testy::precti("big.txt");
  ASSERT_FALSE(vyplne.empty());
  const struct {
    std::string na_disku, zustane;
  } pripady[] = {{vyplne, vyplne}, {"", nejlepsi}, {"1 2 3\nnot a filling\n", "1 2 3\nnot a filling\n"}};
  for (const auto& p : pripady)
    for (const std::vector<std::string>& navic : {std::vector<std::string>{}, {"--threads", "2"}}) {
      SCOPED_TRACE(p.na_disku + (navic.empty() ? "" : " on threads"));
      priprav();
      std::ofstream("big.txt") << p.na_disku;
      std::vector<std::string> argumenty = oblast;
      argumenty.insert(argumenty.end(), navic.begin(), navic.end());
      const Vysledek v = spust(argumenty);
      EXPECT_EQ(v.kod, 3) << v.err;
      EXPECT_EQ(testy::precti("big.txt"), p.zustane);
    }
}

// A region filling meets another run's var_N.txt of the same N (a resumed run
// counts from 0 again): that file stays, and the filling takes the next free
// name; a file that already holds this very filling is simply written again.
TEST_F(Snimky, ARegionFillingNeverReplacesAnotherRunsFilling) {
  const std::vector<std::string> oblast = {"--headless", "--restrict", "--region", "4", "14",      "12", "26", "--gaps",
                                           "2",          "2",          "4",        "4", "--first", "5",  "15"};
  priprav();
  ASSERT_EQ(spust(oblast).kod, 3);
  const std::string vyplne = testy::precti("var_12.txt");
  ASSERT_FALSE(vyplne.empty());
  const struct {
    std::string na_disku, druhe;  // var_12.txt before the run; what var_12-2.txt then holds
  } pripady[] = {{kCizi, vyplne}, {vyplne, ""}};
  for (const auto& p : pripady)
    for (const std::vector<std::string>& navic : {std::vector<std::string>{}, {"--threads", "2"}}) {
      SCOPED_TRACE(p.na_disku + (navic.empty() ? "" : " on threads"));
      priprav();
      std::ofstream("var_12.txt") << p.na_disku;
      std::vector<std::string> argumenty = oblast;
      argumenty.insert(argumenty.end(), navic.begin(), navic.end());
      const Vysledek v = spust(argumenty);
      EXPECT_EQ(v.kod, 3) << v.err;
      EXPECT_EQ(testy::precti("var_12.txt"), p.na_disku);
      EXPECT_EQ(fs::exists("var_12-2.txt") ? testy::precti("var_12-2.txt") : "", p.druhe);
      if (!p.druhe.empty()) {
        EXPECT_NE(v.out.find("var_12-2.txt"), std::string::npos) << v.out;
      }
    }
}

// A file of another kind given to --resume is refused before anything runs:
// read as a solution file it would be an empty stack, and the run would
// start afresh and replace tuton.txt.
TEST_F(Snimky, AResumeOfAnotherKindOfFileIsRefusedAndWritesNothing) {
  priprav();
  std::ofstream("tuton.txt") << "1 10 21 1\n";
  ZalohaKryti kryti;
  kryti.cesta = {3, 5};
  std::string not_written;
  ASSERT_TRUE(uloz_zalohu_kryti(kryti, kVychoziZalohaKryti, not_written)) << not_written;
  std::ofstream("u000001.unit") << "tilesmith-unit 1\npieces 0000000000000000\n";
  std::ofstream("tilesmith-checkpoint.txt") << "tilesmith-checkpoint 1\n";
  const std::pair<std::vector<std::string>, const char*> pripady[] = {
      {{"--resume", kVychoziZalohaKryti}, "is a file of the kind 'tilesmith-cover-checkpoint', not a solution file"},
      {{"--resume", "u000001.unit"}, "is a file of the kind 'tilesmith-unit', not a solution file"},
      {{"--resume", ""}, "--resume names no file"},
      {{"--threads", "2", "--resume", kVychoziZalohaKryti}, "not a solution file"},
      {{"--estimate", "--resume", kVychoziZalohaKryti}, "not a solution file"},
      {{"--engine", "cover", "--resume", "tilesmith-checkpoint.txt"}, "is no checkpoint of the cover engine"},
      {{"--engine", "cover", "--resume", "u000001.unit"}, "is no checkpoint of the cover engine"},
      {{"--engine", "cover", "--checkpoint", ""}, "--checkpoint names no file"},
  };
  std::map<std::string, std::string> pred;
  for (const std::string& n : soubory()) pred[n] = testy::precti(n);
  for (const auto& [navic, chyba] : pripady) {
    std::vector<std::string> argumenty{"--headless", "--quiet"};
    argumenty.insert(argumenty.end(), navic.begin(), navic.end());
    const Vysledek v = spust(argumenty);
    EXPECT_EQ(v.kod, 2) << navic[1];
    EXPECT_NE(v.err.find(chyba), std::string::npos) << v.err;
    std::map<std::string, std::string> po;
    for (const std::string& n : soubory()) po[n] = testy::precti(n);
    EXPECT_EQ(po, pred) << navic[1];
  }
}

// A snapshot that could not be written (a folder holds its name) is not this
// run's file: it is never removed, and the count of those to keep goes on
// over the ones written.
TEST_F(Snimky, ASnapshotThatCouldNotBeWrittenIsLeftAlone) {
  priprav();
  fs::create_directory("res_110000.txt");  // this run's second name (after res_90000.txt)
  const Vysledek v =
      spust({"--headless", "--quiet", "--first", "5", "15", "--snapshot-every", "10000", "--keep-snapshots", "2"});
  EXPECT_EQ(v.kod, 5) << "a snapshot that could not be written is reported";
  EXPECT_NE(v.out.find("not written: res_110000.txt"), std::string::npos) << v.out;
  EXPECT_TRUE(fs::is_directory("res_110000.txt"));
  EXPECT_TRUE(fs::exists("res_150000.txt"));
  EXPECT_TRUE(fs::exists("res_160000.txt"));
  EXPECT_FALSE(fs::exists("res_140000.txt"));
  EXPECT_FALSE(fs::exists("res_100000.txt"));
  EXPECT_FALSE(fs::exists("res_130000.txt"));
  EXPECT_EQ(v.err.find("could not be removed"), std::string::npos) << v.err;
}

// Every bad value, for the terminal runner and the window alike: exit status
// 2, the option and the reason, and nothing written.
TEST_F(Snimky, BadValuesAreRefusedWithTheReason) {
  struct Pripad {
    std::vector<std::string> argumenty;
    std::string zprava;
  };
  const std::vector<Pripad> pripady = {
      {{"--snapshot-every", "0"}, "--snapshot-every: '0' is below 1: a whole number from 1 to 9223372036854775807"},
      {{"--snapshot-every", "-5"}, "'-5' is below 1"},
      {{"--snapshot-every", "ten"}, "--snapshot-every: 'ten' is not a whole number from 1"},
      {{"--snapshot-every", "1e6"}, "'1e6' is not a whole number"},
      {{"--snapshot-every", "9223372036854775808"}, "'9223372036854775808' is too large"},
      {{"--snapshot-every", ""}, "'' is not a whole number"},
      {{"--keep-snapshots", "0"}, "--keep-snapshots: '0' is below 1: a whole number from 1 to 100000"},
      {{"--keep-snapshots", "100001"}, "'100001' is too large: a whole number from 1 to 100000"},
      {{"--keep-snapshots", "99999999999999999999999"}, "is too large"},
      {{"--keep-snapshots", "3", "--threads", "2"}, "belong to the search on one thread"},
      {{"--snapshot-every", "5", "--threads", "0"}, "belong to the search on one thread"},
  };
  priprav();
  const std::set<std::string> pred = soubory();
  for (const bool okno : {false, true}) {
    for (const Pripad& p : pripady) {
      std::vector<std::string> argumenty;
      if (!okno) argumenty = {"--headless", "--quiet"};
      argumenty.insert(argumenty.end(), p.argumenty.begin(), p.argumenty.end());
      SCOPED_TRACE((okno ? "window " : "headless ") + p.argumenty[0] + " " + p.argumenty[1]);
      const Vysledek v = spust(argumenty);
      EXPECT_EQ(v.kod, 2);
      EXPECT_NE(v.err.find(p.zprava), std::string::npos) << v.err;
      EXPECT_EQ(soubory(), pred);
    }
  }
  // The window's own: a value missing or given twice.
  EXPECT_NE(spust({"--keep-snapshots"}).err.find("--keep-snapshots needs a value"), std::string::npos);
  EXPECT_NE(spust({"--snapshot-every", "5", "--snapshot-every", "6"}).err.find("--snapshot-every is given twice"),
            std::string::npos);
  EXPECT_NE(
      spust({"--board", "--live", "x.txt"}).err.find("--keep-snapshots K and --board; '--live' is not understood"),
      std::string::npos);
  EXPECT_NE(spust({"--help"}).out.find("--board opens the board"), std::string::npos);
  EXPECT_EQ(soubory(), pred);
}

// Restricted, region14 stores five fillings: each is announced on the
// standard output as it is stored, in order, and the outcome lists them.
TEST_F(Snimky, FillingsAreAnnouncedAsStoredAndListedAtTheEnd) {
  priprav();
  const Vysledek v = spust({"--headless", "--quiet", "--restrict", "--region", "4", "14", "12", "26", "--gaps", "2",
                            "2", "4", "4", "--first", "5", "15"});
  EXPECT_EQ(v.kod, 3) << v.err;
  const std::vector<std::string> vyplne = {"var_12.txt", "var_167.txt", "var_6985.txt", "var_6995.txt",
                                           "var_18721.txt"};
  std::string ohlasky;
  for (const std::string& n : vyplne) {
    ohlasky += "stored filling " + n + "\n";
    EXPECT_TRUE(fs::exists(n)) << n;
  }
  EXPECT_EQ(v.out.rfind(ohlasky + "region fillings stored (5): var_12.txt var_167.txt var_6985.txt var_6995.txt "
                                  "var_18721.txt\n",
                        0),
            0u)
      << v.out;
}

TEST(runner_Souhrn, ManyFillingsAreListedByTheFirstAndLastFive) {
  std::vector<std::string> vyplne;
  for (int i = 1; i <= 21; ++i) vyplne.push_back("var_" + std::to_string(i) + ".txt");
  EXPECT_EQ(souhrn_vyplni(vyplne),
            " var_1.txt var_2.txt var_3.txt var_4.txt var_5.txt ... (11 more) ... var_17.txt var_18.txt var_19.txt "
            "var_20.txt var_21.txt");
  vyplne.pop_back();
  EXPECT_EQ(souhrn_vyplni(vyplne).find("more"), std::string::npos) << "twenty are listed in full";
  EXPECT_EQ(souhrn_vyplni({}), "");
}

// Iterations for a few seconds of search, one thread's and two threads'
// (every access checked, fewer).
#if defined(TILESMITH_SANITIZED)
constexpr const char* kKrokuPostupu[] = {"1500000", "3000000"};
#else
constexpr const char* kKrokuPostupu[] = {"8000000", "16000000"};
#endif

// The progress line says how much of the tree is behind the search and how
// long the rest may take, for this run and in all, on one thread and on
// threads (where the share is a lower bound: the one search stands where the
// first unit not done has got to).
TEST(runner_Postup, ProgressLineShowsTheExploredFraction) {
  const std::string zbyva = "[0-9.]+% left, (about [0-9a-z ]+ left|time left not settled yet)";
  const struct {
    std::vector<std::string> navic;
    std::string tvar;
  } pripady[] = {
      {{},
       "this run: [0-9]+ iterations, [0-9]+ it/s, explored ([0-9.]+)% \\| in all: explored ([0-9.]+)%, " + zbyva +
           " \\| stack: [0-9]+ pieces placed, first piece [0-9]+ \\([0-9.]+% of its tree explored\\)"
           "(, best remaining [0-9]+)?"},
      {{"--threads", "2"},
       "this run: [0-9]+ iterations, [0-9]+ it/s on 2 threads, explored at least ([0-9.]+)% \\| in all: [0-9]+ "
       "iterations \\(0 before this run\\), explored at least ([0-9.]+)%, " +
           zbyva},
  };
  for (const auto& [navic, tvar] : pripady) {
    SCOPED_TRACE(navic.empty() ? "one thread" : "threads");
    testy::DocasnyAdresar adresar("runner-postup");
    fs::create_directory("run");
    fs::current_path("run");
    // A whole board cut at random: the search runs to the limit, a few seconds, printing as it goes.
    fs::copy_file(std::string(TILESMITH_SOURCE_DIR) + "/bench/data/families/cut-halves/zdroj.txt", "zdroj.txt");
    std::vector<std::string> argumenty = {"--headless", "--max-iterations", kKrokuPostupu[navic.empty() ? 0 : 1]};
    argumenty.insert(argumenty.end(), navic.begin(), navic.end());
    const Vysledek v = spust(argumenty);
    fs::current_path("..");
    EXPECT_EQ(v.kod, 4) << v.err;
    // Every line in the same terms; the share in all never goes back and
    // stays within the whole; this run's share is part of it.
    const std::regex radek(tvar);
    double predtim = 0;
    std::istringstream radky(v.err);
    int vypsanych = 0;
    for (std::string r; std::getline(radky, r);) {
      if (r.find(" iterations, ") == std::string::npos) continue;
      std::smatch m;
      ASSERT_TRUE(std::regex_match(r, m, radek)) << r;
      const double tento = std::stod(m[1]), celkem = std::stod(m[2]);
      EXPECT_LE(tento, celkem) << r;
      EXPECT_GE(celkem, predtim) << r;
      EXPECT_LE(celkem, 100.0) << r;
      predtim = celkem;
      ++vypsanych;
    }
    EXPECT_GT(vypsanych, 0);
  }
}

TEST(runner_Postup, DurationsAsAPersonReadsThem) {
  const std::pair<double, const char*> pripady[] = {
      {0, "0 s"},
      {59.9, "59 s"},
      {61, "1 min"},
      {3 * 3600 + 12 * 60 + 5, "3 h 12 min"},
      {4 * 86400 + 7200, "4 d 2 h"},
      {800 * 86400.0, "2 years"},
      {1e300, "3e+292 years"},  // a probe estimate of a whole board can say as much
      {std::numeric_limits<double>::infinity(), "ages"},
      {std::numeric_limits<double>::quiet_NaN(), "ages"},
  };
  for (const auto& [sekund, text] : pripady) EXPECT_EQ(doba(sekund), text) << sekund;
}

// The time left follows the pace since the first look: a tenth explored in
// the ten seconds after it leaves, at 30%, seventy seconds.
TEST(runner_Postup, TimeLeftAtThePaceSinceTheFirstLook) {
  TempoProzkoumani tempo;
  EXPECT_EQ(tempo.zbyva(1, 0.2), -1) << "no pace at the first look";
  EXPECT_EQ(tempo.zbyva(1, 0.2), -1) << "no time gone by";
  EXPECT_EQ(tempo.zbyva(5, 0.2), -1) << "no growth";
  EXPECT_DOUBLE_EQ(tempo.zbyva(11, 0.3), 70);
  EXPECT_DOUBLE_EQ(tempo.zbyva(21, 1.0), 0);
}

// The time left is told only once five looks in a row predict the same end:
// at a steady 1% a second from the sixth look on, never while the pace
// keeps growing.
TEST(runner_Postup, TimeLeftOnlyOnceSettled) {
  UstalenyOdhad steady;
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(steady.zbyva(t, 0.01 * t), -1) << "look " << t;
  EXPECT_DOUBLE_EQ(steady.zbyva(6, 0.06), 94);
  EXPECT_DOUBLE_EQ(steady.zbyva(7, 0.07), 93);

  UstalenyOdhad speeding;
  for (int t = 1; t <= 20; ++t) EXPECT_EQ(speeding.zbyva(t, 0.0001 * t * t * t), -1) << "look " << t;
}

// --estimate probes the tree instead of searching it: a figure near the 77,654
// iterations the search runs here, and no file written.
TEST_F(Snimky, EstimateProbesWithoutSearchingOrWriting) {
  priprav();
  const std::set<std::string> pred = soubory();
  const Vysledek v = spust({"--headless", "--quiet", "--first", "5", "15", "--estimate", "--probes", "300"});
  EXPECT_EQ(v.kod, 0) << v.err;
  EXPECT_EQ(soubory(), pred);
  EXPECT_NE(v.out.find("first piece 1: about "), std::string::npos) << v.out;
  ASSERT_EQ(v.out.rfind("estimated iterations: ", 0), 0u) << "the summary comes first\n" << v.out;
  EXPECT_NE(v.out.find("It counts the iterations of the whole search tree under every first piece that fits"),
            std::string::npos)
      << v.out;
  const size_t e = v.out.find('e', 22);
  EXPECT_TRUE(e != std::string::npos && v.out[e + 1] == '+') << "in scientific notation\n" << v.out;
  const double kroku = std::stod(v.out.substr(22));
  EXPECT_GT(kroku, 77654 / 2.0);
  EXPECT_LT(kroku, 77654 * 2.0);
}

TEST_F(Snimky, EstimateRefusesWhatItCannotDo) {
  const std::pair<std::vector<std::string>, const char*> pripady[] = {
      {{"--probes", "50"}, "--probes belongs to --estimate"},
      {{"--estimate", "--threads", "2"}, "--estimate runs on one thread"},
      {{"--estimate", "--probes", "0"}, "--probes: '0' is below 1"},
      {{"--estimate", "--resume", "missing.txt"}, "cannot be read; nothing was written"},
      {{"--engine", "cover", "--estimate"}, "--estimate belongs to the rule-based search, not to --engine cover"},
  };
  for (const auto& [navic, chyba] : pripady) {
    priprav();
    const std::set<std::string> pred = soubory();
    std::vector<std::string> argumenty{"--headless", "--quiet"};
    argumenty.insert(argumenty.end(), navic.begin(), navic.end());
    const Vysledek v = spust(argumenty);
    EXPECT_EQ(v.kod, 2) << navic.front();
    EXPECT_NE(v.err.find(chyba), std::string::npos) << v.err;
    EXPECT_EQ(soubory(), pred);
  }
}

// --live keeps a file with the stack as it stands, for a watcher elsewhere:
// written while the search runs and once more with the stack it ended with.
TEST(runner_Zivy, LiveBoardFollowsTheSearchAndEndsWithItsStack) {
  testy::DocasnyAdresar adresar("runner-zivy");
  fs::create_directory("run");
  fs::current_path("run");
  fs::copy_file(std::string(TILESMITH_SOURCE_DIR) + "/tests/units/data/region17/zdroj.txt", "zdroj.txt");
  fs::create_directory("watch");
  const std::vector<std::string> argumenty = {"--headless",
                                              "--quiet",
                                              "--restrict",
                                              "--region",
                                              "4",
                                              "14",
                                              "12",
                                              "28",
                                              "--gaps",
                                              "0",
                                              "0",
                                              "2",
                                              "2",
                                              "--first",
                                              "5",
                                              "15",
                                              "--max-iterations",
                                              "400000",
                                              "--live",
                                              "watch/board.txt",
                                              "--live-seconds",
                                              "0.1"};
  const Vysledek v = spust(argumenty);
  EXPECT_EQ(v.kod, 4) << v.err;
  const std::string zivy = testy::precti("watch/board.txt");
  EXPECT_FALSE(zivy.empty());
  EXPECT_EQ(zivy, testy::precti("tuton.txt")) << "the last write holds the stack the run ended with";
  for (const auto& e : fs::directory_iterator("watch"))
    EXPECT_EQ(e.path().filename(), "board.txt") << "no temporary is left behind";
  fs::current_path("..");
}

TEST_F(Snimky, LiveBoardRefusesFilesOfTheSearchAndBadCompanions) {
  const std::pair<std::vector<std::string>, const char*> pripady[] = {
      {{"--live", "tuton.txt"}, "would overwrite a file the search reads or stores its work in"},
      {{"--live", "./zdroj.txt"}, "would overwrite"},
      {{"--live", "../run/var_12.txt"}, "would overwrite"},
      {{"--live", "res_5000.txt"}, "would overwrite"},
      {{"--live", "board.txt", "--resume", "board.txt"}, "--live names the --resume file"},
      {{"--live-seconds", "1"}, "--live-seconds belongs to --live"},
      {{"--live", "board.txt", "--live-seconds", "0"}, "--live-seconds: '0' is below 0.1"},
      {{"--live", "board.txt", "--threads", "2"}, "--live follows the search on one thread"},
      {{"--live", "board.txt", "--estimate"}, "--estimate runs none"},
      {{"--live", "board.txt", "--engine", "cover"}, "--live belongs to the rule-based search"},
  };
  for (const auto& [navic, chyba] : pripady) {
    priprav();
    const std::set<std::string> pred = soubory();
    std::vector<std::string> argumenty{"--headless", "--quiet", "--max-iterations", "10"};
    argumenty.insert(argumenty.end(), navic.begin(), navic.end());
    const Vysledek v = spust(argumenty);
    EXPECT_EQ(v.kod, 2) << navic[1];
    EXPECT_NE(v.err.find(chyba), std::string::npos) << v.err;
    EXPECT_EQ(soubory(), pred);
  }
}

}  // namespace
}  // namespace tilesmith
