/*
 * Checks how the application handles waiting events, errors from click handlers and its main loop.
 * Errors go to a replaceable display function, which the tests swap for one that collects the
 * texts, so no message box blocks the run. The message interval and the display belong to the
 * whole process, so a test that changes them sets them again before it ends.
 */
#include "gui/application.h"
#include "gui/button.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTimer>
#include <stdexcept>

namespace {

class ErrorCapture {
 public:
  ErrorCapture() {
    // The lambda holds this object's address, so a capture must stay where it was built until its
    // destructor removes the display.
    previous_ = TApplication::SetErrorDisplay([this](const QString& text) { shown.push_back(text); });
  }
  ~ErrorCapture() { TApplication::SetErrorDisplay(previous_); }
  std::vector<QString> shown;

 private:
  TApplication::ErrorDisplay previous_;
};

class OneButton : public TForm {
 public:
  OneButton() : Button1(*this) {}
  TButton Button1;
};

TEST(ProcessMessages, HandlesPendingMessagesOnlyAfterTheInterval) {
  TApplication::SetProcessMessagesInterval(60000);
  // The forced call starts a new interval of 60000, so the thousand plain calls below fall inside
  // it and leave the timer waiting.
  TApplication::ProcessMessages(true);

  bool delivered = false;
  QTimer::singleShot(0, [&] { delivered = true; });
  for (int i = 0; i < 1000; ++i) TApplication::ProcessMessages();
  EXPECT_FALSE(delivered);

  TApplication::ProcessMessages(true);
  EXPECT_TRUE(delivered);

  delivered = false;
  TApplication::SetProcessMessagesInterval(0);
  QTimer::singleShot(0, [&] { delivered = true; });
  TApplication::ProcessMessages();
  EXPECT_TRUE(delivered);
  TApplication::SetProcessMessagesInterval(5);
}

TEST(Errors, ExceptionFromAClickIsShownAndDoesNotEscape) {
  ErrorCapture errors;
  auto form = TForm::Create<OneButton>();
  form->Button1.OnClick = [] { throw std::runtime_error("Cannot open file 'x.txt'"); };
  EXPECT_NO_THROW(form->Button1.Click());
  // An int is no std::exception and carries no text, so the display gets the fixed words instead.
  form->Button1.OnClick = [] { throw 42; };
  EXPECT_NO_THROW(form->Button1.Click());
  EXPECT_EQ(errors.shown, (std::vector<QString>{"Cannot open file 'x.txt'", "Unknown error"}));
}

TEST(Errors, ReplacedDisplayIsRestored) {
  std::vector<QString> outer;
  auto previous = TApplication::SetErrorDisplay([&](const QString& t) { outer.push_back(t); });
  {
    ErrorCapture inner;
    TApplication::ShowError("inner");
    EXPECT_EQ(inner.shown.size(), 1u);
  }
  TApplication::ShowError(QString::fromUtf8("vnější"));
  EXPECT_EQ(outer, (std::vector<QString>{QString::fromUtf8("vnější")}));
  TApplication::SetErrorDisplay(previous);
}

TEST(Application, RunShowsTheMainFormAndReturnsWhenItCloses) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  TApplication app(argc, argv);
  app.Initialize();
  app.Title = "Title";
  OneButton* form = app.CreateForm<OneButton>();
  bool wasVisible = false;
  // The timer fires only when Run handles events, so the form is closed from inside the loop,
  // which lets Run return.
  QTimer::singleShot(0, [&] {
    wasVisible = form->Visible();
    form->Close();
  });
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(wasVisible);
  EXPECT_EQ(form->Caption(), "Title");
}

}  // namespace
