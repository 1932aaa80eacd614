#include "widgets/parameter_control/zvk_con.h"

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

}  // namespace vx
