/*
 * Drives the keyboard wheels and the stepping controls. Event_Open runs once at the first show: it
 * sizes a wheel to its slot picture and derives Range through SetMinMax. Drags on a wheel map the
 * pointer's y through Range to a value, which SetValue shows and ValueChanged reports. The
 * stepping kinds move by Increment from the arrow keys and the mouse wheel; Increment reports
 * before it shows. mValue holds the value last shown, so a repeat of it is dropped.
 */
#include "widgets/ui/parameter_p.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "app/ui/skin_pictures.h"
#include "base/pref_module.h"
#include "widgets/ui/wheel_sign.h"

namespace vx {
namespace {

// The framework's arrow-key codes: 28 left, 29 right, 30 up, 31 down.
int arrowCode(int key) {
    switch (key) {
        case Qt::Key_Left:
            return 28;
        case Qt::Key_Right:
            return 29;
        case Qt::Key_Up:
            return 30;
        case Qt::Key_Down:
            return 31;
        default:
            return 0;
    }
}

// Far enough outside any control that drawing there shows nothing.
constexpr double kFarAway = 1e6;

}  // namespace

ParameterP::ParameterP(QWidget* parent) : QWidget(parent) {}

bool ParameterP::steps() const {
    // The wheels, 30 and 31, are not stepping kinds, so arrow keys and the mouse wheel never move
    // them.
    return (CntType >= 1 && CntType <= 4) || (CntType >= 10 && CntType <= 13) || (CntType >= 20 && CntType <= 23);
}

void ParameterP::reDraw(bool) { update(); }

void ParameterP::Event_Open() {
    // kNothingShown is negative, so the first value of 0 or more is never taken for a repeat.
    mValue = kNothingShown;
    Value = Min;
    if (isWheel()) {
        const QImage& slot = _x_SliderVBlue::SliderVBlue();
        // A missing slot picture leaves the size the host gave.
        if (!slot.isNull()) resize(slot.size());
    }
    // Wheels take no keyboard focus, so only the stepping kinds receive arrow keys.
    setFocusPolicy(isWheel() ? Qt::NoFocus : Qt::StrongFocus);
    SetMinMax(Min, Max);
}

void ParameterP::showEvent(QShowEvent* event) {
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
    QWidget::showEvent(event);
}

void ParameterP::SetMinMax(long long min, long long max) {
    Min = min;
    Max = max;
    if (!isWheel()) return;
    // No travel (a slot no taller than the thumb) leaves Range 0 instead of
    // dividing by zero: a drag then gives Max and the thumb sits at the top.
    const double travel = static_cast<double>(height()) - _x_ThumbBlue::ThumbBlue().height();
    // Example: height 100, thumb 20, Min 0 and Max 127 give a travel of 80 and a Range of 1.5875
    // values per pixel.
    Range = travel > 0 ? static_cast<float>((static_cast<double>(Max) - static_cast<double>(Min)) / travel) : 0.0f;
    if (CntType == kPitchWheel) SetValue(64);
}

void ParameterP::SetValue(long long v) {
    Value = v;
    // Value is stored even when it is negative or a repeat. mValue advances only for kind 4 and
    // the wheels, so other kinds repaint on every value of 0 or more.
    if (v < 0 || v == mValue) return;
    if (CntType == 4 || isWheel()) mValue = v;
    reDraw(false);
}

void ParameterP::Increment(long long delta) {
    long long n = 0;
    // A step that would overflow long long is dropped.
    if (__builtin_add_overflow(Value, delta, &n)) return;
    // A value outside Min..Max, or equal to the one shown, changes nothing and reports nothing.
    if (n < Min || n > Max || n == mValue) return;
    Value = n;
    emit ValueChanged();
    if (steps()) SetValue(n);
}

double ParameterP::thumbTop() const {
    if (Range == 0 || !std::isfinite(Range)) return 0;
    // Max sits at the top. With Range 1.5875 and Max 127, Value 127 gives 0 and Value 0 gives 80,
    // the bottom of the travel.
    const double y = (static_cast<double>(Max) - static_cast<double>(Value)) / Range;
    return std::clamp(y, -kFarAway, kFarAway);
}

void ParameterP::PaintVertic(QPainter& g) {
    if (!isWheel()) return;
    const QImage& slot = _x_SliderVBlue::SliderVBlue();
    if (slot.isNull()) return;
    g.drawImage(QPointF(0, 0), slot);
    const QImage& thumb = _x_ThumbBlue::ThumbBlue();
    if (thumb.isNull()) return;
    g.drawImage(QPointF(kThumbLeft, thumbTop()), thumb);
}

void ParameterP::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PaintVertic(g);
}

// Anything other than a left press on a wheel goes on to the parent.
void ParameterP::mousePressEvent(QMouseEvent* event) {
    if (!isWheel() || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = true;
}

void ParameterP::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !isWheel()) {
        event->ignore();
        return;
    }
    // A pointer less than kGrip below the top counts as 0, the top of the travel.
    const double d = std::max(0.0, std::floor(event->position().y()) - kGrip);
    // Example: Range 1.5875, Min 0, Max 127 and pointer y 50 give d 40, k 63 and v 64.
    const double k = std::floor(d * static_cast<double>(Range));
    const double v = static_cast<double>(Max) + static_cast<double>(Min) - k;
    // Clamped before the cast, so a drag far outside the slot cannot overflow the conversion.
    long long value = v >= static_cast<double>(Max)   ? Max
                      : v <= static_cast<double>(Min) ? Min
                                                      : static_cast<long long>(v);
    if (value < Min) value = Min;
    // A drag that stays on the value shown neither repaints nor reports.
    if (value == mValue) return;
    SetValue(value);
    emit ValueChanged();
}

void ParameterP::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Only a left-button release ends the press.
    pressed_ = false;
    emit released();
}

void ParameterP::keyPressEvent(QKeyEvent* event) {
    const int code = arrowCode(event->key());
    if (steps()) {
        if (code == 28 || code == 30) Increment(-1);
        if (code == 29 || code == 31) Increment(1);
    }
    // Never marked handled.
    event->ignore();
}

void ParameterP::wheelEvent(QWheelEvent* event) {
    if (!isWheel()) {
        const std::int64_t dy = wheelDy(*event);
        // The step size comes from the preferences.
        const long long step = Pref_Module::Pref_Control[Pref_Module::kWheelStep];
        // Negating LLONG_MIN would overflow, so such a step never moves down.
        if (dy < 0 && step != LLONG_MIN) Increment(-step);
        if (dy > 0) Increment(step);
    }
    // Left unaccepted in every case, so the parent also receives the turn.
    event->ignore();
}

}  // namespace vx
