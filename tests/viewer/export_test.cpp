/*
 * Checks Uloz_obraz, which turns a solution file and a piece file into a picture file, against
 * Obraz_reseni, which draws the same cells and placements straight into a QImage. A test writes
 * its small inputs into a temporary folder, exports, then reads the result back with Qt. PNG
 * output is compared whole; SVG output is parsed as XML, rendered and sampled at chosen pixels.
 * Failing calls must return false, put a reason in the string passed to them and leave the
 * folder's files alone.
 */
#include "draw/kresleni.h"
#include "draw/vystup.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

using namespace tilesmith;

class Export : public ::testing::Test {
 protected:
  // Creates or overwrites the file and returns its full name. The QFile closes as the function
  // returns, so the content is on disk before the caller uses the name.
  std::string write(const QString& name, const QByteArray& content) {
    QFile f(dir_.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    return QFile::encodeName(f.fileName()).toStdString();
  }
  // Only builds a name in the folder; nothing is created, so it also serves for outputs and for
  // inputs meant to be missing.
  std::string path(const QString& name) { return QFile::encodeName(dir_.filePath(name)).toStdString(); }

  QTemporaryDir dir_;
  const KamHlasit quiet = [](const std::string&) {};
};

TEST_F(Export, PngHoldsThePictureTheWindowDraws) {
  const std::string pieces = write("zdroj.txt", "1 1 1 100\n1 1 2 100\n");
  const std::string solution = write("sol.txt", "1 5 10 1\n1 9 20 4\n");
  std::string why;
  ASSERT_TRUE(Uloz_obraz(path("out.png"), solution, pieces, why, quiet)) << why;

  const QImage saved(dir_.filePath("out.png"));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.size(), QSize(kSirkaObrazu, kVyskaObrazu));
  // Repeats the numbers of the two text files above, so a misread field would show up as a
  // different picture.
  const QImage expected = Obraz_reseni({{1, 1, 1, 100}, {1, 1, 2, 100}}, {{1, 5, 10, 1}, {1, 9, 20, 4}});
  // The PNG reader picks its own pixel format; both sides go to RGB32 so that the comparison is
  // about colours alone.
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
  // Cell (x, y) is sampled at (9y + 39, 16x + 4): (5, 10) gives pixel (129, 84) and (9, 20) gives
  // (219, 148). Both placements lay piece 1 yet expect different colours, so the piece number
  // alone does not decide the colour.
  EXPECT_EQ(saved.pixelColor(9 * 10 + 39, 16 * 5 + 4), ToQColor(Barva(0)));
  EXPECT_EQ(saved.pixelColor(9 * 20 + 39, 16 * 9 + 4), ToQColor(Barva(1)));
  EXPECT_EQ(saved.pixelColor(5, 5), ToQColor(clBtnFace));
}

TEST_F(Export, FailuresAreErrors) {
  const std::string pieces = write("zdroj.txt", "1 1 1 100\n");
  const std::string solution = write("sol.txt", "1 5 10 1\n");
  std::string why;
  EXPECT_FALSE(Uloz_obraz(path("out.png"), path("none.txt"), pieces, why, quiet));
  EXPECT_NE(why.find("cannot"), std::string::npos) << why;
  EXPECT_FALSE(Uloz_obraz(path("out.png"), solution, path("none.txt"), why, quiet));
  EXPECT_NE(why.find("cannot"), std::string::npos) << why;
  // From here both inputs are good and only the output name is at fault: unknown extension, no
  // extension, then a folder that does not exist.
  EXPECT_FALSE(Uloz_obraz(path("out.xyz"), solution, pieces, why, quiet));
  EXPECT_NE(why.find("cannot"), std::string::npos) << why;
  EXPECT_FALSE(Uloz_obraz(path("out"), solution, pieces, why, quiet));
  EXPECT_NE(why.find("cannot"), std::string::npos) << why;
  EXPECT_FALSE(Uloz_obraz(path("no/such/folder/out.png"), solution, pieces, why, quiet));
  EXPECT_NE(why.find("cannot"), std::string::npos) << why;
  EXPECT_FALSE(QFile::exists(dir_.filePath("out.png")));
}

// The SVG document: well-formed, every cell a shape of its own, and drawn
// (by Qt's own renderer) as the window draws it, outlines included.
TEST_F(Export, SvgHoldsTheSamePictureAsShapes) {
  const std::string pieces = write("zdroj.txt", "1 1 1 100\n2 1 1 100\n");
  const std::string solution = write("sol.txt", "1 5 10 1\n2 5 11 1\n");
  for (const bool outlines : {false, true}) {
    SCOPED_TRACE(outlines);
    std::string why;
    ASSERT_TRUE(Uloz_obraz(path("out.SVG"), solution, pieces, why, quiet, outlines)) << why;
    QFile f(dir_.filePath("out.SVG"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();

    QXmlStreamReader xml(text);
    int shapes = 0;
    QString root;
    // atEnd() is also true after a parse error, so the loop stops on broken XML and hasError()
    // below tells the two endings apart.
    while (!xml.atEnd())
      if (xml.readNext() == QXmlStreamReader::StartElement) {
        if (root.isEmpty()) root = xml.name().toString();
        shapes += xml.name() == QLatin1String("path") || xml.name() == QLatin1String("polygon") ||
                  xml.name() == QLatin1String("polyline") || xml.name() == QLatin1String("line");
      }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(root, "svg");
    EXPECT_GE(shapes, 3);  // the board's outline and the two cells

    QSvgRenderer renderer(text);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, kSirkaObrazu, kVyskaObrazu));
    QImage drawn(kSirkaObrazu, kVyskaObrazu, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; the fill gives the renderer a known ground.
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const QImage expected = Obraz_reseni({{1, 1, 1, 100}, {2, 1, 1, 100}}, {{1, 5, 10, 1}, {2, 5, 11, 1}}, outlines);
    // In order: inside cell (5, 10), inside its neighbour (5, 11), outside the board's outline,
    // and an empty spot within it.
    for (const QPoint p : {QPoint(129, 84), QPoint(138, 78), QPoint(5, 5), QPoint(281, 250)})
      EXPECT_EQ(drawn.pixelColor(p), expected.pixelColor(p)) << p.x() << "," << p.y();
    // The shared edge (row 82 crosses it at x 133.5) is heavier with outlines.
    int black = 0;
    for (int x = 127; x <= 140; ++x) black += qGray(drawn.pixel(x, 82)) < 64;
    if (outlines)
      EXPECT_GE(black, 3);
    else
      EXPECT_LE(black, 2);
  }
}

// A refused or failed SVG export leaves an earlier file of that name as it
// was, and nothing else behind.
TEST_F(Export, FailedSvgLeavesTheEarlierFile) {
  const std::string pieces = write("zdroj.txt", "1 1 1 100\n");
  const std::string solution = write("sol.txt", "1 5 10 1\n");
  const std::string earlier = write("old.svg", "an earlier picture\n");
  // Taken once all inputs exist and with hidden entries included, so a leftover temporary file
  // would make the final listing differ.
  const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  std::string why;
  EXPECT_FALSE(Uloz_obraz(earlier, path("none.txt"), pieces, why, quiet));
  EXPECT_NE(why.find("cannot"), std::string::npos) << why;
  EXPECT_FALSE(Uloz_obraz(earlier, solution, path("none.txt"), why, quiet));
  EXPECT_NE(why.find("cannot"), std::string::npos) << why;
  // Here the output is also the solution input; its bytes must survive this refusal too.
  EXPECT_FALSE(Uloz_obraz(path("old.svg"), path("old.svg"), pieces, why, quiet));
  EXPECT_NE(why.find("cannot"), std::string::npos) << why;
  QFile f(dir_.filePath("old.svg"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "an earlier picture\n");
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

}  // namespace
