// A split search against the one search: every way of cutting it into units,
// running them, stopping and splitting them further must give the same files
// byte for byte and the same iteration total.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>

#include "solver/search/hledej.h"
#include "solver/search/reseni_soubor.h"
#include "solver/units/deleni.h"
#include "solver/units/slouceni.h"
#include "solver/units/zapis_vysledku.h"
#include "tests/fast/stav_pro_test.h"
#include "tests/units/hledani_pro_test.h"

namespace tilesmith {
namespace {

namespace fs = std::filesystem;

std::string prvky(const char* hadanka) { return testy::precti(fs::path(TILESMITH_SOURCE_DIR) / hadanka / "zdroj.txt"); }

using testy::HostTestu;
using testy::oblast;
using testy::posbirej;
using testy::Soubory;

void obnov(Stav& s, const Zasobnik* odkud) {
  if (odkud) testy::obnov(s, *odkud);
}

Soubory jedno_hledani(const std::string& text, const Vstupy& v, const Zasobnik* odkud) {
  testy::DocasnyAdresar adresar("jedno");
  auto s = testy::nacti_hadanku(text);
  obnov(*s, odkud);
  HostTestu host(*s, v);
  s->bezi = 1;
  hledej(*s, host, SearchOptions{.snapshot_period = 0});
  return posbirej(s->pocet_kroku);
}

enum class Zpusob {
  Primo,          // every unit run whole
  Zastavovani,    // every unit stopped after a few iterations and its rest split into units
  Podrozdeleni,   // every unit split once more before it runs
  PodlePravidel,  // the units run on the plain reading
  PodleOdhadu     // cut where the probes expect at most `cil` iterations; every unit run whole
};

struct Pripad {
  const char* jmeno;
  const char* hadanka;
  Vstupy vstupy;
  int hloubka;
  Zpusob zpusob;
  int obnovit_z = 0;     // resume from this many placements of the first filling (or tuton.txt) of the one search
  int zastavit_po = 37;  // Zastavovani: the iterations a unit runs before it is stopped
  double cil = 0;        // PodleOdhadu: the target
  // PodleOdhadu: the splitter's rules (JakDelit); the units that lie after a
  // filling of their first piece, which the one search never reaches (-1:
  // not checked): at most so many when the splitter skips what follows a
  // unit its probes see fill the region, else at least so many.
  bool za_vyplni = true;
  int sond_blizko = -1;  // -1: the splitter's default
  int po_vyplni = -1;
  double rozptyl_nad = -1;  // PodleOdhadu: the spread of the probes that cuts one level further; -1: the default
  // Zastavovani: the target up to which the levels of a stopped unit's rest
  // are joined by their estimates (0: a unit per level).
  double spoj_do = 0;
};

std::ostream& operator<<(std::ostream& o, const Pripad& p) { return o << p.jmeno; }

Soubory rozdelene(const std::string& text, const Pripad& c, const Zasobnik* odkud, Slouceni* sloucene) {
  testy::DocasnyAdresar adresar("rozdelene");
  auto s = testy::nacti_hadanku(text);
  auto beh = testy::nacti_hadanku(text);
  auto pomocny = testy::nacti_hadanku(text);
  nastav_vstupy(*beh, c.vstupy);
  nastav_vstupy(*pomocny, c.vstupy);
  obnov(*s, odkud);
  JakDelit jak;
  jak.hloubka = c.hloubka;
  jak.beh.podle_pravidel = c.zpusob == Zpusob::PodlePravidel;
  jak.cil = c.cil;
  jak.za_vyplni = c.za_vyplni;
  if (c.sond_blizko >= 0) jak.sond_blizko = c.sond_blizko;
  if (c.rozptyl_nad >= 0) jak.rozptyl_nad = c.rozptyl_nad;
  const int nejmelci = s->stupen;
  Rozdeleni r = rozdel_hledani(*s, c.vstupy, *pomocny, jak);
  EXPECT_EQ(r.chyba, "");
  // Cut by size, every unit carries its estimate, within the target unless
  // the cut went as deep as it may.
  std::size_t jednotek = 0, hlubsich = 0;
  for (const Polozka& p : r.polozky) {
    if (!p.je_jednotka() || c.cil <= 0) continue;
    ++jednotek;
    hlubsich += p.zacatek.hloubka() > nejmelci + 2;
    EXPECT_GE(p.odhad, 0) << p.jmeno;
    if (p.zacatek.hloubka() - nejmelci < jak.nejhloubeji) {
      EXPECT_LE(p.odhad, c.cil) << p.jmeno;
    }
  }
  if (c.cil > 0) {
    EXPECT_GT(hlubsich, 0u) << "of " << jednotek << " units, none cut below the top levels";
  }

  std::deque<Polozka> fronta(r.polozky.begin(), r.polozky.end());
  std::vector<Polozka> hotove;
  std::size_t spojenych = 0;  // units of a stopped unit's rest that span more than one level
  auto vloz = [&](std::vector<Polozka>& nove) { fronta.insert(fronta.begin(), nove.begin(), nove.end()); };
  while (!fronta.empty()) {
    Polozka p = std::move(fronta.front());
    fronta.pop_front();
    if (!p.je_jednotka() || p.vysledek) {
      hotove.push_back(std::move(p));
      continue;
    }
    BehJednotky jak_bezet = jak.beh;
    if (c.zpusob == Zpusob::Podrozdeleni && p.jmeno.size() < 10) {
      JakDelit dale{1, p.jmeno, jak.beh};
      Rozdeleni pod = rozdel_jednotku(*beh, p.zacatek, *pomocny, dale);
      EXPECT_EQ(pod.chyba, "") << p.jmeno;
      vloz(pod.polozky);
      continue;
    }
    if (c.zpusob == Zpusob::Zastavovani) jak_bezet.zastavit_na = c.zastavit_po;
    std::string proc;
    std::optional<Vysledek> v = spust_jednotku(*beh, p.zacatek, nullptr, jak_bezet, &proc);
    EXPECT_TRUE(v) << p.jmeno << ": " << proc;
    if (!v) continue;
    if (v->konec == KonecUseku::Zastaveno) {
      Rozdeleni zbytek = rozdel_zbytek(*beh, p, *v, p.jmeno, c.spoj_do);
      for (const Polozka& q : zbytek.polozky) spojenych += q.je_jednotka() && q.zacatek.dno < q.zacatek.hloubka();
      if (zbytek.chyba.empty()) {
        vloz(zbytek.polozky);
        continue;
      }
      v = spust_jednotku(*beh, *v->pokracovani, &*v, jak.beh, &proc);  // on to its end as one unit
    }
    // Later units cannot matter once the search is over; some of them are
    // far too large to run here.
    if (v->konec == KonecUseku::Hotovo) fronta.clear();
    p.vysledek = std::move(v);
    hotove.push_back(std::move(p));
  }

  if (c.spoj_do > 0) {
    EXPECT_GT(spojenych, 0u) << "no levels joined";
  }
  if (c.po_vyplni >= 0) {
    int po_vyplni = 0;
    int32_t vyplneny = -1;
    for (const Polozka& p : hotove) {
      po_vyplni += p.je_jednotka() && p.prvni_prvek == vyplneny;
      if (p.vysledek->konec == KonecUseku::Vyplneno) vyplneny = p.prvni_prvek;
    }
    if (c.za_vyplni)
      EXPECT_LE(po_vyplni, c.po_vyplni);
    else
      EXPECT_GE(po_vyplni, c.po_vyplni);
  }
  Slouceni m = sluc(hotove);
  EXPECT_TRUE(m.uplne);
  EXPECT_TRUE(m.nesedi.empty()) << m.nesedi.front();
  for (const auto& [n, z] : m.vyplne) EXPECT_TRUE(uloz_zasobnik(z, jmeno_vyplne(n)));
  if (m.nejlepsi) {
    EXPECT_TRUE(uloz_zasobnik(*m.nejlepsi, "big.txt"));
  }
  EXPECT_TRUE(uloz_zasobnik(m.konec, "tuton.txt"));
  if (sloucene) *sloucene = m;
  return posbirej(m.kroku);
}

Zasobnik radky(const std::string& text) {
  Zasobnik z;
  std::istringstream in(text);
  Umisteni u;
  while (in >> u.prvek >> u.x >> u.y >> u.natoceni) z.push_back(u);
  return z;
}

class StejneJakoJednoHledani : public testing::TestWithParam<Pripad> {};

TEST_P(StejneJakoJednoHledani, SameFilesAndCount) {
  const Pripad& c = GetParam();
#if defined(TILESMITH_SANITIZED)
  // Cut this fine, the splitter probes every level of the whole board: two
  // minutes under the sanitizers, which see the same code in the other cases
  // cut by size.
  if (std::string_view(c.jmeno) == "whole_board_exhausted_by_size_cut_fine")
    GTEST_SKIP() << "long under the sanitizers";
  // Every stop of a unit near the complete solution probes each of its 200
  // levels: 8 s here; the other joined cases run the same code.
  if (std::string_view(c.jmeno) == "whole_board_complete_joined") GTEST_SKIP() << "long under the sanitizers";
#endif
  const std::string text = prvky(c.hadanka);
  std::optional<Zasobnik> odkud;
  if (c.obnovit_z > 0) {
    const Soubory cele = jedno_hledani(text, c.vstupy, nullptr);
    std::string vzor = cele.obsah.at("tuton.txt");
    for (const auto& [jmeno, obsah] : cele.obsah)
      if (jmeno.rfind("var_", 0) == 0) vzor = obsah;
    Zasobnik z = radky(vzor);
    ASSERT_GE(static_cast<int>(z.size()), c.obnovit_z);
    odkud = Zasobnik(z.begin(), z.begin() + c.obnovit_z);
  }
  const Soubory jedno = jedno_hledani(text, c.vstupy, odkud ? &*odkud : nullptr);
  Slouceni m;
  const Soubory deleno = rozdelene(text, c, odkud ? &*odkud : nullptr, &m);
  EXPECT_EQ(deleno.kroku, jedno.kroku);
  EXPECT_EQ(deleno.obsah, jedno.obsah);
  EXPECT_GT(jedno.kroku, 100) << "a search too small to show anything";
}

const Vstupy kOblast14 = oblast(1, {4, 14, 12, 26}, {2, 2, 4, 4}, 5, 15);
const Vstupy kCelaDeska14 = oblast(0, {0, 0, 20, 40}, {0, 0, 3, 5}, 5, 15);
const Vstupy kCelaDeskaRustena = oblast(0, {0, 0, 20, 40}, {0, 0, 3, 5}, 1, 18);

INSTANTIATE_TEST_SUITE_P(
    Units, StejneJakoJednoHledani,
    testing::Values(
        Pripad{"region_fillings_depth2", "tests/units/data/region14", kOblast14, 2, Zpusob::Primo},
        Pripad{"region_fillings_depth4", "tests/units/data/region14", kOblast14, 4, Zpusob::Primo},
        Pripad{"region_fillings_stopped", "tests/units/data/region14", kOblast14, 3, Zpusob::Zastavovani},
        Pripad{"region_fillings_resplit", "tests/units/data/region14", kOblast14, 2, Zpusob::Podrozdeleni},
        Pripad{"region_fillings_plain", "tests/units/data/region14", kOblast14, 3, Zpusob::PodlePravidel},
        Pripad{"region_ten_fillings", "tests/units/data/region17", oblast(1, {4, 14, 12, 28}, {2, 2, 4, 4}, 5, 15), 2,
               Zpusob::Primo},
        Pripad{"region_resumed", "tests/units/data/region14", kOblast14, 5, Zpusob::Zastavovani, 3},
        Pripad{"whole_board_exhausted", "tests/units/data/region14", kCelaDeska14, 3, Zpusob::Primo},
        Pripad{"whole_board_exhausted_stopped", "tests/units/data/region14", kCelaDeska14, 2, Zpusob::Zastavovani, 0,
               400},
        Pripad{"region_fillings_by_size", "tests/units/data/region14", kOblast14, 1, Zpusob::PodleOdhadu, 0, 0, 300},
        Pripad{"region_ten_fillings_by_size", "tests/units/data/region17",
               oblast(1, {4, 14, 12, 28}, {2, 2, 4, 4}, 5, 15), 1, Zpusob::PodleOdhadu, 0, 0, 20000, true, -1, 30, 0.3},
        Pripad{"region_ten_fillings_by_size_all_split", "tests/units/data/region17",
               oblast(1, {4, 14, 12, 28}, {2, 2, 4, 4}, 5, 15), 1, Zpusob::PodleOdhadu, 0, 0, 20000, false, -1, 60},
        Pripad{"region_ten_fillings_few_probes", "tests/units/data/region17",
               oblast(1, {4, 14, 12, 28}, {2, 2, 4, 4}, 5, 15), 1, Zpusob::PodleOdhadu, 0, 0, 5000, true, 0},
        Pripad{"region_resumed_by_size", "tests/units/data/region14", kOblast14, 1, Zpusob::PodleOdhadu, 3, 0, 200},
        Pripad{"whole_board_exhausted_by_size", "tests/units/data/region14", kCelaDeska14, 1, Zpusob::PodleOdhadu, 0, 0,
               500},
        Pripad{"whole_board_exhausted_by_size_cut_fine", "tests/units/data/region14", kCelaDeska14, 1,
               Zpusob::PodleOdhadu, 0, 0, 500, true, -1, -1, 0.05},
        Pripad{"whole_board_complete", "demo/whole_board", kCelaDeskaRustena, 3, Zpusob::Zastavovani},
        // Stopped, and the levels of the rest joined up to a target.
        Pripad{"region_fillings_stopped_joined", "tests/units/data/region14", kOblast14, 3, Zpusob::Zastavovani, 0, 37,
               0, true, -1, -1, -1, 200},
        Pripad{"whole_board_exhausted_stopped_joined", "tests/units/data/region14", kCelaDeska14, 2,
               Zpusob::Zastavovani, 0, 400, 0, true, -1, -1, -1, 3000},
        Pripad{"whole_board_complete_joined", "demo/whole_board", kCelaDeskaRustena, 3, Zpusob::Zastavovani, 0, 100, 0,
               true, -1, -1, -1, 1000},
        Pripad{"whole_board_complete_resumed", "demo/whole_board", kCelaDeskaRustena, 2, Zpusob::Primo, 60}),
    [](const testing::TestParamInfo<Pripad>& i) { return std::string(i.param.jmeno); });

// The units of the region's search cut by size with the spread bound given.
std::size_t jednotek_podle_odhadu(double rozptyl_nad) {
  const std::string text = prvky("tests/units/data/region14");
  testy::DocasnyAdresar adresar("podle-odhadu");
  auto s = testy::nacti_hadanku(text);
  auto pomocny = testy::nacti_hadanku(text);
  nastav_vstupy(*pomocny, kOblast14);
  JakDelit jak;
  jak.hloubka = 1;
  jak.cil = 1000;
  jak.rozptyl_nad = rozptyl_nad;
  const Rozdeleni r = rozdel_hledani(*s, kOblast14, *pomocny, jak);
  EXPECT_EQ(r.chyba, "");
  std::size_t n = 0;
  for (const Polozka& p : r.polozky) n += p.je_jednotka();
  return n;
}

// Probes that disagree cut their subtree finer; a bound they all meet
// changes nothing.
TEST(UnitsBySize, SpreadOfTheProbesCutsFurther) {
  const std::size_t bez = jednotek_podle_odhadu(0);
  EXPECT_GT(jednotek_podle_odhadu(0.2), bez);
  EXPECT_EQ(jednotek_podle_odhadu(1e9), bez);
}

}  // namespace
}  // namespace tilesmith
