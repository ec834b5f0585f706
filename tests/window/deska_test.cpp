// The board window beside the solver's: opened by F2 or from the command
// line, it shows the search's stack as it stands, pixel for pixel as the
// viewer's export draws the same stack, and the solver window's controls stay
// where they are. On the small puzzles region14 and region17.
#include <QElapsedTimer>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>

#include "draw/kresleni.h"
#include "draw/vystup.h"
#include "solver/search/reseni_soubor.h"
#include "tests/window/okno_fixture.h"

namespace tilesmith::test {
namespace {

namespace fs = std::filesystem;

class Deska : public Okno {
 protected:
  // region14 from its first point (every first piece in 77,654 iterations),
  // or region17 in its region (2.6 million iterations).
  void vytvor_na_region14(bool region17 = false) {
    fs::copy_file(
        std::string(TILESMITH_SOURCE_DIR) + "/tests/units/data/" + (region17 ? "region17" : "region14") + "/zdroj.txt",
        "zdroj.txt", fs::copy_options::overwrite_existing);
    vytvor(false);
    okno->Edit10.SetText("5");
    okno->Edit11.SetText("15");
    if (region17) omez_na(4, 14, 12, 28, 0, 0, 2, 2);
  }
  // The board window's picture over its background, as the export shows it.
  static QImage obraz(const TDeska& d) {
    QImage image(tilesmith::kSirkaObrazu, tilesmith::kVyskaObrazu, QImage::Format_RGB32);
    image.fill(ToQColor(clBtnFace));
    QPainter(&image).drawImage(0, 0, d.Picture());
    return image;
  }
  // The viewer's export of the stack as it stands, through a solution file.
  QImage export_zasobniku(bool obrysy) {
    EXPECT_EQ(ulozit(okno->stav(), "stav.txt"), 0);
    std::string why;
    EXPECT_TRUE(tilesmith::Uloz_obraz("stav.png", "stav.txt", "zdroj.txt", why, tilesmith::Hlas_na_stderr, obrysy))
        << why;
    return QImage("stav.png").convertToFormat(QImage::Format_RGB32);
  }
};

TEST_F(Deska, MidSearchTheBoardIsDrawnAsTheExportDrawsTheSameStack) {
  vytvor_na_region14();
  QWidget* hlavni = okno->ClientWidget();
  const QRect pred = hlavni->geometry();
  std::vector<QPoint> mista;
  for (const TControl* c : okno->Controls()) mista.push_back(c->Widget()->pos());

  int porovnani = 0;
  pri_pumpe([&] {
    const Stav& s = okno->stav();
    if (!okno->deska() && s.pocet_kroku >= 2000 && s.stupen >= 4) {
      QTest::keyClick(okno->Button1.Widget(), Qt::Key_F2);  // the button has the focus
      EXPECT_NE(okno->deska(), nullptr);
    }
    TDeska* d = okno->deska();
    if (!d) return true;
    // Now and then, between two iterations: the board as it stands and its export.
    if (s.pocet_kroku % 7000 == 0) {
      d->obnov();
      EXPECT_EQ(obraz(*d), export_zasobniku(d->obrysy)) << "at iteration " << s.pocet_kroku;
      if (++porovnani == 2) QTest::keyClick(d->ClientWidget(), Qt::Key_O);
      if (porovnani == 4) okno->Button1Click();  // stop
    }
    return true;
  });
  klikni();
  ASSERT_EQ(porovnani, 4);
  EXPECT_TRUE(okno->deska()->obrysy) << "O in the board window switches its outlines";
  EXPECT_TRUE(okno->deska()->Visible());
  EXPECT_EQ(hlavni->geometry(), pred);
  std::vector<QPoint> po;
  for (const TControl* c : okno->Controls()) po.push_back(c->Widget()->pos());
  EXPECT_EQ(po, mista);
  EXPECT_TRUE(zobrazene_chyby().empty());
}

// Left alone, the board looks at the stack a few times a second and redraws
// it when it changed.
TEST_F(Deska, TheBoardFollowsTheSearchOnItsOwn) {
  vytvor_na_region14(true);
  okno->ukaz_desku();
  std::vector<std::vector<tilesmith::Umisteni>> nakreslene;
  QElapsedTimer hodiny;
  hodiny.start();
  pri_pumpe([&] {
    const auto& d = okno->deska()->zobrazene();
    if (nakreslene.empty() || nakreslene.back() != d) nakreslene.push_back(d);
    // Stopped once it has redrawn twice; a board that does not follow is
    // stopped after far longer than its looks are apart.
    if (nakreslene.size() >= 3 || hodiny.elapsed() > 40 * TDeska::kMsMeziPohledy) okno->Button1Click();
    return true;
  });
  klikni();
  EXPECT_GE(nakreslene.size(), 3u) << "the empty board, then at least two stacks of the running search";
  const int ms = okno->deska()->ms_mezi_pohledy();
  EXPECT_GE(ms, TDeska::kMsMeziPohledy);
  EXPECT_LT(ms, 10'000) << "a few pieces draw in far less than 100 ms";
}

// The title tells how far the search has got, what is left and, once it has
// settled, the time left at its pace; the controls stay where they are.
TEST_F(Deska, TitleShowsTheExploredFractionAndTheTimeLeft) {
  vytvor_na_region14(true);
  QString titulek;
  QElapsedTimer hodiny;
  hodiny.start();
  pri_pumpe([&] {
    titulek = okno->Caption();
    if (titulek.contains("% left, ") || hodiny.elapsed() > 60'000) okno->Button1Click();  // stop
    return true;
  });
  klikni();
  const QRegularExpression tvar(
      "^Tessaris( - [0-9]+ region fillings? stored)? - explored [0-9.e+-]+% of this first piece, [0-9.e+-]+% of all, "
      "[0-9.e+-]+% left, (about [0-9a-z ]+ left|time left not settled yet)$");
  EXPECT_TRUE(tvar.match(titulek).hasMatch()) << titulek.toStdString();
}

// In restricted mode the board marks the area of the run: red around the
// part that must be full, blue around the region's corners, the gaps between.
// region17's region 4 14 12 28 with gaps 0 0 2 2: rows 5..10 and columns
// 15..26 must be full, pieces may lie in rows 5..12 and columns 15..28.
TEST_F(Deska, RestrictedRunMarksTheRegionAndItsGaps) {
  vytvor_na_region14(true);
  okno->ukaz_desku();
  const QColor cervena = ToQColor(tilesmith::kBarvaPlochy), modra = ToQColor(tilesmith::kBarvaRohu);
  const auto pocet = [&](const QColor& barva) {
    const QImage& p = okno->deska()->Picture();
    int n = 0;
    for (int y = 0; y < p.height(); ++y)
      for (int x = 0; x < p.width(); ++x) n += p.pixelColor(x, y) == barva;
    return n;
  };
  EXPECT_EQ(pocet(cervena), 0) << "no run yet: no region";
  pri_pumpe([&] {
    if (okno->stav().pocet_kroku >= 50) okno->Button1Click();
    return true;
  });
  klikni();
  okno->deska()->obnov();
  const QImage& p = okno->deska()->Picture();
  // Cells of rows r1..r2 span 16 r1 - 6 .. 16 r2 + 10; of columns s1..s2, 9 s1 + 30 .. 9 s2 + 48.
  const struct {
    int x, y;
    QColor barva;
    const char* co;
  } body[] = {
      {220, 74, cervena, "top of the part that must be full"},
      {282, 120, cervena, "its right edge, after column 26"},
      {220, 170, cervena, "its bottom, below row 10"},
      {165, 120, cervena, "its left edge, at column 15"},
      {300, 150, modra, "the corners' right edge, after column 28"},
      {240, 202, modra, "the corners' bottom, below row 12"},
  };
  for (const auto& b : body) EXPECT_EQ(p.pixelColor(b.x, b.y), b.barva) << b.co;
  EXPECT_NE(p.pixelColor(291, 120), cervena) << "inside the gap band";
  EXPECT_NE(p.pixelColor(291, 120), modra) << "inside the gap band";
  EXPECT_TRUE(okno->deska()->Caption().contains("red: rows 5..10, columns 15..26 must be full"))
      << okno->deska()->Caption().toStdString();
}

// On threads the title says it shows the stack the threads started from only
// while they search; the run's end shows the stack it ended with.
TEST_F(Deska, OnThreadsTheTitleSaysWhichStackItIs) {
  vytvor_na_region14();
  okno->nastav_vlakna(2);
  okno->ukaz_desku();
  QString za_behu;
  pri_pumpe([&] {
    okno->deska()->obnov();
    za_behu = okno->deska()->Caption();
    return true;
  });
  klikni();
  if (!za_behu.isEmpty()) {  // the run may end before its first pump
    EXPECT_TRUE(za_behu.contains("(the stack the threads started from)")) << za_behu.toStdString();
  }
  okno->deska()->obnov();
  EXPECT_FALSE(okno->deska()->Caption().contains("started from")) << okno->deska()->Caption().toStdString();
  EXPECT_EQ(okno->deska()->zobrazene().size(), static_cast<size_t>(okno->stav().stupen));
}

TEST_F(Deska, MissingPieceFileIsNamedInTheBoardsTitle) {
  vytvor_na_region14();
  okno->ukaz_desku();
  fs::remove("zdroj.txt");
  okno->deska()->Close();
  okno.reset();
  vytvor(false);  // no piece file now
  zobrazene_chyby().clear();
  okno->ukaz_desku();
  EXPECT_TRUE(okno->deska()->Caption().startsWith("Tessaris - board: 0 pieces placed - pieces: "))
      << okno->deska()->Caption().toStdString();
  EXPECT_TRUE(okno->deska()->Caption().contains("zdroj.txt")) << okno->deska()->Caption().toStdString();
}

}  // namespace
}  // namespace tilesmith::test
