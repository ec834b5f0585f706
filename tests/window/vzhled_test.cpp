// The window as it opens: its frame, every control's place, text, font and
// tab position, and that every text can be read whole.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <map>

#include "tests/window/okno_fixture.h"

namespace tilesmith::test {
namespace {

using Vzhled = Okno;

// One expected row of the window's layout beside the live control it describes. It holds a
// reference, so rows must not be used after their form is destroyed.
struct Ovladac {
  const char* jmeno;
  TControl& c;
  int left, top, width, height;
  const char* text;
  int pismo;  // pixels
  int tab;    // -1: not in the tab order
};

// The numbers are written out rather than read from the form, so a moved control shows up as a
// difference. Tab positions run from 0 at Button1 through 1 to 11 for the matching Edit fields to
// 12 at CheckBox1.
std::vector<Ovladac> ovladace(TForm1& f) {
  return {
      {"Label6", f.Label6, 34, 16, 108, 13, "Počáteční souřednice ", 11, -1},
      {"Label7", f.Label7, 186, 16, 102, 13, "Koncové souřednice ", 11, -1},
      {"Label8", f.Label8, 26, 40, 11, 20, "X", 16, -1},
      {"Edit4", f.Edit4, 42, 40, 33, 21, "0", 11, 4},
      {"Label9", f.Label9, 98, 40, 10, 20, "Y", 16, -1},
      {"Edit5", f.Edit5, 114, 40, 33, 21, "0", 11, 5},
      {"Label10", f.Label10, 178, 40, 11, 20, "X", 16, -1},
      {"Edit2", f.Edit2, 194, 40, 33, 21, "20", 11, 2},
      {"Label11", f.Label11, 250, 40, 10, 20, "Y", 16, -1},
      {"Edit3", f.Edit3, 266, 40, 33, 21, "40", 11, 3},
      {"Label16", f.Label16, 34, 72, 81, 13, "Distanční mezery", 11, -1},
      {"Edit8", f.Edit8, 42, 96, 33, 21, "0", 11, 8},
      {"Edit9", f.Edit9, 114, 96, 33, 21, "0", 11, 9},
      {"Edit6", f.Edit6, 194, 96, 33, 21, "3", 11, 6},
      {"Edit7", f.Edit7, 266, 96, 33, 21, "5", 11, 7},
      {"Label12", f.Label12, 34, 136, 127, 13, "Souřadnice prvního bodu :", 11, -1},
      {"CheckBox1", f.CheckBox1, 208, 136, 97, 17, "Použít omezení", 11, 12},
      {"Label13", f.Label13, 26, 160, 11, 20, "X", 16, -1},
      {"Edit10", f.Edit10, 42, 160, 33, 21, "1", 11, 10},
      {"Label14", f.Label14, 98, 160, 10, 20, "Y", 16, -1},
      {"Edit11", f.Edit11, 114, 160, 33, 21, "18", 11, 11},
      {"Label2", f.Label2, 25, 199, 69, 13, "Stav výpočtu :", 11, -1},
      {"Label3", f.Label3, 105, 191, 68, 24, "Nezačal", 19, -1},
      {"Label4", f.Label4, 26, 231, 88, 13, "Dosažený stupeň :", 11, -1},
      {"Label5", f.Label5, 161, 223, 10, 24, "0", 19, -1},
      {"Label1", f.Label1, 10, 271, 151, 13, "Soubor z něhož se bude načítat", 11, -1},
      {"Edit1", f.Edit1, 173, 263, 145, 21, "", 11, 1},
      {"Button1", f.Button1, 7, 295, 313, 33, "Pust se do toho", 11, 0},
  };
}

// QAbstractButton covers both the push button and the check box; a widget of another kind gives an
// empty text.
QString text_ovladace(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  return {};
}

TEST_F(Vzhled, WindowFrame) {
  // Created directly instead of through vytvor, so the frame is checked before the window is
  // shown.
  okno = TForm::Create<TForm1>();
  QWidget* w = okno->ClientWidget();
  EXPECT_EQ(okno->Caption(), "Tessaris");
  EXPECT_EQ(okno->ClientWidth(), 327);
  EXPECT_EQ(okno->ClientHeight(), 336);
  EXPECT_EQ(okno->Left(), 234);
  EXPECT_EQ(okno->Top(), 113);
  EXPECT_EQ(okno->BorderStyle(), TBorderStyle::Single);
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(w->minimumSize(), w->maximumSize());
  EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  // Catches a control added to the form without a row in the table, which the tests that loop over
  // the table would pass by.
  EXPECT_EQ(okno->Controls().size(), ovladace(*okno).size());
}

// Labels are sized to their text, so only their top-left corner is fixed;
// the check box may grow to hold its caption; every other control keeps the
// whole box.
TEST_F(Vzhled, ControlsStartWithTheirPlaceTextFontAndTab) {
  // With true, vytvor would type 10 and 25 into Edit10 and Edit11, where the table expects the
  // opening values 1 and 18.
  vytvor(false);
  for (const Ovladac& o : ovladace(*okno)) {
    SCOPED_TRACE(o.jmeno);
    QWidget* w = o.c.Widget();
    EXPECT_EQ(o.c.Left(), o.left);
    EXPECT_EQ(o.c.Top(), o.top);
    if (w == okno->CheckBox1.Widget()) {
      EXPECT_GE(o.c.Width(), o.width);
      EXPECT_EQ(o.c.Height(), o.height);
    } else if (!qobject_cast<QLabel*>(w)) {
      EXPECT_EQ(o.c.Width(), o.width);
      EXPECT_EQ(o.c.Height(), o.height);
    }
    EXPECT_EQ(text_ovladace(w), QString::fromUtf8(o.text));
    EXPECT_EQ(w->font().pixelSize(), o.pismo);
    EXPECT_EQ(o.c.TabOrder(), o.tab);
    EXPECT_TRUE(o.c.Visible());
  }
  EXPECT_FALSE(okno->CheckBox1.Checked());
}

TEST_F(Vzhled, TabKeyWalksTheFieldsInTheirOrder) {
  vytvor(false);
  // Keyed by widget, so that the walk below can tell the fields from whatever else is in the focus
  // chain.
  std::map<QWidget*, const char*> jmena;
  for (const Ovladac& o : ovladace(*okno))
    if (o.tab >= 0) jmena[o.c.Widget()] = o.jmeno;
  std::vector<std::string> poradi;
  QWidget* w = okno->Button1.Widget();
  // Qt's focus chain is a ring that also holds widgets the Tab key skips, so those without a name
  // are passed over. The walk ends back at Button1; the limit of 20 names, above the 13 expected,
  // stops it if the ring repeats fields without reaching the button.
  do {
    if (jmena.count(w)) poradi.push_back(jmena[w]);
    w = w->nextInFocusChain();
  } while (w != okno->Button1.Widget() && poradi.size() < 20);
  EXPECT_EQ(poradi, (std::vector<std::string>{"Button1", "Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7",
                                              "Edit8", "Edit9", "Edit10", "Edit11", "CheckBox1"}));
  // Focus is demanded only when the window is active, since hasFocus() is false in an inactive
  // one.
  EXPECT_TRUE(okno->Button1.Widget()->hasFocus() || !okno->ClientWidget()->isActiveWindow());
}

// Every control lies inside the window and overlaps no other one, with
// every text the labels ever show; the button and the check box hold their
// captions whole.
TEST_F(Vzhled, EveryTextFitsWithoutOverlap) {
  vytvor(false);
  // Measures the window as it stands at the call, so it is run again after each change of text;
  // kdy names the state in a failure message.
  auto zkontroluj = [&](const std::string& kdy) {
    SCOPED_TRACE(kdy);
    const auto vse = ovladace(*okno);
    const QRect okraj(0, 0, okno->ClientWidth(), okno->ClientHeight());
    for (std::size_t i = 0; i < vse.size(); ++i) {
      // geometry() is relative to the parent widget, which is why the frame starts at 0, 0.
      const QRect a = vse[i].c.Widget()->geometry();
      EXPECT_TRUE(okraj.contains(a)) << vse[i].jmeno;
      if (auto* l = qobject_cast<QLabel*>(vse[i].c.Widget())) {
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), a.width()) << vse[i].jmeno;
      }
      // Starting at i + 1 compares each pair once. Boxes that merely touch do not intersect: one
      // at left 42 with width 33 covers pixels 42 to 74, so a neighbour may begin at 75.
      for (std::size_t j = i + 1; j < vse.size(); ++j)
        EXPECT_FALSE(a.intersects(vse[j].c.Widget()->geometry())) << vse[i].jmeno << " and " << vse[j].jmeno;
    }
  };
  zkontroluj("at start");
  // sizeHint() includes the room the style needs around the caption, so it is a stricter measure
  // than the text's width alone.
  EXPECT_LE(okno->CheckBox1.Widget()->sizeHint().width(), okno->CheckBox1.Width());
  EXPECT_LE(okno->Button1.Widget()->sizeHint().width(), okno->Button1.Width());
  for (const char* text : {"Zastav to"}) {
    okno->Button1.SetCaption(text);
    EXPECT_LE(okno->Button1.Widget()->sizeHint().width(), okno->Button1.Width());
  }
  // Label3 grows to the right with its text. It starts at 105 in a window 327 wide, so a text
  // wider than 222 pixels would leave the frame.
  for (const char* text :
       {"Uz to zacalo !!!!", "Tak a je to tam !!!", "Tak a je to v prdeli !!!", "2147483600", "999999999900"}) {
    okno->Label3.SetCaption(QString::fromUtf8(text));
    zkontroluj(text);
  }
  // Label3 still holds the last text of the loop here, so both labels are checked together with
  // long contents.
  okno->Label5.SetCaption("209");
  zkontroluj("209 placed");
}

}  // namespace
}  // namespace tilesmith::test
