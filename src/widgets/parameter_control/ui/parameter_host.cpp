/*
 * Routes a panel's mouse events to its parameter controls. Each event's canvas point is divided by
 * the scale in unscaled, controlAt picks a visible control under it, and the press, drag or wheel
 * reaches that control in its own coordinates. A press that asks for drags sets dragged_ and the
 * held button; moves then feed that control until that button is released or the control is
 * removed.
 */
#include "widgets/parameter_control/ui/parameter_host.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/ui/skin_pictures.h"
#include "widgets/parameter_control/hit_test.h"
#include "widgets/parameter_control/ui/zvk_con_painter.h"
#include "widgets/parameter_control/zvk_con.h"
#include "widgets/ui/wheel_sign.h"

namespace vx {
namespace {

LedArea ledArea() {
    // The off LED picture's size is handed to each press.
    const QImage& led = _x_IledR0::IledR0();
    return {led.width(), led.height()};
}

}  // namespace

void ParameterHost::remove(const ZvkCon& control) {
    std::erase(controls_, &control);
    // A removed control can no longer receive the rest of a drag.
    if (dragged_ == &control) dragged_ = nullptr;
}

bool ParameterHost::unscaled(QPointF canvasPoint, Point& out) const {
    if (!(scale > 0.0f)) return false;
    constexpr double kFar = 1e9;
    // A scale such as 0.8 is not exact in a float: without the margin, 88 / 0.8 would give 109.
    constexpr double kMargin = 1e-3;
    // At scale 2, canvas point 101 gives floor(50.5 + 0.001) = 50.
    const double x = std::floor(canvasPoint.x() / scale + kMargin);
    const double y = std::floor(canvasPoint.y() / scale + kMargin);
    // Also refuses NaN, which fails every comparison.
    if (!(std::abs(x) < kFar && std::abs(y) < kFar)) return false;
    out = {static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)};
    return true;
}

ZvkCon* ParameterHost::controlAt(QPointF canvasPoint) const {
    Point p{};
    if (!unscaled(canvasPoint, p)) return nullptr;
    if (strip) {
        for (ZvkCon* c : controls_)
            if (c->Visible && strictlyInside(p.x, p.y, c->Left, c->Top, c->width, c->Height)) return c;
        return nullptr;
    }
    // Walks backwards, so the control painted last, on top, wins; left and top edges hit, right
    // and bottom edges do not.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        const ZvkCon& c = **it;
        if (c.Visible && p.x >= c.Left && p.x < std::int64_t{c.Left} + c.width && p.y >= c.Top &&
            p.y < std::int64_t{c.Top} + c.Height)
            return *it;
    }
    return nullptr;
}

void ParameterHost::paint(QPainter& g) const {
    for (ZvkCon* c : controls_) ImageG(*c, g, scale);
}

void ParameterHost::repaint(const ZvkCon& control) const {
    const double s = scale;
    // The scaled rectangle is rounded outward to whole pixels and grown by one on each side.
    canvas_.update(QRectF(control.Left * s, control.Top * s, control.width * s, control.Height * s)
                       .toAlignedRect()
                       .adjusted(-1, -1, 1, 1));
}

bool ParameterHost::isContextual(const QMouseEvent& event) {
    if (event.button() == Qt::RightButton) return true;
#ifdef Q_OS_MACOS
    // Qt reports the Control key as Meta on macOS.
    if (event.button() == Qt::LeftButton && event.modifiers().testFlag(Qt::MetaModifier)) return true;
#endif
    return false;
}

void ParameterHost::mousePress(QMouseEvent& event) {
    event.accept();
    // The press is still accepted, and the running drag is left as it is.
    if (dragged_) return;  // a second button during a drag
    ZvkCon* control = controlAt(event.position());
    if (!control) {
        // Under the strip rule, an empty spot passes the press to the parent; a panel keeps it.
        if (strip) event.ignore();
        return;
    }
    Point p{};
    // This cannot fail here, because controlAt already unscaled the same point.
    unscaled(event.position(), p);
    const bool drags = control->E_MouseDown(base, p.x - control->Left, p.y - control->Top, ledArea(),
                                            isContextual(event));
    if (drags) {
        dragged_ = control;
        heldButton_ = static_cast<int>(event.button());
    }
    if (strip) event.setAccepted(drags);
}

void ParameterHost::mouseMove(QMouseEvent& event) {
    event.accept();
    // Recorded before the drag check, since the strip's wheel uses it.
    lastMove_ = event.position();
    Point p{};
    if (!dragged_ || !unscaled(event.position(), p)) return;
    dragged_->E_MouseDrag(p.x - dragged_->Left, p.y - dragged_->Top);
}

void ParameterHost::mouseRelease(QMouseEvent& event) {
    event.accept();
    // A release of any other button leaves the drag running.
    if (static_cast<int>(event.button()) == heldButton_) dragged_ = nullptr;
}

void ParameterHost::wheel(QWheelEvent& event) {
    const QPointF at = strip ? lastMove_ : event.position();
    ZvkCon* control = controlAt(at);
    Point p{};
    if (!control || !unscaled(at, p)) {
        event.ignore();
        return;
    }
    // Horizontal wheel steps reach the control negated.
    const std::int64_t dx = -static_cast<std::int64_t>(event.angleDelta().x());
    event.setAccepted(control->E_MouseWheel(base, p.x - control->Left, p.y - control->Top, dx, wheelDy(event)));
}

}  // namespace vx
