#include "gui/canvas.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygon>

TCanvas::TCanvas(QImage& target) : image_(&target) {}

TCanvas::TCanvas(QPainter& painter) : painter_(&painter) {}

void TCanvas::Polygon(std::span<const TPoint> points) {
    if (points.empty())
        return;
    if (painter_ != nullptr) {
        painter_->save();
        Draw(*painter_, points);
        painter_->restore();
    } else {
        if (image_->isNull())
            return;
        QPainter painter(image_);
        Draw(painter, points);
    }
    if (OnChange)
        OnChange();
}

void TCanvas::Draw(QPainter& painter, std::span<const TPoint> points) const {
    QPolygon polygon;
    polygon.reserve(int(points.size()));
    for (const TPoint& p : points)
        polygon << QPoint(p.X, p.Y);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(ToQColor(Brush.Color));
    QPen pen(ToQColor(Pen.Color));
    pen.setWidth(Pen.Width < 1 ? 1 : Pen.Width);
    painter.setPen(pen);
    painter.drawPolygon(polygon);
}
