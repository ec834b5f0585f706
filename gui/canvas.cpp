/*
 * Draws every figure along one path: Polygon and Line pass a drawing step to Paint, which picks
 * the target, applies the settings through Prepare and then calls OnChange.
 */
#include "gui/canvas.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

TCanvas::TCanvas(QImage& target) : image_(&target) {}

TCanvas::TCanvas(QPainter& painter) : painter_(&painter) {}

template <class Draw>
void TCanvas::Paint(Draw draw) {
  if (painter_ != nullptr) {
    // The painter outlives this call; without save and restore the offset and scale would pile up
    // from figure to figure.
    painter_->save();
    Prepare(*painter_);
    draw(*painter_);
    painter_->restore();
  } else {
    if (image_->isNull()) return;
    QPainter painter(image_);
    Prepare(painter);
    draw(painter);
  }
  if (OnChange) OnChange();
}

void TCanvas::Polygon(std::span<const TPoint> points) {
  if (points.empty()) return;
  QPolygon polygon;
  polygon.reserve(int(points.size()));
  for (const TPoint& p : points) polygon << QPoint(p.X, p.Y);
  Paint([&](QPainter& painter) { painter.drawPolygon(polygon); });
}

void TCanvas::Line(TPoint a, TPoint b) {
  Paint([&](QPainter& painter) { painter.drawLine(QPoint(a.X, a.Y), QPoint(b.X, b.Y)); });
}

void TCanvas::Prepare(QPainter& painter) const {
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (Scale != 1 || OffsetX != 0 || OffsetY != 0) {
    // Translating first keeps the offset unscaled: with Scale 2 and OffsetX 10, x = 3 lands at 16;
    // in the other order it would land at 26.
    painter.translate(OffsetX, OffsetY);
    painter.scale(Scale, Scale);
  }
  painter.setBrush(ToQColor(Brush.Color));
  QPen pen(ToQColor(Pen.Color));
  pen.setWidth(Pen.Width < 1 ? 1 : Pen.Width);
  painter.setPen(pen);
}
