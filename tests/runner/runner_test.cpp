// `tilesmith --headless` started as a user would: stopped by a signal it
// writes tuton.txt, and a run resumed from that file goes on from it.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/fast/nahodne_prvky.h"
#include "tests/fast/stav_pro_test.h"

extern char** environ;

namespace tilesmith {
namespace {

// Starts the binary without waiting; the caller must pass the pid to pockej, which reaps it.
pid_t spust(std::vector<std::string> argumenty) {
  argumenty.insert(argumenty.begin(), TILESMITH_BINARY);
  std::vector<char*> argv;
  // The pointers lead into the strings of argumenty, so that vector must not change before the
  // spawn.
  for (auto& a : argumenty) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, TILESMITH_BINARY, nullptr, nullptr, argv.data(), environ), 0);
  return pid;
}

// Blocks until the process ends; -1 means it did not exit by itself, for example when a signal
// killed it.
int pockej(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> radky(const std::string& text) {
  std::vector<std::string> r;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) r.push_back(l);
  return r;
}

TEST(runner_Headless, SignalStopsWritesTheStackAndResumeGoesOn) {
  testy::DocasnyAdresar adresar("runner");
  // The temporary stream closes at the end of this statement, so the pieces are on disk before the
  // binary starts.
  std::ofstream("zdroj.txt") << testy::nahodny_soubor_prvku(7);

  const pid_t pid = spust({"--headless", "--quiet"});
  // Gives the run time to start handling SIGINT and to place pieces; an unhandled signal would
  // make pockej return -1.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(pid, SIGINT);
  EXPECT_EQ(pockej(pid), 4) << "a stop exits with 4";
  const std::vector<std::string> zastaveno = radky(testy::precti("tuton.txt"));
  ASSERT_FALSE(zastaveno.empty()) << "the stack of the stopped run is in tuton.txt";

  // One more iteration from the stored stack lays a piece or takes one back.
  EXPECT_EQ(pockej(spust({"--headless", "--quiet", "--resume", "tuton.txt", "--max-iterations", "1"})), 4);
  const std::vector<std::string> dale = radky(testy::precti("tuton.txt"));
  ASSERT_FALSE(dale.empty());
  // The last line of the shorter stack is left out, as the extra iteration may change it: with 10
  // and 9 lines, the first 8 are compared. Both stacks were asserted non-empty, so the subtraction
  // cannot wrap.
  const size_t spolecne = std::min(zastaveno.size(), dale.size()) - 1;
  for (size_t i = 0; i < spolecne; ++i) EXPECT_EQ(zastaveno[i], dale[i]) << "line " << i + 1;
  // Sizes are cast to int because an unsigned difference would wrap when the stack shrinks.
  EXPECT_LE(std::abs(int(dale.size()) - int(zastaveno.size())), 1);
}

TEST(runner_Headless, BadArgumentsAndOffBoardFieldsExitWithTwo) {
  testy::DocasnyAdresar adresar("runner-args");
  EXPECT_EQ(pockej(spust({"--headless", "--first", "40", "18"})), 2);
  EXPECT_EQ(pockej(spust({"--headless", "--region", "0", "0", "20"})), 2);
  EXPECT_EQ(pockej(spust({"--headless", "--no-such-option"})), 2);
}

}  // namespace
}  // namespace tilesmith
