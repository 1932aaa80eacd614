#include "widgets/parameter_control/zvk_con.h"

#include "params/program_module.h"

namespace vx {

void ZvkCon::Constructor(int voice) { VoiceX = voice; }

void ZvkCon::InitBounds(int left, int top, int w, int height, bool visible) {
    mLeft = Left = left;
    mTop = Top = top;
    width = w;
    Height = height;
    Visible = visible;
}

void ZvkCon::InitParams(int index, const std::string& caption, int min, int max, int cntType,
                        int param, int valueLabWidth, int group) {
    xIndex = index;
    Caption = caption;
    Min = min;
    Max = max;
    CntType = cntType;
    Param = param;
    ValueLabWidth = valueLabWidth;
    Group = group;
    E_Open();
}

void ZvkCon::E_Open() {
    mValue = kNoConfirmedValue;
    Value = Min;
    SetMinMax(Min, Max);
}

void ZvkCon::SetMinMax(int min, int max) {
    Min = min;
    Max = max;
    if (isSwitch()) {
        Min = 0;
        Max = 1;
    } else if (CntType == kKnob) {
        Range = static_cast<float>(Max - Min);
    }
}

void ZvkCon::SetValue(int value) {
    Value = value;
    if (value >= 0) mValue = value;
}

void ZvkCon::Increment(std::int64_t step) {
    const std::int64_t value = Value;
    // Compared before adding, so no step can overflow.
    if (step < Min - value || step > Max - value) return;
    const std::int64_t n = value + step;
    if (n == mValue) return;
    Value = static_cast<int>(n);
    if (CntType == kValueField || isSwitch() || CntType == kKnob) A_ValueChanged(Value);
}

void ZvkCon::ChBounds(int dx, int dy) {
    Left = mLeft + dx;
    Top = mTop + dy;
}

void ZvkCon::ChBoundsR() {
    Left = mLeft;
    Top = mTop;
}

void ZvkCon::A_ValueChanged(int value) {
    if (!parameterRoute) return;
    const ParameterRoute route = parameterRoute;  // a report may reinstall the route
    const int part = Program_Module::CUR_CHANNEL;
    const auto& linked = Program_Module::SyncV;
    if (L_ID == 0 || L_ID == 200) {
        // Program layers: the own layer first, then the other one when they are linked.
        const int own = xIndex + L_ID;
        route(part, own, value);
        if (linked[0]) route(part, L_ID == 0 ? xIndex + 200 : xIndex, value);
        return;
    }
    if (L_ID < 512 || L_ID > 1280 || (L_ID - 512) % 256 != 0) return;
    // Combo voices: the own voice and every linked one, in voice order.
    const int own = (L_ID - 512) / 256;
    for (int voice = 0; voice < 4; ++voice)
        if (voice == own || linked[voice]) route(part, xIndex + 512 + 256 * voice, value);
}

}  // namespace vx
