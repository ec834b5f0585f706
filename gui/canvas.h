#pragma once

#include "gui/color.h"

#include <functional>
#include <initializer_list>
#include <span>

class QImage;
class QPainter;

struct TPoint {
  int X = 0;
  int Y = 0;
};

struct TBrush {
  TColor Color = clWhite;  // fill of closed figures
};

struct TPen {
  TColor Color = clBlack;  // outline of figures
  int Width = 1;
};

// A drawing surface with the current fill and outline settings. It draws
// either into an image it keeps a reference to (a form's kept picture, or an
// offscreen image for export) or through a painter that is already active on
// any paint device. Drawing is aliased so that every pixel is exactly the
// brush or the pen colour.
class TCanvas {
 public:
  explicit TCanvas(QImage& target);
  explicit TCanvas(QPainter& painter);

  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TBrush Brush;
  TPen Pen;
  // Every figure is scaled by Scale about the origin, then moved by
  // (OffsetX, OffsetY): a picture drawn at its own size fills a larger
  // window. The identity draws exactly the given pixels.
  double Scale = 1;
  double OffsetX = 0;
  double OffsetY = 0;

  // Fills the polygon with the brush and outlines it with the pen.
  void Polygon(std::span<const TPoint> points);
  void Polygon(std::initializer_list<TPoint> points) {
    Polygon(std::span<const TPoint>(points.begin(), points.size()));
  }
  // Draws the segment from a to b with the pen.
  void Line(TPoint a, TPoint b);

  // Called after every drawing operation (a form repaints its window).
  std::function<void()> OnChange;

 private:
  // Runs draw on the target's painter with the pen and brush set.
  template <class Draw>
  void Paint(Draw draw);
  void Prepare(QPainter& painter) const;

  QImage* image_ = nullptr;
  QPainter* painter_ = nullptr;
};
