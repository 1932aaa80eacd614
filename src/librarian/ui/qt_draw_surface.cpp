/*
 * Carries the record rows' drawing onto Qt. QPainterSurface turns one cell of a QPainter's device
 * into a DrawSurface whose origin is the cell's corner, mapping colours, rectangles, fonts,
 * built-in pictures and text onto QPainter calls. The painter's state is saved when a surface is
 * made and restored when it ends, so each surface must end before the painter serves the next
 * cell. Drag_Program makes a fresh black picture and paints one unselected row of a program or
 * combo record into it through such a surface.
 */
#include "librarian/ui/qt_draw_surface.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QPen>
#include <QString>
#include <algorithm>

#include "app/ui/molcd.h"
#include "librarian/record_rows.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "widgets/ui/fitted_text.h"
#include "widgets/ui/name_bytes.h"

namespace vx {
namespace {

QColor qColour(Rgb c) { return QColor(c.r, c.g, c.b); }
QRect qRect(const SurfaceRect& r) { return QRect(r.x, r.y, r.w, r.h); }

QFont fontFor(const TextStyle& style) {
    // The row font maps to the system's general font; any other name is read as Latin-1 bytes.
    QFont font = style.font == kRowFont ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                        : QFont(QString::fromLatin1(style.font.data(), qsizetype(style.font.size())));
    // Point sizes are taken as pixel sizes so that texts fit the fixed rows.
    font.setPixelSize(std::max(1, style.size));
    font.setBold(style.bold);
    return font;
}

template <class Record>
QImage dragPicture(const Record& record, long long bank, long long row, long long width, long long height) {
    if (width <= 0 || height <= 0) return QImage();
    const int w = static_cast<int>(std::min<long long>(width, kMaxDragSide));
    const int h = static_cast<int>(std::min<long long>(height, kMaxDragSide));
    QImage picture(w, h, QImage::Format_RGB32);
    // A picture Qt could not allocate is returned null.
    if (picture.isNull()) return picture;
    picture.fill(Qt::black);
    QPainter painter(&picture);
    QPainterSurface surface(painter, picture.rect());
    // The height as passed, not the cut one, chooses the row kind, and the row is painted
    // unselected.
    paintRow(record, dragRowKind(height), false, bank, row, surface);
    return picture;
}

}  // namespace

QPainterSurface::QPainterSurface(QPainter& painter, const QRect& cell) : painter_(painter), cell_(cell) {
    // The save and the matching restore keep this cell's translation and clip out of the next one;
    // the clip intersects, so a clip the caller set still holds.
    painter_.save();
    painter_.translate(cell_.topLeft());
    painter_.setClipRect(QRect(0, 0, cell_.width(), cell_.height()), Qt::IntersectClip);
    painter_.setRenderHint(QPainter::Antialiasing, false);
}

QPainterSurface::~QPainterSurface() { painter_.restore(); }

void QPainterSurface::fill(const SurfaceRect& area, Rgb colour) { painter_.fillRect(qRect(area), qColour(colour)); }

namespace {

const QImage& imageOf(SurfacePicture picture) {
    // SendIcon, like any value outside the switch, falls through to the send picture.
    switch (picture) {
        case SurfacePicture::LcdBackground:
            return _x_MoLCD::MoLCD();
        case SurfacePicture::LcdBackgroundSmall:
            return _x_MoLCD_sm::MoLCD_sm();
        case SurfacePicture::SendIcon:
            break;
    }
    return _x_SendPh_up::SendPh_up();
}

}  // namespace

void QPainterSurface::drawPicture(SurfacePicture picture, const SurfaceRect& source, const SurfaceRect& target) {
    const QImage* image = &imageOf(picture);
    // A picture smaller than the area asked for gives what it has, stretched.
    const QRect from = image ? qRect(source).intersected(image->rect()) : QRect();
    if (!image || image->isNull() || from.isEmpty()) {
        fill(target, kLcdFallback);
        return;
    }
    painter_.drawImage(qRect(target), *image, from);
}

void QPainterSurface::drawPictureAt(SurfacePicture picture, double x, double y) {
    const QImage& image = imageOf(picture);
    if (!image.isNull()) painter_.drawImage(QPointF(x, y), image);
}

void QPainterSurface::drawText(const std::string& text, int x, int baseline, const TextStyle& style, Rgb colour) {
    drawTextBefore(text, x, baseline, cell_.width(), style, colour);
}

void QPainterSurface::drawTextBefore(const std::string& text, int x, int baseline, int right, const TextStyle& style,
                                     Rgb colour) {
    painter_.setFont(fontFor(style));
    painter_.setPen(qColour(colour));
    // room runs from x to the nearer of right and the cell's edge, less the margin: a 200-wide
    // cell, a right of 150 and an x of 10 give 136. With no room the text is drawn whole and the
    // clip cuts it.
    const int room = std::min(right, cell_.width()) - kTextRightMargin - x;
    if (room > 0)
        drawTextWithin(painter_, QPointF(x, baseline), room, NameBytes::shown(text));
    else
        painter_.drawText(QPoint(x, baseline), NameBytes::shown(text));
}

void QPainterSurface::drawLine(int x1, int y1, int x2, int y2, Rgb colour) {
    painter_.setPen(QPen(qColour(colour), 0));  // cosmetic: one pixel wide
    painter_.drawLine(QPoint(x1, y1), QPoint(x2, y2));
}

QImage Drag_Program(const T4_Program& record, long long bank, long long row, long long width, long long height) {
    return dragPicture(record, bank, row, width, height);
}

QImage Drag_Program(const T4_Combo& record, long long bank, long long row, long long width, long long height) {
    return dragPicture(record, bank, row, width, height);
}

}  // namespace vx
