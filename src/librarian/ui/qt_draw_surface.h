#pragma once
// The record rows' drawing surface on a QPainter, and the drag pictures of
// program and combo rows.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <string>

#include "widgets/draw_surface.h"

namespace vx {

class T4_Program;
class T4_Combo;

// Paints into one cell of the painter's device: the cell's top-left corner is
// the origin and the cell clips. The painter's state is restored on destruction.
class QPainterSurface : public DrawSurface {
public:
    // How far before the cell's right edge a text ends.
    static constexpr int kTextRightMargin = 4;

    QPainterSurface(QPainter& painter, const QRect& cell);
    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    double width() const override { return cell_.width(); }
    double height() const override { return cell_.height(); }
    void fill(const SurfaceRect& area, Rgb colour) override;
    void drawPicture(SurfacePicture picture, const SurfaceRect& source, const SurfaceRect& target) override;
    void drawPictureAt(SurfacePicture picture, double x, double y) override;
    // A text that would run past the cell's right edge (the widest names in a
    // narrow list), or past `right`, is narrowed, then made a little smaller,
    // to end before it.
    void drawText(const std::string& text, int x, int baseline, const TextStyle& style, Rgb colour) override;
    void drawTextBefore(const std::string& text, int x, int baseline, int right, const TextStyle& style,
                        Rgb colour) override;
    void drawLine(int x1, int y1, int x2, int y2, Rgb colour) override;

private:
    QPainter& painter_;
    QRect cell_;
};

// Shown where the LCD picture is missing.
inline constexpr Rgb kLcdFallback{16, 24, 32};
// Drag pictures are cut to this many pixels a side.
inline constexpr int kMaxDragSide = 2048;

// A new 32-bit picture of the record's unselected row, width x height
// pixels; the height chooses the kind of row (20 name only, 32 name and
// category, any other expanded). A null picture for a side of 0 or less.
QImage Drag_Program(const T4_Program& record, long long bank, long long row, long long width, long long height);
QImage Drag_Program(const T4_Combo& record, long long bank, long long row, long long width, long long height);

}  // namespace vx
