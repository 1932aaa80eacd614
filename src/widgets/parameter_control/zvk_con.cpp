/*
 * Implements the parameter control's model. Set-up calls fix bounds, range and kind. Input
 * handlers turn presses, drags, wheel turns and keys into candidate values, and A_ValueChanged
 * sends accepted values through parameterRoute under the host's base and to any linked layers or
 * voices. Value is what is shown and mValue the last confirmed value; user changes are checked
 * against mValue, which most paths leave for the routing or painting to update. Each press or
 * wheel turn sets L_ID, which chooses the parameter numbers a report addresses.
 */
#include "widgets/parameter_control/zvk_con.h"

#include <cmath>
#include <limits>

#include "base/pref_module.h"
#include "base/services.h"
#include "params/program_module.h"
#include "params/view_registry.h"
#include "widgets/parameter_control/value_menus.h"
#include "widgets/split_pick.h"

namespace vx {

void ZvkCon::Constructor(int voice) { VoiceX = voice; }

void ZvkCon::InitBounds(int left, int top, int w, int height, bool visible) {
    // The home position is kept apart so ChBounds can offset from it and ChBoundsR can restore it.
    mLeft = Left = left;
    mTop = Top = top;
    width = w;
    Height = height;
    Visible = visible;
}

void ZvkCon::InitParams(int index, const std::string& caption, int min, int max, int cntType, int param,
                        int valueLabWidth, int group) {
    xIndex = index;
    Caption = caption;
    Min = min;
    Max = max;
    CntType = cntType;
    Param = param;
    ValueLabWidth = valueLabWidth;
    Group = group;
    // Must run after Min, Max and CntType are assigned, because E_Open reads all three.
    E_Open();
}

void ZvkCon::E_Open() {
    // With the sentinel in place, the first user step never counts as a repeat of the confirmed
    // value.
    mValue = kNoConfirmedValue;
    Value = Min;
    SetMinMax(Min, Max);
}

void ZvkCon::SetMinMax(int min, int max) {
    Min = min;
    Max = max;
    // Switches always get 0..1 whatever the arguments; Range is kept only for knobs, where
    // KnobImg_Turn scales by it.
    if (isSwitch()) {
        Min = 0;
        Max = 1;
    } else if (CntType == kKnob) {
        Range = static_cast<float>(Max - Min);
    }
}

void ZvkCon::SetValue(int value) {
    Value = value;
    // For example, SetValue(-5) shows -5 but leaves mValue at its previous value.
    if (value >= 0) mValue = value;
}

void ZvkCon::Increment(std::int64_t step) {
    const std::int64_t value = Value;
    // Compared before adding, so no step can overflow.
    if (step < Min - value || step > Max - value) return;
    // With Min 0, Max 127 and Value 120, a step of 10 fails 10 > 7 and returns above, while a step
    // of 5 gives 125.
    const std::int64_t n = value + step;
    // Returns before Value changes, so neither the display nor the routing moves.
    if (n == mValue) return;
    Value = static_cast<int>(n);
    if (CntType == kValueField || isSwitch() || CntType == kKnob) A_ValueChanged(Value);
}

void ZvkCon::ChBounds(int dx, int dy) {
    // Offsets always start from the home position and do not add up over calls.
    Left = mLeft + dx;
    Top = mTop + dy;
}

void ZvkCon::ChBoundsR() {
    Left = mLeft;
    Top = mTop;
}

namespace {

// Coordinates beyond any screen are held here, so the drag arithmetic cannot overflow.
std::int64_t onScreen(std::int64_t v) {
    constexpr std::int64_t kFar = 1'000'000'000;
    return v < -kFar ? -kFar : (v > kFar ? kFar : v);
}

std::int64_t within(std::int64_t v, std::int64_t min, std::int64_t max) {
    if (v > max) v = max;
    if (v < min) v = min;
    return v;
}

// A base too large for L_ID is none of the six and reports nothing.
int asBase(std::int64_t base) {
    return base < std::numeric_limits<int>::min() || base > std::numeric_limits<int>::max() ? -1
                                                                                            : static_cast<int>(base);
}

// The bases of the program layers and the combo voices.
bool isLayerBase(int base) {
    // Accepts exactly 0, 200, 512, 768, 1024 and 1280.
    return base == 0 || base == 200 || (base >= 512 && base <= 1280 && (base - 512) % 256 == 0);
}

}  // namespace

bool ZvkCon::E_MouseDown(std::int64_t base, std::int64_t x, std::int64_t y, LedArea led, bool contextual) {
    // A contextual press also leaves L_ID as it was.
    if (contextual) return false;
    L_ID = asBase(base);
    switch (CntType) {
        case kValueField:
            // A_ShowMenu acts only for the Push It note field; setmenus then builds and pops up
            // the caption-code menu.
            A_ShowMenu();
            setmenus(x, y);
            return false;
        case kSwitch:
        case kCentredSwitch:
            // A plain switch needs the press within the LED's width; both kinds accept presses up
            // to 10 below the LED's height, so with kLedPicture y 21 toggles and y 22 does not.
            if ((CntType == kSwitch && x > led.width) || y > led.height + 10) return false;
            Increment(Value < 1 ? 1 : -1);
            return false;
        case kKnob:
            // With 0 the drag follows the angle around the knob, with 1 the vertical motion, and
            // any other value gives no drag.
            switch (Pref_Module::Pref_Control[Pref_Module::kKnobDrag]) {
                case 0:
                    return true;
                case 1:
                    // The linear drag measures from the confirmed value and the press height
                    // recorded here.
                    BackValue = mValue;
                    sValue = static_cast<int>(onScreen(y));
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

void ZvkCon::setmenus(std::int64_t x, std::int64_t y) {
    // The form is chosen by Param, the caption code, not by xIndex.
    switch (ValueMenus::formOf(Param)) {
        case ValueMenus::Form::Destination:
            MenuDest(x, y);
            return;
        case ValueMenus::Form::Assign:
            MenuAssign(x, y);
            return;
        case ValueMenus::Form::None:
            return;
        case ValueMenus::Form::List:
            BaseMenu = ValueMenus::listMenu(Param);
            popUp(x);
            return;
    }
}

void ZvkCon::MenuDest(std::int64_t x, std::int64_t) {
    BaseMenu = ValueMenus::destinationMenu(Param);
    popUp(x);
}

void ZvkCon::MenuAssign(std::int64_t x, std::int64_t) {
    BaseMenu = ValueMenus::assignMenu();
    popUp(x);
}

void ZvkCon::popUp(std::int64_t x) {
    // The press is unscaled, so at another scale the menu's edge is not the control's.
    const auto dx = static_cast<int>(-within(onScreen(x), -1'000'000, 1'000'000));
    const std::optional<std::int64_t> chosen = dialogs().popupMenuTree(BaseMenu, dx, 0);
    // A dismissed menu, or a value outside int, reports nothing.
    if (!chosen || *chosen < std::numeric_limits<int>::min() || *chosen > std::numeric_limits<int>::max()) return;
    A_ValueChanged(static_cast<int>(*chosen));
}

void ZvkCon::A_ShowMenu() {
    // A press from an unknown host has no parameter to set.
    if (xIndex != kPushItNote || !isLayerBase(L_ID) || !SplitPick::hooks.ShowMe) return;
    const EditX::Place editor = EditX::Bounds();
    // The parameter is 96 plus the host base, for example 296 on base 200. With the editor's Left
    // at 100 and Width at 1200, the picker's left is 620, and its top is the control's bottom edge
    // within the editor.
    SplitPick::hooks.ShowMe(xIndex + L_ID, editor.Left + editor.Width - kPickerRightInset, editor.Top + Top + Height);
}

void ZvkCon::E_MouseDrag(std::int64_t x, std::int64_t y) {
    if (CntType != kKnob) return;
    x = onScreen(x);
    y = onScreen(y);
    const std::int64_t motion = Pref_Module::Pref_Control[Pref_Module::kKnobDrag];
    if (motion == 0) {
        // The angle offset is taken about the centre width/2, added to Min and clamped to
        // Min..Max.
        const std::int64_t e = within(Min + KnobImg_Turn(x, y, width / 2), Min, Max);
        if (e == mValue) return;
        // A knob turned fully one way does not jump to the other end across the dead zone.
        const double mid = (static_cast<double>(Max) + Min) / 2.0;
        if (mValue == Max && e < mid) return;
        if (mValue == Min && e > mid) return;
        A_ValueChanged(static_cast<int>(e));
    } else if (motion == 1) {
        // Moving the pointer up raises the value: BackValue 60, pressed at y 100 and now at y 80,
        // gives 80.
        const std::int64_t v = within(static_cast<std::int64_t>(BackValue) + (sValue - y), Min, Max);
        // Skips repeats of the last report and of the confirmed value. This path sets mValue
        // itself, unlike the others.
        if (v == nValue || v == mValue) return;
        nValue = static_cast<int>(v);
        A_ValueChanged(nValue);
        mValue = nValue;
    }
}

bool ZvkCon::E_MouseWheel(std::int64_t base, std::int64_t, std::int64_t, std::int64_t, std::int64_t dy) {
    L_ID = asBase(base);
    // The step size comes from the wheel preference.
    const std::int64_t step = Pref_Module::Pref_Control[Pref_Module::kWheelStep];
    if (dy > 0) {
        Increment(step);
    } else if (dy < 0) {
        // The most negative step has no opposite; it is out of range either way.
        if (step != std::numeric_limits<std::int64_t>::min()) Increment(-step);
    }
    return false;
}

void ZvkCon::E_KeyDown(const std::string& key) {
    // Value fields ignore keys, and only the key's first byte is read.
    if (CntType == kValueField || key.empty()) return;
    switch (key[0]) {
        case kKeyLeft:
        case kKeyUp:
            Increment(-1);
            break;
        case kKeyRight:
        case kKeyDown:
            Increment(1);
            break;
        default:
            break;
    }
}

std::int64_t ZvkCon::KnobImg_Turn(std::int64_t x, std::int64_t y, std::int64_t c) const {
    // At the centre the angle is undefined, so the offset is 0.
    if (x == c && y == c) return 0;
    // Degrees clockwise from straight down; y grows downward.
    float a = 0.0f;
    if (y == c) {
        a = x < c ? 90.0f : 270.0f;
    } else if (x == c) {
        a = y > c ? 0.0f : 180.0f;
    } else {
        // 57.295828 converts radians to degrees.
        const auto t = static_cast<float>(std::atan((static_cast<double>(x) - static_cast<double>(c)) /
                                                    (static_cast<double>(y) - static_cast<double>(c))) *
                                          57.295828);
        // With c 20 and the pointer at (10, 30), down and to the left, t = atan(-1) = -45 degrees,
        // so a is 45.
        if (y > c)
            a = x < c ? -t : 360.0f - t;
        else
            a = 180.0f - t;
    }
    // Angles below 35 and above 325 clamp to the ends. With Range 100 and a at 45, g is 10 and the
    // offset is 100/290 × 10 ≈ 3.4, truncated to 3.
    float g = a - 35.0f;
    if (g < 0.0f) g = 0.0f;
    if (g > 290.0f) g = 290.0f;
    const float offset = (Range / 290.0f) * g;
    return static_cast<std::int64_t>(std::trunc(offset));
}

std::vector<std::pair<std::string, std::string>> ZvkCon::propertyRows() const {
    const auto n = [](std::int64_t v) { return std::to_string(v); };
    return {
        {"Left", n(Left)},
        {"Top ", n(Top)},
        {"Width", n(width)},
        {"Height", n(Height)},
        {"Visible ", Visible ? "Y" : "N"},
        {"Index ", n(xIndex)},
        {"Caption ", Caption},
        {"Min ", n(Min)},
        {"Max ", n(Max)},
        {"CntType ", n(CntType)},
        {"ValueLabWidth ", n(ValueLabWidth)},
        {"Param ", n(Param)},
    };
}

void ZvkCon::A_ValueChanged(int value) {
    if (!parameterRoute) return;
    const ParameterRoute route = parameterRoute;  // a report may reinstall the route
    const int part = Program_Module::CUR_CHANNEL;
    const auto& linked = Program_Module::SyncV;
    // Program-layer hosts use base 0 or 200.
    if (L_ID == 0 || L_ID == 200) {
        // Program layers: the own layer first, then the other one when they are linked.
        const int own = xIndex + L_ID;
        route(part, own, value);
        // linked[0] alone governs layer linking, and the partner swaps between base 0 and 200; for
        // example, xIndex 5 on base 0 also sends 205.
        if (linked[0]) route(part, L_ID == 0 ? xIndex + 200 : xIndex, value);
        return;
    }
    // Any other base, including the -1 that asBase gives, reports nothing.
    if (L_ID < 512 || L_ID > 1280 || (L_ID - 512) % 256 != 0) return;
    // Combo voices: the own voice and every linked one, in voice order, with
    // no yield between them: a drag event let in half-way would leave the
    // linked voices out of step.
    const int own = (L_ID - 512) / 256;
    // Base 768 is voice 1. With linked[3] set, xIndex 5 sends 773 and then 1285.
    for (int voice = 0; voice < 4; ++voice)
        if (voice == own || linked[voice]) route(part, xIndex + 512 + 256 * voice, value);
}

}  // namespace vx
