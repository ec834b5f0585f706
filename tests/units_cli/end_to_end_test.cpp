// The built tilesmith-units against the built tilesmith --headless: split,
// run every unit in a process of its own (some stopped by a signal and
// continued, or split further), merge, and get the one search's files byte
// for byte and its iteration count.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "puzzle/files/kontrolni_soucet.h"
#include "solver/cover/zaloha_kryti.h"
#include "solver/units/beh_jednotky.h"
#include "tests/fast/stav_pro_test.h"
#include "tools/units/support.h"
#include "tools/units/units.h"
#include "tools/units/work.h"

extern char** environ;

namespace tilesmith::units {
namespace {

const std::string kData = std::string(TILESMITH_SOURCE_DIR) + "/tests/units/data/";

struct Outcome {
  int status = -1;
  std::string out, err;
};

// A program started with its output into files of the working folder.
class Process {
 public:
  explicit Process(std::vector<std::string> args) {
    static int count = 0;
    const std::string base = "process-" + std::to_string(++count);
    out_ = base + ".out", err_ = base + ".err";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
  }
  bool running() {
    if (pid_ < 0 || ended_) return false;
    int st = 0;
    if (waitpid(pid_, &st, WNOHANG) != pid_) return true;
    ended_ = true, status_ = st;
    return false;
  }
  void signal(int sig) {
    if (running()) kill(pid_, sig);
  }
  Outcome wait() {
    Outcome r;
    if (pid_ < 0) return r;
    if (!ended_ && waitpid(pid_, &status_, 0) == pid_) ended_ = true;
    r.status = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    r.out = testy::precti(out_), r.err = testy::precti(err_);
    return r;
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::string out_, err_;
};

Outcome units(const std::vector<std::string>& args) {
  std::vector<std::string> a{TILESMITH_UNITS};
  a.insert(a.end(), args.begin(), args.end());
  return Process(a).wait();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

int64_t iterations(const std::string& text) {
  std::smatch m;
  return std::regex_search(text, m, std::regex("after (\\d+) iterations")) ? std::stoll(m[1]) : -1;
}

// The solution files of a folder; res_N.txt, the one search's snapshots of
// its stack, are the one thing a split search does not write.
std::map<std::string, std::string> solution_files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& f : fs::directory_iterator(dir)) {
    const std::string name = f.path().filename().string();
    if (name != "zdroj.txt" && name.rfind("res_", 0) != 0) files[name] = testy::precti(f.path());
  }
  return files;
}

// The one search in a folder of its own, started at once: it runs beside the
// units on the second core.
class OneSearch {
 public:
  OneSearch(const std::string& puzzle, const std::vector<std::string>& inputs) {
    fs::create_directory("one");
    fs::copy_file(kData + puzzle + "/zdroj.txt", "one/zdroj.txt");
    std::vector<std::string> a{TILESMITH_SOLVER, "--headless", "--dir", "one", "--quiet"};
    a.insert(a.end(), inputs.begin(), inputs.end());
    process_.emplace(a);
  }
  void expect_same_as(const Outcome& merged, const fs::path& out) {
    const Outcome one = process_->wait();
    ASSERT_EQ(one.status, 3) << "every first piece tried: " << one.out << one.err;
    EXPECT_EQ(iterations(merged.out), iterations(one.out)) << merged.out << one.out;
    const auto expected = solution_files("one");
    EXPECT_GT(expected.size(), 2u) << "tuton.txt, big.txt and at least one filling";
    EXPECT_EQ(solution_files(out), expected);
  }

 private:
  std::optional<Process> process_;
};

std::vector<std::string> split_args(const std::string& puzzle, const std::vector<std::string>& inputs,
                                    const std::vector<std::string>& more) {
  std::vector<std::string> a{"split", "w", "--pieces", kData + puzzle + "/zdroj.txt"};
  a.insert(a.end(), inputs.begin(), inputs.end());
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

TEST(UnitsProgram, EveryUnitRunAndMergedWritesTheOneSearchsFiles) {
  testy::DocasnyAdresar dir("units-cli-whole");
  const std::vector<std::string> inputs = {"--restrict", "--region", "4", "14", "12",      "26", "--gaps",
                                           "2",          "2",        "4", "4",  "--first", "5",  "15"};
  OneSearch one("region14", inputs);
  const Outcome split = units(split_args("region14", inputs, {"--units", "20"}));
  ASSERT_EQ(split.status, kOk) << split.err;
  EXPECT_NE(split.out.find("units rooted at depth 2 in 'w/units'"), std::string::npos) << split.out;

  const Outcome again = units(split_args("region14", inputs, {}));
  EXPECT_EQ(again.status, kBadInput);
  EXPECT_NE(again.err.find("'w' already holds a plan"), std::string::npos) << again.err;
  EXPECT_EQ(units({"merge", "w"}).status, kIncomplete);
  EXPECT_FALSE(fs::exists("w/out"));

  const std::vector<std::string> listed = lines(units({"list", "w"}).out);
  ASSERT_GE(listed.size(), 20u);
  for (const std::string& u : listed) {
    const Outcome r = units({"run", u});
    ASSERT_EQ(r.status, kOk) << u << ": " << r.err;
  }
  EXPECT_EQ(units({"list", "w"}).out, "");
  const Outcome merged = units({"merge", "w"});
  ASSERT_EQ(merged.status, kOk) << merged.err;
  one.expect_same_as(merged, "w/out");
}

// Cut by size, run in the plan's order: units after a filling of their first
// piece end at once as not needed, and the merge still gives the one
// search's files and count.
TEST(UnitsProgram, UnitsCutBySizeAndThoseNotNeededMergeIntoTheOneSearchsFiles) {
  testy::DocasnyAdresar dir("units-cli-by-size");
  const std::vector<std::string> inputs = {"--restrict", "--region", "4", "14", "12",      "28", "--gaps",
                                           "2",          "2",        "4", "4",  "--first", "5",  "15"};
  OneSearch one("region17", inputs);
  const Outcome split = units(split_args("region17", inputs, {"--unit-iterations", "20000"}));
  ASSERT_EQ(split.status, kOk) << split.err;
  std::size_t ran = 0, unneeded = 0, cut = 0;
  // Listed again until none is left: a unit that runs twice the target is
  // cut again, and its parts are listed next.
  for (std::vector<std::string> listed; !(listed = lines(units({"list", "w"}).out)).empty();)
    for (const std::string& u : listed) {
      const Outcome r = units({"run", u});
      ASSERT_EQ(r.status, kOk) << u << ": " << r.err;
      if (r.out.find(" take its place in the plan") != std::string::npos) ++cut;
      ++(r.out.find(" is not needed: ") != std::string::npos ? unneeded : ran);
    }
  EXPECT_GT(unneeded, 0u);
  EXPECT_GT(ran, 10u);
  EXPECT_GT(cut, 0u) << "no unit ran twice the target";
  const Outcome merged = units({"merge", "w"});
  ASSERT_EQ(merged.status, kOk) << merged.err;
  one.expect_same_as(merged, "w/out");
}

// The plan's target set lower than the split's, sealed again: many units
// then run twice the target and are cut again.
void lower_target(const fs::path& plan, int64_t target) {
  std::string text;
  for (const std::string& l : lines(testy::precti(plan)))
    if (l.rfind("end ", 0) != 0) text += (l.rfind("target ", 0) == 0 ? "target " + std::to_string(target) : l) + "\n";
  uzavri_souctem(text);
  std::ofstream(plan, std::ios::trunc) << text;
}

const std::vector<std::string> kRegion17Fillings = {"--restrict", "--region", "4", "14", "12",      "28", "--gaps",
                                                    "2",          "2",        "4", "4",  "--first", "5",  "15"};

// What a folder's units did when run four at a time, listed again until
// none is left.
struct Kola {
  std::size_t cut = 0, kills = 0, rounds = 0;
};

// Runs the units of w four at a time, listing again until none is left;
// with `random`, about half the units, each once, get SIGKILL 0 to 5 ms
// after their start. Every run that was not killed must succeed.
void run_until_none_listed(Kola& k, std::mt19937* random = nullptr) {
  std::set<std::string> tried;
  for (std::vector<std::string> listed; !(listed = lines(units({"list", "w"}).out)).empty(); ++k.rounds) {
    ASSERT_LT(k.rounds, 100u) << "units are listed again and again";
    for (std::size_t i = 0; i < listed.size(); i += 4) {
      std::vector<Process> runs;
      runs.reserve(4);
      const std::size_t end = std::min(i + 4, listed.size());
      for (std::size_t j = i; j < end; ++j)
        runs.emplace_back(std::vector<std::string>{TILESMITH_UNITS, "run", listed[j]});
      for (std::size_t j = i; random && j < end; ++j)
        if (tried.insert(listed[j]).second && (*random)() % 2 == 0) {
          std::this_thread::sleep_for(std::chrono::microseconds((*random)() % 5000));
          runs[j - i].signal(SIGKILL);
        }
      for (Process& run : runs) {
        const Outcome r = run.wait();
        if (random && r.status == -1) {
          ++k.kills;
          continue;
        }
        ASSERT_EQ(r.status, kOk) << r.out << r.err;
        k.cut += r.out.find(" its rest is cut again into ") != std::string::npos;
      }
    }
  }
}

// Four runs at a time, listed again until none is left, with the plan's
// target lowered so that many units are cut again while others run and cut
// theirs: no cut loses another's parts from the plan, and the merge gives
// the one search's files and count.
TEST(UnitsProgram, UnitsCutAgainWhileOthersRunMergeIntoTheOneSearchsFiles) {
  testy::DocasnyAdresar dir("units-cli-cut-again");
  OneSearch one("region17", kRegion17Fillings);
  ASSERT_EQ(units(split_args("region17", kRegion17Fillings, {"--unit-iterations", "20000"})).status, kOk);
  lower_target("w/plan.txt", 1000);

  Kola k;
  ASSERT_NO_FATAL_FAILURE(run_until_none_listed(k));
  EXPECT_GT(k.cut, 4u);
  EXPECT_GT(k.rounds, 1u);
  const Outcome merged = units({"merge", "w"});
  ASSERT_EQ(merged.status, kOk) << merged.err;
  one.expect_same_as(merged, "w/out");
}

// Runs killed with SIGKILL a random 0 to 5 ms after their start, about half
// the units once each, many of them while they cut their rest again: listed
// again, every unit runs to its end or is cut, and the merge gives the one
// search's files and count.
TEST(UnitsProgram, UnitsKilledWhileTheyRunOrAreCutAgainMergeIntoTheOneSearchsFiles) {
  testy::DocasnyAdresar dir("units-cli-cut-killed");
  OneSearch one("region17", kRegion17Fillings);
  ASSERT_EQ(units(split_args("region17", kRegion17Fillings, {"--unit-iterations", "20000"})).status, kOk);
  lower_target("w/plan.txt", 1000);

  std::mt19937 random(20270104);
  Kola k;
  ASSERT_NO_FATAL_FAILURE(run_until_none_listed(k, &random));
  EXPECT_GT(k.kills, 0u);
  EXPECT_GT(k.cut, 4u);
  const Outcome merged = units({"merge", "w"});
  ASSERT_EQ(merged.status, kOk) << merged.err;
  one.expect_same_as(merged, "w/out");
}

// Units stopped by SIGTERM half-way, after a periodic checkpoint (written
// every few milliseconds while units run); one goes on with the same command,
// one is split further from its checkpoint, one before it ran.
TEST(UnitsProgram, UnitsStoppedBySignalGoOnOrSplitFurther) {
  testy::DocasnyAdresar dir("units-cli-signals");
  const std::vector<std::string> inputs = {"--restrict", "--region", "4", "14", "12",      "28", "--gaps",
                                           "0",          "0",        "2", "2",  "--first", "5",  "15"};
  OneSearch one("region17", inputs);
  ASSERT_EQ(units(split_args("region17", inputs, {"--depth", "2"})).status, kOk);
  const std::vector<std::string> listed = lines(units({"list", "w"}).out);
  ASSERT_GT(listed.size(), 10u);

  const std::vector<std::string> often = {"--checkpoint-minutes", "0.0002"};  // 12 ms
  std::string progress;                                                       // the error output of every run
  std::vector<std::string> stopped;
  for (const std::string& u : listed) {
    const std::string name = fs::path(u).stem().string();
    Process run({TILESMITH_UNITS, "run", u, often[0], often[1]});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Stopped only once a periodic checkpoint is there, however slow the machine.
    while (!fs::exists("w/units/" + name + ".checkpoint") && run.running() &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    run.signal(SIGTERM);
    const Outcome r = run.wait();
    progress += r.err;
    EXPECT_FALSE(fs::exists("w/units/" + name + ".running")) << name;
    if (r.status == kOk) {  // a unit too small to be caught running
      EXPECT_TRUE(fs::exists("w/units/" + name + ".result")) << name;
      continue;
    }
    ASSERT_EQ(r.status, kStopped) << name << ": " << r.out << r.err;
    EXPECT_NE(r.out.find("unit " + name + " stopped after"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists("w/units/" + name + ".checkpoint")) << name;
    EXPECT_FALSE(fs::exists("w/units/" + name + ".result")) << name;
    stopped.push_back(name);
    if (stopped.size() == 2) break;
  }
  ASSERT_EQ(stopped.size(), 2u) << "no unit ran long enough to be stopped";
  EXPECT_NE(units({"status", "w"}).out.find(" 2 stopped with a checkpoint"), std::string::npos);

  const std::string go_on = "w/units/" + stopped[0] + ".unit";
  const Outcome continued = units({"run", go_on, often[0], often[1]});
  ASSERT_EQ(continued.status, kOk) << continued.err;
  progress += continued.err;
  EXPECT_FALSE(fs::exists("w/units/" + stopped[0] + ".checkpoint"));

  const Outcome rest = units({"resplit", "w/units/" + stopped[1] + ".unit"});
  ASSERT_EQ(rest.status, kOk) << rest.err;
  EXPECT_TRUE(fs::exists("w/units/" + stopped[1] + ".checkpoint.split"));
  const Outcome fresh = units({"resplit", listed.back()});
  ASSERT_EQ(fresh.status, kOk) << fresh.err;
  EXPECT_NE(progress.find(": checkpoint after "), std::string::npos) << "no checkpoint while running";

  const std::vector<std::string> rest_listed = lines(units({"list", "w"}).out);
  for (const std::string& u : rest_listed) {
    EXPECT_NE(u, listed.back());
    const Outcome r = units({"run", u});
    ASSERT_EQ(r.status, kOk) << u << ": " << r.err;
  }
  const Outcome merged = units({"merge", "w"});
  ASSERT_EQ(merged.status, kOk) << merged.err;
  one.expect_same_as(merged, "w/out");
}

// ---- damaged and forged files ----

std::vector<std::string> file_lines(const fs::path& f) { return lines(testy::precti(f)); }

void put_lines(const fs::path& f, const std::vector<std::string>& l) {
  std::ofstream out(f, std::ios::trunc);
  for (const std::string& x : l) out << x << '\n';
}

// The index of the n-th line (from 0) that starts with `key`, or -1.
int line_of(const std::vector<std::string>& l, const std::string& key, int n = 0) {
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i].rfind(key, 0) == 0 && n-- == 0) return static_cast<int>(i);
  return -1;
}

// Replaces the k-th word of a line.
std::string with_word(const std::string& line, std::size_t k, const std::string& word) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  if (k < w.size()) w[k] = word;
  std::string t;
  for (const std::string& x : w) t += (t.empty() ? "" : " ") + x;
  return t;
}

std::string word(const std::string& line, std::size_t k) {
  std::istringstream in(line);
  std::string x;
  for (std::size_t i = 0; i <= k && in >> x; ++i) {
  }
  return x;
}

// The k-th word of the line `key` (n-th of them), a number, one more.
void bump(std::vector<std::string>& l, const std::string& key, std::size_t k, int n = 0) {
  std::string& line = l.at(line_of(l, key, n));
  line = with_word(line, k, std::to_string(std::stoll(word(line, k)) + 1));
}

// The closing line computed again for the damaged content: a forgery the
// checksum cannot see, left to the other checks.
void reseal(std::vector<std::string>& l) {
  l.pop_back();
  std::string text;
  for (const std::string& x : l) text += x + '\n';
  uzavri_souctem(text);
  l = lines(text);
}

using Lines = std::vector<std::string>;

// Every file under a folder with its bytes.
std::map<std::string, std::string> tree(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& f : fs::recursive_directory_iterator(dir))
    files[fs::relative(f.path(), dir).string()] = f.is_regular_file() ? testy::precti(f.path()) : "(folder)";
  return files;
}

// Every file the unit commands and the threads' resume read, damaged in the
// ways a reader cannot see in the form of a line (a number changed by one,
// lines swapped, doubled or cut away, a bare 'end' of an earlier version),
// and forged with a correct checksum (a stack that is no filling, entries out
// of order or cut short, a count near 2^63): each is refused with exit
// status 2 and the reason, and every file stays as it was, byte for byte.
TEST(UnitsProgram, DamagedOrForgedFilesAreRefusedAndNothingIsWritten) {
  testy::DocasnyAdresar dir("units-cli-damaged");
  const std::vector<std::string> inputs = {"--restrict", "--region", "4", "14", "12",      "26", "--gaps",
                                           "2",          "2",        "4", "4",  "--first", "5",  "15"};
  std::vector<std::string> split = split_args("region14", inputs, {"--depth", "2"});
  split[1] = "a";
  ASSERT_EQ(units(split).status, kOk);
  // The units are run in this process: only what is done with the damaged
  // files below needs processes of its own (and this keeps the sanitizer
  // build quick).
  for (const std::string& u : lines(units({"list", "a"}).out)) {
    std::ostringstream quiet;
    UnitsCommand c;
    c.action = Action::Run;
    c.unit = u;
    ASSERT_EQ(run_command(c, quiet, quiet), kOk) << u << quiet.str();
  }

  // One unit stopped half-way, as SIGTERM leaves it; one that filled the region.
  const WorkDir w{"a"};
  Plan plan;
  std::string why, stopped, filled;
  ASSERT_TRUE(read_plan(w.plan(), plan, why)) << why;
  for (const Polozka& p : plan.entries) {
    if (!p.je_jednotka()) continue;
    Polozka unit;
    Vysledek v;
    ASSERT_TRUE(load_unit(w, plan, p.jmeno, unit, why) && load_result(w, plan, unit, false, v, why)) << why;
    if (v.konec == KonecUseku::Vyplneno && filled.empty()) filled = p.jmeno;
    if (v.kroku < 20 || !stopped.empty() || p.jmeno == filled) continue;
    stopped = p.jmeno;
    std::unique_ptr<Stav> s = load_pieces(w.pieces(), why);
    nastav_vstupy(*s, plan.zadani.vstupy);
    BehJednotky how;
    how.zastavit_na = v.kroku / 2;
    const std::optional<Vysledek> half = spust_jednotku(*s, unit.zacatek, nullptr, how, &why);
    ASSERT_TRUE(half && half->konec == KonecUseku::Zastaveno) << why;
    ASSERT_TRUE(write_file(w.file(stopped, kCheckpointExt), result_text(plan.zadani, unit, *half, true), why));
    fs::remove(w.file(stopped, kResultExt));
  }
  ASSERT_FALSE(stopped.empty());
  ASSERT_FALSE(filled.empty()) << "region14 has fillings";

  // The threads' checkpoint of the same search, and the cover engine's.
  fs::create_directory("a/threads");
  fs::copy_file(kData + "region14/zdroj.txt", "a/threads/zdroj.txt");
  std::vector<std::string> threads{TILESMITH_SOLVER, "--headless", "--dir", "a/threads", "--quiet", "--threads", "2"};
  threads.insert(threads.end(), inputs.begin(), inputs.end());
  std::vector<std::string> stop = threads;
  stop.insert(stop.end(), {"--max-iterations", "3000"});
  // The whole search takes a few milliseconds: on a fast machine its threads
  // may end before the first look at the count, so the stop is tried again.
  int status = 0;
  for (int tries = 0; tries < 20 && status != 4; ++tries) status = Process(stop).wait().status;
  ASSERT_EQ(status, 4) << "no run of 20 stopped at its limit before the search ended";
  threads.insert(threads.end(), {"--resume", "tilesmith-checkpoint.txt"});
  ASSERT_TRUE(fs::exists("a/threads/tilesmith-checkpoint.txt"));
  const std::vector<std::string> cover{TILESMITH_SOLVER, "--headless", "--dir",
                                       "a/threads",      "--quiet",    "--engine",
                                       "cover",          "--resume",   "tilesmith-cover-checkpoint.txt"};
  ZalohaKryti k;
  k.otisk_prvku = otisk(testy::precti("a/threads/zdroj.txt"));
  k.citace = {40, 900, 0};
  k.cesta = {2, 7};
  std::string not_written;
  ASSERT_TRUE(uloz_zalohu_kryti(k, "a/threads/tilesmith-cover-checkpoint.txt", not_written)) << not_written;

  const std::string unit = "a/units/" + stopped + ".unit", result = "a/units/" + filled + ".result",
                    checkpoint = "a/units/" + stopped + ".checkpoint";
  const std::string threads_file = "a/threads/tilesmith-checkpoint.txt",
                    cover_file = "a/threads/tilesmith-cover-checkpoint.txt";
  const std::vector<std::string> merge{TILESMITH_UNITS, "merge", "a"}, run{TILESMITH_UNITS, "run", unit};
  const struct {
    const char* name;
    std::string file;
    std::function<void(Lines&)> damage;
    std::vector<std::string> command;
    const char* message;
  } cases[] = {
      {"plan: a stretch's count one more", "a/plan.txt", [](Lines& l) { bump(l, "result", 2); }, merge,
       "the checksum does not match"},
      {"plan: where a unit ends changed by one", "a/plan.txt", [](Lines& l) { bump(l, "unit ", 4); }, merge,
       "checksum"},
      {"plan: two units swapped, resealed", "a/plan.txt",
       [](Lines& l) {
         std::swap(l.at(line_of(l, "unit ")), l.at(line_of(l, "unit ", 1)));
         reseal(l);
       },
       merge, "the plan's entries are out of order"},
      {"plan: the last unit cut away, resealed", "a/plan.txt",
       [](Lines& l) {
         int last = -1;
         for (int i = 0; line_of(l, "unit ", i) >= 0; ++i) last = line_of(l, "unit ", i);
         const bool estimated = l.at(last + 1).rfind("estimate ", 0) == 0;
         l.erase(l.begin() + last, l.begin() + last + (estimated ? 2 : 1));
         reseal(l);
       },
       merge, "is not in the plan 'a/plan.txt'"},
      {"plan: a count near 2^63, resealed", "a/plan.txt",
       [](Lines& l) {
         l.at(line_of(l, "result")) = with_word(l.at(line_of(l, "result")), 2, "9223372036854775000");
         reseal(l);
       },
       merge, "is not a count"},
      {"plan: of an earlier version", "a/plan.txt", [](Lines& l) { l.back() = "end"; }, merge,
       "'end' without a checksum: an earlier version wrote this file"},
      {"unit: a placement changed", unit,
       [](Lines& l) {
         std::string& placement = l.at(line_of(l, "placed") + 1);
         placement = with_word(placement, 1, std::to_string(std::stoi(word(placement, 1)) + 1));
       },
       run, "checksum"},
      {"unit: a line doubled", unit, [](Lines& l) { l.insert(l.begin() + 2, l[2]); }, run, "a/units/"},
      {"result: its iterations one more", result, [](Lines& l) { bump(l, "result", 2); }, merge, "checksum"},
      {"result: two placements of the filling swapped", result,
       [](Lines& l) { std::swap(l.at(line_of(l, "found") + 1), l.at(line_of(l, "found") + 2)); }, merge, "checksum"},
      {"result: two pieces of the filling exchanged, resealed", result,
       [](Lines& l) {
         std::string& a = l.at(line_of(l, "found") + 1);
         std::string& b = l.at(line_of(l, "found") + 2);
         const std::string pa = word(a, 0);
         a = with_word(a, 0, word(b, 0));
         b = with_word(b, 0, pa);
         reseal(l);
       },
       merge, "the 'found' stack"},
      {"result: the filling one placement short, resealed", result,
       [](Lines& l) {
         const int f = line_of(l, "found");
         const int n = std::stoi(word(l.at(f), 1));
         l[f] = with_word(l[f], 1, std::to_string(n - 1));
         l.erase(l.begin() + f + n);
         reseal(l);
       },
       merge, "the 'found' stack leaves"},
      {"result: iterations near 2^63, resealed", result,
       [](Lines& l) {
         l.at(line_of(l, "result")) = with_word(l.at(line_of(l, "result")), 2, "9223372036854775000");
         reseal(l);
       },
       merge, "is not a count"},
      {"checkpoint: its iterations one less", checkpoint, [](Lines& l) { bump(l, "result", 2); }, run, "checksum"},
      {"checkpoint: the last line cut away", checkpoint, [](Lines& l) { l.pop_back(); }, run, "before 'end'"},
      {"threads: a number changed", threads_file, [](Lines& l) { bump(l, "start", 1); }, threads, "checksum"},
      {"threads: two units swapped", threads_file,
       [](Lines& l) { std::swap(l.at(line_of(l, "unit ")), l.at(line_of(l, "unit ", 1))); }, threads, "checksum"},
      {"threads: a line doubled", threads_file, [](Lines& l) { l.insert(l.begin() + 3, l[3]); }, threads,
       "tilesmith-checkpoint.txt:"},
      {"threads: a count near 2^63, resealed", threads_file,
       [](Lines& l) {
         l.at(line_of(l, "result")) = with_word(l.at(line_of(l, "result")), 2, "9223372036854775000");
         reseal(l);
       },
       threads, "is not a count"},
      {"cover: its node count one more", cover_file, [](Lines& l) { bump(l, "counts", 1); }, cover, "checksum"},
      {"cover: the path's options swapped", cover_file,
       [](Lines& l) { std::swap(l.at(line_of(l, "option")), l.at(line_of(l, "option", 1))); }, cover, "checksum"},
      {"cover: counts near 2^63, resealed", cover_file,
       [](Lines& l) {
         l.at(line_of(l, "counts")) = "counts 9223372036854775000 900 0";
         reseal(l);
       },
       cover, "expected 'counts NODES UPDATES SOLUTIONS'"},
      {"cover: of an earlier version", cover_file, [](Lines& l) { l.back() = "end"; }, cover, "without a checksum"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all("t");
    fs::copy("a", "t", fs::copy_options::recursive);
    fs::remove_all("a/out");
    Lines l = file_lines(c.file);
    c.damage(l);
    put_lines(c.file, l);
    const auto before = tree("a");
    const Outcome r = Process(c.command).wait();
    EXPECT_EQ(r.status, kBadInput) << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(tree("a"), before) << "nothing written, nothing removed";
    fs::remove_all("a");
    fs::rename("t", "a");
  }
  // The files as written are taken: the stopped unit goes on, the merge and
  // the threads' resume go through.
  ASSERT_EQ(units({"run", unit}).status, kOk);
  const Outcome merged = Process(merge).wait();
  EXPECT_EQ(merged.status, kOk) << merged.err;
  const Outcome resumed = Process(threads).wait();
  EXPECT_EQ(resumed.status, 3) << resumed.err;
  // A count changed and sealed again is a well-formed result merge cannot
  // see through; running its unit again does.
  Outcome checked = units({"verify", "a"});
  EXPECT_EQ(checked.status, kOk) << checked.err;
  EXPECT_NE(checked.out.find("every result agrees"), std::string::npos) << checked.out;
  EXPECT_NE(units({"verify", "a", "--sample", "3"}).out.find("3 units run again: every result agrees"),
            std::string::npos);
  Lines forged = file_lines(result);
  bump(forged, "result", 2);
  reseal(forged);
  put_lines(result, forged);
  const auto before = tree("a");
  checked = units({"verify", "a"});
  EXPECT_EQ(checked.status, kBadInput);
  EXPECT_NE(checked.err.find("unit " + filled + " differs from its result '" + result + "' at line"), std::string::npos)
      << checked.err;
  EXPECT_EQ(tree("a"), before);
  // A split does not resume from a checkpoint of the cover engine.
  split[1] = "b";
  split.insert(split.end(), {"--resume", cover_file});
  const Outcome from_cover = units(split);
  EXPECT_EQ(from_cover.status, kBadInput);
  EXPECT_NE(from_cover.err.find("not a solution file"), std::string::npos) << from_cover.err;
  EXPECT_FALSE(fs::exists("b"));
}

}  // namespace
}  // namespace tilesmith::units
