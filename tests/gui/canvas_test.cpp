/*
 * Draws polygons on small images and reads single pixels back to compare exact colours at chosen
 * points. A canvas paints either straight on an image or through a painter that is already active,
 * with the Brush and Pen colours set at the time of the call. The first two tests cover the step
 * from colour numbers to Qt colours.
 */
#include "gui/canvas.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

QImage whiteImage(int width = 40, int height = 40) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, so the white must be filled in before a test can look for
  // untouched ones.
  image.fill(Qt::white);
  return image;
}

TEST(Color, ValuesHoldRedInTheLowByte) {
  struct Case {
    TColor value;
    QColor expected;
  };
  // 80000 is 0x013880: the low byte 0x80 is red 128, the middle byte 0x38 is green 56 and the high
  // byte 0x01 is blue 1.
  const Case cases[] = {
      {clBlack, QColor(0, 0, 0)},    {0x0000FF, QColor(255, 0, 0)}, {0x00FF00, QColor(0, 255, 0)},
      {0xFF0000, QColor(0, 0, 255)}, {80000, QColor(128, 56, 1)},   {RGBColor(10, 20, 30), QColor(10, 20, 30)},
  };
  for (const Case& c : cases) EXPECT_EQ(ToQColor(c.value), c.expected) << std::hex << c.value;
}

TEST(Color, ButtonFaceIsTheWindowBackground) {
  EXPECT_EQ(ToQColor(clBtnFace), QGuiApplication::palette().color(QPalette::Active, QPalette::Window));
}

TEST(Canvas, PolygonFillsWithBrushAndOutlinesWithPen) {
  QImage image = whiteImage();
  TCanvas canvas(image);
  canvas.Brush.Color = clRed;
  canvas.Pen.Color = clBlue;
  canvas.Polygon({{5, 5}, {30, 5}, {30, 30}, {5, 30}});

  EXPECT_EQ(image.pixelColor(17, 17), QColor(255, 0, 0));  // inside
  EXPECT_EQ(image.pixelColor(17, 5), QColor(0, 0, 255));   // on the top edge
  EXPECT_EQ(image.pixelColor(5, 17), QColor(0, 0, 255));   // on the left edge
  EXPECT_EQ(image.pixelColor(2, 2), QColor(255, 255, 255));
  EXPECT_EQ(image.pixelColor(35, 35), QColor(255, 255, 255));
}

TEST(Canvas, LaterPolygonsCoverEarlierOnes) {
  QImage image = whiteImage();
  TCanvas canvas(image);
  canvas.Brush.Color = clRed;
  canvas.Polygon({{0, 0}, {39, 0}, {39, 39}, {0, 39}});
  canvas.Brush.Color = clLime;
  // This triangle covers points whose x is not less than y: (25, 15) turns lime, while (12, 25)
  // stays red.
  canvas.Polygon({{10, 10}, {30, 10}, {30, 30}});
  EXPECT_EQ(image.pixelColor(25, 15), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(12, 25), QColor(255, 0, 0));
}

TEST(Canvas, DrawsThroughAnActivePainter) {
  QImage image = whiteImage();
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&image);
    TCanvas canvas(painter);
    canvas.Brush.Color = clLime;
    canvas.Polygon({{5, 5}, {30, 5}, {30, 30}, {5, 30}});
  }
  EXPECT_EQ(image.pixelColor(17, 17), QColor(0, 255, 0));
  // Pen was not set here, so the edge shows its default black.
  EXPECT_EQ(image.pixelColor(17, 5), QColor(0, 0, 0));
}

TEST(Canvas, ReportsEveryDrawingAndIgnoresEmptyPolygons) {
  QImage image = whiteImage();
  TCanvas canvas(image);
  int changes = 0;
  canvas.OnChange = [&] { ++changes; };
  canvas.Polygon({{1, 1}, {9, 1}, {9, 9}});
  // An empty polygon draws nothing and must not report a change, so the count stays at 1.
  canvas.Polygon(std::span<const TPoint>{});
  EXPECT_EQ(changes, 1);
}

TEST(Canvas, FiguresReachingOutsideTheImageAreClipped) {
  QImage image = whiteImage(20, 20);
  TCanvas canvas(image);
  canvas.Brush.Color = clRed;
  canvas.Polygon({{-1000000, -1000000}, {1000000, -1000000}, {1000000, 1000000}, {-1000000, 1000000}});
  EXPECT_EQ(image.pixelColor(10, 10), QColor(255, 0, 0));
}

}  // namespace
