// The search on threads against the one search: the same files byte for byte
// and the same count, from scratch, resumed from a solution file, and stopped
// and continued from its checkpoint.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "solver/search/hledej.h"
#include "solver/search/reseni_soubor.h"
#include "solver/units/vlakna.h"
#include "solver/units/zapis_vysledku.h"
#include "tests/fast/stav_pro_test.h"
#include "tests/units/hledani_pro_test.h"

namespace tilesmith {
namespace {

namespace fs = std::filesystem;

using testy::HostTestu;
using testy::oblast;
using testy::posbirej;
using testy::Soubory;

// The last two fields have defaults, so a case that starts afresh and takes the usual deep split
// stops after vstupy. obnovit_z counts placements, and hluboko is handed on as the split depth of
// the extra two-thread run.
struct Pripad {
  const char* jmeno;
  const char* hadanka;
  Vstupy vstupy;
  int obnovit_z = 0;  // resume from the first lines of this many placements of the known filling
  int hluboko = 6;    // a deep split too: every node above it is searched by the splitter
};
std::ostream& operator<<(std::ostream& o, const Pripad& p) { return o << p.jmeno; }

std::string prvky(const Pripad& c) { return testy::precti(fs::path(TILESMITH_SOURCE_DIR) / c.hadanka / "zdroj.txt"); }

// Zero leaves the state as loaded. Otherwise the stack takes placements from reseni.txt in file
// order and ends at the wanted count or at the first failed read, so a shorter file gives a
// shorter stack.
void obnov(Stav& s, const Pripad& c) {
  if (c.obnovit_z == 0) return;
  std::istringstream in(testy::precti(fs::path(TILESMITH_SOURCE_DIR) / c.hadanka / "reseni.txt"));
  Zasobnik z;
  Umisteni u;
  while (static_cast<int>(z.size()) < c.obnovit_z && in >> u.prvek >> u.x >> u.y >> u.natoceni) z.push_back(u);
  testy::obnov(s, z);
}

// The reference run: the plain search on one state, with a host that never stops it. The files
// must be collected before adresar goes out of scope.
Soubory jedno(const Pripad& c) {
  testy::DocasnyAdresar adresar("vlakna-jedno");
  auto s = testy::nacti_hadanku(prvky(c));
  obnov(*s, c);
  HostTestu host(*s, c.vstupy);
  // hledej is called directly here, so the running flag is raised by hand; a host with a limit
  // stops a search by clearing this same flag.
  s->bezi = 1;
  hledej(*s, host, SearchOptions{.snapshot_period = 0});
  Soubory v = posbirej(s->pocet_kroku);
  // posbirej leaves stav empty, since the label lives in the host and not in a file.
  v.stav = host.posledni_;
  return v;
}

Soubory ve_vlaknech(const Pripad& c, int vlaken, int hloubka = 0) {
  testy::DocasnyAdresar adresar("vlakna");
  auto s = testy::nacti_hadanku(prvky(c));
  obnov(*s, c);
  HostTestu host(*s, c.vstupy);
  VolbyVlaken volby;
  volby.vlaken = vlaken;
  volby.hloubka = hloubka;
  const VysledekVlaken r = hledej_ve_vlaknech(*s, host, volby);
  EXPECT_EQ(r.chyba, "");
  EXPECT_FALSE(fs::exists(volby.zaloha)) << "a run that ends leaves no checkpoint";
  Soubory v = posbirej(s->pocet_kroku);
  v.stav = host.posledni_;
  return v;
}

class StejneNaVlaknech : public testing::TestWithParam<Pripad> {};

TEST_P(StejneNaVlaknech, SameFilesAndCountOnOneTwoAndFourThreads) {
  const Soubory vzor = jedno(GetParam());
  // Two searches that end almost at once would agree whatever the splitting did.
  ASSERT_GT(vzor.kroku, 100);
  // One thread also goes through hledej_ve_vlaknech, so a difference there comes from splitting
  // and merging rather than from threads running together.
  for (int vlaken : {1, 2, 4}) {
    const Soubory v = ve_vlaknech(GetParam(), vlaken);
    EXPECT_EQ(v.kroku, vzor.kroku) << vlaken << " threads";
    EXPECT_EQ(v.obsah, vzor.obsah) << vlaken << " threads";
    EXPECT_EQ(v.stav, vzor.stav) << "the same outcome on the label";
  }
  // Units rooted deep in the tree, each one small.
  const Soubory hluboko = ve_vlaknech(GetParam(), 2, GetParam().hluboko);
  EXPECT_EQ(hluboko.kroku, vzor.kroku);
  EXPECT_EQ(hluboko.obsah, vzor.obsah);
}

// In the last two cases the trailing numbers are obnovit_z and hluboko: 0, 3 starts afresh with a
// deep split of 3, while 50, 1 resumes from 50 placements with a split of 1.
INSTANTIATE_TEST_SUITE_P(
    Threads, StejneNaVlaknech,
    testing::Values(
        Pripad{"region_fillings", "tests/units/data/region14", oblast(1, {4, 14, 12, 26}, {2, 2, 4, 4}, 5, 15)},
        Pripad{"region_ten_fillings", "tests/units/data/region17", oblast(1, {4, 14, 12, 28}, {2, 2, 4, 4}, 5, 15)},
        Pripad{"whole_board_exhausted", "tests/units/data/region14", oblast(0, {0, 0, 20, 40}, {0, 0, 3, 5}, 5, 15)},
        Pripad{"whole_board_complete", "demo/whole_board", oblast(0, {0, 0, 20, 40}, {0, 0, 3, 5}, 1, 18), 0, 3},
        Pripad{"whole_board_resumed", "demo/whole_board", oblast(0, {0, 0, 20, 40}, {0, 0, 3, 5}, 1, 18), 50, 1}),
    [](const testing::TestParamInfo<Pripad>& i) { return std::string(i.param.jmeno); });

// Stopped part-way (the window's button, a signal, an iteration limit), the
// run leaves a checkpoint and no final files; going on from it ends exactly
// as the one search.
TEST(ZastavenoNaVlaknech, CheckpointThenResumeGivesTheSameFiles) {
  const Pripad c{"region", "tests/units/data/region17", oblast(1, {4, 14, 12, 28}, {2, 2, 4, 4}, 5, 15)};
  const Soubory vzor = jedno(c);
  // One folder serves all the runs below, while each run loads a new state, so only the checkpoint
  // file carries progress from one to the next.
  testy::DocasnyAdresar adresar("vlakna-zastaveno");
  VolbyVlaken volby;
  volby.vlaken = 2;
  {
    auto s = testy::nacti_hadanku(prvky(c));
    // The host compares the limit with s->pocet_kroku, so the threaded search has to keep that
    // total current while it runs. With a reference count of 900, this run is told to stop once it
    // reaches 300.
    HostTestu host(*s, c.vstupy, vzor.kroku / 3);
    const VysledekVlaken r = hledej_ve_vlaknech(*s, host, volby);
    EXPECT_EQ(r.chyba, "");
    ASSERT_TRUE(r.zaloha_zapsana);
    EXPECT_EQ(jak_skoncilo(*s), Konec::Zastaveno);
    EXPECT_FALSE(fs::exists(kVychoziReseni)) << "a stopped run on threads has no final stack";
  }
  // The limits are totals that include the iterations before the checkpoint: with a reference
  // count of 900, round 0 stops at 600, not 600 further on. Round 1 has limit 0 and runs to the
  // end.
  for (int kolo = 0; kolo < 2; ++kolo) {  // stopped a second time, then to the end
    auto s = testy::nacti_hadanku(prvky(c));
    Zaloha z;
    std::string proc;
    ASSERT_TRUE(nacti_zalohu(volby.zaloha, z, proc)) << proc;
    HostTestu host(*s, c.vstupy, kolo == 0 ? 2 * vzor.kroku / 3 : 0);
    const VysledekVlaken r = hledej_ve_vlaknech(*s, host, volby, &z);
    EXPECT_EQ(r.chyba, "");
    if (kolo == 1) {
      // posbirej takes every .txt file except zdroj.txt, so a checkpoint with that extension would
      // spoil the comparison. fs::remove does not throw when the file is already gone.
      fs::remove(volby.zaloha);
      EXPECT_EQ(posbirej(s->pocet_kroku).obsah, vzor.obsah);
      EXPECT_EQ(s->pocet_kroku, vzor.kroku);
    }
  }
}

TEST(ZastavenoNaVlaknech, CheckpointOfOtherInputsOrPiecesIsRefused) {
  // Long enough (600 k iterations) that the stop comes before the end on any machine.
  const Pripad c{"region", "tests/units/data/region17", oblast(1, {4, 14, 12, 28}, {2, 2, 4, 4}, 5, 15)};
  testy::DocasnyAdresar adresar("vlakna-cizi");
  VolbyVlaken volby;
  {
    auto s = testy::nacti_hadanku(prvky(c));
    HostTestu host(*s, c.vstupy, 50);
    ASSERT_TRUE(hledej_ve_vlaknech(*s, host, volby).zaloha_zapsana);
  }
  Zaloha z;
  std::string proc;
  ASSERT_TRUE(nacti_zalohu(volby.zaloha, z, proc)) << proc;
  {
    auto s = testy::nacti_hadanku(prvky(c));
    Vstupy jine = c.vstupy;
    jine.mezera_konec_y = 3;
    HostTestu host(*s, jine);
    EXPECT_NE(hledej_ve_vlaknech(*s, host, volby, &z).chyba.find("other inputs"), std::string::npos);
  }
  {
    auto s = testy::nacti_hadanku(prvky(c) + "\n");
    HostTestu host(*s, c.vstupy);
    EXPECT_NE(hledej_ve_vlaknech(*s, host, volby, &z).chyba.find("another piece file"), std::string::npos);
  }
  EXPECT_FALSE(fs::exists(kVychoziReseni)) << "a refused start writes nothing";
}

}  // namespace
}  // namespace tilesmith
