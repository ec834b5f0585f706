// Every program's command line as a newcomer meets it: --version, examples in
// --help, one exit status for bad arguments, the area options that mean
// nothing without --restrict refused, the area named in every outcome, and
// the commands the programs print (to solve, check or go on) working when
// pasted into a shell.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Vysledek {
  int kod = -1;
  std::string out, err;
};

std::string precti(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a command line through sh in the current folder, with the programs'
// folders first on PATH so that printed commands run as they stand.
Vysledek shell(const std::string& prikaz) {
  const std::string path =
      fs::path(TILESMITH_BINARY).parent_path().string() + ":" + fs::path(TILESMITH_CHECK).parent_path().string() + ":" +
      fs::path(TILESMITH_MAKER).parent_path().string() + ":" + fs::path(TILESMITH_UNITS).parent_path().string() + ":" +
      fs::path(TILEVIEW_BINARY).parent_path().string() + ":/usr/bin:/bin";
  const std::string uplny = "PATH='" + path + "' QT_QPA_PLATFORM=offscreen " + prikaz + " >out.log 2>err.log";
  const int status = std::system(uplny.c_str());
  Vysledek v;
  v.kod = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  v.out = precti("out.log");
  v.err = precti("err.log");
  fs::remove("out.log");
  fs::remove("err.log");
  return v;
}

// The line of out that starts with `zacatek`, without it; empty when none.
std::string radek(const std::string& out, const std::string& zacatek) {
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);)
    if (l.rfind(zacatek, 0) == 0) return l.substr(zacatek.size());
  return {};
}

class Slozka {
 public:
  Slozka() : cesta_(fs::temp_directory_path() / ("tilesmith-programs-" + std::to_string(::getpid()))) {
    fs::remove_all(cesta_);
    fs::create_directories(cesta_);
    puvodni_ = fs::current_path();
    fs::current_path(cesta_);
  }
  ~Slozka() {
    fs::current_path(puvodni_);
    fs::remove_all(cesta_);
  }

 private:
  fs::path cesta_, puvodni_;
};

const std::string kDemo = std::string(TILESMITH_SOURCE_DIR) + "/demo/zdroj.txt";

TEST(programs_CommandLines, VersionHelpAndBadArgumentsAlike) {
  Slozka slozka;
  struct Program {
    const char* prikaz;  // as typed
    const char* jmeno;   // what --version names
  };
  const Program programy[] = {
      {"tilesmith", "tilesmith"},
      {"tilesmith --headless", "tilesmith"},
      {"tileview", "tileview"},
      {"tilesmith-check", "tilesmith-check"},
      {"tilesmith-maker", "tilesmith-maker"},
      {"tilesmith-units", "tilesmith-units"},
  };
  for (const Program& p : programy) {
    SCOPED_TRACE(p.prikaz);
    const Vysledek verze = shell(std::string(p.prikaz) + " --version");
    EXPECT_EQ(verze.kod, 0) << verze.err;
    EXPECT_EQ(verze.out.rfind(std::string(p.jmeno) + " " + TILESMITH_VERSION + "\n", 0), 0u) << verze.out;
    const Vysledek pomoc = shell(std::string(p.prikaz) + " --help");
    EXPECT_EQ(pomoc.kod, 0);
    EXPECT_NE(pomoc.out.find("Examples:"), std::string::npos) << pomoc.out;
    const Vysledek spatne = shell(std::string(p.prikaz) + " --no-such-option");
    EXPECT_EQ(spatne.kod, 2) << "bad arguments exit with 2 in every program\n" << spatne.err;
  }
}

// Command lines refused before anything is read or written, and why.
TEST(programs_CommandLines, MeaninglessAreaOptionsAndOtherRefusals) {
  Slozka slozka;
  std::ofstream("zdroj.txt") << precti(kDemo);
  struct Pripad {
    const char* prikaz;
    const char* duvod;
  };
  const Pripad pripady[] = {
      {"tilesmith --headless --region 0 0 20 40", "--region sets the area of restricted mode"},
      {"tilesmith --headless --gaps 0 0 3 5", "add --restrict"},
      {"tilesmith --headless --engine cover --region 5 10 15 30 --gaps 0 0 0 0", "add --restrict"},
      {"tilesmith-units split work --region 0 0 20 40", "add --restrict"},
      {"tilesmith-maker --grown --region 0 0 20 40", "--region: it sets the area of restricted mode"},
      {"tilesmith-check --pieces zdroj.txt --solution x.txt --region 5 5 1 1", "no row to fill"},
      {"tileview a.txt --watch b.txt", "give no SOLUTION beside it"},
      {"tileview --pieces zdroj.txt", "--pieces works only with a SOLUTION"},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.prikaz);
    const Vysledek v = shell(p.prikaz);
    EXPECT_EQ(v.kod, 2);
    EXPECT_NE(v.err.find(p.duvod), std::string::npos) << v.err;
  }
  EXPECT_FALSE(fs::exists("tuton.txt")) << "a refused start writes nothing";
  EXPECT_FALSE(fs::exists("work"));
}

// The outcome names the area, and the command it offers after a stop goes on
// when pasted: on one thread and on threads over the demo's region, and with
// the cover engine over a small cut (its nodes cost far more). A checkpoint
// carries what it searches: --resume alone goes on over the same area.
TEST(programs_Outcome, NamesTheAreaAndGoesOnWhenPasted) {
  Slozka slozka;
  fs::create_directory("run");
  std::ofstream("run/zdroj.txt") << precti(kDemo);
  fs::create_directory("cut");
  ASSERT_EQ(shell("tilesmith-maker --quiet --region 5 10 13 28 --seed 2 --dir cut").kod, 0);
  const std::string demo = "rows 1..17 and columns 1..35 must be full (region 0 0 20 40, gaps 0 0 3 5)";
  const std::string rez = "rows 6..13 and columns 11..28 must be full (region 5 10 13 28, gaps 0 0 0 0)";
  struct Pripad {
    const char* jak;
    std::string prikaz;
    std::string oblast;
    const char* uvod;    // the line that holds the command
    const char* soubor;  // the file it goes on from
    std::string sam;     // going on from a checkpoint with --resume alone; empty: a solution file needs the options
  };
  const std::string zaklad = "tilesmith --headless --quiet --dir run --restrict --region 0 0 20 40 --gaps 0 0 3 5";
  const Pripad pripady[] = {
      {"one thread", zaklad + " --first 1 18 --max-iterations 50", demo, "go on with: ", "tuton.txt", ""},
      {"threads", zaklad + " --threads 2 --max-iterations 50", demo, "checkpoint: ", "tilesmith-checkpoint.txt",
       "tilesmith --headless --quiet --dir run --threads 2 --resume tilesmith-checkpoint.txt --max-iterations 3000"},
      {"cover",
       "tilesmith --headless --quiet --dir cut --restrict --region 5 10 13 28 --gaps 0 0 0 0 --engine cover --all "
       "--max-iterations 1 --checkpoint 'my checkpoint.txt'",
       rez, "checkpoint: ", "'my checkpoint.txt'",
       "tilesmith --headless --quiet --dir cut --engine cover --resume 'my checkpoint.txt' --checkpoint "
       "'my checkpoint.txt' --max-iterations 1"},
  };
  for (const Pripad& p : pripady) {
    SCOPED_TRACE(p.jak);
    const Vysledek v = shell(p.prikaz);
    EXPECT_EQ(v.kod, 4) << v.out << v.err;
    EXPECT_NE(v.out.find("area: " + p.oblast + "\n"), std::string::npos) << v.out;
    const std::string dal = radek(v.out, p.uvod);
    ASSERT_NE(dal.find("tilesmith "), std::string::npos) << v.out;
    const std::string prikaz = dal.substr(dal.find("tilesmith "));
    EXPECT_NE(prikaz.find(std::string("--resume ") + p.soubor), std::string::npos) << prikaz;
    EXPECT_EQ(prikaz.find("--max-iterations"), std::string::npos) << "the paste runs on to the end: " << prikaz;
    if (!p.sam.empty()) {
      const Vysledek sam = shell(p.sam);
      EXPECT_EQ(sam.kod, 4) << p.sam << "\n" << sam.err;
      EXPECT_NE(sam.out.find("area: " + p.oblast), std::string::npos) << sam.out;
    }
    // Pasted with a limit of its own, it must be taken and go on.
    const Vysledek dale = shell(prikaz + " --max-iterations 3000");
    EXPECT_NE(dale.kod, 2) << prikaz << "\n" << dale.err;
    EXPECT_NE(dale.out.find("area: " + p.oblast), std::string::npos) << dale.out;
  }
  const Vysledek cela = shell("tilesmith --headless --quiet --dir run --max-iterations 20");
  EXPECT_NE(cela.out.find("area: the whole board (all 209 pieces)\n"), std::string::npos) << cela.out;
}

// What the maker prints solves and checks its puzzle when pasted.
TEST(programs_Maker, PrintedCommandsSolveAndCheck) {
  Slozka slozka;
  fs::create_directory("cut here");
  const Vysledek m = shell("tilesmith-maker --quiet --region 5 10 9 16 --seed 3 --dir 'cut here'");
  ASSERT_EQ(m.kod, 0) << m.err;
  const std::string vyres = radek(m.out, "solve it with: ");
  const std::string znama = radek(m.out, "check the known solution with: ");
  const std::string nalezena = radek(m.out, "check what the solver stores (tuton.txt) with: ");
  EXPECT_NE(vyres.find("--dir 'cut here' --engine cover --restrict --region 5 10 9 16 --gaps 0 0 0 0"),
            std::string::npos)
      << m.out;
  EXPECT_NE(znama.find("--gaps 0 0 0 0"), std::string::npos) << m.out;
  const Vysledek reseni = shell(vyres + " --quiet");
  EXPECT_EQ(reseni.kod, 0) << vyres << "\n" << reseni.out << reseni.err;
  EXPECT_EQ(shell(znama).kod, 0) << znama;
  const Vysledek kontrola = shell(nalezena);
  EXPECT_EQ(kontrola.kod, 0) << nalezena << "\n" << kontrola.out;
}

}  // namespace
