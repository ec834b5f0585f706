// Runs of the search from the window: start, stop, continue, resume, the
// outcomes, and the starts the window refuses.
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "gui/application.h"
#include "puzzle/board/matice.h"
#include "puzzle/pieces/hadanka.h"
#include "puzzle/pieces/indexy.h"
#include "puzzle/pieces/prvky.h"
#include "solver/headless/postup.h"
#include "solver/search/reseni_soubor.h"
#include "tests/window/okno_fixture.h"

namespace tilesmith::test {
namespace {

const QString kSpustit = "Pust se do toho";
const QString kZastavit = "Zastav to";

// The same puzzle loaded outside the window, the way the terminal runner does.
std::unique_ptr<Stav> nacti_mimo_okno() {
  auto s = std::make_unique<Stav>();
  nacti_hadanku(*s, "zdroj.txt");
  return s;
}

bool stejne(const Stav& a, const Stav& b) {
  return zasobnik(a) == zasobnik(b) && std::memcmp(a.matice, b.matice, sizeof a.matice) == 0 &&
         a.pocet_volnych == b.pocet_volnych && std::memcmp(a.volny, b.volny, sizeof a.volny) == 0 &&
         std::memcmp(a.pouzity, b.pouzity, sizeof a.pouzity) == 0;
}

using Beh = Okno;

TEST_F(Beh, StartRunsTheSearchToItsEndAndTheLabelsFollowIt) {
  vytvor();
  Stav& s = okno->stav();
  struct Zaznam {
    int64_t krok;
    int stupen;
    QString stav, stupen_text, tlacitko;
  };
  std::vector<Zaznam> zaznamy;
  pri_pumpe([&] {
    zaznamy.push_back(
        {s.pocet_kroku, s.stupen, okno->Label3.Caption(), okno->Label5.Caption(), okno->Button1.Caption()});
    return true;
  });
  klikni();

  // One pump per iteration; at each the labels show the last hundredth
  // iteration and the pieces placed then.
  ASSERT_EQ(zaznamy.size(), static_cast<std::size_t>(kKrokuSady));
  int nejvic = 0;
  for (const Zaznam& z : zaznamy) {
    SCOPED_TRACE(z.krok);
    const int64_t stovka = z.krok / 100 * 100;
    ASSERT_EQ(z.tlacitko, kZastavit);
    ASSERT_EQ(z.stav, stovka == 0 ? QString("Uz to zacalo !!!!") : QString::number(stovka));
    ASSERT_EQ(z.stupen_text, stovka == 0 ? QString("0") : QString::number(zaznamy[stovka - 1].stupen));
    nejvic = std::max(nejvic, z.stupen);
  }
  EXPECT_GE(nejvic, 3) << "the piece set should let the search go a few pieces deep";

  EXPECT_EQ(s.pocet_kroku, kKrokuSady);
  EXPECT_EQ(okno->Label3.Caption(), "Tak a je to v prdeli !!!");
  EXPECT_EQ(okno->Button1.Caption(), kSpustit);
  EXPECT_EQ(s.bezi, 0);
  EXPECT_FALSE(okno->hleda());
  EXPECT_TRUE(std::filesystem::exists("tuton.txt"));
  EXPECT_EQ(radky("tuton.txt"), zasobnik(s));

  // The terminal runner's search on the same input takes the same road.
  auto mimo = nacti_mimo_okno();
  hledej_mimo_okno(*mimo, 0);
  EXPECT_EQ(mimo->pocet_kroku, kKrokuSady);
  EXPECT_TRUE(stejne(s, *mimo));

  // After the first pieces are exhausted a new start begins again from piece 1.
  casovac.reset();
  klikni();
  EXPECT_EQ(s.pocet_kroku, kKrokuSady);
  EXPECT_EQ(okno->Label3.Caption(), "Tak a je to v prdeli !!!");
}

// With --threads the same start runs split over threads: the labels show the
// combined count while it runs, and it ends as the one search does.
TEST_F(Beh, OnThreadsTheRunEndsAsTheOneSearchWithTheCombinedCountShown) {
  vytvor();
  okno->nastav_vlakna(2);
  Stav& s = okno->stav();
  std::set<QString> popisky;
  pri_pumpe([&] {
    popisky.insert(okno->Label3.Caption());
    return true;
  });
  klikni();
  EXPECT_EQ(s.pocet_kroku, kKrokuSady);
  EXPECT_EQ(okno->Label3.Caption(), "Tak a je to v prdeli !!!");
  EXPECT_EQ(okno->Button1.Caption(), kSpustit);
  EXPECT_FALSE(okno->hleda());
  auto mimo = nacti_mimo_okno();
  hledej_mimo_okno(*mimo, 0);
  EXPECT_EQ(radky("tuton.txt"), zasobnik(*mimo));
  for (const QString& p : popisky) {
    bool cislo = false;
    const qlonglong n = p.toLongLong(&cislo);
    if (cislo) {
      EXPECT_LE(n, kKrokuSady + 1000) << "a count beyond the run";
    }
  }
}

TEST_F(Beh, StopClickEndsTheRunAfterTheIterationUnderWay) {
  vytvor();
  Stav& s = okno->stav();
  int64_t pri_kliknuti = 0;
  pri_pumpe([&] {
    if (s.pocet_kroku < 150) return true;
    pri_kliknuti = s.pocet_kroku;
    klikni();
    // The stop branch only clears the flag and resets the caption.
    EXPECT_EQ(s.bezi, 0);
    EXPECT_EQ(okno->Button1.Caption(), kSpustit);
    EXPECT_TRUE(okno->hleda());
    return false;
  });
  klikni();

  EXPECT_EQ(pri_kliknuti, 150);
  EXPECT_EQ(s.pocet_kroku, 150);
  EXPECT_EQ(okno->Label3.Caption(), "150") << "the end shows the final count";
  EXPECT_EQ(okno->Label5.Caption(), QString::number(s.stupen));
  EXPECT_EQ(okno->Button1.Caption(), kSpustit);
  EXPECT_FALSE(okno->hleda());
  ASSERT_FALSE(zasobnik(s).empty());
  EXPECT_EQ(radky("tuton.txt"), zasobnik(s));
  // The labels keep their own texts; the title says what became of the run.
  EXPECT_TRUE(
      okno->Caption().endsWith(" - stopped after 150 iterations; the stack is in tuton.txt (Start goes on "
                               "from it)"))
      << okno->Caption().toStdString();

  auto mimo = nacti_mimo_okno();
  hledej_mimo_okno(*mimo, 150);
  EXPECT_TRUE(stejne(s, *mimo));
}

// Closing the solver's window closes the board window with it, so that the
// program ends.
TEST_F(Beh, ClosingTheWindowClosesTheBoardToo) {
  vytvor();
  okno->ukaz_desku();
  ASSERT_TRUE(okno->deska()->Visible());
  EXPECT_TRUE(okno->ClientWidget()->close());
  EXPECT_FALSE(okno->deska()->Visible());
}

// Stopped right after a placement, the scan would start at slot 1 anyway, so
// the two runs together take exactly the road of one run without a stop.
TEST_F(Beh, SecondStartContinuesWhereTheStopLeftOff) {
  vytvor();
  Stav& s = okno->stav();
  int64_t zastaveno = 0;
  pri_pumpe([&] {
    if (s.pocet_kroku < 150 || s.dalsi_kandidat != 1) return true;
    zastaveno = s.pocet_kroku;
    klikni();
    return false;
  });
  klikni();
  ASSERT_GT(zastaveno, 0);
  ASSERT_GT(s.stupen, 1);

  klikni();
  EXPECT_EQ(zastaveno + s.pocet_kroku, kKrokuSady);
  EXPECT_EQ(okno->Label3.Caption(), "Tak a je to v prdeli !!!");
}

// A stack stored by a search stopped after 150 iterations, resumed by the
// window: it must match the core's own resume followed by one iteration. The
// window has a stack of its own before, which the file replaces.
class Obnoveni : public Okno, public ::testing::WithParamInterface<const char*> {};

TEST_P(Obnoveni, Edit1NamesTheFileAsTyped) {
  const std::string jmeno = GetParam();
  {
    auto ulozeny = nacti_mimo_okno();
    hledej_mimo_okno(*ulozeny, 150);
    ASSERT_GT(ulozeny->stupen, 0);
    ASSERT_EQ(ulozit(*ulozeny, jmeno.c_str()), 0);
  }
  auto ocekavany = nacti_mimo_okno();
  nacti_reseni(*ocekavany, jmeno.c_str());
  ASSERT_GT(ocekavany->stupen, 0);
  hledej_mimo_okno(*ocekavany, 1);

  vytvor();
  Stav& s = okno->stav();
  pri_pumpe([&] {
    if (s.pocet_kroku < 40) return true;
    klikni();
    return false;
  });
  klikni();
  ASSERT_FALSE(zasobnik(s).empty());

  okno->Edit1.SetText(QString::fromStdString(jmeno));
  pri_pumpe([&] {
    klikni();
    return false;
  });
  klikni();
  EXPECT_EQ(s.pocet_kroku, 1);
  EXPECT_TRUE(stejne(s, *ocekavany));
  EXPECT_EQ(okno->Edit1.Text().toStdString(), jmeno) << "the resume field keeps what was typed";
}

INSTANTIATE_TEST_SUITE_P(Names, Obnoveni, ::testing::Values("ulozeno.txt", "  "));

// A resume file that cannot be read refuses the start: the stopped stack and
// its tuton.txt stay as they were, and the user is told why.
TEST_F(Beh, ResumeFileThatCannotBeReadRefusesTheStart) {
  vytvor();
  Stav& s = okno->stav();
  pri_pumpe([&] {
    if (s.pocet_kroku < 150) return true;
    klikni();
    return false;
  });
  klikni();
  ASSERT_GT(s.stupen, 0);
  const std::vector<std::string> ulozeno = radky("tuton.txt");
  const std::vector<std::string> zasobnik_pred = zasobnik(s);
  std::filesystem::create_directory("slozka");

  for (const char* jmeno : {"tuton.tx", "slozka"}) {
    SCOPED_TRACE(jmeno);
    zobrazene_chyby().clear();
    okno->Edit1.SetText(jmeno);
    klikni();
    EXPECT_EQ(s.pocet_kroku, 150) << "no iteration ran";
    EXPECT_EQ(zasobnik(s), zasobnik_pred);
    EXPECT_EQ(radky("tuton.txt"), ulozeno);
    EXPECT_EQ(okno->Button1.Caption(), kSpustit);
    ASSERT_EQ(zobrazene_chyby().size(), 1u);
    EXPECT_TRUE(zobrazene_chyby()[0].contains(QString("Predesle reseni nelze nacist ('%1')").arg(jmeno)))
        << zobrazene_chyby()[0].toStdString();
    EXPECT_TRUE(zobrazene_chyby()[0].contains("not started"));
  }
}

// A file the run cannot write (here a folder stands where tuton.txt would
// go) is told in a message box with the place its stack was kept instead.
TEST_F(Beh, FileThatCannotBeWrittenIsShownWithWhereItsStackWent) {
  std::filesystem::create_directory("tuton.txt");
  const std::filesystem::path jinam = std::filesystem::current_path() / "jinam";
  std::filesystem::create_directory(jinam);
  setenv("TMPDIR", jinam.c_str(), 1);
  vytvor();
  Stav& s = okno->stav();
  pri_pumpe([&] {
    if (s.pocet_kroku < 150) return true;
    klikni();
    return false;
  });
  klikni();
  unsetenv("TMPDIR");
  ASSERT_EQ(okno->soubory().nezapsane().size(), 1u);
  const std::string nahrada = okno->soubory().nezapsane()[0].nahrada;
  ASSERT_EQ(zobrazene_chyby().size(), 1u);
  EXPECT_EQ(zobrazene_chyby()[0].toStdString(),
            "Nemohu zapsat vysledny soubor: 'tuton.txt' (Is a directory); its stack is kept in " + nahrada);
  EXPECT_EQ(nahrada.rfind(jinam.string() + "/tilesmith-", 0), 0u) << nahrada;
  EXPECT_EQ(radky(nahrada), zasobnik(s));
}

TEST_F(Beh, StartWithEveryPiecePlacedShowsTheCompleteOutcome) {
  vytvor();
  Stav& s = okno->stav();
  for (int i = 1; i <= kPocetPrvku; ++i) s.reseni[i] = Umisteni{i, kPrvniBodX, kPrvniBodY, 1};
  s.stupen = kPocetPrvku;
  klikni();
  EXPECT_EQ(s.pocet_kroku, 0);
  EXPECT_EQ(okno->Label3.Caption(), "Tak a je to tam !!!");
  EXPECT_EQ(okno->Label5.Caption(), "209");
  EXPECT_EQ(okno->Button1.Caption(), kSpustit);
  EXPECT_EQ(radky("tuton.txt").size(), static_cast<std::size_t>(kPocetPrvku));
}

TEST_F(Beh, FieldsAreReadAtTheStartByTheirLeadingNumbers) {
  vytvor();
  Stav& s = okno->stav();
  const std::pair<TEdit*, const char*> texty[] = {
      {&okno->Edit4, " 1"},     {&okno->Edit5, "2"},   {&okno->Edit2, "30x"}, {&okno->Edit3, "+44"},
      {&okno->Edit8, "abc"},    {&okno->Edit9, "6 7"}, {&okno->Edit6, "7"},   {&okno->Edit7, "8.5"},
      {&okno->Edit10, "10abc"}, {&okno->Edit11, "25"},
  };
  for (auto [pole, text] : texty) pole->SetText(text);
  okno->CheckBox1.SetChecked(true);
  pri_pumpe([&] {
    // A change during the run waits for the next start.
    okno->Edit4.SetText("3");
    okno->CheckBox1.SetChecked(false);
    klikni();
    return false;
  });
  klikni();
  EXPECT_EQ(s.omezeni, 1);
  EXPECT_EQ(s.zacatek_x, 1);
  EXPECT_EQ(s.zacatek_y, 2);
  EXPECT_EQ(s.konec_x, 30);
  EXPECT_EQ(s.konec_y, 44);
  EXPECT_EQ(s.mezera_zacatek_x, 0);
  EXPECT_EQ(s.mezera_zacatek_y, 6);
  EXPECT_EQ(s.mezera_konec_x, 7);
  EXPECT_EQ(s.mezera_konec_y, 8);
  EXPECT_EQ(s.prvni_bod_x, 10);
  EXPECT_EQ(s.prvni_bod_y, 25);
  EXPECT_EQ(s.reseni[1].x, 10);
  EXPECT_EQ(s.reseni[1].y, 25);
}

struct MimoDesku {
  const char* pole;
  const char* text;
};

void PrintTo(const MimoDesku& m, std::ostream* os) { *os << m.pole << " = \"" << m.text << '"'; }

class OdmitnutyStart : public Okno, public ::testing::WithParamInterface<MimoDesku> {};

TEST_P(OdmitnutyStart, FieldOffTheBoardIsNamedAndNothingRuns) {
  vytvor();
  const std::map<std::string, TEdit*> podle_jmena = {{"Edit2", &okno->Edit2},   {"Edit3", &okno->Edit3},
                                                     {"Edit4", &okno->Edit4},   {"Edit8", &okno->Edit8},
                                                     {"Edit10", &okno->Edit10}, {"Edit11", &okno->Edit11}};
  TEdit* pole = podle_jmena.at(GetParam().pole);
  pole->SetText(GetParam().text);
  klikni();

  ASSERT_EQ(zobrazene_chyby().size(), 1u);
  EXPECT_TRUE(zobrazene_chyby()[0].startsWith(QString(GetParam().pole) + " ")) << zobrazene_chyby()[0].toStdString();
  const Stav& s = okno->stav();
  EXPECT_EQ(s.bezi, 0);
  EXPECT_EQ(s.prvni_bod_y, 0) << "the inputs are not even copied";
  EXPECT_EQ(okno->Button1.Caption(), kSpustit);
  EXPECT_EQ(okno->Label3.Caption(), QString::fromUtf8("Nezačal"));
  EXPECT_FALSE(std::filesystem::exists("tuton.txt"));

  // Once the field is back on the board the same click starts.
  pole->SetText("1");
  klikni();
  EXPECT_EQ(okno->Label3.Caption(), "Tak a je to v prdeli !!!");
}

INSTANTIATE_TEST_SUITE_P(Fields, OdmitnutyStart,
                         ::testing::Values(MimoDesku{"Edit10", "32"}, MimoDesku{"Edit11", "-1"},
                                           MimoDesku{"Edit3", "55"}, MimoDesku{"Edit2", "99999999999"},
                                           MimoDesku{"Edit4", "-2147483648"}, MimoDesku{"Edit8", "40"}));

// Two clicks handled in one batch: the stop, then a start while the stopped
// loop is still below on the stack.
TEST_F(Beh, StartClickedInsideTheRunningSearchIsRefused) {
  vytvor();
  Stav& s = okno->stav();
  pri_pumpe([&] {
    if (s.pocet_kroku < 150) return true;
    klikni();
    klikni();
    EXPECT_EQ(s.bezi, 0);
    EXPECT_EQ(okno->Button1.Caption(), kSpustit);
    return false;
  });
  klikni();
  EXPECT_EQ(s.pocet_kroku, 150);
  EXPECT_EQ(okno->Label3.Caption(), "150");
  EXPECT_EQ(okno->Button1.Caption(), kSpustit);
  EXPECT_FALSE(okno->hleda());
  EXPECT_EQ(radky("tuton.txt"), zasobnik(s));
}

TEST_F(Beh, CloseDuringTheSearchStopsItAndClosesAfterward) {
  vytvor();
  Stav& s = okno->stav();
  int64_t pri_zavreni = 0;
  pri_pumpe([&] {
    if (s.pocet_kroku < 150) return true;
    pri_zavreni = s.pocet_kroku;
    EXPECT_FALSE(okno->ClientWidget()->close());
    EXPECT_TRUE(okno->Visible());
    return false;
  });
  klikni();
  EXPECT_FALSE(okno->Visible());
  EXPECT_EQ(s.pocet_kroku, pri_zavreni);
  EXPECT_EQ(okno->Button1.Caption(), kSpustit);
  ASSERT_FALSE(zasobnik(s).empty());
  EXPECT_EQ(radky("tuton.txt"), zasobnik(s));
}

// The same through the program's own message loop: the loop must end once
// the search has stored its stack and the window has closed.
TEST_F(Beh, ClosingTheProgramDuringTheSearchEndsItsMessageLoop) {
  int argc = 1;
  char jmeno[] = "tilesmith";
  char* argv[] = {jmeno, nullptr};
  TApplication app(argc, argv);
  TForm1* f = app.CreateForm<TForm1>();
  f->nastav_pumpu(1, 0, 0);
  f->Edit10.SetText(QString::number(kPrvniBodX));
  f->Edit11.SetText(QString::number(kPrvniBodY));
  Stav& s = f->stav();

  int64_t pri_zavreni = 0;
  QTimer start, zavri, pojistka;
  start.setSingleShot(true);
  QObject::connect(&start, &QTimer::timeout, [&] { QTest::mouseClick(f->Button1.Widget(), Qt::LeftButton); });
  QObject::connect(&zavri, &QTimer::timeout, [&] {
    if (!f->hleda() || s.pocet_kroku < 150 || pri_zavreni != 0) return;
    pri_zavreni = s.pocet_kroku;
    f->ClientWidget()->close();
  });
  pojistka.setSingleShot(true);
  QObject::connect(&pojistka, &QTimer::timeout, [&] {
    ADD_FAILURE() << "the message loop did not end";
    s.bezi = 0;
    app.Terminate();
  });
  start.start(0);
  zavri.start(0);
  pojistka.start(20000);
  EXPECT_EQ(app.Run(), 0);

  EXPECT_EQ(pri_zavreni, 150);
  EXPECT_EQ(s.pocet_kroku, 150);
  EXPECT_FALSE(f->Visible());
  ASSERT_FALSE(zasobnik(s).empty());
  EXPECT_EQ(radky("tuton.txt"), zasobnik(s));
}

TEST_F(Beh, CloseWhileIdleClosesAtOnce) {
  vytvor();
  EXPECT_TRUE(okno->ClientWidget()->close());
  EXPECT_FALSE(okno->Visible());
  EXPECT_FALSE(std::filesystem::exists("tuton.txt"));
}

// With the clock read every 32 iterations the pump handles events on every
// 32nd; with an interval longer than the whole run, never during it. The
// labels likewise wait for their own interval, and show the latest texts
// when the run ends.
TEST_F(Beh, PumpHandlesEventsAndLabelsOnlyWhenTheirTimeHasCome) {
  vytvor();
  int pumpy = 0;
  std::set<QString> texty;
  pri_pumpe([&] {
    ++pumpy;
    texty.insert(okno->Label3.Caption());
    return true;
  });
  okno->nastav_pumpu(32, 0, 0);
  klikni();
  EXPECT_EQ(pumpy, kKrokuSady / 32);

  pumpy = 0;
  okno->nastav_pumpu(1, 600000, 0);
  klikni();
  EXPECT_EQ(pumpy, 0);
  EXPECT_EQ(okno->Label3.Caption(), "Tak a je to v prdeli !!!");

  pumpy = 0;
  texty.clear();
  okno->Label3.SetCaption("");
  okno->nastav_pumpu(1, 0, 600000);
  int stupen_pri_200 = -1;
  pri_pumpe([&] {
    ++pumpy;
    texty.insert(okno->Label3.Caption());
    if (okno->stav().pocet_kroku == 200) stupen_pri_200 = okno->stav().stupen;
    if (okno->stav().pocet_kroku == 250) klikni();
    return true;
  });
  klikni();
  EXPECT_EQ(pumpy, 250);
  EXPECT_EQ(texty, std::set<QString>{""});
  // Nothing was redrawn during the run; its end shows the final counts.
  (void)stupen_pri_200;
  EXPECT_EQ(okno->Label3.Caption(), "250");
  EXPECT_EQ(okno->Label5.Caption(), QString::number(okno->stav().stupen));
}

TEST_F(Beh, MissingPieceFileIsShownOverTheWindow) {
  std::filesystem::remove("zdroj.txt");
  vytvor();
  EXPECT_TRUE(okno->hlaseni().soubor_chybi);
  EXPECT_TRUE(zobrazene_chyby().empty()) << "shown once the window handles events";
  QCoreApplication::processEvents();
  ASSERT_EQ(zobrazene_chyby().size(), 1u);
  EXPECT_TRUE(zobrazene_chyby()[0].contains("'zdroj.txt'")) << zobrazene_chyby()[0].toStdString();
  EXPECT_EQ(okno->Label3.Caption(), QString::fromUtf8("Nezačal"));

  // A start is refused while the file is still missing, and writes nothing.
  zobrazene_chyby().clear();
  klikni();
  EXPECT_EQ(okno->stav().pocet_kroku, 0);
  EXPECT_EQ(okno->Label3.Caption(), QString::fromUtf8("Nezačal"));
  EXPECT_FALSE(std::filesystem::exists("tuton.txt"));
  ASSERT_EQ(zobrazene_chyby().size(), 1u);
  EXPECT_TRUE(zobrazene_chyby()[0].contains("not started")) << zobrazene_chyby()[0].toStdString();

  // Once the file is there, the next start reads it and runs.
  zapis_sadu();
  zobrazene_chyby().clear();
  klikni();
  EXPECT_TRUE(zobrazene_chyby().empty());
  EXPECT_EQ(okno->stav().pocet_kroku, kKrokuSady);
  EXPECT_EQ(okno->Label3.Caption(), "Tak a je to v prdeli !!!");
}

TEST_F(Beh, PieceFileProblemsAreShownLineByLine) {
  {
    std::ofstream out("zdroj.txt", std::ios::app);
    out << "3 1 x 100\n";
    for (int i = 0; i < 25; ++i) out << "4 9 9 100\n";
  }
  vytvor();
  QCoreApplication::processEvents();
  ASSERT_EQ(zobrazene_chyby().size(), 1u);
  const QStringList shown = zobrazene_chyby()[0].split('\n');
  ASSERT_GE(okno->hlaseni().zpravy.size(), 26u);
  EXPECT_EQ(shown.size(), 21);
  EXPECT_EQ(shown[0].toStdString(), okno->hlaseni().zpravy[0]);
  EXPECT_TRUE(shown.back().contains("more")) << shown.back().toStdString();
}

}  // namespace
}  // namespace tilesmith::test
