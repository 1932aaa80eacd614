/*
 * Paints two stacked halves and turns presses into their signals. halfAt maps a point to a half.
 * Event_MouseDown stores that half in held_, repaints and emits Up or Down straight away, and
 * Event_MouseUp clears held_ and repaints. Event_Paint reads held_ to draw the held half sunk, so
 * the press and the picture always agree.
 */
#include "widgets/ui/up_down_arrows.h"

#include <QPainter>
#include <QPainterPath>

namespace vx {
namespace {

const QColor kFace(0xE4, 0xE4, 0xE4);
const QColor kSunk(0xA8, 0xA8, 0xA8);
const QColor kEdge(0x70, 0x70, 0x70);
const QColor kArrow(0x30, 0x30, 0x30);

// A small filled triangle centred in area, pointing up or down.
void arrow(QPainter& g, const QRectF& area, bool up) {
    const double cx = area.center().x();
    const double cy = area.center().y();
    // The half-width keeps 2 px of margin and is capped at 3.5: a width of 15 gives min(5.5, 3.5)
    // = 3.5, a width of 5 gives 0.5, and a width of 4 or less gives 0, so no arrow is drawn.
    const double half = std::min(area.width() / 2 - 2, 3.5);
    if (half <= 0) return;
    // The triangle is half tall and 2 × half wide, centred vertically on cy; for example, half =
    // 3.5 spans from cy - 1.75 to cy + 1.75.
    const double tip = up ? cy - half / 2 : cy + half / 2;
    const double base = up ? cy + half / 2 : cy - half / 2;
    QPainterPath p;
    p.moveTo(cx, tip);
    p.lineTo(cx + half, base);
    p.lineTo(cx - half, base);
    p.closeSubpath();
    g.fillPath(p, kArrow);
}

}  // namespace

UpDownArrows::UpDownArrows(QWidget* parent) : SkinCanvas(parent) {}

UpDownArrows::Half UpDownArrows::halfAt(int x, int y, int w, int h) {
    if (x < 0 || y < 0 || x >= w || y >= h) return Half::None;
    // Comparing 2 * y with h avoids integer rounding and matches the painted split: for h = 9,
    // rows 0-4 are upper (8 < 9) and rows 5-8 are lower, just as middle = 5 in Event_Paint.
    return 2 * y < h ? Half::Upper : Half::Lower;
}

void UpDownArrows::Event_Paint(QPainter& g) {
    const int w = width();
    const int h = height();
    // Rounding up gives the extra row of an odd height to the upper half, which is the same split
    // that halfAt uses.
    const int middle = (h + 1) / 2;
    const QRect upper(0, 0, w, middle);
    const QRect lower(0, middle, w, h - middle);
    g.fillRect(upper, held_ == Half::Upper ? kSunk : kFace);
    g.fillRect(lower, held_ == Half::Lower ? kSunk : kFace);
    g.setPen(kEdge);
    g.drawRect(0, 0, w - 1, h - 1);
    // The divider falls on the first row of the lower half, between the side edges.
    g.drawLine(1, middle, w - 2, middle);
    g.setRenderHint(QPainter::Antialiasing);
    arrow(g, upper, true);
    // The lower arrow's area starts one pixel lower so that the arrow is centred below the divider
    // line and not on it.
    arrow(g, lower.adjusted(0, 1, 0, 0), false);
}

bool UpDownArrows::Event_MouseDown(int x, int y) {
    held_ = halfAt(x, y, width(), height());
    // A press outside the control is reported as not taken, and nothing is repainted.
    if (held_ == Half::None) return false;
    reDraw();
    if (held_ == Half::Upper)
        emit Up();
    else
        emit Down();
    // The signal fires on the press, not on the release, once for each press.
    return true;
}

void UpDownArrows::Event_MouseUp(int, int) {
    held_ = Half::None;
    reDraw();
}

}  // namespace vx
