/*
 * Draws a skinned button from left and right end pictures picked by Style, and raises Changed when
 * a left press is released over it. Down tracks the held state and darkens the face while it is
 * set. The first show runs Event_Open once, which resets the colour, offset and Down and then
 * raises OpenMe.
 */
#include "widgets/ui/ms_button.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "app/ui/skin_pictures.h"
#include "widgets/ui/brightness.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

constexpr int kFaceBrightening = 15;
constexpr int kHeldDarkening = -30;

}  // namespace

MSButton::MSButton(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void MSButton::SetCaption(const QString& caption) {
    Caption = caption;
    reDraw(false);
}

void MSButton::Clicked() { emit Changed(); }

void MSButton::reDraw(bool) { update(); }

void MSButton::Event_Open() {
    ForeColor = QColor(0, 0, 0);
    topOffset = 0;
    Down = false;
    emit OpenMe();
}

void MSButton::showEvent(QShowEvent* event) {
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
    QWidget::showEvent(event);
}

void MSButton::mousePressEvent(QMouseEvent* event) {
    // Other mouse buttons are ignored, so those presses pass to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    Down = true;
    reDraw(false);
}

void MSButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    Down = false;
    reDraw(false);
    // Positions are floored, so x 0.6 becomes 0 and gives no click, while x equal to width() still
    // clicks.
    const double x = std::floor(event->position().x()), y = std::floor(event->position().y());
    // The right and bottom edges count, the left edge does not.
    if (x > 0 && x <= width() && y >= 0 && y <= height()) Clicked();
}

void MSButton::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintMe(g);
}

void MSButton::PaintMe(QPainter& g) {
    const int w = width(), h = height();
    const QFont font = systemFontPixels(kTextPixels);
    g.setFont(font);
    // The caption's start is centred, truncated toward zero, and measured with the painter's
    // device metrics.
    const int x = static_cast<int>(std::trunc((w - QFontMetricsF(font, g.device()).horizontalAdvance(Caption)) / 2));

    const QImage* left = nullptr;
    const QImage* right = nullptr;
    // Only styles 16 and 18 have pictures; any other Style paints nothing.
    if (Style == 16) {
        left = &_x_msButtSlvL::msButtSlvL();
        right = &_x_msButtSlvR::msButtSlvR();
    } else if (Style == 18) {
        left = &_x_msButtSlvL18::msButtSlvL18();
        right = &_x_msButtSlvR18::msButtSlvR18();
    } else {
        return;
    }
    if (w <= 0 || h <= 0) return;
    QImage blank(w, h, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    // The face starts as a transparent canvas shifted by kFaceBrightening, and the end pictures go
    // on top of it.
    QImage face = brightnessShifted(blank, kFaceBrightening);
    {
        QPainter into(&face);
        if (left->isNull()) return;
        into.drawImage(QPointF(0, 0), *left);
        if (right->isNull()) return;
        // The right end picture starts kRightEnd pixels from the right edge.
        into.drawImage(QPointF(w - kRightEnd, 0), *right);
    }
    // A held button shows its face darkened by kHeldDarkening.
    g.drawImage(QPointF(0, 0), Down ? brightnessShifted(face, kHeldDarkening) : face);
    g.setPen(ForeColor);
    // The caption's y is topOffset plus FontSize, so FontSize acts as the baseline offset.
    g.drawText(QPointF(x, static_cast<double>(topOffset) + static_cast<double>(FontSize)), Caption);
}

}  // namespace vx
