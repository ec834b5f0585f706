// `tilesmith --headless` at its edges, started as a user would: starts it must
// refuse without writing anything, the outcome it prints, and files it cannot
// write (a full disk, or no room anywhere), where no found filling may be lost.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/fast/nahodne_prvky.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

namespace fs = std::filesystem;
// Starts the built tilesmith binary as a child process and judges it from outside: by exit status,
// by its two output streams and by the files it leaves. spust forks, executes, drains the pipe and
// waits, then hands back a Vysledek; posledni_radek picks the outcome line from it and soubory
// lists a folder for comparison. The child inherits the current folder and most inputs are written
// there by relative path, so the order is inputs first, then the start, then the checks. The
// statuses expected are 0 for success, 2 for a refused start, 4 for a stop at the iteration limit
// and 5 when a result could not be written in its place.
const std::string kRoot = TILESMITH_SOURCE_DIR;

// kod stays -1 when no pipe could be made or the child was ended by a signal, so it matches none
// of the expected statuses. err is left empty for a run without room.
struct Vysledek {
  int kod = -1;
  std::string out, err;
};

// Runs the binary in the current folder, its standard output read through a
// pipe. A file size limit of 0 leaves it no room to write any file (its error
// stream then goes nowhere).
Vysledek spust(std::vector<std::string> argumenty, const std::string& tmpdir = "", bool bez_mista = false) {
  argumenty.insert(argumenty.begin(), TILESMITH_BINARY);
  int roura[2];
  if (::pipe(roura) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(roura[1], STDOUT_FILENO);
    ::close(roura[0]);
    ::close(roura[1]);
    // The error stream goes to a file, so the parent has a single pipe to drain and cannot block
    // on one stream while the child is blocked on the other.
    std::freopen(bez_mista ? "/dev/null" : "err.log", "w", stderr);
    if (!tmpdir.empty()) ::setenv("TMPDIR", tmpdir.c_str(), 1);
    if (bez_mista) {
      // A write past the size limit raises SIGXFSZ, which would kill the process. Ignored, the
      // write fails with "File too large" instead, and both the ignored signal and the limit
      // survive execv.
      std::signal(SIGXFSZ, SIG_IGN);
      const rlimit nic{0, 0};
      ::setrlimit(RLIMIT_FSIZE, &nic);
    }
    // The pointers lead into the strings of argumenty, which must not change before execv; the
    // array has to end in a null pointer.
    std::vector<char*> argv;
    for (auto& a : argumenty) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(TILESMITH_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(roura[1]);
  Vysledek v;
  char blok[4096];
  // Drained to the end before waitpid: a child blocked on a full pipe would never exit. The end
  // arrives because the parent has already closed its own copy of the write end.
  for (ssize_t n; (n = ::read(roura[0], blok, sizeof blok)) > 0;) v.out.append(blok, n);
  ::close(roura[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  v.kod = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (!bez_mista) v.err = testy::precti("err.log");
  // Removed before returning, so that folder listings taken after a run do not count this helper's
  // own file. Removing a missing file is no error, which covers the run without room.
  fs::remove("err.log");
  return v;
}

// Trailing newlines are skipped first. For "a\nbc\n\n" konec is 3 and the newline before it is at
// 1, so the result is the 2 characters from position 2, "bc". Empty text or bare newlines give an
// empty string.
std::string posledni_radek(const std::string& text) {
  const std::size_t konec = text.find_last_not_of('\n');
  if (konec == std::string::npos) return "";
  const std::size_t zacatek = text.rfind('\n', konec);
  return text.substr(zacatek == std::string::npos ? 0 : zacatek + 1,
                     konec - (zacatek == std::string::npos ? 0 : zacatek + 1) + 1);
}

// Sorted because directory iteration has no fixed order, and two listings are compared as whole
// vectors. It holds names alone and does not descend into subfolders.
std::vector<std::string> soubory(const fs::path& slozka = ".") {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(slozka)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

const std::string kUlozeno = "1 10 21 1\n2 10 22 2\n";  // an earlier run's stack

// Each start below must be refused before the search runs: exit status 2, a
// message saying why, and the saved tuton.txt and everything else untouched.
TEST(runner_Trust, StartsThatCannotReadTheirInputsAreRefusedAndWriteNothing) {
  testy::DocasnyAdresar adresar("runner-refused");
  // A good piece file for the resume cases, so that the resume file is the one thing wrong there.
  const std::string prvky = testy::precti(kRoot + "/demo/zdroj.txt");
  // priprav runs in an emptied folder, argumenty follow "--headless --quiet", and zprava need only
  // occur somewhere in the error stream.
  struct Pripad {
    const char* nazev;
    std::function<void()> priprav;
    std::vector<std::string> argumenty;
    std::string zprava;
  };
  const std::vector<Pripad> pripady = {
      {"no piece file", [] {}, {}, "cannot read 'zdroj.txt': No such file or directory"},
      {"the piece file a folder", [] { fs::create_directory("zdroj.txt"); }, {}, "it is a folder"},
      {"a piece line past the limit",
       [] { std::ofstream("zdroj.txt") << "1 1 1 100\n"
                                       << std::string(3000, '5') << "\n"; },
       {},
       "zdroj.txt:2: line longer than 1024 characters"},
      {"a typo in the resume file",
       [&] { std::ofstream("zdroj.txt") << prvky; },
       {"--resume", "tuton.tx"},
       "Predesle reseni nelze nacist ('tuton.tx')"},
      {"the resume file a folder",
       [&] {
         std::ofstream("zdroj.txt") << prvky;
         fs::create_directory("slozka");
       },
       {"--resume", "slozka"},
       "cannot read 'slozka': it is a folder"},
      {"--dir that does not exist", [] {}, {"--dir", "no-such-folder"}, "no-such-folder"},
      {"an unknown option", [] {}, {"--no-such-option"}, "no-such-option"},
      {"a first point off the board", [] {}, {"--first", "40", "18"}, "--first X is 40"},
      {"a number past 32 bits", [] {}, {"--first", "1", "99999999999"}, "--first"},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.nazev);
    // Leftovers would spoil the next case: the folder named zdroj.txt from the second case would
    // keep the third from creating its file of that name.
    for (const auto& e : fs::directory_iterator(".")) fs::remove_all(e.path());
    p.priprav();
    std::ofstream("tuton.txt") << kUlozeno;
    // Listed after all the preparation, so tuton.txt and the case's own files count as present
    // before the start.
    const std::vector<std::string> pred = soubory();
    std::vector<std::string> argumenty{"--headless", "--quiet"};
    argumenty.insert(argumenty.end(), p.argumenty.begin(), p.argumenty.end());
    const Vysledek v = spust(argumenty);
    EXPECT_EQ(v.kod, 2);
    EXPECT_NE(v.err.find(p.zprava), std::string::npos) << v.err;
    EXPECT_EQ(testy::precti("tuton.txt"), kUlozeno) << "the saved stack is untouched";
    EXPECT_EQ(soubory(), pred) << "nothing written";
  }
}

TEST(runner_Trust, WindowModeAnswersHelpAndRefusesArguments) {
  testy::DocasnyAdresar adresar("runner-window-args");
  const Vysledek pomoc = spust({"--help"});
  EXPECT_EQ(pomoc.kod, 0);
  EXPECT_NE(pomoc.out.find("tilesmith --headless [OPTIONS]"), std::string::npos) << pomoc.out;
  const Vysledek neznamy = spust({"--unknown-option"});
  EXPECT_EQ(neznamy.kod, 2);
  EXPECT_NE(neznamy.err.find("'--unknown-option' is not understood"), std::string::npos) << neznamy.err;
  // A word, a number too large, a negative one and an empty string, which still reaches the
  // program as an argument of its own.
  for (const char* spatne : {"two", "2000", "-1", ""}) {
    const Vysledek vlakna = spust({"--threads", spatne});
    EXPECT_EQ(vlakna.kod, 2) << spatne;
    EXPECT_NE(vlakna.err.find("--threads takes a number of threads"), std::string::npos) << vlakna.err;
  }
  EXPECT_EQ(soubory(), std::vector<std::string>{});
}

// The outcome goes to the standard output, its last line in plain words;
// progress stays on the error stream.
TEST(runner_Trust, OutcomeSaysWhatHappenedAndListsTheFillings) {
  testy::DocasnyAdresar adresar("runner-outcome");
  const fs::path slozka = fs::current_path();
  std::ofstream("zdroj.txt") << testy::precti(kRoot + "/demo/whole_board/zdroj.txt");
  // Started without --quiet, so the check below that no "it/s" reaches the standard output is made
  // on a run not told to be silent.
  const Vysledek cela = spust({"--headless"});
  EXPECT_EQ(cela.kod, 0);
  // rfind with position 0 can match at the start alone, so this tests a prefix and leaves the
  // elapsed time after it free.
  EXPECT_EQ(posledni_radek(cela.out).rfind("complete solution: all 209 pieces placed after 208 iterations in ", 0), 0u)
      << cela.out;
  EXPECT_NE(cela.out.find("the stack is in " + (slozka / "tuton.txt").string()), std::string::npos) << cela.out;
  EXPECT_EQ(cela.out.find("it/s"), std::string::npos) << "no progress on stdout";

  std::ofstream("zdroj.txt") << testy::precti(kRoot + "/demo/zdroj.txt");
  const Vysledek oblast = spust({"--headless", "--quiet", "--restrict", "--max-iterations", "300"});
  EXPECT_EQ(oblast.kod, 4);
  EXPECT_NE(oblast.out.find("region fillings stored (1): var_113.txt\n"), std::string::npos) << oblast.out;
  EXPECT_EQ(posledni_radek(oblast.out).rfind("stopped after 300 iterations with ", 0), 0u) << oblast.out;
}

// A small file system of our own, filled up: every write fails for want of
// room. Needs the right to mount; skipped with a message elsewhere.
class PlnyDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    disk_ = adresar_.cesta() / "disk";
    jinam_ = adresar_.cesta() / "jinam";
    fs::create_directories(disk_);
    fs::create_directories(jinam_);
    // A skip in SetUp bypasses the test body but not TearDown, which is why mounted_ records
    // whether there is anything to unmount.
    if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); the full-disk case is not run";
    mounted_ = true;
  }
  void TearDown() override {
    // MNT_DETACH takes the mount out of the tree even while it is busy. TearDown runs before the
    // members are destroyed, so the mount is detached before adresar_ goes.
    if (mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
  }
  // Fills the disk after the files that must be there.
  void zaplnit() {
    std::ofstream vypln(disk_ / "vypln", std::ios::binary);
    const std::string blok(4096, 'x');
    // 64 blocks of 4096 bytes are 256 KiB, four times the disk's size, so the loop ends on a
    // failed write. Flushing each block makes the failure show in the stream's state at once.
    for (int i = 0; i < 64 && vypln.write(blok.data(), blok.size()); ++i) vypln.flush();
  }
  testy::DocasnyAdresar adresar_{"runner-full-disk"};
  fs::path disk_, jinam_;
  bool mounted_ = false;
};

TEST_F(PlnyDisk, FoundFillingsAndTheFinalStackAreKeptElsewhereAndTheOutcomeSaysSo) {
  std::ofstream(disk_ / "zdroj.txt") << testy::precti(kRoot + "/demo/zdroj.txt");
  std::ofstream(disk_ / "tuton.txt") << kUlozeno;
  // Filled after the inputs are in place; the other way round there would be no room for them.
  zaplnit();
  const Vysledek v = spust({"--headless", "--quiet", "--dir", disk_.string(), "--restrict", "--max-iterations", "300"},
                           jinam_.string());
  EXPECT_EQ(v.kod, 5) << v.out << v.err;
  EXPECT_NE(v.err.find("Nemohu zapsat vysledny soubor: 'var_113.txt'"), std::string::npos) << v.err;
  EXPECT_NE(v.out.find("not written: var_113.txt (No space left on device), kept in " + jinam_.string()),
            std::string::npos)
      << v.out;
  EXPECT_NE(posledni_radek(v.out).find("tuton.txt could NOT be written (No space left on device); the stack is in " +
                                       jinam_.string()),
            std::string::npos)
      << v.out;
  EXPECT_EQ(testy::precti(disk_ / "tuton.txt"), kUlozeno) << "the old file is whole";
  // The filling kept elsewhere is the known one of the demo.
  bool nalezeno = false;
  // The kept copy has a prefix before the usual name, so it is looked up by its ending. nalezeno
  // makes the test fail if the loop matches nothing.
  for (const std::string& f : soubory(jinam_))
    if (f.ends_with("-var_113.txt")) {
      nalezeno = true;
      EXPECT_EQ(testy::precti(jinam_ / f), testy::precti(kRoot + "/demo/reseni.txt"));
    }
  EXPECT_TRUE(nalezeno);
  for (const std::string& f : soubory(disk_)) EXPECT_EQ(f.find(".part"), std::string::npos) << f;
}

TEST(runner_Trust, WithNoRoomAnywhereTheFoundFillingIsPrintedOnTheOutput) {
  testy::DocasnyAdresar adresar("runner-no-room");
  std::ofstream("zdroj.txt") << testy::precti(kRoot + "/demo/zdroj.txt");
  // The empty tmpdir leaves TMPDIR as inherited; the zero limit holds in every folder, so a copy
  // there fails too. A pipe is not subject to the limit, so the output still gets through.
  const Vysledek v = spust({"--headless", "--quiet", "--restrict", "--max-iterations", "114"}, "", true);
  EXPECT_EQ(v.kod, 5);
  EXPECT_NE(v.out.find("var_113.txt could not be written (File too large), nor a copy in the temporary folder; "
                       "its stack:\n" +
                       testy::precti(kRoot + "/demo/reseni.txt")),
            std::string::npos)
      << v.out;
  EXPECT_NE(posledni_radek(v.out).find("tuton.txt could NOT be written"), std::string::npos) << v.out;
}

// The working folder removed under a running search: the stop still ends
// in an outcome, with the stack kept in the temporary folder.
TEST(runner_Trust, WorkingFolderRemovedDuringTheRunKeepsTheStackElsewhere) {
  testy::DocasnyAdresar adresar("runner-folder-gone");
  fs::create_directories("prace");
  fs::create_directories("jinam");
  std::ofstream("prace/zdroj.txt") << testy::nahodny_soubor_prvku(7);
  int roura[2], chyby[2];
  ASSERT_EQ(::pipe(roura), 0);
  ASSERT_EQ(::pipe(chyby), 0);
  const std::string jinam = (fs::current_path() / "jinam").string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(roura[1], STDOUT_FILENO);
    ::dup2(chyby[1], STDERR_FILENO);
    for (int f : {roura[0], roura[1], chyby[0], chyby[1]}) ::close(f);
    ::setenv("TMPDIR", jinam.c_str(), 1);
    ::execl(TILESMITH_BINARY, TILESMITH_BINARY, "--headless", "--dir", "prace", nullptr);
    ::_exit(127);
  }
  ::close(roura[1]);
  ::close(chyby[1]);
  // The first progress line: the search is under way, whatever the machine's pace.
  for (char c = 0; c != '\n' && ::read(chyby[0], &c, 1) == 1;) {
  }
  // The run may write a file into the folder while it goes (rmdir then
  // finds it not empty): try again until the folder is gone.
  std::error_code chyba;
  for (int pokus = 0; pokus < 1000 && fs::exists("prace"); ++pokus) fs::remove_all("prace", chyba);
  const bool pryc = !fs::exists("prace");
  ::kill(pid, SIGINT);
  std::string out;
  char blok[4096];
  for (ssize_t n; (n = ::read(roura[0], blok, sizeof blok)) > 0;) out.append(blok, n);
  ::close(roura[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(chyby[0]);  // open until the end: a closed pipe would kill its last lines
  ASSERT_TRUE(pryc) << chyba.message();
  ASSERT_TRUE(WIFEXITED(status)) << "no abort";
  EXPECT_EQ(WEXITSTATUS(status), 5) << out;
  EXPECT_NE(posledni_radek(out).find("tuton.txt could NOT be written (No such file or directory); the stack is in " +
                                     jinam + "/tilesmith-"),
            std::string::npos)
      << out;
}

}  // namespace
}  // namespace tilesmith
