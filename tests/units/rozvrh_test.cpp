// The scheduler of threads on an engine of its own: entries that end at once
// or run until they are asked something. What both engines' tests cannot
// reach: a split of the entry the hand-over waits at, cancelling that stops
// at the first entry still needed, and a pause of an engine that cannot split.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "solver/units/rozvrh.h"

namespace tilesmith {
namespace {

struct Kus {
  bool ceka_na_prikaz = false;  // runs until it is asked something
  int casti = 0;                // asked to split: this many parts, the first one done
  int rusi_pred = -1;           // finished: every later entry with a smaller id is needless
};

class Prace : public PraceRozvrhu {
 public:
  Prace(std::vector<Kus> k, int vlaken) : kusy(std::move(k)), behy(kusy.size()), vlakna_(vlaken) {}

  void priprav(int w, const std::atomic<int>& prikaz) override { vlakna_[w].prikaz = &prikaz; }
  void zacni(int w, int id) override {
    vlakna_[w].id = id;
    vlakna_[w].ceka = kusy[id].ceka_na_prikaz;
  }
  void bez(int w) override {
    Vlakno& v = vlakna_[w];
    ++bezi;
    v.konec = kBez;
    if (v.ceka)
      while ((v.konec = v.prikaz->load()) == kBez) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    --bezi;
  }
  KonecUlohy skonci(int w, const Uloha& u, std::vector<NovaUloha>& nove) override {
    const Vlakno& v = vlakna_[w];
    behy[v.id].push_back(v.konec);
    if (v.konec == kBez) return KonecUlohy::Hotova;
    if (v.konec == kRozdel) {
      for (int i = 0; i < kusy[v.id].casti; ++i) {
        nove.push_back({static_cast<int>(kusy.size()), i == 0});
        kusy.emplace_back();
        behy.emplace_back();
      }
      return KonecUlohy::Rozdelena;
    }
    return u.zrusit ? KonecUlohy::Zrusena : KonecUlohy::Ceka;
  }
  bool zbytecna(int hotova, int dalsi) override { return dalsi < kusy[hotova].rusi_pred; }
  void zrusena(int id) override { zrusene.push_back(id); }

  std::vector<Kus> kusy;               // by id; under the scheduler's lock
  std::vector<std::vector<int>> behy;  // by id: the command each of its runs ended on (kBez: finished)
  std::vector<int> zrusene;
  std::atomic<int> bezi{0};

 private:
  struct Vlakno {
    const std::atomic<int>* prikaz = nullptr;
    int id = 0;
    bool ceka = false;
    int konec = kBez;
  };
  std::vector<Vlakno> vlakna_;
};

std::vector<NovaUloha> cekajici(int kolik) {
  std::vector<NovaUloha> v;
  for (int i = 0; i < kolik; ++i) v.push_back({i, false});
  return v;
}

std::vector<StavUlohy> stavy(Rozvrh& r) {
  auto l = r.zamkni();
  std::vector<StavUlohy> v;
  for (const Uloha& u : r.ulohy()) v.push_back(u.stav);
  return v;
}

void pockej_na(const std::atomic<int>& bezi, int kolik) {
  for (int i = 0; i < 10'000 && bezi.load() != kolik; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(bezi.load(), kolik);
}

// The first entry runs until an idle thread has it split; the hand-over,
// waiting at it, goes on with its parts in its place and then the second.
TEST(Rozvrh, TheHandOverGoesOnThroughTheEntryItWaitedAtWhenThatIsSplit) {
  Prace prace({{.ceka_na_prikaz = true, .casti = 3}, {}}, 2);
  Rozvrh rozvrh(prace, true);
  rozvrh.pridej(cekajici(2));
  std::vector<int> predano;
  const auto predej = [&] {
    rozvrh.predej([&](int id) {
      predano.push_back(id);
      return true;
    });
  };
  rozvrh.bez(2, predej);
  predej();
  EXPECT_EQ(prace.behy[0], std::vector<int>{kRozdel});
  EXPECT_EQ(predano, (std::vector<int>{2, 3, 4, 1}));
}

// Entry 1 makes 2 and 3 needless, not 4: the waiting 3 is cancelled unrun, the
// running 2 is asked to end (or cancelled before it starts), and 4 runs.
TEST(Rozvrh, AFinishedEntryCancelsTheLaterOnesUpToTheFirstStillNeeded) {
  Prace prace({{}, {.rusi_pred = 4}, {.ceka_na_prikaz = true}, {}, {}}, 2);
  Rozvrh rozvrh(prace, false);
  std::vector<NovaUloha> ulohy = cekajici(5);
  ulohy[0].hotova = true;
  rozvrh.pridej(ulohy);
  rozvrh.bez(2, [] {});
  using S = StavUlohy;
  EXPECT_EQ(stavy(rozvrh), (std::vector<S>{S::Hotova, S::Hotova, S::Zrusena, S::Zrusena, S::Hotova}));
  EXPECT_TRUE(prace.behy[3].empty());
  EXPECT_EQ(prace.behy[4], std::vector<int>{kBez});
  EXPECT_TRUE(prace.behy[2].empty() || prace.behy[2] == std::vector<int>{kZrus});
  EXPECT_NE(std::find(prace.zrusene.begin(), prace.zrusene.end(), 3), prace.zrusene.end());
  std::vector<int> predano;
  EXPECT_FALSE(rozvrh.predej([&](int id) {
    predano.push_back(id);
    return true;
  }));
  EXPECT_EQ(predano, (std::vector<int>{0, 1}));
  EXPECT_EQ(rozvrh.hotovych(), 3);
}

// A pause holds every run (none runs while the checkpoint is taken), the same
// entries go on after it, and a stop leaves them waiting; the threads of an
// engine that cannot split wait out the pause instead of leaving.
TEST(Rozvrh, APauseHoldsEveryRunAndAStopLeavesThemWaiting) {
  Prace prace(std::vector<Kus>(4, {.ceka_na_prikaz = true}), 2);
  Rozvrh rozvrh(prace, false);
  rozvrh.pridej(cekajici(4));
  int kroku = 0;
  int bezelo_v_pauze = -1;
  rozvrh.bez(2, [&] {
    if (++kroku == 1) {
      pockej_na(prace.bezi, 2);
      rozvrh.pauza([&](std::unique_lock<std::mutex>&) {
        bezelo_v_pauze = prace.bezi.load();
        for (const Uloha& u : rozvrh.ulohy()) bezelo_v_pauze += u.stav == StavUlohy::Bezi;
      });
    } else if (kroku == 2) {
      pockej_na(prace.bezi, 2);
      rozvrh.zastav();
    }
  });
  EXPECT_EQ(bezelo_v_pauze, 0);
  EXPECT_TRUE(rozvrh.zastaveno());
  for (int id : {0, 1}) EXPECT_EQ(prace.behy[id], (std::vector<int>{kPauza, kZastav})) << id;
  for (int id : {2, 3}) EXPECT_TRUE(prace.behy[id].empty()) << id;
  EXPECT_EQ(stavy(rozvrh), std::vector<StavUlohy>(4, StavUlohy::Ceka));
}

}  // namespace
}  // namespace tilesmith
