/*
 * Follows a form from creation to destruction and checks its size, window style and kept picture.
 * Create builds the form and then runs FormCreate, and FormDestroy runs while the derived members
 * still exist; a log shared with the test records that order. Errors thrown in FormCreate reach
 * the replaced error display. The last test hands the forms to an application, which then decides
 * their lifetime.
 */
#include "gui/form.h"
#include "gui/application.h"
#include "gui/button.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Captures what the application would show in a message box.
class ErrorCapture {
 public:
  ErrorCapture() {
    // The previous display is kept for the destructor, so a failed or finished test does not leave
    // a lambda pointing at a dead object.
    previous_ = TApplication::SetErrorDisplay([this](const QString& text) { shown.push_back(text); });
  }
  ~ErrorCapture() { TApplication::SetErrorDisplay(previous_); }
  std::vector<QString> shown;

 private:
  TApplication::ErrorDisplay previous_;
};

class LoggingForm : public TForm {
 public:
  // The log is held by reference and written again on destruction, so it must outlive the form;
  // the tests declare it first.
  explicit LoggingForm(std::vector<std::string>& log, bool failOnCreate = false)
      : Button1(*this), log_(log), failOnCreate_(failOnCreate) {}

  TButton Button1;

 protected:
  void FormCreate() override {
    log_.push_back("create");
    // The throw comes between the two entries, so a failed creation leaves "create" in the log
    // without "created".
    if (failOnCreate_) throw std::runtime_error("piece file missing");
    log_.push_back("created");
  }
  // Runs while the derived part, its controls included, is still alive.
  void FormDestroy() override { log_.push_back("destroy " + Button1.Caption().toStdString()); }

 private:
  std::vector<std::string>& log_;
  bool failOnCreate_;
};

TEST(Form, CreateRunsFormCreateAndDestructionRunsFormDestroyOnce) {
  std::vector<std::string> log;
  {
    auto form = TForm::Create<LoggingForm>(log);
    form->Button1.SetCaption("ok");
    EXPECT_EQ(log, (std::vector<std::string>{"create", "created"}));
  }
  // The caption was set after Create returned, so "destroy ok" proves that the button was still
  // readable in FormDestroy; the exact list also shows that it ran just once.
  EXPECT_EQ(log, (std::vector<std::string>{"create", "created", "destroy ok"}));
}

TEST(Form, ErrorInFormCreateIsShownAndTheFormStillOpens) {
  ErrorCapture errors;
  std::vector<std::string> log;
  auto form = TForm::Create<LoggingForm>(log, true);
  // The exception must not cost the caller the form: Create still returns it, and it can be shown.
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"create"}));
  EXPECT_EQ(errors.shown, (std::vector<QString>{"piece file missing"}));
  form->Show();
  EXPECT_TRUE(form->Visible());
}

TEST(Form, CaptionSizeAndPosition) {
  auto form = TForm::Create<TForm>();
  form->SetCaption(QString::fromUtf8("Výsledky"));
  form->SetClientSize(327, 336);
  form->SetPosition(234, 113);
  EXPECT_EQ(form->Caption(), QString::fromUtf8("Výsledky"));
  EXPECT_EQ(form->ClientWidth(), 327);
  EXPECT_EQ(form->ClientHeight(), 336);
  EXPECT_EQ(form->Left(), 234);
  EXPECT_EQ(form->Top(), 113);
  // The picture may be larger than the client area but not smaller, or part of the window would
  // have nothing to draw from.
  EXPECT_GE(form->Picture().width(), 327);
  EXPECT_GE(form->Picture().height(), 336);
}

TEST(Form, SingleBorderFixesTheSize) {
  auto form = TForm::Create<TForm>();
  form->SetBorderStyle(TBorderStyle::Single);
  form->SetClientSize(200, 100);
  QWidget* window = form->ClientWidget();
  // Equal minimum and maximum sizes are what stops the user from resizing the window.
  EXPECT_EQ(window->minimumSize(), QSize(200, 100));
  EXPECT_EQ(window->maximumSize(), QSize(200, 100));
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
}

// The window repaints its kept picture: after it was made smaller and larger
// again the drawing is still there, and undrawn pixels show the background.
TEST(Form, PictureSurvivesResizeAndRepaint) {
  auto form = TForm::Create<TForm>();
  form->SetClientSize(100, 80);
  form->Show();
  form->Canvas().Brush.Color = clRed;
  form->Canvas().Polygon({{50, 40}, {90, 40}, {90, 70}, {50, 70}});

  QWidget* window = form->ClientWidget();
  // At 30 by 30 the whole red rectangle, which starts at (50, 40), lies outside the window, so it
  // can come back only from the kept picture.
  window->resize(30, 30);
  window->resize(120, 90);
  const QImage shown = window->grab().toImage();
  EXPECT_EQ(shown.pixelColor(70, 55), QColor(255, 0, 0));
  EXPECT_EQ(shown.pixelColor(10, 10), ToQColor(clBtnFace));
  // This point lies outside the first size of 100 by 80, so it checks that newly gained area gets
  // the background colour.
  EXPECT_EQ(shown.pixelColor(110, 85), ToQColor(clBtnFace));
  EXPECT_EQ(form->Picture().pixelColor(70, 55), QColor(255, 0, 0));
}

TEST(Form, ApplicationOwnsFormsAndDestroysThemNewestFirst) {
  std::vector<std::string> log;
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  {
    // The inner block destroys the application while the log is still alive, so the entries
    // written by FormDestroy can be read afterwards.
    TApplication app(argc, argv);
    EXPECT_EQ(Application, &app);
    auto* first = app.CreateForm<LoggingForm>(log);
    auto* second = app.CreateForm<LoggingForm>(log);
    first->Button1.SetCaption("first");
    second->Button1.SetCaption("second");
    // The first form created becomes the main form, and a second one does not replace it.
    EXPECT_EQ(app.MainForm(), first);
  }
  EXPECT_EQ(Application, nullptr);
  EXPECT_EQ(log,
            (std::vector<std::string>{"create", "created", "create", "created", "destroy second", "destroy first"}));
}

}  // namespace
