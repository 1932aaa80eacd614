/*
 * Each press handler flips its switch's stored state, repaints through reDraw and emits the
 * class's signal; each paint handler draws skin pictures chosen by that state. ClickedSwitch keeps
 * the state and press handling shared by LedCheckClassLb, LedCheckClass and msCheckClass.
 */
#include "widgets/ui/led_switches.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

#include "app/ui/skin_pictures.h"
#include "widgets/ui/fitted_text.h"

namespace vx {
namespace {

// The LED picture for a state, shared by all three ClickedSwitch classes.
const QImage& checkLed(bool on) { return on ? _x_LED_Ch1::LED_Ch1() : _x_LED_Ch0::LED_Ch0(); }

// Clamps to the int range before the geometry is set: 5000000000 becomes 2147483647, and anything
// below INT_MIN becomes INT_MIN.
int toInt(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

const QColor kLabelGround(0x28, 0x28, 0x28);
// The caption of LedCheckClassLb is centred as a line of this height.
constexpr int kLabelLine = 12;
constexpr double kLabelCaptionLeft = 24;

constexpr int kBackgroundStrip = 100;
constexpr int kCheckFrame = 15;
constexpr double kCheckCaptionLeft = 20;
constexpr double kCheckBaseline = 12;

}  // namespace

void ClickedSwitch::SetValue(bool value) {
    on_ = value;
    reDraw(false);
}

bool ClickedSwitch::Event_MouseDown(int, int) {
    // The value flips before Clicked is emitted, so a Clicked handler already reads the new state.
    SetValue(!on_);
    emit Clicked();
    return false;
}

LedCheckClassLb::LedCheckClassLb(QWidget* parent) : ClickedSwitch(parent) {}

void LedCheckClassLb::Paint_Me(QPainter& g) {
    g.fillRect(QRectF(0, 0, width(), height()), kLabelGround);
    const QImage& led = checkLed(on_);
    if (Caption_.isEmpty()) {
        g.drawImage(QPointF(0, 0), led);
        return;
    }
    // Top of the 12-pixel caption line, centred and truncated toward zero: height 20 gives 4,
    // height 15 gives 1.
    const double y0 = std::trunc((height() - kLabelLine) / 2.0);
    if (led.isNull()) return;
    g.drawImage(QPointF(0, y0), led);
    g.setPen(fcolor);
    // Bold as the painter has it.
    if (!setCaptionFont(g, tSize, g.font().bold())) return;
    // The baseline lies tSize below the line's top: y0 4 and tSize 11 put it at 15.
    drawTextAt(g, Caption_, kLabelCaptionLeft, y0 + double(tSize));
}

LedClass::LedClass(QWidget* parent) : SkinCanvas(parent) {}

void LedClass::Value(bool on) {
    mValue_ = on;
    reDraw(false);
}

void LedClass::SetValue(bool value) {
    mValue_ = value;
    reDraw(false);
}

bool LedClass::Event_MouseDown(int, int) {
    Value(!mValue_);
    emit ChangeValue(mValue_);
    reDraw(false);
    return false;
}

bool LedClass::shown() const { return parentWidget() ? isVisibleTo(parentWidget()) : isVisible(); }

void LedClass::PaintSwitch(QPainter& g) {
    if (!shown()) return;
    g.drawImage(QPointF(0, 0), mValue_ ? _x_IledR1::IledR1() : _x_IledR0::IledR0());
}

bool LedClass::IsMe(long long x, long long y) const {
    // Strict on every side and in the parent's coordinates: a control at x 10 that is 20 wide
    // answers for x 11 to 29, but not for 10 or 30.
    return shown() && this->x() < x && x < this->x() + width() && this->y() < y && y < this->y() + height();
}

void LedClass::Constructor(long long left, long long top, long long width, long long height, const QString&, long long,
                           const QColor&, bool, QPainter* gx, bool visible) {
    setGeometry(toInt(left), toInt(top), toInt(width), toInt(height));
    setVisible(visible);
    GX = gx;
}

CheckBoxClass::CheckBoxClass(QWidget* parent) : SkinCanvas(parent) {}

bool CheckBoxClass::Event_MouseDown(int, int) {
    Value_ = !Value_;
    emit Action();
    reDraw(false);
    return false;
}

void CheckBoxClass::Event_Open() {
    // Only the height is forced, and the width is kept; OpenMe follows so its handlers see the
    // final size.
    resize(width(), kHeight);
    emit OpenMe();
}

void CheckBoxClass::PaintMe(QPainter& g) {
    // No yielding between strips: this runs inside a paint event.
    const QImage& back = _x_Par_GBack::Par_GBack();
    if (back.isNull()) return;
    const QRectF strip(0, 0, kBackgroundStrip, height());
    // Strips start every 100 pixels up to and including the width: width 250 gives strips at 0,
    // 100 and 200.
    for (int x = 0; x <= width(); x += kBackgroundStrip)
        g.drawImage(QRectF(x, 0, kBackgroundStrip, height()), back, strip);
    const QImage& check = _x_CheckPoint::CheckPoint();
    if (check.isNull()) return;
    g.drawImage(QRectF(0, 0, kCheckFrame, kCheckFrame), check,
                QRectF(Value_ ? kCheckFrame : 0, 0, kCheckFrame, kCheckFrame));
    g.setPen(ForeColor);
    if (!setCaptionFont(g, TextSize, g.font().bold())) return;
    // Whole in the box's width, narrowed where too wide.
    g.setFont(narrowedToFit(g.font(), {Caption_}, width() - static_cast<int>(kCheckCaptionLeft)));
    drawTextAt(g, Caption_, kCheckCaptionLeft, kCheckBaseline);
}

LedCheckClass::LedCheckClass(QWidget* parent) : ClickedSwitch(parent) {}

void LedCheckClass::Event_Paint(QPainter& g) { g.drawImage(QPointF(0, 0), checkLed(on_)); }

msCheckClass::msCheckClass(QWidget* parent) : ClickedSwitch(parent) { resize(kSize, kSize); }

void msCheckClass::Event_Open() { resize(kSize, kSize); }

void msCheckClass::Event_Paint(QPainter& g) {
    const QImage& led = checkLed(on_);
    if (led.isNull()) return;
    g.drawImage(QPointF((width() - led.width()) / 2.0, (height() - led.height()) / 2.0), led);
}

}  // namespace vx
