// Once built, the cover solver (links, with backjumping or without, in a dynamic order or not, under a limit
// of departures or not, or sparse sets)
// allocates nothing while it searches: every operator new during the search fails this test.
#include <gtest/gtest.h>

#include "solver/cover/resitel.h"
#include "solver/cover/ridky_resitel.h"
#include "tests/cover/support.h"
#include "tests/fast/sledovani_alokaci.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

class Counter : public PozorovatelKryti {
 public:
  bool reseni(std::span<const int32_t>) override { return ++found < 200; }
  bool pokracovat() override { return true; }
  int found = 0;
};

TEST(CoverNoAllocation, TheSearchAllocatesNothing) {
  testy::DocasnyAdresar dir("cover-alloc");
  const cover_test::Puzzle p = cover_test::make(cover_test::grown({0, 14, 12, 30}, {0, 2, 2, 2}, 1, 1, 18));
  ASSERT_TRUE(p.pieces);
  const Kryti k = zakoduj(*p.pieces, plocha_ze_vstupu(p.inputs));
  auto search = [&](auto& r) {
    r.kontrola_kazdych(1);
    Counter c;
    g_alokaci = 0;
    g_sledovat = true;
    r.hledej(c);
    g_sledovat = false;
    EXPECT_EQ(g_alokaci.load(), 0);
    EXPECT_GT(c.found, 0);
  };
  Resitel links(k);
  search(links);
  Resitel sparing(k, PravidloVolby::Setrne);
  search(sparing);
  Resitel jumping(k, PravidloVolby::Setrne);
  jumping.zpetne_skoky(true);
  search(jumping);
  Resitel looking(k, PravidloVolby::Predvidave);
  looking.hloubka_nahledu(3);
  looking.zpetne_skoky(true);
  search(looking);
  Resitel limited(k, PravidloVolby::Setrne);
  limited.mez_odchylek(MezOdchylek{PocitaniOdchylek::Poradi, 30, 6});
  search(limited);
  RidkyResitel sets(k);
  sets.vahy(true);
  search(sets);
}

}  // namespace
}  // namespace tilesmith
