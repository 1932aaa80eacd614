/*
 * Implements the skinned canvas and its text helpers. Qt's events reach the control's Event_
 * handlers with positions floored to whole pixels. A press taken by Event_MouseDown is recorded in
 * held_, and only the release of that same button ends it and calls Event_MouseUp. Painting goes
 * through Event_Paint, guarded so that an exception ends only that paint.
 */
#include "widgets/ui/skin_canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "widgets/ui/system_font.h"
#include "widgets/ui/wheel_sign.h"

namespace vx {
namespace {

// Floored rather than rounded: x -0.5 becomes -1, which lies outside the control.
QPoint framePoint(const QPointF& at) { return {int(std::floor(at.x())), int(std::floor(at.y()))}; }

// Far enough out that no caption drawn there reaches the largest widget.
constexpr double kFarOut = 1 << 24;
// Texts larger than this many pixels are left out, as everywhere in the skin.
constexpr long long kLargestText = 10000;

}  // namespace

bool setCaptionFont(QPainter& g, long long size, bool bold) {
    if (size > kLargestText) return false;
    // Checked against kLargestText first, so the cast to int cannot truncate.
    QFont font = systemFontPixels(size > 0 ? int(size) : 0, bold);
    // The italic setting carries over from the painter's current font.
    font.setItalic(g.font().italic());
    g.setFont(font);
    return true;
}

void drawTextAt(QPainter& g, const QString& text, double x, double y) {
    if (text.isEmpty() || !(std::abs(x) < kFarOut && std::abs(y) < kFarOut)) return;
    g.drawText(QPointF(x, y), text);
}

SkinCanvas::SkinCanvas(QWidget* parent) : QWidget(parent) {}

void SkinCanvas::reDraw(bool) { update(); }

void SkinCanvas::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // A paint that fails ends there; nothing may leave a Qt event handler.
    try {
        Event_Paint(g);
    } catch (...) {
    }
}

void SkinCanvas::showEvent(QShowEvent* event) {
    // The base show runs first. opened_ lets Event_Open fire at the first show only, not when the
    // control is shown again.
    QWidget::showEvent(event);
    if (opened_) return;
    opened_ = true;
    Event_Open();
}

void SkinCanvas::mousePressEvent(QMouseEvent* event) {
    event->accept();
    // While a press is taken, held_ stays on the first button.
    if (held_ != Qt::NoButton) return;
    const QPoint at = framePoint(event->position());
    // A declined press leaves held_ clear, so the drags and the release that follow are ignored.
    if (Event_MouseDown(at.x(), at.y())) held_ = event->button();
}

void SkinCanvas::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (held_ == Qt::NoButton) return;
    const QPoint at = framePoint(event->position());
    Event_MouseDrag(at.x(), at.y());
}

void SkinCanvas::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // The release of any other button leaves the taken press held.
    if (held_ == Qt::NoButton || event->button() != held_) return;
    held_ = Qt::NoButton;
    const QPoint at = framePoint(event->position());
    Event_MouseUp(at.x(), at.y());
}

void SkinCanvas::wheelEvent(QWheelEvent* event) {
    const QPoint at = framePoint(event->position());
    // With no MouseWheel handler the event stays unaccepted and goes to the parent.
    event->setAccepted(MouseWheel && MouseWheel(at.x(), at.y(), wheelDy(*event)));
}

void SkinCanvas::enterEvent(QEnterEvent*) { Event_MouseEnter(); }

void SkinCanvas::leaveEvent(QEvent*) { Event_MouseExit(); }

}  // namespace vx
