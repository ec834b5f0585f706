#include "kresleni.h"
#include "vystup.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace tileview;

class Export : public ::testing::Test {
protected:
    std::string write(const QString& name, const QByteArray& content) {
        QFile f(dir_.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return QFile::encodeName(f.fileName()).toStdString();
    }
    std::string path(const QString& name) { return QFile::encodeName(dir_.filePath(name)).toStdString(); }

    QTemporaryDir dir_;
    const Hlaseni quiet = [](const std::string&) {};
};

TEST_F(Export, PngHoldsThePictureTheWindowDraws) {
    const std::string pieces = write("zdroj.txt", "1 1 1 100\n1 1 2 100\n");
    const std::string solution = write("sol.txt", "1 5 10 1\n1 9 20 4\n");
    Uloz_obraz(path("out.png"), solution, pieces, quiet);

    const QImage saved(dir_.filePath("out.png"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(kSirkaObrazu, kVyskaObrazu));
    const QImage expected = Obraz_reseni({{1, 1, 1, 100}, {1, 1, 2, 100}}, {{1, 5, 10, 1}, {1, 9, 20, 4}});
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(saved.pixelColor(9 * 10 + 39, 16 * 5 + 4), ToQColor(Barva(0)));
    EXPECT_EQ(saved.pixelColor(9 * 20 + 39, 16 * 9 + 4), ToQColor(Barva(1)));
    EXPECT_EQ(saved.pixelColor(5, 5), ToQColor(clBtnFace));
}

TEST_F(Export, FailuresAreErrors) {
    const std::string pieces = write("zdroj.txt", "1 1 1 100\n");
    const std::string solution = write("sol.txt", "1 5 10 1\n");
    EXPECT_THROW(Uloz_obraz(path("out.png"), path("none.txt"), pieces, quiet), FileError);
    EXPECT_THROW(Uloz_obraz(path("out.png"), solution, path("none.txt"), quiet), FileError);
    EXPECT_THROW(Uloz_obraz(path("out.xyz"), solution, pieces, quiet), FileError);
    EXPECT_THROW(Uloz_obraz(path("out"), solution, pieces, quiet), FileError);
    EXPECT_THROW(Uloz_obraz(path("no/such/folder/out.png"), solution, pieces, quiet), FileError);
    EXPECT_FALSE(QFile::exists(dir_.filePath("out.png")));
}

}  // namespace
