// tileview's command line, run as a user runs it: the real binary in a
// folder of its own, its exit status, its messages and what it leaves on
// the disk.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Result {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out;
  std::string err;
};

// Runs argv[0] with argv in folder dir. limit caps the size of every file the
// program writes (RLIMIT_FSIZE), with SIGXFSZ ignored so that the write
// fails instead of killing it.
Result runIn(const fs::path& dir, std::vector<std::string> argv, std::optional<rlim_t> limit = {}) {
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return {};

  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (chdir(dir.c_str()) != 0) _exit(126);
    if (limit) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit r{*limit, *limit};
      setrlimit(RLIMIT_FSIZE, &r);
    }
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);

  Result r;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&r.out, &r.err};
  int open = 2;
  while (open > 0 && poll(fds, 2, -1) > 0) {
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
  return r;
}

std::vector<std::string> tileview(std::vector<std::string> args) {
  args.insert(args.begin(), TILEVIEW);
  return args;
}

// A command line for bash, where "$0" is tileview: for what only a shell
// does (process substitution, redirections).
std::vector<std::string> shell(const std::string& script) { return {"/bin/bash", "-c", script, TILEVIEW}; }

std::string bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "<missing>";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool isPng(const fs::path& file) { return bytes(file).starts_with("\x89PNG\r\n\x1a\n"); }

fs::path newFolder() {
  std::string name = (fs::temp_directory_path() / "tileview-cli-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) return {};
  return name;
}

// Two puzzles in two folders: piece 1 of the one beside b/reseni.txt has
// other cells than that of the working folder, so a picture drawn with the
// wrong piece file differs.
class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = newFolder();
    ASSERT_FALSE(dir_.empty());
    write("zdroj.txt", "1 1 1 100\n1 1 2 100\n1 2 2 5\n2 1 1 100\n");
    write("reseni.txt", "1 5 10 1\n2 12 30 3\n");
    fs::create_directory(dir_ / "b");
    write("b/zdroj.txt", "1 1 1 100\n1 1 2 100\n1 1 3 100\n1 1 4 100\n2 1 1 85\n");
    write("b/reseni.txt", "1 5 10 1\n2 12 30 3\n");
    write("empty.txt", "");
    write(kOld, kEarlier);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void write(const std::string& name, const std::string& content) {
    std::ofstream(dir_ / name, std::ios::binary) << content;
  }
  Result run(std::vector<std::string> argv, std::optional<rlim_t> limit = {}) {
    return runIn(dir_, std::move(argv), limit);
  }
  // Every name in the folder, so that a temporary left behind shows.
  std::set<std::string> listing() const {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) names.insert(fs::relative(e.path(), dir_).string());
    return names;
  }

  static constexpr const char* kOld = "old.png";
  static constexpr const char* kEarlier = "an earlier picture the user keeps\n";
  fs::path dir_;
};

// Every refused command line: its status and message, and the earlier
// old.png kept byte for byte with nothing else left in the folder.
TEST_F(Cli, RefusedCommandLinesKeepEarlierFilesAndSayWhy) {
  write("notint.txt", "1 5 10 1\n1 x 3 4\n");
  write("long.txt", "1 5 10 1\n" + std::string(2000, '7') + "\n");
  fs::create_directory(dir_ / "folder.txt");
  fs::create_directory(dir_ / "picdir.png");
  struct Case {
    std::vector<std::string> argv;
    int status;
    std::string message;  // part of the error stream
  };
  const Case cases[] = {
      // bad arguments
      {tileview({""}), 2, "error: SOLUTION is an empty name"},
      {tileview({"--export", "old.png"}), 2, "error: --export needs a SOLUTION file"},
      {tileview({"--export", "old.xyz", "reseni.txt"}), 2,
       "cannot tell the picture format of 'old.xyz': use a name ending in .png or .svg"},
      {tileview({"--export", "old", "reseni.txt"}), 2, "cannot tell the picture format of 'old'"},
      {tileview({"--export", "old.png", "reseni.txt", "extra.txt"}), 2, "not expected: extra.txt"},
      {tileview({"--export", "old.png", "reseni.txt", "a\x01\x1b[2Jb"}), 2, "not expected: a\\x01\\x1B[2Jb"},
      {tileview({"--frobnicate"}), 2, "not expected: --frobnicate"},
      {tileview({"--pieces", "zdroj.txt"}), 2, "error: --pieces works only with a SOLUTION, --export or --watch"},
      {tileview({"--watch", "board.txt", "--export", "old.png", "reseni.txt"}), 2,
       "error: --watch opens the window; --export draws without one"},
      {tileview({"--watch", ""}), 2, "error: --watch needs a file name"},
      {tileview({"--watch", "board.txt", "reseni.txt"}), 2,
       "error: --watch FILE opens the window on FILE; give no SOLUTION beside it"},
      {tileview({"--watch", "board.txt", "--pieces", ""}), 2, "error: --pieces needs a file name"},
      {tileview({"--export", "old.png", "--export", "new.png", "reseni.txt"}), 2, "--export: At Most 1"},
      {tileview({"--export", "", "reseni.txt"}), 2, "error: --export needs a file name"},
      {tileview({"--export", "old.png", ""}), 2, "error: SOLUTION is an empty name"},
      {tileview({"--export", "old.png", "reseni.txt", "--pieces", ""}), 2, "error: --pieces needs a file name"},
      {tileview({"--export", "old.png", "old.png"}), 2, "the picture would overwrite its own input 'old.png'"},
      // files that cannot be read
      {tileview({"--export", "old.png", "missing.txt"}), 1,
       "error: cannot read 'missing.txt': No such file or directory"},
      {tileview({"--export", "old.png", "reseni.txt", "--pieces", "missing.txt"}), 1,
       "error: cannot read 'missing.txt': No such file or directory"},
      {tileview({"--export", "old.png", "folder.txt"}), 1, "error: cannot read 'folder.txt': it is a folder"},
      {tileview({"--export", "old.png", "notint.txt"}), 1, "error: notint.txt:2: 'x' is not a valid integer"},
      {tileview({"--export", "old.png", "long.txt"}), 1, "error: long.txt:2: line longer than 1024 characters"},
      // pictures that cannot be written
      {tileview({"--export", "old.png", "reseni.txt", "--pieces", "./old.png"}), 1,
       "error: cannot write 'old.png': it is the input file './old.png'"},
      {tileview({"--export", "no/such/folder/new.png", "reseni.txt"}), 1,
       "error: cannot write 'no/such/folder/new.png': No such file or directory"},
      {tileview({"--export", "picdir.png", "reseni.txt"}), 1, "error: cannot write 'picdir.png': Is a directory"},
      {shell("exec \"$0\" --help >/dev/full"), 1, "error: cannot write to the standard output"},
  };
  const std::set<std::string> before = listing();
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.argv) line += "[" + a + "] ";
    const Result r = run(c.argv);
    EXPECT_EQ(r.status, c.status) << line << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << line << "\n" << r.err;
    EXPECT_EQ(bytes(dir_ / kOld), kEarlier) << line;
    EXPECT_EQ(listing(), before) << line;
  }
}

TEST_F(Cli, HelpDocumentsTheExitStatuses) {
  const Result r = run(tileview({"--help"}));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Exit status: 0 success (and --help); 1 a file cannot be read or written"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("2 bad\narguments"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the zdroj.txt beside SOLUTION"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");
}

// Each export against the export of the piece and solution files it must
// have used, given by name.
TEST_F(Cli, ExportReadsTheRightPieceFileAndPipes) {
  const char content[] = "1 5\0 10 1\n";
  write("nul.txt", std::string(content, sizeof content - 1));
  struct Case {
    std::vector<std::string> argv;  // writes new.png
    std::string message;            // part of the error stream
    std::vector<std::string> same;  // writes ref.png, the same picture
  };
  const Case cases[] = {
      {tileview({"--export", "new.png", "reseni.txt"}), "tileview: pieces from 'zdroj.txt'\n",
       tileview({"--export", "ref.png", "reseni.txt", "--pieces", "zdroj.txt"})},
      {tileview({"--export", "new.png", "b/reseni.txt"}), "tileview: pieces from 'b/zdroj.txt'\n",
       tileview({"--export", "ref.png", "b/reseni.txt", "--pieces", "b/zdroj.txt"})},
      {shell("exec \"$0\" --export new.png <(cat reseni.txt) --pieces <(cat zdroj.txt)"), "",
       tileview({"--export", "ref.png", "reseni.txt", "--pieces", "zdroj.txt"})},
      // a pipe has no folder of its own: the working folder's pieces
      {shell("exec \"$0\" --export new.png <(cat b/reseni.txt)"), "tileview: pieces from 'zdroj.txt'\n",
       tileview({"--export", "ref.png", "b/reseni.txt", "--pieces", "zdroj.txt"})},
      {tileview({"--export", "new.png", "nul.txt"}),
       "nul.txt:1: line skipped (tab or control character): '1 5\\x00 10 1'; a line holds four integers",
       tileview({"--export", "ref.png", "empty.txt"})},
  };
  for (const Case& c : cases) {
    const Result r = run(c.argv);
    const std::string line = c.argv.back();
    EXPECT_EQ(r.status, 0) << line << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << line << "\n" << r.err;
    EXPECT_EQ(r.err.find("error"), std::string::npos) << line << "\n" << r.err;
    ASSERT_EQ(run(c.same).status, 0) << line;
    EXPECT_TRUE(isPng(dir_ / "new.png")) << line;
    EXPECT_EQ(bytes(dir_ / "new.png"), bytes(dir_ / "ref.png")) << line;
  }
  // The two puzzles draw differently, so the cases above tell them apart.
  ASSERT_EQ(run(tileview({"--export", "a.png", "b/reseni.txt", "--pieces", "zdroj.txt"})).status, 0);
  ASSERT_EQ(run(tileview({"--export", "b.png", "b/reseni.txt", "--pieces", "b/zdroj.txt"})).status, 0);
  EXPECT_NE(bytes(dir_ / "a.png"), bytes(dir_ / "b.png"));
}

// Something of the piece file's name beside the solution is used even when
// broken: reported, never passed over for the working folder's.
TEST_F(Cli, BrokenPieceFileBesideTheSolutionIsReported) {
  fs::remove(dir_ / "b/zdroj.txt");
  fs::create_symlink("gone.txt", dir_ / "b/zdroj.txt");
  const Result r = run(tileview({"--export", "new.png", "b/reseni.txt"}));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("error: cannot read 'b/zdroj.txt': No such file or directory"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "new.png"));
}

// Values at the edges of 32 bits in every field: piece numbers, grid cells,
// codes, board positions and orientations. A sanitizer build ends the
// program on any overflow, which this catches as a failed status.
TEST_F(Cli, ValuesAtTheEdgesOfTheirTypeAreDrawnSafely) {
  write("extreme_pieces.txt",
        "2147483647 1 1 100\n-2147483648 1 1 2147483647\n-2147483648 1 2 -2147483648\n"
        "1 2147483647 -2147483648 100\n1 -2147483648 2147483647 100\n7 6 10 100\n7 1 1 -2147483648\n");
  write("extreme.txt",
        "2147483647 2147483647 2147483647 1\n-2147483648 -2147483648 -2147483648 2\n"
        "-2147483648 5 10 6\n-2147483648 5 10 1\n7 2147483647 -2147483648 1\n7 -2147483648 2147483647 1\n"
        "7 2147483647 2147483647 1\n1 5 10 2147483647\n1 5 10 -2147483648\n2147483647 5 10 4\n"
        "7 -2147483648 -2147483648 3\n");
  const Result r = run(tileview({"--export", "new.png", "extreme.txt", "--pieces", "extreme_pieces.txt"}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
  EXPECT_TRUE(isPng(dir_ / "new.png"));
}

// A write that fails half way (the file size limit stops it after 1 KiB)
// leaves the earlier picture byte for byte, and no temporary behind; a
// raster picture and an SVG document alike.
TEST_F(Cli, FailedWriteKeepsTheEarlierPicture) {
  for (const std::string out : {"out.png", "out.svg"}) {
    SCOPED_TRACE(out);
    ASSERT_EQ(run(tileview({"--export", out, "reseni.txt"})).status, 0);
    const std::string earlier = bytes(dir_ / out);
    ASSERT_GT(earlier.size(), 1024u);
    const std::set<std::string> before = listing();

    const Result r = run(tileview({"--export", out, "b/reseni.txt", "--outlines"}), 1024);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("error: cannot write '" + out + "': File too large"), std::string::npos) << r.err;
    EXPECT_EQ(bytes(dir_ / out), earlier);
    EXPECT_EQ(listing(), before);
  }
}

// --outlines draws the same pieces with heavier edges; a name ending in .svg
// in any case gives an SVG document, of the same picture with or without.
TEST_F(Cli, OutlinesAndSvgByTheName) {
  ASSERT_EQ(run(tileview({"--export", "plain.png", "reseni.txt"})).status, 0);
  ASSERT_EQ(run(tileview({"--export", "outlined.png", "reseni.txt", "--outlines"})).status, 0);
  EXPECT_TRUE(isPng(dir_ / "outlined.png"));
  EXPECT_NE(bytes(dir_ / "plain.png"), bytes(dir_ / "outlined.png"));

  for (const std::string name : {"a.svg", "b.SVG", "c.Svg"}) {
    const Result r = run(tileview({"--export", name, "reseni.txt", "--outlines"}));
    EXPECT_EQ(r.status, 0) << name << "\n" << r.err;
    const std::string svg = bytes(dir_ / name);
    EXPECT_TRUE(svg.starts_with("<?xml")) << name;
    EXPECT_NE(svg.find("<svg"), std::string::npos) << name;
    EXPECT_NE(svg.find("</svg>"), std::string::npos) << name;
  }
  EXPECT_EQ(bytes(dir_ / "a.svg"), bytes(dir_ / "b.SVG"));
  // The window takes the switch too; the help names it and the O key.
  const Result help = run(tileview({"--help"}));
  EXPECT_NE(help.out.find("--outlines"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("the O key"), std::string::npos) << help.out;
}

// Links planted where a temporary of a fixed name would go, and the target
// itself a link: the picture replaces names in its own folder only.
TEST_F(Cli, PlantedLinksAreNeverWrittenThrough) {
  const fs::path outside = newFolder();
  ASSERT_FALSE(outside.empty());
  const fs::path victim = outside / "victim.png";
  std::ofstream(victim, std::ios::binary) << "not to be touched\n";
  const std::vector<std::string> planted = {"out.png.tmp",     ".out.png.tmp", "out.png~",  "out.png.part",
                                            "out.png.new",     ".out.png.swp", "#out.png#", "out.png.XXXXXX",
                                            ".out.png.XXXXXX", "out.tmp",      "tmp"};
  for (const std::string& name : planted) fs::create_symlink(victim, dir_ / name);
  fs::create_symlink(victim, dir_ / "linked.png");

  EXPECT_EQ(run(tileview({"--export", "out.png", "reseni.txt"})).status, 0);
  EXPECT_EQ(run(tileview({"--export", "linked.png", "reseni.txt"})).status, 0);

  EXPECT_EQ(bytes(victim), "not to be touched\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
  for (const std::string& name : planted) {
    EXPECT_TRUE(fs::is_symlink(dir_ / name)) << name;
    EXPECT_EQ(fs::read_symlink(dir_ / name), victim) << name;
  }
  EXPECT_TRUE(isPng(dir_ / "out.png"));
  EXPECT_FALSE(fs::is_symlink(dir_ / "linked.png"));
  EXPECT_TRUE(isPng(dir_ / "linked.png"));
  fs::remove_all(outside);
}

}  // namespace
