// Every program started as a user would, on names that are no regular file: a
// FIFO, a socket or a device where it writes is refused before any work and
// stays what it was; a FIFO where it reads is never waited on; the marks and
// the lock of a work folder are never followed through a link nor waited on,
// and a mark no live run stands behind is taken over without a person. Also
// the numbers of every program's options, and the cover engine's node limit.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>

#include "tests/fast/radek_shellu.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

namespace fs = std::filesystem;

using Outcome = testy::Vystup;

// Runs a shell line with the programs as $T, $V, $M and $U and the test
// puzzles under $D. Every program runs under a timeout: a run that waits on
// a FIFO fails the test instead of hanging it.
Outcome run(const std::string& line) {
  return testy::radek_shellu(std::string("export T='") + TILESMITH_BINARY + "' V='" + TILESMITH_VIEWER + "' M='" +
                                 TILESMITH_MAKER + "' U='" + TILESMITH_UNITS + "' D='" + TILESMITH_SOURCE_DIR +
                                 "/tests/units/data' QT_QPA_PLATFORM=offscreen;",
                             line);
}

// A socket file at path, as a server leaves it when it dies.
bool make_socket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
  const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  if (fd >= 0) ::close(fd);
  return ok;
}

struct Case {
  const char* name;
  const char* prepare;  // shell, in a fresh folder holding zdroj.txt and tuton.txt (copied to saved)
  const char* socket;   // a socket made there after prepare, or nullptr
  const char* command;  // bash, run under `timeout 60`
  int status;
  const char* message;  // a part of the output
  const char* check;    // shell that must succeed afterwards: what is left must be as it was
  bool root = false;    // needs root (mknod)
};

// The runs that stay within the puzzle folder's files: saved work unchanged,
// no temporary left behind.
#define UNCHANGED "cmp tuton.txt saved && cmp zdroj.txt $D/region14/zdroj.txt && test -z \"$(ls -A | grep '^\\.')\""
#define SPLIT                                                                                           \
  "$U split w --pieces zdroj.txt --restrict --region 4 14 12 26 --gaps 2 2 4 4 --first 5 15 --depth 2 " \
  ">/dev/null && "

TEST(SpecialFiles, AreRefusedWhereWrittenAndNeverWaitedOnWhereRead) {
  const Case cases[] = {
      // Outputs: refused before any work, exit status 2 (tileview and the maker: a file not written).
      {"--live onto a FIFO", "mkfifo live", nullptr, "$T --headless --live live --max-iterations 50", 2,
       "live: it is a FIFO, not a regular file; it is never written over; nothing was written",
       "test -p live && " UNCHANGED},
      {"--live onto a socket", "", "live", "$T --headless --live live --max-iterations 50", 2,
       "live: it is a socket, not a regular file", "test -S live && " UNCHANGED},
      {"--live onto a character device", "mknod live c 1 3", nullptr, "$T --headless --live live --max-iterations 50",
       2, "live: it is a character device, not a regular file", "test -c live && " UNCHANGED, true},
      {"threads' --checkpoint onto a FIFO", "mkfifo ck", nullptr,
       "$T --headless --threads 2 --checkpoint ck --max-iterations 50", 2, "ck: it is a FIFO",
       "test -p ck && " UNCHANGED},
      {"cover --checkpoint onto a socket", "", "ck", "$T --headless --engine cover --checkpoint ck --max-iterations 5",
       2, "ck: it is a socket", "test -S ck && " UNCHANGED},
      {"tuton.txt a FIFO", "rm tuton.txt && mkfifo tuton.txt && : > saved", nullptr,
       "$T --headless --max-iterations 50", 2, "tuton.txt: it is a FIFO",
       "test -p tuton.txt && test -z \"$(ls -A | grep '^\\.')\""},
      {"tileview --export onto a FIFO", "mkfifo out.png", nullptr, "$V --export out.png tuton.txt", 1,
       "cannot write 'out.png': it is a FIFO, not a regular file; it is never written over; nothing was drawn",
       "test -p out.png && " UNCHANGED},
      {"maker onto a socket", "", "sock", "$M --region 12 20 18 30 --pieces sock", 3,
       "cannot write './sock': it is a socket", "test -S sock && test ! -e reseni.txt && " UNCHANGED},
      // Inputs: refused at once, never waited on.
      {"--resume a FIFO", "mkfifo r", nullptr, "$T --headless --resume r", 2,
       "cannot read 'r': it is a FIFO, not a regular file", "test -p r && " UNCHANGED},
      {"cover --resume a FIFO", "mkfifo r", nullptr, "$T --headless --engine cover --resume r", 2, "r is no checkpoint",
       "test -p r && " UNCHANGED},
      {"the piece file a FIFO", "mv zdroj.txt pieces && mkfifo zdroj.txt && cp pieces zdroj.saved", nullptr,
       "$T --headless", 2, "cannot read 'zdroj.txt': it is a FIFO", "test -p zdroj.txt && cmp tuton.txt saved"},
      {"the viewer's pipes, a promised use, are still read as they come", "", nullptr,
       "$V --export out.png <(cat tuton.txt) --pieces <(cat zdroj.txt)", 0, "",
       "test -s out.png && cmp tuton.txt saved"},
      // The work folder of tilesmith-units.
      {"a link planted at WORK/.lock", SPLIT "ln -s ../outside w/.lock", nullptr, "$U run w/units/u000001.unit", 2,
       "'w/.lock' is a symbolic link; the lock is never taken through one",
       "test -L w/.lock && test ! -e outside && test ! -e w/units/u000001.result && test ! -e w/units/u000001.running"},
      {"a FIFO at WORK/.lock", SPLIT "mkfifo w/.lock", nullptr, "$U run w/units/u000001.unit", 2,
       "'w/.lock' is a FIFO, not a regular file", "test -p w/.lock && test ! -e w/units/u000001.result"},
      {"a FIFO at the claim mark", SPLIT "mkfifo w/units/u000001.running", nullptr, "$U run w/units/u000001.unit", 0,
       "unit u000001: ", "test -f w/units/u000001.result && test ! -e w/units/u000001.running"},
      {"a link at the claim mark", SPLIT "ln -s ../../outside w/units/u000001.running", nullptr,
       "$U run w/units/u000001.unit", 0,
       "unit u000001: ", "test ! -e outside && test -f w/units/u000001.result && test ! -e w/units/u000001.running"},
      {"an empty mark left by a run killed at its claim",
       SPLIT ": > w/units/u000001.running && touch -d '1 minute ago' w/units/u000001.running", nullptr,
       "$U run w/units/u000001.unit", 0, "unit u000001: ", "test -f w/units/u000001.result"},
      {"an empty mark being written", SPLIT ": > w/units/u000001.running", nullptr, "$U run w/units/u000001.unit", 2,
       "taken by a process it does not name (written less than 10 s ago)",
       "test -f w/units/u000001.running && test ! -s w/units/u000001.running && test ! -e w/units/u000001.result"},
      {"the mark of a pid used again by a later process",
       SPLIT "printf 'host %s\\npid 1\\nstarted 999999999999\\n' \"$(hostname)\" > w/units/u000001.running", nullptr,
       "$U run w/units/u000001.unit", 0, "unit u000001: ", "test -f w/units/u000001.result"},
      {"the mark of a live process (the shell that starts the run)", SPLIT "true", nullptr,
       "printf 'host %s\\npid %s\\nstarted %s\\n' \"$(hostname)\" $$ \"$(cut -d' ' -f22 /proc/$$/stat)\" > "
       "w/units/u000001.running && cp w/units/u000001.running mark && $U run w/units/u000001.unit",
       2, "says the unit is taken by pid ", "cmp w/units/u000001.running mark && test ! -e w/units/u000001.result"},
  };
  const testy::DocasnyAdresar dir("special-files");
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.root && ::geteuid() != 0) {
      std::printf("skipped '%s': mknod of a device needs root\n", c.name);
      continue;
    }
    const fs::path folder = dir.cesta() / ("case" + std::to_string(++row));
    fs::create_directory(folder);
    fs::current_path(folder);
    ASSERT_EQ(run("cp $D/region14/zdroj.txt . && printf '1 5 15 1\\n' > tuton.txt && cp tuton.txt saved").status, 0);
    ASSERT_EQ(run(*c.prepare ? c.prepare : "true").status, 0) << c.prepare;
    if (c.socket) {
      ASSERT_TRUE(make_socket(c.socket));
    }
    const Outcome r =
        run(std::string("timeout 60 bash -c '") + std::regex_replace(c.command, std::regex("'"), "'\\''") + "'");
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    const Outcome after = run(c.check);
    EXPECT_EQ(after.status, 0) << "afterwards: " << c.check << "\n" << after.output;
    fs::current_path(dir.cesta());
  }
}

// Every floating option of every program refuses what is no finite number;
// its range is checked on the number read.
TEST(SpecialFiles, FloatingOptionsTakeOnlyFiniteNumbersInTheirRange) {
  const struct {
    const char* command;
    const char* message;
  } cases[] = {
      {"$T --headless --live l --live-seconds nan", "--live-seconds: 'nan' is not a number from 0.1 to 86400"},
      {"$T --headless --live l --live-seconds -inf", "'-inf' is not a number from 0.1 to 86400"},
      {"$T --headless --live l --live-seconds 0.05", "'0.05' is below 0.1: a number from 0.1 to 86400"},
      {"$T --headless --threads 2 --checkpoint-minutes inf", "'inf' is not a number from 0 to 1000000"},
      {"$T --headless --threads 2 --checkpoint-minutes NaN", "'NaN' is not a number from 0 to 1000000"},
      {"$T --headless --threads 2 --checkpoint-minutes 1e400", "'1e400' is not a number from 0 to 1000000"},
      {"$U run w/units/u000001.unit --checkpoint-minutes nan", "'nan' is not a number from 0 to 1000000"},
      {"$M --halves infinity", "--halves: 'infinity' is not a number from 0 to 0.5"},
      {"$M --halves 0.9", "'0.9' is too large: a number from 0 to 0.5"},
  };
  const testy::DocasnyAdresar dir("float-options");
  for (const auto& c : cases) {
    const Outcome r = run(std::string("timeout 60 ") + c.command);
    EXPECT_EQ(r.status, 2) << c.command << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.command << "\n" << r.output;
    EXPECT_TRUE(fs::is_empty(".")) << c.command;
  }
}

// --engine cover --max-iterations N: N nodes of this run, exactly, so that a
// search resumed in chunks advances by N each time (a 48-piece cut the engine
// does not finish in thousands of nodes).
TEST(SpecialFiles, CoverNodeLimitCountsThisRunAndStopsOnIt) {
  const testy::DocasnyAdresar dir("cover-chunks");
  ASSERT_EQ(run("$M --region 8 10 20 34 --seed 2 --quiet").status, 0);
  const std::string cover =
      "$T --headless --engine cover --restrict --region 8 10 20 34 --gaps 0 0 0 0 --all --quiet --max-iterations ";
  const struct {
    const char* more;
    const char* stopped;
  } chunks[] = {
      {"250", "stopped after 250 nodes"},
      {"250 --resume tilesmith-cover-checkpoint.txt", "stopped after 500 nodes"},
      {"7 --resume tilesmith-cover-checkpoint.txt", "stopped after 507 nodes"},
  };
  for (const auto& c : chunks) {
    const Outcome r = run("timeout 60 " + cover + c.more);
    EXPECT_EQ(r.status, 4) << c.more << "\n" << r.output;
    EXPECT_NE(r.output.find(c.stopped), std::string::npos) << c.more << "\n" << r.output;
  }
}

}  // namespace
}  // namespace tilesmith
