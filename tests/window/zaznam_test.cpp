// What a run leaves and tells from the window: the count of region fillings
// in the title, and the snapshots of the command line's cadence, of which a
// run keeps its newest. On the small puzzle region14.
#include <QTest>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "tests/window/okno_fixture.h"

namespace tilesmith::test {
namespace {

namespace fs = std::filesystem;

class Zaznam : public Okno {
 protected:
  // region14's pieces and the window on them; restricted to the region that
  // holds five fillings (18,728 iterations), or from its first point without
  // the restriction (every first piece in 77,654 iterations).
  void vytvor_na_region14(bool omezeni) {
    fs::copy_file(std::string(TILESMITH_SOURCE_DIR) + "/tests/units/data/region14/zdroj.txt", "zdroj.txt",
                  fs::copy_options::overwrite_existing);
    vytvor(false);
    okno->Edit10.SetText("5");
    okno->Edit11.SetText("15");
    if (omezeni) omez_na(4, 14, 12, 26, 2, 2, 4, 4);
  }

  // Where every control lies (labels take the width of their texts).
  std::map<const TControl*, QPoint> rozlozeni() const {
    std::map<const TControl*, QPoint> r;
    for (const TControl* c : okno->Controls()) r[c] = c->Widget()->pos();
    return r;
  }
};

TEST_F(Zaznam, TitleCountsTheFillingsAsTheyAreStoredAndTheControlsStayPut) {
  vytvor_na_region14(true);
  const auto pred = rozlozeni();
  std::vector<QString> tituly;
  pri_pumpe([&] {
    // The explored fraction joins the title after a second of searching.
    const QString titulek = okno->Caption().section(" - explored ", 0, 0);
    if (tituly.empty() || tituly.back() != titulek) tituly.push_back(titulek);
    return true;
  });
  klikni();
  EXPECT_EQ(okno->soubory().vyplne().size(), 5u);
  EXPECT_EQ(tituly,
            (std::vector<QString>{"Tessaris", "Tessaris - 1 region filling stored",
                                  "Tessaris - 2 region fillings stored", "Tessaris - 3 region fillings stored",
                                  "Tessaris - 4 region fillings stored", "Tessaris - 5 region fillings stored"}));
  EXPECT_EQ(rozlozeni(), pred);

  // A new start counts its own.
  casovac.reset();
  tituly.clear();
  pri_pumpe([&] {
    const QString titulek = okno->Caption().section(" - explored ", 0, 0);
    if (tituly.empty() || tituly.back() != titulek) tituly.push_back(titulek);
    return true;
  });
  klikni();
  ASSERT_FALSE(tituly.empty());
  EXPECT_EQ(tituly.front(), "Tessaris");
}

// The cadence and the count kept come from the command line; every start
// is a run of its own, and files it did not write stay: its snapshots are
// numbered after the earlier res_5000.txt (res_(5000 + N).txt).
TEST_F(Zaznam, SnapshotsFollowTheCommandLineAndARunKeepsItsNewest) {
  vytvor_na_region14(false);
  std::ofstream("res_5000.txt") << "1 10 21 1\n";
  okno->nastav_snimky({10000, 2});
  klikni();
  std::set<std::string> res;
  for (const auto& e : fs::directory_iterator("."))
    if (e.path().filename().string().starts_with("res_")) res.insert(e.path().filename().string());
  EXPECT_EQ(res, (std::set<std::string>{"res_5000.txt", "res_65000.txt", "res_75000.txt"}));
  // No filling, no count; a slow build may have shown the explored fraction.
  EXPECT_EQ(okno->Caption().section(" - explored ", 0, 0), "Tessaris");
  EXPECT_TRUE(zobrazene_chyby().empty());
}

}  // namespace
}  // namespace tilesmith::test
