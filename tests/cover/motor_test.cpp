// The cover engine behind the engines' interface: its ends as the one run
// has them, on one thread and on threads; the limit, then the run from the
// checkpoint it leaves; the driver's stop; a path that does not fit; a
// split's units, each run to its floor.
#include <gtest/gtest.h>

#include <vector>

#include "solver/cover/deleni_kryti.h"
#include "solver/units/motor_kryti.h"
#include "tests/cover/support.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

// Keeps its own copy of each solution handed in, in the order of arrival, so the tests can compare
// both content and order after the run.
class Sber : public NalezyKryti {
 public:
  explicit Sber(int64_t most = 0) : most_(most) {}
  bool reseni(std::span<const int32_t> m) override {
    found.emplace_back(m.begin(), m.end());
    // The solution is stored before this test, so the one that reaches the limit is kept too. With
    // most_ = 1 the first call returns false; with 0 no call does.
    return most_ == 0 || static_cast<int64_t>(found.size()) < most_;
  }
  // Solutions reported this way leave no entry in found, so the tests take totals from
  // postup().reseni.
  void dalsi_reseni(int64_t) override {}
  std::vector<std::vector<int32_t>> found;

 private:
  int64_t most_;
};

// Stops at the poll `zastavit_na` (0: never).
class Rizeni : public RizeniBehu {
 public:
  explicit Rizeni(int zastavit_na = 0) : zastavit_na_(zastavit_na) {}
  bool pokracovat(const Motor& motor) override {
    // Taken before the answer, so after a stop posledni holds the numbers of the very poll that
    // stopped the run.
    posledni = motor.postup();
    // The count is raised first, so polls number from 1: Rizeni(1) stops at the first one, and 0
    // matches none.
    return ++poll_ != zastavit_na_;
  }
  PostupMotoru posledni;

 private:
  int zastavit_na_;
  int poll_ = 0;
};

struct Jeden {
  std::vector<std::vector<int32_t>> reseni;
  int64_t uzlu;
};

// Drives Resitel directly, without MotorKryti, to give the solutions and node count that the
// engine's runs are measured against.
Jeden jeden_beh(const Kryti& k) {
  cover_test::Collector all;
  Resitel r(k);
  r.hledej(all);
  return {all.found, r.citace().uzlu};
}

VolbyVlakenKryti jak(int vlaken, int64_t most) {
  VolbyVlakenKryti o;
  o.vlaken = vlaken, o.nejvic_reseni = most;
  return o;
}

// A fatal failure in SetUp keeps the test body from running, so the tests may call
// one_.reseni.front() and halve one_.uzlu without checking them again.
class MotorKrytiTest : public testing::Test {
 protected:
  void SetUp() override {
    p_ = cover_test::make(cover_test::cut({5, 10, 13, 34}, 1));
    ASSERT_TRUE(p_.pieces);
    k_ = zakoduj(*p_.pieces, plocha_ze_vstupu(p_.inputs));
    one_ = jeden_beh(k_);
    ASSERT_FALSE(one_.reseni.empty());
    ASSERT_GT(one_.uzlu, 1024) << "long enough for a poll (every 1024 nodes) before the end";
  }
  testy::DocasnyAdresar dir_{"cover-motor"};
  cover_test::Puzzle p_;
  Kryti k_;
  Jeden one_;
};

TEST_F(MotorKrytiTest, EndsAndCountsAsTheOneRunOnOneThreadAndOnThreads) {
  struct Pripad {
    int vlaken;
    int64_t most;
    KonecMotoru konec;
  };
  for (const Pripad& c : {Pripad{1, 0, KonecMotoru::Hotovo}, Pripad{2, 0, KonecMotoru::Hotovo},
                          Pripad{1, 1, KonecMotoru::DostReseni}, Pripad{2, 1, KonecMotoru::DostReseni}}) {
    SCOPED_TRACE(std::to_string(c.vlaken) + " threads, most " + std::to_string(c.most));
    Sber sber(c.most);
    MotorKryti motor(k_, jak(c.vlaken, c.most), 0, sber, nullptr);
    EXPECT_EQ(motor.zacatek(), ZacatekBehu::OdZacatku);
    Rizeni rizeni;
    std::string proc;
    EXPECT_EQ(motor.bez(rizeni, proc), c.konec);
    const int64_t kolik = c.most == 0 ? static_cast<int64_t>(one_.reseni.size()) : c.most;
    EXPECT_EQ(motor.postup().reseni, kolik);
    // A run that ends at its solution limit leaves part of the search undone, so only a full run
    // can match the node count.
    if (c.most == 0) {
      EXPECT_EQ(motor.citace().uzlu, one_.uzlu);
    }
    // Holds on two threads as well: the first solution handed on must be the one run's first, not
    // merely whichever a thread finds soonest.
    EXPECT_EQ(sber.found.front(), one_.reseni.front());
  }
}

// One thread stops at the limit exactly; its checkpoint's run goes on to
// the one run's end, counting its own part apart.
TEST_F(MotorKrytiTest, TheLimitsCheckpointGoesOnToTheOneRunsEnd) {
  // Over 1024 nodes in the one run make this at least 512 and well short of the end, so the run
  // must end as Zastaveno, not Hotovo.
  const int64_t strop = one_.uzlu / 2;
  Sber prvni;
  MotorKryti motor(k_, jak(1, 0), 0, prvni, nullptr);
  motor.strop(strop);
  Rizeni rizeni;
  std::string proc;
  ASSERT_EQ(motor.bez(rizeni, proc), KonecMotoru::Zastaveno);
  EXPECT_EQ(motor.citace().uzlu, strop);
  EXPECT_EQ(motor.postup().kroku_behu, strop);

  ZalohaKryti z;
  z.citace = motor.citace();
  // The resumed run counts on from this number, and its total below must equal the solutions of
  // both parts together.
  z.citace.reseni = static_cast<int64_t>(prvni.found.size());
  z.cesta.assign(motor.pozice().begin(), motor.pozice().end());
  for (int vlaken : {1, 2}) {
    SCOPED_TRACE(std::to_string(vlaken) + " threads");
    Sber dalsi;
    MotorKryti znovu(k_, jak(vlaken, 0), 0, dalsi, &z);
    EXPECT_EQ(znovu.zacatek(), ZacatekBehu::ZeZalohy);
    // rizeni serves again here: built with 0, it stops no run, however many polls it has already
    // counted.
    ASSERT_EQ(znovu.bez(rizeni, proc), KonecMotoru::Hotovo) << proc;
    std::vector<std::vector<int32_t>> vse = prvni.found;
    if (vlaken == 1) {  // threads keep only the first of --all
      vse.insert(vse.end(), dalsi.found.begin(), dalsi.found.end());
      EXPECT_EQ(vse, one_.reseni);
    }
    EXPECT_EQ(znovu.citace().uzlu, one_.uzlu);
    EXPECT_EQ(znovu.postup().reseni, static_cast<int64_t>(one_.reseni.size()));
    // The total includes the checkpoint's nodes, the run's own count does not. If the one run took
    // 3000 nodes, the limit is 1500 and the resumed run shows 3000 - 1500 = 1500.
    EXPECT_EQ(znovu.postup().kroku_celkem - znovu.postup().kroku_behu, strop);
  }
}

TEST_F(MotorKrytiTest, TheDriversStopEndsTheRunWhereItsNumbersStand) {
  Sber sber;
  MotorKryti motor(k_, jak(1, 0), 0, sber, nullptr);
  Rizeni rizeni(1);
  std::string proc;
  ASSERT_EQ(motor.bez(rizeni, proc), KonecMotoru::Zastaveno);
  // Equality here means no node is counted between the poll that says stop and the end of the run.
  EXPECT_EQ(rizeni.posledni.kroku_behu, motor.citace().uzlu);
  EXPECT_EQ(rizeni.posledni.hloubka, static_cast<int>(motor.pozice().size()));
  EXPECT_GT(rizeni.posledni.prozkoumano, 0);
  EXPECT_LT(motor.citace().uzlu, one_.uzlu);
}

TEST_F(MotorKrytiTest, ACheckpointWhosePathDoesNotFitIsAnError) {
  ZalohaKryti z;
  // Option indices end at size() - 1, so this one is out of range for any puzzle.
  z.cesta = {static_cast<int32_t>(k_.moznosti.size()) + 5};
  Sber sber;
  MotorKryti motor(k_, jak(1, 0), 0, sber, &z);
  Rizeni rizeni;
  std::string proc;
  EXPECT_EQ(motor.bez(rizeni, proc), KonecMotoru::Chyba);
  EXPECT_NE(proc, "");
  EXPECT_TRUE(sber.found.empty());
}

// The units of a split, each run from its root down to its floor, hand on
// the one run's solutions in its order and its nodes, none twice.
TEST_F(MotorKrytiTest, UnitsRunToTheirFloorsMakeUpTheOneRun) {
  for (int hloubka : {1, 2}) {
    SCOPED_TRACE("cut at depth " + std::to_string(hloubka));
    int64_t uzlu = 0;
    std::vector<std::vector<int32_t>> reseni;
    // The split gets uzlu too, so the final sum covers its own nodes as well as those the units
    // add.
    for (const KusKryti& kus : rozdel_kryti(k_, PravidloVolby::Pritulne, {}, hloubka, uzlu)) {
      // Such a piece needs no run: its path is already a whole solution, and adding it at this
      // point keeps the order.
      if (kus.je_reseni) {
        reseni.push_back(kus.cesta);
        continue;
      }
      Sber sber;
      MotorKryti motor(k_, PravidloVolby::Pritulne, {kus.cesta, kus.dno}, sber);
      EXPECT_EQ(motor.zacatek(), ZacatekBehu::Jednotka);
      Rizeni rizeni;
      std::string proc;
      const KonecMotoru konec = motor.bez(rizeni, proc);
      ASSERT_EQ(proc, "");
      // A unit may well hold no solution; it then ends as Vycerpano, which is not an error.
      EXPECT_EQ(konec, sber.found.empty() ? KonecMotoru::Vycerpano : KonecMotoru::Hotovo);
      EXPECT_EQ(motor.postup().reseni, static_cast<int64_t>(sber.found.size()));
      reseni.insert(reseni.end(), sber.found.begin(), sber.found.end());
      uzlu += motor.citace().uzlu;
    }
    // The vectors are compared in order, so a solution lost, repeated or moved between units fails
    // here.
    EXPECT_EQ(reseni, one_.reseni);
    EXPECT_EQ(uzlu, one_.uzlu);
  }
}

// The same misfit as in a checkpoint, but given through the unit's constructor: it too must come
// out of bez as Chyba with a text, and with no solution handed on.
TEST_F(MotorKrytiTest, AUnitWhosePathDoesNotFitIsAnError) {
  const std::vector<int32_t> cesta = {static_cast<int32_t>(k_.moznosti.size()) + 5};
  Sber sber;
  MotorKryti motor(k_, PravidloVolby::Pritulne, {cesta, 1}, sber);
  Rizeni rizeni;
  std::string proc;
  EXPECT_EQ(motor.bez(rizeni, proc), KonecMotoru::Chyba);
  EXPECT_NE(proc, "");
  EXPECT_TRUE(sber.found.empty());
}

}  // namespace
}  // namespace tilesmith
