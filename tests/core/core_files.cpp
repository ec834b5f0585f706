// Writing files atomically through exclusive temporaries, and reading inputs
// once within limits.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "puzzle/files/atomicky_zapis.h"
#include "puzzle/files/kontrolni_soucet.h"
#include "puzzle/files/radkovy_vstup.h"

namespace tilesmith {
namespace {

namespace fs = std::filesystem;

// Each test runs inside its own empty scratch folder, which is made the current directory, so the
// tests can use bare names such as tuton.txt and compare the whole folder listing to catch
// leftovers. The writer tests go through zapis, then check the target's bytes, its mode and the
// files beside it. The reader tests go through all_lines, which gathers both the lines delivered
// and the reason for stopping. The current directory belongs to the whole process, so tests of
// this fixture cannot share a process in parallel.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("core-files-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Must be saved before the change of directory below, since TearDown returns to it.
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Step out first, so that the process is not left standing in a folder that no longer exists.
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
  static std::vector<std::string> files() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(".")) out.push_back(e.path().filename().string());
    // Directory iteration has no set order; sorting makes the result comparable with a literal
    // list.
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir_, old_;
};

// True only when the temporary could be opened and dokonci reports success. The result of fputs is
// not looked at, so a failed write has to show up through dokonci.
bool zapis(const char* cil, const std::string& text) {
  AtomickyZapis z(cil);
  if (!z.soubor()) return false;
  std::fputs(text.c_str(), z.soubor());
  return z.dokonci();
}

TEST_F(FilesTest, AtomicWriteReplacesTheTargetAndLeavesNoTemporary) {
  write("tuton.txt", "old\n");
  ASSERT_TRUE(zapis("tuton.txt", "new\n"));
  EXPECT_EQ(read("tuton.txt"), "new\n");
  EXPECT_EQ(files(), std::vector<std::string>{"tuton.txt"});
  struct stat st {};
  ASSERT_EQ(::stat("tuton.txt", &st), 0);
  // umask can only be read by setting it, so it is set to 0 and put back at once. With a mask of
  // 022 the expected mode is 0644.
  const mode_t maska = ::umask(0);
  ::umask(maska);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~maska) << "an ordinary file, not a private temporary";
}

TEST_F(FilesTest, AtomicWriteNeverFollowsAPlantedLink) {
  fs::create_directory("outside");
  write("outside/victim.txt", "keep\n");
  // Links where the old fixed temporary name went, and the target itself a link.
  fs::create_symlink("outside/victim.txt", "tuton.txt.part");
  fs::create_symlink("outside/victim.txt", ".tuton.txt.part");
  ASSERT_TRUE(zapis("tuton.txt", "new\n"));
  EXPECT_EQ(read("outside/victim.txt"), "keep\n");
  EXPECT_EQ(read("tuton.txt"), "new\n");
  EXPECT_FALSE(fs::is_symlink("tuton.txt")) << "the rename replaces a link, it does not write through it";
}

TEST_F(FilesTest, AtomicWriteThatFailsKeepsTheOldFile) {
  write("tuton.txt", "saved work\n");
  // A folder that does not exist: nothing can be created there.
  EXPECT_FALSE(zapis("missing/tuton.txt", "x\n"));
  // A write that runs out of room: a child limited to no file size at all.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Going over the file size limit raises SIGXFSZ, which kills the process by default. Ignored,
    // it lets the write fail with an error that zapis can return. The limit is set in the child,
    // so the parent can still write.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit nic{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &nic);
    ::_exit(zapis("tuton.txt", std::string(100000, 'x')) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Exit code 1 means zapis returned false; a child killed by a signal fails the WIFEXITED half.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "the failed write is reported";
  EXPECT_EQ(read("tuton.txt"), "saved work\n");
  EXPECT_EQ(files(), std::vector<std::string>{"tuton.txt"}) << "no temporary left behind";
}

// Lines read before a refusal are still returned, so a case can expect both lines and an error.
std::vector<std::string> all_lines(const char* path, std::string* error = nullptr,
                                   RadkovyVstup::Druh druh = RadkovyVstup::Druh::Soubor) {
  RadkovyVstup in;
  std::vector<std::string> out;
  if (!in.otevri(path, druh)) {
    if (error) *error = in.chyba();
    return out;
  }
  for (std::string line; in.dalsi(line);) out.push_back(line);
  // The loop ends the same way at end of file and at a refusal; only chyba tells them apart, and
  // it is empty after a clean end.
  if (error) *error = in.chyba();
  return out;
}

TEST_F(FilesTest, LineReaderReadsLinesAndRefusesWhatBreaksItsLimits) {
  fs::create_directory("folder");
  write("crlf.txt", "1 2\r\n3 4\r\n5");
  // The explicit length of 6 keeps the text from ending at the NUL byte.
  write("nul.txt", std::string("1 \0 2\n", 6));
  write("long.txt", "1 2 3 4\n" + std::string(RadkovyVstup::kNejdelsiRadek + 1, '7') + "\n");
  // Exactly at the limit: the carriage return does not count towards the length.
  write("just.txt", std::string(RadkovyVstup::kNejdelsiRadek, '7') + "\r\n");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);  // no writer: an opening that waits would hang the test
  ASSERT_EQ(::symlink("crlf.txt", "link"), 0);
  using D = RadkovyVstup::Druh;
  struct Case {
    const char* path;
    std::vector<std::string> lines;
    std::string error;
    D druh = D::Soubor;
  };
  const std::vector<Case> cases = {
      {"crlf.txt", {"1 2", "3 4", "5"}, ""},
      {"nul.txt", {std::string("1 \0 2", 5)}, ""},
      {"just.txt", {std::string(RadkovyVstup::kNejdelsiRadek, '7')}, ""},
      {"long.txt", {"1 2 3 4"}, "long.txt:2: line longer than 1024 characters; the file is refused"},
      {"folder", {}, "cannot read 'folder': it is a folder"},
      {"missing.txt", {}, "cannot read 'missing.txt': No such file or directory"},
      {"/dev/zero", {}, "cannot read '/dev/zero': it is a character device, not a regular file"},
      {"/dev/zero", {}, "/dev/zero:1: line longer than 1024 characters; the file is refused", D::IRoura},
      {"fifo", {}, "cannot read 'fifo': it is a FIFO, not a regular file"},
      {"fifo", {}, "cannot read 'fifo': it is a FIFO, not a regular file", D::VlastniSoubor},
      {"link", {"1 2", "3 4", "5"}, ""},
      {"link", {}, "cannot read 'link': it is a symbolic link, not followed", D::VlastniSoubor},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.path) + " as " + std::to_string(static_cast<int>(k.druh)));
    std::string error;
    EXPECT_EQ(all_lines(k.path, &error, k.druh), k.lines);
    EXPECT_EQ(error, k.error);
  }
}

TEST_F(FilesTest, LineReaderReadsANamedPipeOnce) {
  ASSERT_EQ(::mkfifo("pipe", 0600), 0);
  // Opening a FIFO for writing blocks until a reader opens it, hence the thread. The temporary
  // stream closes at the end of the statement, which gives the reader its end of file.
  std::thread writer([] { std::ofstream("pipe") << "1 2 3 4\n5 6 7 8\n"; });
  EXPECT_EQ(all_lines("pipe", nullptr, RadkovyVstup::Druh::IRoura), (std::vector<std::string>{"1 2 3 4", "5 6 7 8"}));
  writer.join();
}

TEST(Readable, ControlCharactersAreEscapedAndLongTextCut) {
  EXPECT_EQ(citelne(std::string("a\0b\tc", 5)), "a\\x00b\\x09c");
  EXPECT_EQ(citelne("souřadnice"), "souřadnice") << "UTF-8 passes as it is";
  EXPECT_EQ(citelne(std::string(70, 'x')), std::string(60, 'x') + "...");
}

// The closing line of the programs' own files: only "end" and the sum of the
// lines before it passes; anything else is refused with a reason, never thrown.
TEST(Checksum, ClosingLineIsCheckedWhateverItHolds) {
  std::string text = "tilesmith-unit 1\nplaced 0\n";
  uint64_t h = kZacatekSouctu;
  // The lines are passed without their newlines, yet the sum must equal that of the text with
  // them, so soucet_radku has to account for the line end itself.
  for (const char* radek : {"tilesmith-unit 1", "placed 0"}) h = soucet_radku(h, radek);
  EXPECT_EQ(h, fnv1a(text));
  uzavri_souctem(text);
  // 20 characters are "end " plus 16 hex digits, which leaves out any newline after them.
  const std::string dobry = text.substr(text.rfind("end "), 20);
  std::string proc;
  EXPECT_TRUE(over_konec(dobry, h, proc)) << proc;
  // The malformed endings include too few digits, 17 digits and a non-hex "g"; the row of zeros
  // has the right form and fails only on its value.
  const struct {
    std::string radek, proc;
  } pripady[] = {
      {"end", "without a checksum"},
      {"e 1", "expected 'end'"},
      {"", "expected 'end'"},
      {" ", "expected 'end'"},
      {"end ", "expected 'end'"},
      {"end 12", "expected 'end'"},
      {"end " + dobry.substr(4) + "0", "expected 'end'"},
      {"end 0123456789abcdeg", "expected 'end'"},
      {"end 0000000000000000", "does not match"},
  };
  for (const auto& p : pripady) {
    // Cleared so that a reason left by the previous case cannot satisfy this one.
    proc.clear();
    EXPECT_FALSE(over_konec(p.radek, h, proc)) << p.radek;
    EXPECT_NE(proc.find(p.proc), std::string::npos) << p.radek;
  }
}

}  // namespace
}  // namespace tilesmith
