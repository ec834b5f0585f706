// The estimate of the search's size by random probes, against the true
// iteration counts of small puzzles made by the maker that the search
// exhausts: from an empty board and from a stack the search reached.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "solver/search/hledej.h"
#include "solver/search/odhad.h"
#include "solver/search/reseni_soubor.h"
#include "tests/fast/rodiny.h"
#include "tests/fast/stav_pro_test.h"
#include "tests/search/support.h"

namespace tilesmith {
namespace {

// Exhaustive searches: no filling ends a first piece's tree early, so the
// probes estimate exactly what the search runs.
const search_test::Hadanka kPripady[] = {
    {"whole board, 99,706 iterations", "tests/units/data/region14/zdroj.txt",
     search_test::vstupy(0, 4, 14, 12, 26, 0, 0, 2, 0, 5, 15)},
    {"restricted region, 2.6 million iterations", "tests/units/data/region17/zdroj.txt",
     search_test::vstupy(1, 4, 14, 12, 28, 0, 0, 2, 2, 5, 15)},
};

// The ratio of estimate to truth the probes must keep. With 200 probes a
// first piece, twelve seeds gave 0.46..1.71 on the whole board and 0.68..1.38
// on the region, averaging 0.99 and 0.97: unbiased, but heavy-tailed. The
// seed is fixed, so the test is deterministic.
constexpr double kFaktor = 2.0;

std::unique_ptr<Stav> hadanka(const search_test::Hadanka& c) {
  auto s = testy::nacti_hadanku(testy::precti(std::string(TILESMITH_SOURCE_DIR) + "/" + c.soubor));
  nastav_vstupy(*s, c.vstupy);
  return s;
}

int64_t skutecne_kroku(const search_test::Hadanka& c, int64_t od_kroku = 0) {
  auto s = hadanka(c);
  testy::HostDoKroku host(*s, c.vstupy, INT64_MAX);
  s->bezi = 1;
  hledej(*s, host, {});
  EXPECT_EQ(jak_skoncilo(*s), Konec::Vycerpano);
  return s->pocet_kroku - od_kroku;
}

TEST(Odhad, OdPrazdneDeskyVeZmerenemFaktoru) {
  for (const search_test::Hadanka& c : kPripady) {
    SCOPED_TRACE(c.jmeno);
    testy::DocasnyAdresar adresar("odhad");
    const double pravda = static_cast<double>(skutecne_kroku(c));
    auto s = hadanka(c);
    auto pred = std::make_unique<Stav>(*s);
    const VysledekOdhadu v = odhadni(*s, {});
    EXPECT_EQ(std::memcmp(pred.get(), s.get(), sizeof(Stav)), 0) << "the probes must leave the state as it was";
    ASSERT_TRUE(v.dokonceno);
    std::printf("%s: estimate %.0f (± %.0f), true %.0f, ratio %.2f\n", c.jmeno, v.celkem.kroku,
                std::sqrt(v.celkem.rozptyl), pravda, v.celkem.kroku / pravda);
    EXPECT_GT(v.celkem.kroku, pravda / kFaktor);
    EXPECT_LT(v.celkem.kroku, pravda * kFaktor);
  }
}

TEST(Odhad, ZbytekPoObnoveniZasobniku) {
  for (const search_test::Hadanka& c : kPripady) {
    SCOPED_TRACE(c.jmeno);
    testy::DocasnyAdresar adresar("odhad");
    const int64_t celkem = skutecne_kroku(c);
    // Stopped a third of the way, its stack in tuton.txt.
    auto s = hadanka(c);
    testy::HostDoKroku host(*s, c.vstupy, celkem / 3);
    s->bezi = 1;
    hledej(*s, host, {});
    const int64_t zbyva = celkem - s->pocet_kroku;
    auto obnoveny = hadanka(c);
    ASSERT_TRUE(nacti_reseni(*obnoveny, kVychoziReseni));
    ASSERT_GE(obnoveny->stupen, 2);
    const VysledekOdhadu v = odhadni(*obnoveny, {});
    ASSERT_FALSE(v.kusy.empty());
    EXPECT_TRUE(v.kusy.front().rozpracovany);
    std::printf("%s: left %.0f (± %.0f), true %lld, ratio %.2f\n", c.jmeno, v.celkem.kroku, std::sqrt(v.celkem.rozptyl),
                static_cast<long long>(zbyva), v.celkem.kroku / zbyva);
    EXPECT_GT(v.celkem.kroku, zbyva / kFaktor);
    EXPECT_LT(v.celkem.kroku, zbyva * kFaktor);
  }
}

TEST(Odhad, ZastaveniMeziSondami) {
  testy::DocasnyAdresar adresar("odhad");
  auto s = hadanka(kPripady[0]);
  int dotazu = 0;
  VolbyOdhadu volby;
  volby.pokracovat = [&] { return ++dotazu < 50; };
  const VysledekOdhadu v = odhadni(*s, volby);
  EXPECT_FALSE(v.dokonceno);
  EXPECT_TRUE(v.kusy.empty()) << "a first piece cut short is not reported as estimated";
}

}  // namespace
}  // namespace tilesmith
