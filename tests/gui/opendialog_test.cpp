/*
 * Checks how pipe-separated filters are converted and how Execute reports a choice, with a lambda
 * standing in for the user.
 */
#include "gui/opendialog.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenDialog, FilterBecomesQtFilter) {
  struct Case {
    const char* filter;
    const char* expected;
  };
  // Labels and masks alternate: a label without a mask gets *, an empty label borrows its mask,
  // and semicolons become spaces.
  const Case cases[] = {
      {"Text|*.txt|All|*.*", "Text (*.txt);;All (*.*)"},
      {"Textové soubory *.txt|*.txt|Všechny soubory *.*|*.*",
       "Textové soubory *.txt (*.txt);;Všechny soubory *.* (*.*)"},
      {"Pictures|*.png;*.bmp", "Pictures (*.png *.bmp)"},
      {"Text|*.txt|Orphan", "Text (*.txt);;Orphan (*)"},
      {"|*.log", "*.log (*.log)"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TOpenDialog::QtFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.expected)) << c.filter;
}

TEST(OpenDialog, ExecuteReportsChoiceOrCancel) {
  TOpenDialog dialog;
  dialog.Filter = "Text|*.txt";
  QString seenFilter;
  std::optional<QString> answer = QString("/tmp/a.txt");
  // The chooser outlives the dialog while the lambda refers to locals, so the former one must be
  // put back before the test ends.
  auto previous = TOpenDialog::SetChooser([&](const TOpenDialog& d) {
    seenFilter = d.Filter;
    return answer;
  });

  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.FileName, "/tmp/a.txt");
  EXPECT_EQ(seenFilter, "Text|*.txt");

  answer = std::nullopt;
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.FileName, "/tmp/a.txt");  // a cancel keeps the former choice

  TOpenDialog::SetChooser(previous);
}

}  // namespace
