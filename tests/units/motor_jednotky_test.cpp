// A work unit of the search behind the engines' interface: stopped by its
// limit or its driver and gone on from what it left, it ends exactly as the
// unit run whole; a root that cannot be built is an error with its reason.
#include <gtest/gtest.h>

#include <filesystem>

#include "solver/units/deleni.h"
#include "solver/units/motor_jednotky.h"
#include "tests/fast/stav_pro_test.h"
#include "tests/units/hledani_pro_test.h"

namespace tilesmith {
namespace {

namespace fs = std::filesystem;

const Vstupy kOblast = testy::oblast(1, {4, 14, 12, 28}, {2, 2, 4, 4}, 5, 15);

std::string prvky() { return testy::precti(fs::path(TILESMITH_SOURCE_DIR) / "tests/units/data/region17/zdroj.txt"); }

// Stops at its poll `zastavit_na` of every run (0: never); notes where each
// run's count starts.
class Ridic : public RizeniBehu {
 public:
  explicit Ridic(int zastavit_na) : zastavit_na_(zastavit_na) {}
  void novy_beh() { dotazu_ = 0; }
  bool pokracovat(const Motor& motor) override {
    const PostupMotoru p = motor.postup();
    starty.push_back(p.kroku_celkem - p.kroku_behu);
    hloubky.push_back(p.hloubka);
    return ++dotazu_ != zastavit_na_;
  }
  std::vector<int64_t> starty;
  std::vector<int> hloubky;

 private:
  int zastavit_na_;
  int dotazu_ = 0;
};

// The unit of region17's split at depth 2 that runs longest, and its whole run.
struct Jednotka {
  Zacatek zacatek;
  Vysledek cela;
};

Jednotka nejdelsi_jednotka(Stav& beh) {
  auto s = testy::nacti_hadanku(prvky());
  auto pomocny = testy::nacti_hadanku(prvky());
  nastav_vstupy(*pomocny, kOblast);
  Rozdeleni r = rozdel_hledani(*s, kOblast, *pomocny, JakDelit{});
  EXPECT_EQ(r.chyba, "");
  Jednotka nej;
  for (const Polozka& p : r.polozky) {
    if (!p.je_jednotka()) continue;
    std::string proc;
    std::optional<Vysledek> v = spust_jednotku(beh, p.zacatek, nullptr, BehJednotky{}, &proc);
    EXPECT_TRUE(v) << proc;
    if (v && v->kroku > nej.cela.kroku) nej = {p.zacatek, *v};
  }
  return nej;
}

struct Zastaveni {
  const char* jmeno;
  int64_t strop;    // every run's limit (0: none)
  int zastavit_na;  // the driver's poll that stops every run (0: never)
  int64_t za_behu;  // iterations every stopped run makes
};
std::ostream& operator<<(std::ostream& o, const Zastaveni& z) { return o << z.jmeno; }

class ZastavenaJednotka : public testing::TestWithParam<Zastaveni> {};

TEST_P(ZastavenaJednotka, StoppedAndGoneOnItEndsAsTheUnitRunWhole) {
  const Zastaveni& c = GetParam();
  testy::DocasnyAdresar adresar("motor-jednotky");  // loading the pieces writes zdroj.txt
  auto beh = testy::nacti_hadanku(prvky());
  nastav_vstupy(*beh, kOblast);
  const Jednotka j = nejdelsi_jednotka(*beh);
  ASSERT_GT(j.cela.kroku, 3 * 5000) << "the unit is too small to be stopped a few times";

  Ridic ridic(c.zastavit_na);
  std::optional<Vysledek> dosud;
  int zastaveni = 0;
  for (;;) {
    const Zacatek start = dosud ? *dosud->pokracovani : j.zacatek;
    MotorJednotky motor(*beh, start, dosud ? &*dosud : nullptr);
    EXPECT_EQ(motor.zacatek(), dosud ? ZacatekBehu::JednotkaZeZalohy : ZacatekBehu::Jednotka);
    motor.strop(c.strop);
    ridic.novy_beh();
    const std::size_t dotazu_pred = ridic.starty.size();
    std::string proc;
    const KonecMotoru konec = motor.bez(ridic, proc);
    ASSERT_EQ(proc, "");
    ASSERT_TRUE(motor.vysledek());
    // The driver is asked at the run's first iteration, with its numbers
    // counted from where the run went on.
    ASSERT_GT(ridic.starty.size(), dotazu_pred);
    for (std::size_t i = dotazu_pred; i < ridic.starty.size(); ++i) {
      EXPECT_EQ(ridic.starty[i], dosud ? dosud->kroku : 0);
      EXPECT_GE(ridic.hloubky[i], start.dno);
    }
    const int64_t pred = dosud ? dosud->kroku : 0;
    Vysledek& v = *motor.vysledek();
    if (konec != KonecMotoru::Zastaveno) {
      EXPECT_EQ(konec, KonecMotoru::Vycerpano);
      dosud = std::move(v);
      break;
    }
    ASSERT_EQ(v.konec, KonecUseku::Zastaveno);
    ASSERT_TRUE(v.pokracovani);
    EXPECT_EQ(v.kroku - pred, c.za_behu);
    EXPECT_EQ(motor.postup().kroku_behu, c.za_behu);
    ++zastaveni;
    dosud = std::move(v);
  }
  EXPECT_EQ(zastaveni > 0, c.za_behu > 0);
  EXPECT_EQ(dosud->kroku, j.cela.kroku);
  EXPECT_EQ(dosud->konec, j.cela.konec);
  EXPECT_EQ(dosud->zbytek, j.cela.zbytek);
  EXPECT_EQ(dosud->nejlepsi, j.cela.nejlepsi);
  EXPECT_EQ(dosud->nalez, j.cela.nalez);
}

INSTANTIATE_TEST_SUITE_P(Unit, ZastavenaJednotka,
                         testing::Values(Zastaveni{"whole", 0, 0, 0}, Zastaveni{"by_the_limit", 5000, 0, 5000},
                                         Zastaveni{"by_the_driver", 0, 2, 4097},
                                         Zastaveni{"the_limit_before_the_driver", 3000, 2, 3000}),
                         [](const testing::TestParamInfo<Zastaveni>& i) { return std::string(i.param.jmeno); });

// A thread's command set from the driver's second poll (iteration 4097) is
// seen at the next iteration, not at the motor's next poll 4096 later, and the
// thread's count is published at the end.
TEST(MotorJednotky, AThreadsCommandStopsTheRunAtTheNextIteration) {
  testy::DocasnyAdresar adresar("motor-jednotky-prikaz");
  auto beh = testy::nacti_hadanku(prvky());
  nastav_vstupy(*beh, kOblast);
  const Jednotka j = nejdelsi_jednotka(*beh);
  std::atomic<int> prikaz{kBez};
  std::atomic<int64_t> kroku{0};
  BehJednotky jak;
  jak.prikaz = &prikaz;
  jak.kroku_ted = &kroku;
  class Prikazuje : public RizeniBehu {
   public:
    explicit Prikazuje(std::atomic<int>& prikaz) : prikaz_(prikaz) {}
    bool pokracovat(const Motor&) override {
      if (++dotazu_ == 2) prikaz_.store(kZastav);
      return true;
    }

   private:
    std::atomic<int>& prikaz_;
    int dotazu_ = 0;
  } rizeni(prikaz);
  MotorJednotky motor(*beh, j.zacatek, nullptr, jak);
  std::string proc;
  EXPECT_EQ(motor.bez(rizeni, proc), KonecMotoru::Zastaveno);
  ASSERT_TRUE(motor.vysledek());
  EXPECT_EQ(motor.vysledek()->kroku, 4098);
  EXPECT_EQ(kroku.load(), 4098);
}

TEST(MotorJednotky, ARootThatCannotBeBuiltEndsInAnErrorWithItsReason) {
  testy::DocasnyAdresar adresar("motor-jednotky-chyba");
  auto beh = testy::nacti_hadanku(prvky());
  nastav_vstupy(*beh, kOblast);
  Zacatek z;
  z.polozene.resize(kPocetPrvku + 1);
  MotorJednotky motor(*beh, z, nullptr);
  Ridic ridic(0);
  std::string proc;
  EXPECT_EQ(motor.bez(ridic, proc), KonecMotoru::Chyba);
  EXPECT_EQ(proc, "the stack holds more than 209 placements");
  EXPECT_FALSE(motor.vysledek());
}

}  // namespace
}  // namespace tilesmith
