#include "draw/kresleni.h"
#include "draw/vystup.h"
#include "gui/application.h"
#include "puzzle/files/cteni.h"
#include "puzzle/files/kontrolni_soucet.h"
#include "viewer/zobrazeni.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <optional>

namespace {

using namespace tilesmith;

// Runs each test in a folder of its own, answers the file dialog from a
// queue and collects the errors the window would show in a message box.
class ViewerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    oldDir_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    previousDisplay_ = TApplication::SetErrorDisplay([this](const QString& t) { errors_.push_back(t); });
    previousChooser_ = TOpenDialog::SetChooser([this](const TOpenDialog&) -> std::optional<QString> {
      ++dialogs_;
      if (answers_.empty()) return std::nullopt;
      const QString answer = answers_.front();
      answers_.pop_front();
      if (answer.isEmpty()) return std::nullopt;
      return answer;
    });
  }
  void TearDown() override {
    TOpenDialog::SetChooser(previousChooser_);
    TApplication::SetErrorDisplay(previousDisplay_);
    QDir::setCurrent(oldDir_);
  }

  QString write(const QString& name, const QByteArray& content) {
    QFile f(dir_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return f.fileName();
  }
  void choose(const QString& file) { answers_.push_back(file); }
  void cancel() { answers_.push_back(QString()); }

  // Piece 1: one whole cell. Solution A lays it on up cell (5, 10),
  // solution B on up cell (9, 20).
  void writePieces() { write("zdroj.txt", "1 1 1 100\n"); }
  QString solutionA() { return write("a.txt", "1 5 10 1\n"); }
  QString solutionB() { return write("b.txt", "1 9 20 1\n"); }

  static QColor cell(const TForm& form, int x, int y) { return form.Picture().pixelColor(9 * y + 39, 16 * x + 4); }
  static QColor insideOutline(const TForm& form) { return form.Picture().pixelColor(281, 250); }
  static QColor onOutline(const TForm& form) { return form.Picture().pixelColor(281, 10); }

  const QColor piece = ToQColor(Barva(0));
  const QColor face = ToQColor(clBtnFace);
  const QColor black{0, 0, 0};

  QTemporaryDir dir_;
  QString oldDir_;
  std::deque<QString> answers_;  // an empty name cancels
  std::vector<QString> errors_;
  int dialogs_ = 0;
  TApplication::ErrorDisplay previousDisplay_;
  TOpenDialog::Chooser previousChooser_;
};

TEST_F(ViewerWindow, LayoutAndTexts) {
  writePieces();
  auto form = TForm::Create<TVysledky>();
  EXPECT_EQ(form->Caption(), "Vysledky");
  EXPECT_EQ(form->Left(), 107);
  EXPECT_EQ(form->Top(), 2);
  EXPECT_EQ(form->Button1.Caption(), QString::fromUtf8("Vyber a zobraz rešení"));
  EXPECT_EQ(form->Button1.Widget()->geometry(), QRect(70, 504, 425, 25));
  EXPECT_EQ(form->OpenDialog1.Filter, QString::fromUtf8("Textové soubory *.txt|*.txt|Všechny soubory *.*|*.*"));
  // The picture and the button fit in the client area.
  EXPECT_GE(form->ClientWidth(), 515);
  EXPECT_GE(form->ClientHeight(), 529);
  EXPECT_EQ(form->Seznam_bunek, (std::vector<Bunka>{{1, 1, 1, 100}}));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ViewerWindow, CancelRightAfterStartDrawsTheOutlineOnly) {
  writePieces();
  auto form = TForm::Create<TVysledky>();
  form->Show();
  EXPECT_EQ(insideOutline(*form).alpha(), 0);  // no picture before the first press
  cancel();
  QTest::mouseClick(form->Button1.Widget(), Qt::LeftButton);
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(onOutline(*form), black);
  EXPECT_EQ(insideOutline(*form), face);
  EXPECT_EQ(cell(*form, 5, 10), face);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ViewerWindow, ChosenFileIsDrawnAndCancelDrawsItAgain) {
  writePieces();
  auto form = TForm::Create<TVysledky>();
  choose(solutionA());
  form->Button1.Click();
  EXPECT_EQ(form->Seznam_umisteni, (std::vector<Umisteni>{{1, 5, 10, 1}}));
  EXPECT_EQ(cell(*form, 5, 10), piece);

  // Paint over the picture, then press and cancel: the same solution again.
  form->Canvas().Brush.Color = clWhite;
  form->Canvas().Polygon({{0, 0}, {560, 0}, {560, 500}, {0, 500}});
  cancel();
  form->Button1.Click();
  EXPECT_EQ(cell(*form, 5, 10), piece);
  EXPECT_EQ(insideOutline(*form), face);
}

TEST_F(ViewerWindow, AnotherFileReplacesTheFormerPicture) {
  writePieces();
  auto form = TForm::Create<TVysledky>();
  choose(solutionA());
  form->Button1.Click();
  choose(solutionB());
  form->Button1.Click();
  EXPECT_EQ(cell(*form, 5, 10), face);
  EXPECT_EQ(cell(*form, 9, 20), piece);

  choose(write("empty.txt", ""));
  form->Button1.Click();
  EXPECT_EQ(cell(*form, 9, 20), face);
  EXPECT_EQ(onOutline(*form), black);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ViewerWindow, FileThatCannotBeOpenedShowsTheErrorAndDrawsNothing) {
  writePieces();
  auto form = TForm::Create<TVysledky>();
  choose(solutionA());
  form->Button1.Click();

  const QString missing = dir_.filePath("gone.txt");
  choose(missing);
  form->Button1.Click();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].contains(missing)) << errors_[0].toStdString();
  EXPECT_EQ(cell(*form, 5, 10), piece);  // this click drew nothing
  EXPECT_TRUE(form->Seznam_umisteni.empty());

  cancel();
  form->Button1.Click();
  EXPECT_EQ(cell(*form, 5, 10), face);
  EXPECT_EQ(onOutline(*form), black);
}

// The error says that nothing was drawn and what a later press draws; the
// title then marks the solution as read in part.
TEST_F(ViewerWindow, FieldThatIsNotAnIntegerKeepsThePlacementsBeforeIt) {
  writePieces();
  auto form = TForm::Create<TVysledky>();
  const QString bad = write("bad.txt", "1 5 10 1\n1 9 zwanzig 1\n1 9 20 1\n");
  choose(bad);
  form->Button1.Click();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].contains(bad + ":2: 'zwanzig' is not a valid integer")) << errors_[0].toStdString();
  EXPECT_TRUE(errors_[0].contains("Nothing was drawn")) << errors_[0].toStdString();
  EXPECT_EQ(insideOutline(*form).alpha(), 0);
  EXPECT_EQ(form->Caption(), "Vysledky");
  EXPECT_EQ(form->Seznam_umisteni, (std::vector<Umisteni>{{1, 5, 10, 1}}));

  cancel();
  form->Button1.Click();
  EXPECT_EQ(cell(*form, 5, 10), piece);
  EXPECT_EQ(cell(*form, 9, 20), face);
  EXPECT_TRUE(form->Caption().startsWith("Vysledky - " + bad + " [incomplete] (pieces: "))
      << form->Caption().toStdString();
  EXPECT_EQ(errors_.size(), 1u);
}

// Skipped lines reach the user in the window, not only on the error stream:
// at start for the piece file, after drawing for a solution, the first ten
// listed and the rest counted; a NUL byte does not end the message.
TEST_F(ViewerWindow, SkippedLinesAreShownInTheWindow) {
  const QString pieces = write("zdroj.txt", "1 1 1 100\n1  1 2 100\n");
  auto form = TForm::Create<TVysledky>();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].contains(pieces + ":2: line skipped (two spaces in a row): '1  1 2 100'"))
      << errors_[0].toStdString();

  QByteArray lines("1 5 10 1\n");
  lines += QByteArray("1 9\0 20 1\n", 10);
  for (int i = 0; i < 11; ++i) lines += "bad\n";
  const QString solution = write("sol.txt", lines);
  choose(solution);
  form->Button1.Click();
  EXPECT_EQ(cell(*form, 5, 10), piece);  // drawn all the same
  ASSERT_EQ(errors_.size(), 2u);
  const QString shown = errors_[1];
  EXPECT_TRUE(shown.startsWith("12 line(s) skipped:")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(solution + ":2: line skipped (tab or control character): '1 9\\x00 20 1'; a line "
                                        "holds four integers"))
      << shown.toStdString();
  EXPECT_TRUE(shown.contains(solution + ":11: ")) << shown.toStdString();
  EXPECT_FALSE(shown.contains(solution + ":12: ")) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("... and 2 more on the error stream")) << shown.toStdString();
}

TEST_F(ViewerWindow, TitleNamesTheSolutionAndThePieceFile) {
  writePieces();
  auto form = TForm::Create<TVysledky>();
  cancel();
  form->Button1.Click();
  EXPECT_EQ(form->Caption(), "Vysledky - no solution (pieces: " + dir_.filePath("zdroj.txt") + ")");
  choose(solutionA());
  form->Button1.Click();
  EXPECT_EQ(form->Caption(), "Vysledky - " + dir_.filePath("a.txt") + " (pieces: " + dir_.filePath("zdroj.txt") + ")");
}

// Three puzzles: the working folder's and one in each of two folders, each
// with the same solution. Every choice is drawn exactly as its own pair of
// files draws it.
TEST_F(ViewerWindow, PieceFileBesideTheChosenSolutionIsUsed) {
  write("zdroj.txt", "1 1 1 100\n");
  QDir(dir_.path()).mkpath("x");
  QDir(dir_.path()).mkpath("y");
  QDir(dir_.path()).mkpath("none");
  write("x/zdroj.txt", "1 1 1 100\n1 1 2 100\n1 1 3 85\n");
  write("y/zdroj.txt", "1 1 1 100\n1 2 2 100\n1 2 1 5\n");
  const QByteArray solution = "1 5 10 1\n1 12 30 3\n";
  for (const char* folder : {"x", "y", "none"}) write(QString(folder) + "/reseni.txt", solution);

  auto expected = [&](const QString& pieces, const QString& solution) {
    std::vector<Bunka> cells;
    std::vector<Umisteni> placements;
    std::string why;
    EXPECT_TRUE(Nacti_bunky(QFile::encodeName(dir_.filePath(pieces)).toStdString(), cells, why)) << why;
    EXPECT_TRUE(Nacti_umisteni(QFile::encodeName(dir_.filePath(solution)).toStdString(), placements, why)) << why;
    QImage image(kSirkaObrazu, kVyskaObrazu, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);  // as the window's picture before any drawing
    TCanvas canvas(image);
    Vykresli_reseni(canvas, cells, placements);
    return image;
  };
  auto form = TForm::Create<TVysledky>();
  struct Case {
    const char* solution;
    const char* pieces;
  };
  const Case cases[] = {{"x/reseni.txt", "x/zdroj.txt"},
                        {"y/reseni.txt", "y/zdroj.txt"},
                        {"none/reseni.txt", "zdroj.txt"},
                        {"x/reseni.txt", "x/zdroj.txt"}};
  for (const Case& c : cases) {
    choose(dir_.filePath(c.solution));
    form->Button1.Click();
    EXPECT_EQ(form->Picture().copy(0, 0, kSirkaObrazu, kVyskaObrazu), expected(c.pieces, c.solution)) << c.solution;
    EXPECT_EQ(form->Caption(),
              "Vysledky - " + dir_.filePath(c.solution) + " (pieces: " + dir_.filePath(c.pieces) + ")");
  }
  EXPECT_NE(expected("x/zdroj.txt", "x/reseni.txt"), expected("y/zdroj.txt", "x/reseni.txt"));
  EXPECT_NE(expected("x/zdroj.txt", "x/reseni.txt"), expected("zdroj.txt", "x/reseni.txt"));
  EXPECT_TRUE(errors_.empty());
}

// A piece file beside the solution that cannot be read is reported, not
// passed over for the working folder's.
TEST_F(ViewerWindow, UnreadablePieceFileBesideTheSolutionIsReported) {
  writePieces();
  QDir(dir_.path()).mkpath("x/zdroj.txt");  // a folder of that name
  const QString solution = write("x/reseni.txt", "1 5 10 1\n");
  auto form = TForm::Create<TVysledky>();
  choose(solution);
  form->Button1.Click();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].contains("cannot read '" + dir_.filePath("x/zdroj.txt") + "': it is a folder"))
      << errors_[0].toStdString();
  EXPECT_EQ(insideOutline(*form).alpha(), 0);

  cancel();
  form->Button1.Click();
  EXPECT_EQ(cell(*form, 5, 10), face);  // no pieces
  EXPECT_EQ(form->Caption(), "Vysledky - " + solution + " (pieces: " + dir_.filePath("x/zdroj.txt") + " [incomplete])");
}

TEST_F(ViewerWindow, MissingPieceFileStillOpensTheWindow) {
  auto form = TForm::Create<TVysledky>();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(errors_[0].contains("zdroj.txt")) << errors_[0].toStdString();
  form->Show();
  EXPECT_TRUE(form->Visible());
  EXPECT_TRUE(form->Seznam_bunek.empty());

  choose(solutionA());
  form->Button1.Click();
  EXPECT_EQ(onOutline(*form), black);
  EXPECT_EQ(cell(*form, 5, 10), face);
  EXPECT_EQ(errors_.size(), 1u);
}

TEST_F(ViewerWindow, PictureIsShownAgainAfterResize) {
  writePieces();
  auto form = TForm::Create<TVysledky>();
  form->Show();
  choose(solutionA());
  form->Button1.Click();

  QWidget* window = form->ClientWidget();
  const QSize size = window->size();
  window->resize(100, 100);
  window->resize(size);
  const QImage shown = window->grab().toImage();
  EXPECT_EQ(shown.pixelColor(9 * 10 + 39, 16 * 5 + 4), piece);
  EXPECT_EQ(shown.pixelColor(281, 10), black);
}

// A window larger than its original size shows the whole picture scaled to
// fit above the button, which stays at the bottom; back at the original size
// it is the original picture pixel for pixel. Z zooms to the pieces.
TEST_F(ViewerWindow, PictureScalesToFitAndZoomsToThePieces) {
  writePieces();
  auto form = TForm::Create<TVysledky>();
  form->Show();
  choose(solutionA());
  form->Button1.Click();
  const QSize original(form->ClientWidth(), form->ClientHeight());
  const QImage drawn = form->Picture().copy(0, 0, original.width(), original.height());
  ASSERT_EQ(cell(*form, 5, 10), piece);

  form->SetClientSize(1200, 900);
  // Scale min(1200 / 562, 861 / 500) = 1.722, centred across: 116 pixels from the left.
  const double f = 861.0 / 500, dx = (1200 - 562 * f) / 2;
  const auto scaled = [&](int x, int y) { return form->Picture().pixelColor(int(x * f + dx), int(y * f)); };
  EXPECT_EQ(scaled(9 * 10 + 39, 16 * 5 + 4), piece) << "cell (5, 10) where the scale puts it";
  EXPECT_EQ(scaled(281, 250), face) << "inside the outline";
  EXPECT_EQ(scaled(281, 10), black) << "the outline's top edge";
  EXPECT_EQ(scaled(20, 250).alpha(), 0) << "left of the outline: the background";
  EXPECT_EQ(form->Picture().pixelColor(9 * 10 + 39, 16 * 5 + 4).alpha(), 0) << "nothing left at the old place";
  EXPECT_EQ(form->Button1.Widget()->geometry(), QRect(387, 865, 425, 25));

  QTest::keyClick(form->Button1.Widget(), Qt::Key_Z);
  EXPECT_TRUE(form->Zoom);
  // The one cell and a cell's margin around it fill the space above the button.
  EXPECT_EQ(form->Picture().pixelColor(600, 430), piece);
  EXPECT_EQ(form->Picture().pixelColor(600, 200), face) << "above the cell, inside the outline";
  QTest::keyClick(form->Button1.Widget(), Qt::Key_Z);
  EXPECT_EQ(scaled(9 * 10 + 39, 16 * 5 + 4), piece);

  form->SetClientSize(original.width(), original.height());
  EXPECT_EQ(form->Picture().copy(0, 0, original.width(), original.height()), drawn);
  EXPECT_EQ(form->Button1.Widget()->geometry(), QRect(70, 504, 425, 25));
  EXPECT_TRUE(errors_.empty());
}

// tileview SOLUTION: the window opens on it, with the piece file beside it.
TEST_F(ViewerWindow, OpensOnTheFileGivenAtStart) {
  writePieces();
  TVysledky::Otevrit_od_zacatku = solutionA();
  auto form = TForm::Create<TVysledky>();
  TVysledky::Otevrit_od_zacatku.clear();
  EXPECT_EQ(form->Seznam_umisteni, (std::vector<Umisteni>{{1, 5, 10, 1}}));
  EXPECT_EQ(cell(*form, 5, 10), piece);
  EXPECT_TRUE(form->Caption().contains("a.txt")) << form->Caption().toStdString();
  EXPECT_EQ(dialogs_, 0);
  EXPECT_TRUE(errors_.empty());
}

// O, pressed with the button in focus, switches the outlines and redraws
// the picture; pressed before anything is drawn, it draws nothing but the
// next press draws with them.
TEST_F(ViewerWindow, OKeySwitchesThePiecesOutlines) {
  write("zdroj.txt", "1 1 1 100\n2 1 1 100\n");
  const QString both = write("both.txt", "1 5 10 1\n2 5 11 1\n");
  auto form = TForm::Create<TVysledky>();
  form->Show();
  // Row 82 crosses the edge between up cell (5, 10) and down cell (5, 11).
  const auto edge = [&] {
    int n = 0;
    for (int x = 127; x <= 140; ++x) n += form->Picture().pixelColor(x, 82) == black;
    return n;
  };
  QTest::keyClick(form->Button1.Widget(), Qt::Key_O);
  EXPECT_TRUE(form->Obrysy);
  EXPECT_EQ(insideOutline(*form).alpha(), 0);

  choose(both);
  form->Button1.Click();
  const QImage outlined = form->Picture().copy();
  EXPECT_GE(edge(), 3);
  QTest::keyClick(form->Button1.Widget(), Qt::Key_O);
  EXPECT_FALSE(form->Obrysy);
  EXPECT_LE(edge(), 2);
  EXPECT_EQ(cell(*form, 5, 10), piece);
  QTest::keyClick(form->Button1.Widget(), Qt::Key_O);
  EXPECT_EQ(form->Picture(), outlined);
  // Other keys are left to the window.
  QTest::keyClick(form->Button1.Widget(), Qt::Key_P);
  EXPECT_TRUE(form->Obrysy);
  EXPECT_TRUE(errors_.empty());
}

// --watch: a file a running search replaces whole is drawn again at every
// replacement, each time exactly as the export draws the same stack; while it
// is missing or damaged the title says so and the last picture stays, with no
// message box (the next replacement mends it).
class ViewerWatch : public ViewerWindow {
 protected:
  // Replaces name whole, as the search's writes do: a new file renamed over it.
  void replace(const QString& name, const QByteArray& content) {
    write(name + ".new", content);
    QFile::remove(dir_.filePath(name));
    ASSERT_TRUE(QFile::rename(dir_.filePath(name + ".new"), dir_.filePath(name)));
  }
  QImage exported(const QString& pieces, const std::vector<Umisteni>& stack) {
    std::vector<Bunka> cells;
    std::string why;
    EXPECT_TRUE(Nacti_bunky(QFile::encodeName(dir_.filePath(pieces)).toStdString(), cells, why)) << why;
    return Obraz_reseni(cells, stack);
  }
  // The window's picture over its background, as the export shows it.
  static QImage shown(const TForm& form) {
    QImage image(kSirkaObrazu, kVyskaObrazu, QImage::Format_RGB32);
    image.fill(ToQColor(clBtnFace));
    QPainter(&image).drawImage(0, 0, form.Picture());
    return image;
  }
};

TEST_F(ViewerWatch, EveryReplacementIsDrawnAsTheExportDrawsIt) {
  write("zdroj.txt", "1 1 1 100\n2 1 1 100\n2 1 2 100\n3 1 1 85\n");
  replace("board.txt", "1 5 10 1\n");
  auto form = TForm::Create<TVysledky>();
  form->Sleduj(dir_.filePath("board.txt"));
  EXPECT_TRUE(form->Sleduje());
  EXPECT_EQ(shown(*form), exported("zdroj.txt", {{1, 5, 10, 1}}));
  EXPECT_TRUE(form->Caption().contains(" - watching: 1 pieces, file last changed ")) << form->Caption().toStdString();
  EXPECT_TRUE(form->Caption().endsWith(" s ago)")) << form->Caption().toStdString();

  const std::vector<std::vector<Umisteni>> stacks = {
      {{1, 5, 10, 1}, {2, 7, 12, 3}},
      {{1, 5, 10, 1}, {2, 7, 12, 3}, {3, 12, 30, 5}},
      {{1, 5, 10, 1}},  // a backtrack
      {},
  };
  for (const auto& stack : stacks) {
    QByteArray text;
    for (const Umisteni& u : stack)
      text += QByteArray::number(u.prvek) + ' ' + QByteArray::number(u.x) + ' ' + QByteArray::number(u.y) + ' ' +
              QByteArray::number(u.natoceni) + '\n';
    replace("board.txt", text);
    // The window's own timer notices the change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->Seznam_umisteni == stack; }, 5000)) << stack.size();
    EXPECT_EQ(shown(*form), exported("zdroj.txt", stack)) << stack.size();
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ViewerWatch, MissingOrDamagedFileKeepsTheLastPicture) {
  write("zdroj.txt", "1 1 1 100\n");
  auto form = TForm::Create<TVysledky>();
  form->Sleduj(dir_.filePath("later.txt"));
  EXPECT_TRUE(form->Caption().endsWith(" - watching: waiting for the file")) << form->Caption().toStdString();

  replace("later.txt", "1 5 10 1\n");
  form->Zkontroluj_sledovany();
  const QImage drawn = shown(*form);
  EXPECT_EQ(drawn, exported("zdroj.txt", {{1, 5, 10, 1}}));

  // Nothing of a damaged file is drawn: a partial board would pass for the stack.
  const std::pair<QByteArray, const char*> damaged[] = {
      {"1 9 x 1\n", "later.txt:1: damaged: '1 9 x 1' is no placement of four integers"},
      {"1 5 10 1\n\x7f\x01"
       "ELF\x02\n",
       "later.txt:2: damaged: '\\x7F\\x01ELF\\x02' is no placement"},
      {"1 5 10 1\n2 7 1", "later.txt:2: damaged: the file ends in the middle of a line"},
      {"1 5 10 1\n2 7 12\n", "later.txt:2: damaged: '2 7 12' is no placement"},
      {"1 5 10 1\n\n", "later.txt:2: damaged: '' is no placement"},
  };
  for (const auto& [text, why] : damaged) {
    replace("later.txt", text);
    form->Zkontroluj_sledovany();
    EXPECT_EQ(shown(*form), drawn) << why;
    EXPECT_EQ(form->Seznam_umisteni, (std::vector<Umisteni>{{1, 5, 10, 1}})) << why;
    EXPECT_TRUE(form->Caption().contains(" - watching: not redrawn: ")) << form->Caption().toStdString();
    EXPECT_TRUE(form->Caption().contains(why)) << form->Caption().toStdString();
  }
  // A FIFO put at the name is never opened in a way that waits for a writer.
  QFile::remove(dir_.filePath("later.txt"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir_.filePath("later.txt")).constData(), 0600), 0);
  form->Zkontroluj_sledovany();
  EXPECT_EQ(shown(*form), drawn);
  EXPECT_TRUE(form->Caption().contains("it is a FIFO, not a regular file")) << form->Caption().toStdString();

  QFile::remove(dir_.filePath("later.txt"));
  form->Zkontroluj_sledovany();
  EXPECT_EQ(shown(*form), drawn);
  EXPECT_TRUE(errors_.empty()) << errors_.front().toStdString();
}

// A work unit's checkpoint: the stack it goes on from (its replayed and its
// placed lines), drawn with the work folder's pieces, not the unit folder's.
TEST_F(ViewerWatch, UnitCheckpointShowsTheStackItGoesOnFrom) {
  QDir(dir_.path()).mkpath("W/units");
  write("W/zdroj.txt", "1 1 1 100\n2 1 1 100\n3 1 1 100\n");
  write("zdroj.txt", "1 1 1 85\n");  // the working folder's: not this puzzle's
  const QByteArray head =
      "tilesmith-unit-checkpoint 1\npieces 0\ninputs 0 0 0 20 40 0 0 3 5 1 18\n"
      "unit u000003 1 1 4\nstart 1 1 5 10 1\nreplayed 0\nplaced 1\n1 5 10 1\n";
  write("W/units/u000003.checkpoint", head +
                                          "result stopped 99 3 7 9 20 2\nstart 2 7 9 20 2\nreplayed 1\n"
                                          "1 5 10 1\nplaced 2\n2 7 12 3\n3 9 20 5\nend\n");
  auto form = TForm::Create<TVysledky>();
  form->Sleduj(dir_.filePath("W/units/u000003.checkpoint"));
  const std::vector<Umisteni> stack = {{1, 5, 10, 1}, {2, 7, 12, 3}, {3, 9, 20, 5}};
  EXPECT_EQ(form->Seznam_umisteni, stack);
  EXPECT_EQ(form->Soubor_bunek, dir_.filePath("W/zdroj.txt"));
  EXPECT_EQ(shown(*form), exported("W/zdroj.txt", stack));

  // Checkpoints close with their checksum; one that does not match is damaged.
  std::string sealed = (head +
                        "result stopped 99 3 7 9 20 2\nstart 2 7 9 20 2\nreplayed 1\n"
                        "1 5 10 1\nplaced 1\n2 7 12 3\n")
                           .toStdString();
  tilesmith::uzavri_souctem(sealed);
  replace("W/units/u000003.checkpoint", QByteArray::fromStdString(sealed));
  form->Zkontroluj_sledovany();
  const std::vector<Umisteni> sealed_stack = {{1, 5, 10, 1}, {2, 7, 12, 3}};
  EXPECT_EQ(form->Seznam_umisteni, sealed_stack) << form->Caption().toStdString();
  std::string tampered = sealed;
  tampered.replace(tampered.find("2 7 12 3\n"), 9, "2 7 12 4\n");
  replace("W/units/u000003.checkpoint", QByteArray::fromStdString(tampered));
  form->Zkontroluj_sledovany();
  EXPECT_TRUE(form->Caption().contains("damaged")) << form->Caption().toStdString();
  EXPECT_EQ(form->Seznam_umisteni, sealed_stack);
  replace("W/units/u000003.checkpoint", head +
                                            "result stopped 99 3 7 9 20 2\nstart 2 7 9 20 2\nreplayed 1\n"
                                            "1 5 10 1\nplaced 2\n2 7 12 3\n3 9 20 5\nend\n");
  form->Zkontroluj_sledovany();
  EXPECT_EQ(form->Seznam_umisteni, stack);

  const std::pair<QByteArray, const char*> damaged[] = {
      {head + "result stopped 99 3 7 9 20 2\nstart 2 7 9 20 2\nreplayed 1\n", "expected a placement"},
      {head + "start 2 7 9 20 2\nplaced 2\n", "expected 'replayed N' after 'start'"},
      {head + "start 2 7 9 20 2\nreplayed 300\n", "expected 'replayed N'"},
      {"tilesmith-unit-checkpoint 1\nend\n", "no 'start' record"},
      {head + "result stopped 99 3 7 9 20 2\nstart 2 7 9 20 2\nreplayed 1\n1 5 10 1\nplaced 0\nen",
       "damaged: the checkpoint does not end with its 'end' line"},
  };
  for (const auto& [text, why] : damaged) {
    replace("W/units/u000003.checkpoint", text);
    form->Zkontroluj_sledovany();
    EXPECT_TRUE(form->Caption().contains(why)) << form->Caption().toStdString();
    EXPECT_EQ(form->Seznam_umisteni, stack);
  }
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
