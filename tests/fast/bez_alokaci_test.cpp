// Once a search runs, it allocates nothing: every operator new between the
// first and the last iteration fails this test. (The C library's own buffers
// for the files written are not counted.)
#include <gtest/gtest.h>

#include "solver/search/hledej.h"
#include "tests/fast/nahodne_prvky.h"
#include "tests/fast/sledovani_alokaci.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

class SledovaciHost : public SearchHost {
 public:
  SledovaciHost(Stav& s, Vstupy v) : s_(s), v_(v) {}
  Vstupy read_inputs() override { return v_; }
  void process_messages() override {
    g_sledovat = true;  // from the end of the first iteration on
    if (s_.pocet_kroku >= 200000) {
      s_.bezi = 0;
      g_sledovat = false;
    }
  }

 private:
  Stav& s_;
  Vstupy v_;
};

TEST(BezAlokaci, HledaniNicNealokuje) {
  for (int omezeni : {0, 1}) {
    testy::DocasnyAdresar adresar("alokace");
    auto s = testy::nacti_hadanku(testy::nahodny_soubor_prvku(11, 5, 55));
    Vstupy v;
    v.omezeni = omezeni;
    v.konec_x = 6, v.konec_y = 26, v.mezera_konec_x = 1, v.mezera_konec_y = 3;
    SledovaciHost host(*s, v);
    SearchOptions volby;
    volby.snapshot_period = 1000;  // the snapshot files are written inside the loop too
    g_alokaci = 0;
    s->bezi = 1;
    hledej(*s, host, volby);
    g_sledovat = false;
    EXPECT_EQ(g_alokaci.load(), 0) << "with the switch " << (omezeni ? "on" : "off");
    EXPECT_TRUE(std::filesystem::exists("res_1000.txt"));
  }
}

}  // namespace
}  // namespace tilesmith
