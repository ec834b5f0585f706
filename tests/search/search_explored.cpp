// The explored fraction of the search tree on small puzzles made by the
// maker: 0 before the first iteration, never falling, 1 once every first
// piece has been tried.
#include <gtest/gtest.h>

#include <string>

#include "solver/search/hledej.h"
#include "solver/search/prozkoumano.h"
#include "tests/fast/stav_pro_test.h"
#include "tests/search/support.h"

namespace tilesmith {
namespace {

class SledujiciHost : public SearchHost {
 public:
  SledujiciHost(Stav& s, Vstupy v, const ZnameSloty& sloty) : s_(s), v_(v), sloty_(sloty) {}
  Vstupy read_inputs() override { return v_; }
  void process_messages() override {
    const Prozkoumano p = prozkoumano(s_, &sloty_);
    // Sums of shares a million times smaller than the total round either way.
    ASSERT_GE(p.celkem, posledni_ - 1e-12) << "the fraction fell after iteration " << s_.pocet_kroku;
    ASSERT_GE(p.prvni_kus, 0.0);
    ASSERT_LT(p.prvni_kus, 1.0);
    posledni_ = p.celkem;
    if (s_.pocet_kroku % 1000 == 0) ++vzorku;
  }
  double posledni_ = 0;
  int vzorku = 0;

 private:
  Stav& s_;
  Vstupy v_;
  const ZnameSloty& sloty_;
};

TEST(Prozkoumano, OdNulyKJednePoVsechPrvnichKusech) {
  const search_test::Hadanka pripady[] = {
      {"restricted region, 5 fillings", "tests/units/data/region14/zdroj.txt",
       search_test::vstupy(1, 4, 14, 12, 26, 0, 0, 2, 0, 5, 15)},
      {"the same pieces on the whole board", "tests/units/data/region14/zdroj.txt",
       search_test::vstupy(0, 4, 14, 12, 26, 0, 0, 2, 0, 5, 15)},
      {"restricted region, 10 fillings", "tests/units/data/region17/zdroj.txt",
       search_test::vstupy(1, 4, 14, 12, 28, 0, 0, 2, 2, 5, 15)},
  };
  for (const search_test::Hadanka& c : pripady) {
    SCOPED_TRACE(c.jmeno);
    testy::DocasnyAdresar adresar("prozkoumano");
    auto s = testy::nacti_hadanku(testy::precti(std::string(TILESMITH_SOURCE_DIR) + "/" + c.soubor));
    EXPECT_EQ(prozkoumano(*s).celkem, 0.0);
    ZnameSloty sloty;
    SledujiciHost host(*s, c.vstupy, sloty);
    s->bezi = 1;
    SearchOptions volby;
    volby.sloty = &sloty;
    hledej(*s, host, volby);
    ASSERT_EQ(jak_skoncilo(*s), Konec::Vycerpano) << "the puzzle should be searched to its end";
    EXPECT_EQ(prozkoumano(*s).celkem, 1.0);
    EXPECT_GT(host.vzorku, 10) << "too short a search to show the fraction growing";
  }
}

}  // namespace
}  // namespace tilesmith
