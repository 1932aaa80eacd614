/*
 * Draws a flat button with a left- or right-facing arrow and emits Action on a left-button release
 * inside it. Arbdowm, set on press and cleared on release, switches the fill and outline shades.
 * Presses with other buttons are ignored and passed on to the parent.
 */
#include "widgets/ui/arrow_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

#include "app/ui/skin_pictures.h"

namespace vx {

ArrowButton::ArrowButton(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

// Centred, and may fall on a half pixel, since an odd leftover width divides by 2.0.
QPointF ArrowButton::arrowPosition(int w, int h) { return {(w - kArrowWidth) / 2.0, (h - kArrowHeight) / 2.0}; }

void ArrowButton::reDraw(bool) { update(); }

void ArrowButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    Arbdowm = true;
    reDraw(false);
}

void ArrowButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    Arbdowm = false;
    // Flooring makes a release within the last fractional pixel read as being on the edge.
    const double x = std::floor(event->position().x()), y = std::floor(event->position().y());
    // Edges do not count.
    if (x > 0 && x < width() && y > 0 && y < height()) {
        // Receivers of Action may delete the button, and the guard then skips the repaint.
        QPointer<ArrowButton> alive(this);
        emit Action();
        if (!alive) return;
    }
    reDraw(false);
}

void ArrowButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const int w = width(), h = height();
    g.fillRect(QRect(0, 0, w, h), Arbdowm ? QColor(0x49, 0x49, 0x49) : QColor(0x38, 0x38, 0x38));
    g.setPen(Arbdowm ? QColor(0x88, 0x88, 0x88) : QColor(0x6A, 0x6A, 0x6A));
    g.setBrush(Qt::NoBrush);
    // Qt's outline covers one pixel more than the size given.
    g.drawRect(0, 0, w - 1, h - 1);
    // A Facing other than 0 or 1 draws only the box, with no arrow.
    const QImage* arrow = Facing == 0   ? &_x_Arrowleft::Arrowleft()
                          : Facing == 1 ? &_x_Arrowright::Arrowright()
                                        : nullptr;
    if (arrow && !arrow->isNull()) g.drawImage(arrowPosition(w, h), *arrow);
}

}  // namespace vx
