// The slots of pieces in use that the scan takes out as bits: a bit set is
// always a slot whose piece is in use (or the scan would pass a free
// candidate), and the pieces below the bound are kept whole.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "solver/search/sloty_pouzitych.h"
#include "tests/fast/nahodne_prvky.h"
#include "tests/fast/stav_pro_test.h"

namespace tilesmith {
namespace {

bool bit(const SlotyPouzitych& u, int typ, int slot) { return (u.bity(typ)[slot / 64] >> (slot % 64)) & 1; }

// Every slot of every list against the stack: set only for a piece in use,
// and set for every piece at depths 1..hranice.
void over(const SlotyPouzitych& u, const Stav& s) {
  ASSERT_LE(u.hranice(), s.stupen);
  std::vector<bool> drzeny(kPocetPrvku + 1, false);
  for (int d = 1; d <= u.hranice(); ++d) drzeny[s.reseni[d].prvek] = true;
  for (int t = 1; t <= kPocetTypu; ++t)
    for (int c = 0; c < kSlotuHrotu; ++c) {
      const int p = s.hroty[t][c].prvek;
      const bool ma_byt = c >= 1 && p >= 1 && p <= kPocetPrvku && drzeny[p];
      ASSERT_EQ(bit(u, t, c), ma_byt) << "list " << t << " slot " << c << " piece " << p;
      if (ma_byt) {
        ASSERT_EQ(s.pouzity[p], 1);
      }
    }
}

// A random walk of the stack, laid and taken back as the engine does: the
// bound falls with every removal below it and rises after kObdobi placements.
TEST(SlotyPouzitych, DrziJenPouziteKusy) {
  testy::DocasnyAdresar adresar("sloty-pouzitych");
  auto s = testy::nacti_hadanku(testy::nahodny_soubor_prvku(5));
  auto t = std::make_unique<SlotyPouzitych::Tabulky>();
  t->priprav(*s);
  auto u = std::make_unique<SlotyPouzitych>(*t);
  u->vynuluj(*s);
  std::mt19937 rng(3);
  int nejvys = 0;
  for (int krok = 0; krok < 20'000; ++krok) {
    const bool poloz = s->stupen == 0 || (s->stupen < 60 && rng() % 100 < 52);
    if (poloz) {
      int p;
      do p = 1 + int(rng() % kPocetPrvku);
      while (s->pouzity[p] == 1);
      s->reseni[++s->stupen].prvek = p;
      s->pouzity[p] = 1;
      u->polozeno(*s);
    } else {
      const int p = s->reseni[s->stupen].prvek;
      s->reseni[s->stupen--].prvek = 0;
      s->pouzity[p] = 0;
      u->odebrano(s->stupen, p);
    }
    nejvys = std::max(nejvys, u->hranice());
    if (krok % 97 == 0) over(*u, *s);
  }
  over(*u, *s);
  EXPECT_GT(nejvys, 10) << "the bound should rise while the stack stays deep";
}

// A list whose pieces alternate across a word's edge, and a piece's last
// slot in the last word: each piece's own bits, none of the other's.
TEST(SlotyPouzitych, SlovaKusuPresHraniciSlova) {
  auto s = std::make_unique<Stav>();
  for (auto& seznam : s->hroty)
    for (Hrot& h : seznam) h = Hrot{};
  for (int c = 1; c <= 70; ++c) s->hroty[3][c] = Hrot{c % 2 ? 5 : 9, 1, 2, 3};
  s->hroty[kPocetTypu][kSlotuHrotu - 1] = Hrot{5, 2, 1, 1};
  for (int c = 1; c < kSlotuHrotu - 1; ++c) s->hroty[kPocetTypu][c] = Hrot{7, 1, 1, 1};
  for (int& p : s->pouzity) p = 0;
  s->stupen = 0;
  auto t = std::make_unique<SlotyPouzitych::Tabulky>();
  t->priprav(*s);
  auto u = std::make_unique<SlotyPouzitych>(*t);
  u->vynuluj(*s);
  s->reseni[1].prvek = 5, s->pouzity[5] = 1, s->stupen = 1;
  for (int k = 0; k < 2 * SlotyPouzitych::kObdobi; ++k) u->polozeno(*s);
  ASSERT_EQ(u->hranice(), 1);
  over(*u, *s);
  EXPECT_TRUE(bit(*u, 3, 63) && bit(*u, 3, 65) && bit(*u, kPocetTypu, kSlotuHrotu - 1));
  EXPECT_FALSE(bit(*u, 3, 64) || bit(*u, kPocetTypu, kSlotuHrotu - 2));
  s->pouzity[5] = 0, s->stupen = 0;
  u->odebrano(0, 5);
  EXPECT_EQ(u->hranice(), 0);
  over(*u, *s);
}

}  // namespace
}  // namespace tilesmith
