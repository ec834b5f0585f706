/*
 * Builds one form with four kinds of control and checks that each wrapper and its Qt widget agree.
 * Some tests change a value through the wrapper and read the widget, others act on the widget as a
 * user would and read the wrapper. Each test creates its own form, so nothing carries over between
 * them.
 */
#include "gui/button.h"
#include "gui/checkbox.h"
#include "gui/edit.h"
#include "gui/form.h"
#include "gui/label.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class SampleForm : public TForm {
 public:
  // The controls are built on the form itself, which places their widgets in its client area and
  // lists them in Controls().
  SampleForm() : Button1(*this), Edit1(*this), Label1(*this), CheckBox1(*this) {
    SetClientSize(327, 336);
    Button1.SetBounds(7, 295, 313, 33);
    Button1.SetCaption("Start");
    Edit1.SetBounds(173, 263, 145, 21);
    Label1.SetBounds(105, 191, 68, 24);
    Label1.SetFontHeight(19);
    CheckBox1.SetBounds(208, 136, 97, 17);
  }
  TButton Button1;
  TEdit Edit1;
  TLabel Label1;
  TCheckBox CheckBox1;
};

TEST(Controls, BoundsAreClientPixels) {
  auto form = TForm::Create<SampleForm>();
  const TButton& b = form->Button1;
  EXPECT_EQ((std::array{b.Left(), b.Top(), b.Width(), b.Height()}), (std::array{7, 295, 313, 33}));
  EXPECT_EQ(b.Widget()->geometry(), QRect(7, 295, 313, 33));
  EXPECT_EQ(b.Widget()->parentWidget(), form->ClientWidget());

  // Setting one bound must leave the others alone: left goes from 173 to 10 and width from 145 to
  // 50, while top 263 and height 21 stay.
  form->Edit1.SetLeft(10);
  form->Edit1.SetWidth(50);
  EXPECT_EQ(form->Edit1.Widget()->geometry(), QRect(10, 263, 50, 21));
  EXPECT_EQ(form->Controls().size(), 4u);
}

TEST(Controls, ButtonClickRunsOnClickAndMayBeReentered) {
  auto form = TForm::Create<SampleForm>();
  form->Show();
  int clicks = 0;
  int depth = 0;
  int deepest = 0;
  form->Button1.OnClick = [&] {
    // The first click makes clicks 1 and depth 1. The nested one runs before depth drops, giving 2
    // and 2; clicks is then no longer 1, so the recursion stops there.
    ++clicks;
    ++depth;
    deepest = std::max(deepest, depth);
    if (clicks == 1)  // a click while the first one runs, as during a long search
      QTest::mouseClick(form->Button1.Widget(), Qt::LeftButton);
    --depth;
  };
  QTest::mouseClick(form->Button1.Widget(), Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(deepest, 2);
}

TEST(Controls, EditCheckBoxAndCaptions) {
  auto form = TForm::Create<SampleForm>();
  form->Edit1.SetText(QString::fromUtf8("  řešení.txt"));
  EXPECT_EQ(form->Edit1.Text(), QString::fromUtf8("  řešení.txt"));
  // This acts as typing does, past the wrapper, so Text() has to give what the widget holds now
  // and not what SetText last received.
  static_cast<QLineEdit*>(form->Edit1.Widget())->setText("typed");
  EXPECT_EQ(form->Edit1.Text(), "typed");

  form->CheckBox1.SetCaption(QString::fromUtf8("Použít omezení"));
  EXPECT_FALSE(form->CheckBox1.Checked());
  static_cast<QCheckBox*>(form->CheckBox1.Widget())->click();
  EXPECT_TRUE(form->CheckBox1.Checked());
  form->CheckBox1.SetChecked(false);
  EXPECT_FALSE(form->CheckBox1.Checked());
  EXPECT_EQ(form->Button1.Caption(), "Start");
}

TEST(Controls, LabelKeepsItsFontHeightAndGrowsWithItsCaption) {
  auto form = TForm::Create<SampleForm>();
  EXPECT_EQ(form->Label1.FontHeight(), 19);
  // The label is measured with one digit and then with nine; it may widen only to the right, since
  // Left and Top must stay as SetBounds put them.
  form->Label1.SetCaption("0");
  const int narrow = form->Label1.Width();
  form->Label1.SetCaption("123456789");
  EXPECT_GT(form->Label1.Width(), narrow);
  EXPECT_EQ(form->Label1.Left(), 105);
  EXPECT_EQ(form->Label1.Top(), 191);
}

TEST(Controls, TabOrderFollowsTheGivenNumbers) {
  auto form = TForm::Create<SampleForm>();
  // The numbers differ from the order of construction, where Edit1 comes before CheckBox1, so a
  // chain that merely followed construction would fail.
  form->Button1.SetTabOrder(0);
  form->Edit1.SetTabOrder(2);
  form->CheckBox1.SetTabOrder(1);
  form->Show();
  EXPECT_EQ(form->Button1.Widget()->nextInFocusChain(), form->CheckBox1.Widget());
  EXPECT_EQ(form->CheckBox1.Widget()->nextInFocusChain(), form->Edit1.Widget());
}

}  // namespace
