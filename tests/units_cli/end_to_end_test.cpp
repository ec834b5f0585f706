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
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "tests/fast/stav_pro_test.h"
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

}  // namespace
}  // namespace tilesmith::units
