// The cover engine's checkpoint file: written and read back whole, and every
// damaged or foreign file refused with the line and the reason.
#include <gtest/gtest.h>

#include <fstream>

#include "puzzle/files/kontrolni_soucet.h"
#include "solver/cover/zaloha_kryti.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

// Saves a filled checkpoint record, loads it into a fresh one and compares the two, then feeds the
// loader damaged texts and expects a refusal that names the place and the reason. The record built
// here is the common start of both round trips, which adjust it before uloz_zalohu_kryti writes
// it. What nacti_zalohu_kryti returns then goes through zaloha_patri, which decides whether a run
// with given inputs may go on from it. The tests share the fixed file name c.txt, so they open a
// temporary directory before touching it.
ZalohaKryti sample() {
  ZalohaKryti z;
  // The top bit is set, so a reader that went through a signed 64-bit number could not hold this
  // fingerprint.
  z.otisk_prvku = 0xfedcba9876543210ull;
  z.vstupy.omezeni = 1;
  z.vstupy.zacatek_x = 5, z.vstupy.zacatek_y = 10, z.vstupy.konec_x = 13, z.vstupy.konec_y = 34;
  z.nejvic_reseni = 0, z.ocislovat = false, z.pravidlo = 2;
  // The node count is above 32 bits, so a narrower counter on the way out or in would show.
  z.citace = {123456789012, 5, 3};
  // Option 0 is a real option; standing in the middle, it shows that a zero does not end the path.
  z.cesta = {7, 0, 12345};
  return z;
}

TEST(CoverCheckpoint, ReadsBackWhatItWrote) {
  testy::DocasnyAdresar dir("cover-checkpoint");
  // Seed 0 goes with no pruning and front 0, seed 77 with both set, so the optional parts of the
  // file are tried absent and present.
  for (const uint64_t seed : {0, 77}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ZalohaKryti z = sample();
    z.semeno = seed;
    z.prorezano = seed != 0;
    z.celo = seed != 0 ? 4 : 0;  // with the pruned line after it, and without either
    std::string not_written;
    ASSERT_TRUE(uloz_zalohu_kryti(z, "c.txt", not_written)) << not_written;
    EXPECT_TRUE(je_zaloha_kryti("c.txt"));
    ZalohaKryti r;
    std::string why;
    ASSERT_TRUE(nacti_zalohu_kryti("c.txt", r, why)) << why;
    EXPECT_EQ(r.otisk_prvku, z.otisk_prvku);
    EXPECT_EQ(r.vstupy, z.vstupy);
    EXPECT_EQ(r.nejvic_reseni, z.nejvic_reseni);
    EXPECT_EQ(r.pravidlo, z.pravidlo);
    EXPECT_EQ(r.citace.uzlu, z.citace.uzlu);
    EXPECT_EQ(r.citace.reseni, z.citace.reseni);
    EXPECT_EQ(r.cesta, z.cesta);
    EXPECT_EQ(r.semeno, seed);
    EXPECT_EQ(r.prorezano, z.prorezano);
    EXPECT_EQ(r.celo, z.celo);
    const int front = z.celo;
    // This call matches in all arguments. The refusals after it each change one of them, so a
    // refusal can come from that argument alone.
    EXPECT_TRUE(zaloha_patri(r, z.otisk_prvku, z.vstupy, 0, false, 2, seed, front, why)) << why;
    EXPECT_FALSE(zaloha_patri(r, 1, z.vstupy, 0, false, 2, seed, front, why));
    EXPECT_FALSE(zaloha_patri(r, z.otisk_prvku, z.vstupy, 1, false, 2, seed, front, why));
    EXPECT_FALSE(zaloha_patri(r, z.otisk_prvku, z.vstupy, 0, false, 0, seed, front, why));
    EXPECT_FALSE(zaloha_patri(r, z.otisk_prvku, z.vstupy, 0, false, 2, seed, front + 1, why)) << "another front";
    EXPECT_NE(why.find("--front"), std::string::npos) << why;
    EXPECT_FALSE(zaloha_patri(r, z.otisk_prvku, z.vstupy, 0, false, 2, seed + 1, front, why)) << "another order";
    EXPECT_NE(why.find("--seed"), std::string::npos) << why;
  }
}

// A discrepancy search's checkpoint keeps its round and each level's departures.
TEST(CoverCheckpoint, ADiscrepancySearchsRoundIsReadBack) {
  testy::DocasnyAdresar dir("cover-checkpoint-rounds");
  ZalohaKryti z = sample();
  z.odchylky = ZalohaKryti::Odchylky{{PocitaniOdchylek::Poradi, 2, 6}, {100, 2000, 123456787000 - 89}, {}, true};
  // The total must equal the sum of the rounds, 100 + 2000 + 123456786911 = 123456789011. The
  // count from sample() is one higher, and the loader refuses rounds that do not add up.
  z.citace.uzlu = 100 + 2000 + 123456787000 - 89;
  // One pair for each of the three options in the path, as the file has a departures line after
  // each option.
  z.odchylky->urovne = {{0, 5}, {2, 3}, {0, 3}};
  std::string why;
  ASSERT_TRUE(uloz_zalohu_kryti(z, "c.txt", why)) << why;
  ZalohaKryti r;
  ASSERT_TRUE(nacti_zalohu_kryti("c.txt", r, why)) << why;
  ASSERT_TRUE(r.odchylky);
  EXPECT_EQ(r.odchylky->jak.pocitani, PocitaniOdchylek::Poradi);
  // Limit and free depth differ because the file writes them in the opposite order to the struct;
  // swapped values would show here.
  EXPECT_EQ(r.odchylky->jak.mez, 2);
  EXPECT_EQ(r.odchylky->jak.zdarma, 6);
  EXPECT_EQ(r.odchylky->uzlu_kol, z.odchylky->uzlu_kol);
  EXPECT_EQ(r.odchylky->urovne, z.odchylky->urovne);
  EXPECT_TRUE(r.odchylky->orezano);
  EXPECT_EQ(r.cesta, z.cesta);
}

TEST(CoverCheckpoint, DamagedFilesAreRefusedWithTheLine) {
  testy::DocasnyAdresar dir("cover-checkpoint-bad");
  const std::string head = "tilesmith-cover-checkpoint 1\npieces 00ff\ninputs 1 5 10 13 34 0 0 0 0\n";
  const std::string mode = "mode 0 0 2\ncounts 10 20 1\n";
  std::string sealed = head + mode;
  uzavri_souctem(sealed);
  // The expected text starts at the colon before the line number, so the place is checked with the
  // reason. Limit 1 needs two rounds whose nodes add up to the 10 of counts: 4 and 5 fail on the
  // second round's line, 4 and 6 pass and the fault is found further down.
  const struct {
    std::string text, says;
  } cases[] = {
      {"tilesmith-checkpoint 1\n", ":1: not a checkpoint of the cover engine"},
      {"tilesmith-cover-checkpoint 1\npieces zz\n", ":2: expected 'pieces FINGERPRINT'"},
      {"tilesmith-cover-checkpoint 1\npieces 00ff\ninputs 1 5 10\n", ":3: expected 'inputs'"},
      {head + "mode 0 0 7\n", ":4: expected 'mode MOST NUMBERED RULE'"},
      {head + "mode 0 0 2 0\n", ":4: expected 'mode MOST NUMBERED RULE' and maybe a SEED above 0"},
      {head + "mode 0 0 2 1 2\n", ":4: expected 'mode MOST NUMBERED RULE'"},
      {head + "mode 0 0 2\ncounts 1 -2 3\n", ":5: expected 'counts"},
      {head + "mode 0 0 2\npruned 1\ncounts 10 20 1\n", ":5: expected 'counts"},
      {head + "mode 0 0 2\npruned\npruned\n", ":6: expected 'counts"},
      {head + "mode 0 0 2\nfront 0\ncounts 10 20 1\n", ":5: expected 'front K' with K from 1"},
      {head + "mode 0 0 2\nfront 9999999\ncounts 10 20 1\n", ":5: expected 'front K'"},
      {head + "mode 0 0 2\nfront 4 5\ncounts 10 20 1\n", ":5: expected 'front K'"},
      {head + "mode 0 0 2\npruned\nfront 4\ncounts 10 20 1\n", ":6: expected 'counts"},
      {head + mode + "option 3\noption x\n", ":7: expected 'option M' or 'end'"},
      {head + mode + "option 99999999999\n", ":6: expected 'option M' or 'end'"},
      {head + mode + "option 3\n", "ends before 'end'"},
      {head + mode + "end\n", ":6: 'end' without a checksum"},
      {sealed + "option 3\n", ":7: a line after 'end'"},
      {head + mode + "discrepancies 2 6 1 0\n", ":6: expected 'discrepancies COUNTING FREE LIMIT CUT'"},
      {head + mode + "discrepancies 1 6 1\n", ":6: expected 'discrepancies COUNTING FREE LIMIT CUT'"},
      {head + mode + "discrepancies 1 6 1 0\nround 4\noption 3\n", ":8: expected 'round N'"},
      {head + mode + "discrepancies 1 6 1 0\nround 4\nround 5\noption 3\n", ":8: the rounds' nodes do not come"},
      {head + mode + "discrepancies 1 6 0 0\nround 11\n", ":7: the rounds' nodes come to more"},
      {head + mode + "discrepancies 1 6 1 0\nround 4\nround 6\noption 3\noption 4\n",
       ":10: expected 'departures D R'"},
      {head + mode + "discrepancies 1 6 0 1\nround 10\noption 3\ndepartures 0 999\n",
       ":9: expected 'departures D R'"},
  };
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // loader opens it.
    std::ofstream("c.txt") << c.text;
    ZalohaKryti z;
    // Fresh for each case, so a message left by an earlier one cannot satisfy the check.
    std::string why;
    EXPECT_FALSE(nacti_zalohu_kryti("c.txt", z, why)) << c.text;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.text << "\n-> " << why;
  }
  // The control: the same beginning with a proper end loads, so the refusals above come from the
  // damage.
  std::ofstream("c.txt") << sealed;
  ZalohaKryti z;
  std::string why;
  EXPECT_TRUE(nacti_zalohu_kryti("c.txt", z, why)) << why;
  EXPECT_FALSE(nacti_zalohu_kryti("missing.txt", z, why));
  EXPECT_FALSE(nacti_zalohu_kryti(".", z, why)) << "a folder";
}

}  // namespace
}  // namespace tilesmith
