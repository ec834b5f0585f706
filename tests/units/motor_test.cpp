// The rule-based search behind the engines' interface: how a run ends on one
// thread and on threads, the limit, the driver's stop and its polls, and a
// start the engine refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "solver/units/motor_hledani.h"
#include "tests/fast/stav_pro_test.h"
#include "tests/units/hledani_pro_test.h"

namespace tilesmith {
namespace {

namespace fs = std::filesystem;

using testy::HostTestu;
using testy::oblast;

std::string prvky(const char* hadanka) { return testy::precti(fs::path(TILESMITH_SOURCE_DIR) / hadanka / "zdroj.txt"); }

// Notes the numbers at every poll; stops at the poll `zastavit_na` (0: never).
class Zapisnik : public RizeniBehu {
 public:
  explicit Zapisnik(int zastavit_na = 0) : zastavit_na_(zastavit_na) {}
  // The numbers are noted before the comparison, so the size is this poll's own number and the
  // stopping poll is in the list too: with zastavit_na_ 2 the second call returns false and
  // postupy holds two entries. The size is at least 1 here, so 0 never matches.
  bool pokracovat(const Motor& motor) override {
    postupy.push_back(motor.postup());
    return static_cast<int>(postupy.size()) != zastavit_na_;
  }
  std::vector<PostupMotoru> postupy;

 private:
  int zastavit_na_;
};

struct Konce {
  const char* jmeno;
  const char* hadanka;
  Vstupy vstupy;
  KonecMotoru konec;
  int64_t vyplni;  // region fillings stored
};
std::ostream& operator<<(std::ostream& o, const Konce& k) { return o << k.jmeno; }

class KonecHledani : public testing::TestWithParam<Konce> {};

TEST_P(KonecHledani, TheSameEndAndFillingsOnOneThreadAndOnThreads) {
  const Konce& c = GetParam();
  for (int vlaken : {1, 2}) {
    SCOPED_TRACE(std::to_string(vlaken) + " threads");
    testy::DocasnyAdresar adresar("motor-konec");
    auto s = testy::nacti_hadanku(prvky(c.hadanka));
    HostTestu host(*s, c.vstupy);
    VolbyVlaken na_vlaknech;
    na_vlaknech.vlaken = vlaken;
    // Each arm uses another constructor: options for the single search, or thread options with no
    // checkpoint. Both arms are temporaries of the same type, so motor is built in place, without
    // a copy or a move.
    MotorHledani motor = vlaken == 1
                             ? MotorHledani(*s, host, SearchOptions{.snapshot_period = 0}, ZacatekBehu::OdZacatku)
                             : MotorHledani(*s, host, na_vlaknech, nullptr);
    Zapisnik rizeni;
    std::string proc;
    s->bezi = 1;
    EXPECT_EQ(motor.bez(rizeni, proc), c.konec);
    EXPECT_EQ(proc, "");
    // The whole-board case expects 0 although it ends with Hotovo: a completed board is not
    // counted as a region filling.
    EXPECT_EQ(motor.postup().reseni, c.vyplni);
    EXPECT_EQ(motor.postup().kroku_celkem, s->pocet_kroku);
    EXPECT_EQ(motor.postup().vlaken, vlaken);
  }
}

INSTANTIATE_TEST_SUITE_P(Motor, KonecHledani,
                         testing::Values(Konce{"region_fillings", "tests/units/data/region17",
                                               oblast(1, {4, 14, 12, 28}, {2, 2, 4, 4}, 5, 15), KonecMotoru::Vycerpano,
                                               10},
                                         Konce{"whole_board_complete", "demo/whole_board",
                                               oblast(0, {0, 0, 20, 40}, {0, 0, 3, 5}, 1, 18), KonecMotoru::Hotovo, 0}),
                         [](const testing::TestParamInfo<Konce>& i) { return std::string(i.param.jmeno); });

// The inputs of region_fillings above, which runs to Vycerpano when nothing stops it; a run of
// them that ends in Zastaveno was therefore cut short.
const Vstupy kOblast = oblast(1, {4, 14, 12, 28}, {2, 2, 4, 4}, 5, 15);

// One thread: the limit stops exactly there, the driver is asked every 4096
// iterations with the stack's own numbers, and its stop ends the run at once.
TEST(MotorHledani, OneThreadStopsAtTheLimitAndAtTheDriversWord) {
  testy::DocasnyAdresar adresar("motor-strop");
  // Each pair switches on one cause of stopping: a limit with a driver that never stops, then no
  // limit (0) with a stop at the second poll.
  for (const auto& [strop, zastavit_na] : std::vector<std::pair<int64_t, int>>{{10'000, 0}, {0, 2}}) {
    SCOPED_TRACE("limit " + std::to_string(strop) + ", stopped at poll " + std::to_string(zastavit_na));
    auto s = testy::nacti_hadanku(prvky("tests/units/data/region17"));
    HostTestu host(*s, kOblast);
    MotorHledani motor(*s, host, SearchOptions{.snapshot_period = 0}, ZacatekBehu::OdZacatku);
    motor.strop(strop);
    Zapisnik rizeni(zastavit_na);
    std::string proc;
    s->bezi = 1;
    ASSERT_EQ(motor.bez(rizeni, proc), KonecMotoru::Zastaveno);
    // 10,000 is no multiple of 4096, so the limit has to hold between the polls at 8192 and
    // 12,288; the driver's stop comes at the second poll, at exactly 2 * 4096 = 8192.
    EXPECT_EQ(s->pocet_kroku, strop > 0 ? strop : 2 * 4096);
    ASSERT_FALSE(rizeni.postupy.empty());
    for (std::size_t i = 0; i < rizeni.postupy.size(); ++i) {
      const PostupMotoru& p = rizeni.postupy[i];
      EXPECT_EQ(p.kroku_behu, static_cast<int64_t>(i + 1) * 4096);
      EXPECT_EQ(p.kroku_celkem, p.kroku_behu);
      EXPECT_GT(p.hloubka, 0);
      EXPECT_GE(p.prozkoumano, p.prozkoumano_na_zacatku);
      EXPECT_GE(p.prozkoumano_na_zacatku, 0);
    }
    EXPECT_EQ(motor.postup().hloubka, s->stupen);
  }
}

// On threads the driver's stop writes the checkpoint, and the run from it
// goes on with its count: this run's part is counted from a start that
// holds the first run's iterations and stays put.
TEST(MotorHledani, ThreadsStoppedByTheDriverGoOnFromTheirCheckpoint) {
  testy::DocasnyAdresar adresar("motor-vlakna");
  VolbyVlaken volby;
  volby.vlaken = 2;
  int64_t po_prvnim = 0;
  {
    // This scope ends the first state, host and engine before the second run; only the checkpoint
    // file and po_prvnim carry over.
    auto s = testy::nacti_hadanku(prvky("tests/units/data/region17"));
    HostTestu host(*s, kOblast);
    MotorHledani motor(*s, host, volby, nullptr);
    EXPECT_EQ(motor.zacatek(), ZacatekBehu::OdZacatku);
    Zapisnik rizeni(3);
    std::string proc;
    ASSERT_EQ(motor.bez(rizeni, proc), KonecMotoru::Zastaveno);
    ASSERT_TRUE(motor.vlakna().zaloha_zapsana);
    po_prvnim = s->pocet_kroku;
  }
  auto s = testy::nacti_hadanku(prvky("tests/units/data/region17"));
  Zaloha z;
  std::string proc;
  ASSERT_TRUE(nacti_zalohu(volby.zaloha, z, proc)) << proc;
  HostTestu host(*s, kOblast);
  MotorHledani motor(*s, host, volby, &z);
  EXPECT_EQ(motor.zacatek(), ZacatekBehu::ZeZalohy);
  Zapisnik rizeni;
  ASSERT_EQ(motor.bez(rizeni, proc), KonecMotoru::Vycerpano) << proc;
  ASSERT_FALSE(rizeni.postupy.empty());
  // What the run began with is its total less its own part: a total of 13,000 with 4,000 of this
  // run gives 9,000. The check above comes first because front() of an empty vector is undefined.
  const int64_t start = rizeni.postupy.front().kroku_celkem - rizeni.postupy.front().kroku_behu;
  EXPECT_GE(start, po_prvnim);
  for (const PostupMotoru& p : rizeni.postupy) EXPECT_EQ(p.kroku_celkem - p.kroku_behu, start);
  EXPECT_EQ(motor.postup().kroku_celkem, s->pocet_kroku);
  EXPECT_GT(motor.postup().kroku_behu, 0);
}

TEST(MotorHledani, ACheckpointOfOtherInputsEndsInAnErrorWithItsReason) {
  testy::DocasnyAdresar adresar("motor-chyba");
  VolbyVlaken volby;
  {
    auto s = testy::nacti_hadanku(prvky("tests/units/data/region17"));
    // A run that reaches its end leaves no checkpoint, so the 50 stops this one early.
    HostTestu host(*s, kOblast, 50);
    ASSERT_TRUE(hledej_ve_vlaknech(*s, host, volby).zaloha_zapsana);
  }
  Zaloha z;
  std::string proc;
  ASSERT_TRUE(nacti_zalohu(volby.zaloha, z, proc)) << proc;
  auto s = testy::nacti_hadanku(prvky("tests/units/data/region17"));
  Vstupy jine = kOblast;
  // The gap values given for kOblast are 2, 2, 4 and 4, so 3 differs whichever it replaces, while
  // the pieces stay the same: only the inputs can be the reason for the refusal.
  jine.mezera_konec_y = 3;
  HostTestu host(*s, jine);
  MotorHledani motor(*s, host, volby, &z);
  Zapisnik rizeni;
  // The constructor takes the foreign checkpoint; the refusal comes from bez, as its end and as
  // text in proc.
  EXPECT_EQ(motor.bez(rizeni, proc), KonecMotoru::Chyba);
  EXPECT_NE(proc.find("other inputs"), std::string::npos) << proc;
}

}  // namespace
}  // namespace tilesmith
