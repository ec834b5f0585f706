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

    // Fills the polygon with the brush and outlines it with the pen.
    void Polygon(std::span<const TPoint> points);
    void Polygon(std::initializer_list<TPoint> points) {
        Polygon(std::span<const TPoint>(points.begin(), points.size()));
    }

    // Called after every drawing operation (a form repaints its window).
    std::function<void()> OnChange;

private:
    void Draw(QPainter& painter, std::span<const TPoint> points) const;

    QImage* image_ = nullptr;
    QPainter* painter_ = nullptr;
};
