#include "gui/application.h"
#include "kresleni.h"
#include "zobrazeni.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace {

using namespace tileview;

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
            if (answers_.empty())
                return std::nullopt;
            const QString answer = answers_.front();
            answers_.pop_front();
            if (answer.isEmpty())
                return std::nullopt;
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

    static QColor cell(const TForm& form, int x, int y) {
        return form.Picture().pixelColor(9 * y + 39, 16 * x + 4);
    }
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
    EXPECT_EQ(form->OpenDialog1.Filter,
              QString::fromUtf8("Textové soubory *.txt|*.txt|Všechny soubory *.*|*.*"));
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

TEST_F(ViewerWindow, FieldThatIsNotAnIntegerKeepsThePlacementsBeforeIt) {
    writePieces();
    auto form = TForm::Create<TVysledky>();
    choose(write("bad.txt", "1 5 10 1\n1 9 zwanzig 1\n1 9 20 1\n"));
    form->Button1.Click();
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].contains("'zwanzig' is not a valid integer")) << errors_[0].toStdString();
    EXPECT_EQ(insideOutline(*form).alpha(), 0);
    EXPECT_EQ(form->Seznam_umisteni, (std::vector<Umisteni>{{1, 5, 10, 1}}));

    cancel();
    form->Button1.Click();
    EXPECT_EQ(cell(*form, 5, 10), piece);
    EXPECT_EQ(cell(*form, 9, 20), face);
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

}  // namespace
