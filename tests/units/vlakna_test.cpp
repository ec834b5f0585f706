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

namespace tilesmith {
namespace {

namespace fs = std::filesystem;

class HostTestu : public SearchHost {
 public:
  HostTestu(Stav& s, const Vstupy& v, int64_t zastavit_po = 0) : s_(s), v_(v), zastavit_po_(zastavit_po) {}
  Vstupy read_inputs() override { return v_; }
  void show_status(const char* t) override { posledni_ = t; }
  void show_degree(const char*) override {}
  void process_messages() override {
    if (zastavit_po_ > 0 && s_.pocet_kroku >= zastavit_po_) s_.bezi = 0;
  }
  std::string posledni_;

 private:
  Stav& s_;
  Vstupy v_;
  int64_t zastavit_po_;
};

struct Soubory {
  std::map<std::string, std::string> obsah;
  int64_t kroku = 0;
  std::string stav;  // the status label at the end
};

Soubory posbirej(int64_t kroku) {
  Soubory s{{}, kroku};
  for (const auto& f : fs::directory_iterator("."))
    if (f.path().filename() != "zdroj.txt" && f.path().extension() == ".txt")
      s.obsah[f.path().filename()] = testy::precti(f.path());
  return s;
}

Vstupy oblast(int omezeni, std::array<int, 4> rohy, std::array<int, 4> mezery, int x, int y) {
  Vstupy v;
  v.omezeni = omezeni;
  v.zacatek_x = rohy[0], v.zacatek_y = rohy[1], v.konec_x = rohy[2], v.konec_y = rohy[3];
  v.mezera_zacatek_x = mezery[0], v.mezera_zacatek_y = mezery[1];
  v.mezera_konec_x = mezery[2], v.mezera_konec_y = mezery[3];
  v.prvni_bod_x = x, v.prvni_bod_y = y;
  return v;
}

struct Pripad {
  const char* jmeno;
  const char* hadanka;
  Vstupy vstupy;
  int obnovit_z = 0;  // resume from the first lines of this many placements of the known filling
  int hluboko = 6;    // a deep split too: every node above it is searched by the splitter
};
std::ostream& operator<<(std::ostream& o, const Pripad& p) { return o << p.jmeno; }

std::string prvky(const Pripad& c) { return testy::precti(fs::path(TILESMITH_SOURCE_DIR) / c.hadanka / "zdroj.txt"); }

void obnov(Stav& s, const Pripad& c) {
  if (c.obnovit_z == 0) return;
  const std::string vzor = testy::precti(fs::path(TILESMITH_SOURCE_DIR) / c.hadanka / "reseni.txt");
  std::istringstream in(vzor);
  Zasobnik z;
  Umisteni u;
  while (static_cast<int>(z.size()) < c.obnovit_z && in >> u.prvek >> u.x >> u.y >> u.natoceni) z.push_back(u);
  ASSERT_TRUE(uloz_zasobnik(z, "odkud.txt"));
  ASSERT_TRUE(nacti_reseni(s, "odkud.txt"));
  fs::remove("odkud.txt");
}

Soubory jedno(const Pripad& c) {
  testy::DocasnyAdresar adresar("vlakna-jedno");
  auto s = testy::nacti_hadanku(prvky(c));
  obnov(*s, c);
  HostTestu host(*s, c.vstupy);
  s->bezi = 1;
  hledej(*s, host, SearchOptions{.snapshot_period = 0});
  Soubory v = posbirej(s->pocet_kroku);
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
  ASSERT_GT(vzor.kroku, 100);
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

INSTANTIATE_TEST_SUITE_P(
    Threads, StejneNaVlaknech,
    testing::Values(Pripad{"region_fillings", "tests/units/data/region14", oblast(1, {4, 14, 12, 26}, {2, 2, 4, 4}, 5, 15)},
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
  testy::DocasnyAdresar adresar("vlakna-zastaveno");
  VolbyVlaken volby;
  volby.vlaken = 2;
  {
    auto s = testy::nacti_hadanku(prvky(c));
    HostTestu host(*s, c.vstupy, vzor.kroku / 3);
    const VysledekVlaken r = hledej_ve_vlaknech(*s, host, volby);
    EXPECT_EQ(r.chyba, "");
    ASSERT_TRUE(r.zaloha_zapsana);
    EXPECT_EQ(jak_skoncilo(*s), Konec::Zastaveno);
    EXPECT_FALSE(fs::exists(kVychoziReseni)) << "a stopped run on threads has no final stack";
  }
  for (int kolo = 0; kolo < 2; ++kolo) {  // stopped a second time, then to the end
    auto s = testy::nacti_hadanku(prvky(c));
    Zaloha z;
    std::string proc;
    ASSERT_TRUE(nacti_zalohu(volby.zaloha, z, proc)) << proc;
    HostTestu host(*s, c.vstupy, kolo == 0 ? 2 * vzor.kroku / 3 : 0);
    const VysledekVlaken r = hledej_ve_vlaknech(*s, host, volby, &z);
    EXPECT_EQ(r.chyba, "");
    if (kolo == 1) {
      fs::remove(volby.zaloha);
      EXPECT_EQ(posbirej(s->pocet_kroku).obsah, vzor.obsah);
      EXPECT_EQ(s->pocet_kroku, vzor.kroku);
    }
  }
}

TEST(ZastavenoNaVlaknech, CheckpointOfOtherInputsOrPiecesIsRefused) {
  const Pripad c{"region", "tests/units/data/region14", oblast(1, {4, 14, 12, 26}, {2, 2, 4, 4}, 5, 15)};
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
