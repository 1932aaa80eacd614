#pragma once
// The parameter control: a windowless knob, LED switch or value field that a
// host panel places, paints and feeds with input. This is its model: set-up,
// value and move operations and the fields hosts read. Painting and input
// live with the hosts' toolkit.
#include <cstdint>
#include <functional>
#include <string>

namespace vx {

// Where parameter controls report a user change: (part, parameter number,
// value), the entry of the parameter routing. The routing installs itself
// here; tests install a fake. While it is empty nothing is reported.
using ParameterRoute = std::function<void(int part, int number, int value)>;
inline ParameterRoute parameterRoute;

class ZvkCon {
public:
    // Kinds of control (CntType).
    static constexpr int kValueField = 0;
    static constexpr int kSwitch = 1;
    static constexpr int kCentredSwitch = 101;
    static constexpr int kKnob = 3;

    // The value that "nothing confirmed yet" stands for, so the first pushed value counts as new.
    static constexpr int kNoConfirmedValue = -99;

    int Value = 0;
    int Min = 0;
    int Max = 0;
    std::string Caption;
    // The value text the control drew when it was last painted; only the
    // painting sets it.
    std::string ValueLabel;
    int mValue = 0;       // last confirmed value
    float Range = 0.0f;   // knobs: Max - Min
    int ValueLabWidth = 0;
    int Param = 0;        // caption code
    int CntType = 0;
    int KnobIndex = 0;    // knob film frame last painted
    int Left = 0;
    int xIndex = 0;       // offset of the parameter within its layer or voice block
    int width = 0;
    int Height = 0;
    bool Visible = false;
    int Top = 0;
    int mLeft = 0;        // home position
    int mTop = 0;
    int VoiceX = 0;       // panel number
    int L_ID = 0;         // parameter-number base of the host that forwarded the last press or wheel turn
    float ScaleP = 1.0f;  // drawing scale of the last paint
    int Group = 0;        // parameter group 1-17

    void Constructor(int voice);
    void InitBounds(int left, int top, int width, int height, bool visible);
    void InitParams(int index, const std::string& caption, int min, int max, int cntType,
                    int param, int valueLabWidth, int group);
    void SetMinMax(int min, int max);
    // Shows a value from the data side; reports nothing and does not clamp.
    // A negative value is shown but not taken as confirmed.
    void SetValue(int value);
    // A user step: moves Value within Min..Max and reports it, unless the
    // step leaves the range or lands on the last confirmed value. mValue
    // follows when the routing pushes the value back or the control paints.
    void Increment(std::int64_t step);
    // Moves the control by (dx, dy) from its home position, and back.
    void ChBounds(int dx, int dy);
    void ChBoundsR();
    // Reports a user change for this control's parameter under its host's
    // base L_ID, and for every layer or voice linked to it. The control's own
    // value is left to the routing to push back.
    void A_ValueChanged(int value);

    bool isSwitch() const { return CntType == kSwitch || CntType == kCentredSwitch; }

private:
    void E_Open();
};

}  // namespace vx
