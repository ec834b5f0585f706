// The merge's walk over units left as not needed: one stands only behind a
// filling (or a complete solution) of its first piece; its iterations count
// as thrown away.
#include <gtest/gtest.h>

#include "solver/units/slouceni.h"

namespace tilesmith {
namespace {

Polozka jednotka(const char* jmeno, int32_t prvni, KonecUseku konec, int64_t kroku = 10) {
  Polozka p;
  p.jmeno = jmeno;
  p.prvni_prvek = prvni;
  Vysledek& v = p.vysledek.emplace();
  v.konec = konec;
  v.kroku = kroku;
  return p;
}

Polozka chybejici(const char* jmeno, int32_t prvni) {
  Polozka p;
  p.jmeno = jmeno;
  p.prvni_prvek = prvni;
  return p;
}

TEST(Slouceni, AUnitLeftAsNotNeededStandsOnlyBehindAFillingOfItsFirstPiece) {
  using K = KonecUseku;
  const struct {
    const char* jmeno;
    std::vector<Polozka> polozky;
    bool uplne;
    std::vector<std::string> bez_duvodu, chybi;
    int64_t kroku, navic;
  } pripady[] = {
      {"behind a filling",
       {jednotka("a", 3, K::Vyplneno), jednotka("b", 3, K::Zbytecne, 4), jednotka("c", 4, K::Vycerpano)},
       true,
       {},
       {},
       20,
       4},
      {"behind a complete solution",
       {jednotka("a", 3, K::Hotovo), jednotka("b", 5, K::Zbytecne, 0)},
       true,
       {},
       {},
       10,
       0},
      {"no filling before it",
       {jednotka("a", 3, K::Vycerpano), jednotka("b", 3, K::Zbytecne)},
       false,
       {"b"},
       {},
       10,
       0},
      {"a filling of another first piece",
       {jednotka("a", 2, K::Vyplneno), jednotka("b", 3, K::Zbytecne)},
       false,
       {"b"},
       {},
       10,
       0},
      {"the filling's result missing", {chybejici("a", 3), jednotka("b", 3, K::Zbytecne)}, false, {"b"}, {"a"}, 0, 0},
      {"a filling after a missing unit still ends its first piece",
       {chybejici("a", 3), jednotka("f", 3, K::Vyplneno), jednotka("b", 3, K::Zbytecne, 7)},
       false,
       {},
       {"a"},
       0,
       7},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.jmeno);
    const Slouceni m = sluc(p.polozky);
    EXPECT_EQ(m.uplne, p.uplne);
    EXPECT_EQ(m.bez_duvodu, p.bez_duvodu);
    EXPECT_EQ(m.chybi, p.chybi);
    if (p.uplne) {
      EXPECT_EQ(m.kroku, p.kroku);
    }
    EXPECT_EQ(m.navic, p.navic);
  }
}

// A first piece not ended by a filling ends with its first piece taken back:
// a unit that is the last entry of its first piece and ended with pieces on
// the stack means the plan left part of the search out (the splitter skips
// what follows a unit whose probes fill the region; should the unit not
// fill, the skipped part is missing).
TEST(Slouceni, AFirstPieceLeftWithPiecesOnTheStackIsRefused) {
  using K = KonecUseku;
  auto se_zasobnikem = [](Polozka p, int32_t stupen) {
    p.vysledek->stupen = stupen;
    return p;
  };
  Polozka usek = jednotka("", 3, K::Vycerpano);
  const struct {
    const char* jmeno;
    std::vector<Polozka> polozky;
    std::vector<std::string> nesedi;
  } pripady[] = {
      {"the next first piece follows",
       {se_zasobnikem(jednotka("a", 3, K::Vycerpano), 2), jednotka("b", 4, K::Vycerpano)},
       {"a"}},
      {"the plan ends", {jednotka("a", 3, K::Vycerpano), se_zasobnikem(jednotka("b", 3, K::Vycerpano), 1)}, {"b"}},
      {"the splitter goes on with the same first piece",
       {se_zasobnikem(jednotka("a", 3, K::Vycerpano), 2), usek, jednotka("b", 4, K::Vycerpano)},
       {}},
      {"the unit filled the region",
       {se_zasobnikem(jednotka("a", 3, K::Vyplneno), 5), jednotka("b", 4, K::Vycerpano)},
       {}},
      {"its first piece ended by an earlier filling",
       {jednotka("f", 3, K::Vyplneno), se_zasobnikem(jednotka("a", 3, K::Vycerpano), 2),
        jednotka("b", 4, K::Vycerpano)},
       {}},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.jmeno);
    const Slouceni m = sluc(p.polozky);
    EXPECT_EQ(m.nesedi, p.nesedi);
    EXPECT_EQ(m.uplne, p.nesedi.empty());
  }
}

}  // namespace
}  // namespace tilesmith
