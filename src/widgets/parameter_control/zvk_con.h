#pragma once
// The parameter control: a windowless knob, LED switch or value field that a
// host panel places, paints and feeds with input. This is its model: set-up,
// value and move operations and the fields hosts read. Painting and input
// live with the hosts' toolkit.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/dialog_service.h"

namespace vx {

// The LED picture's size: a switch toggles only on a press over its LED.
struct LedArea {
    std::int64_t width = 0;
    std::int64_t height = 0;
};
// The panels' LED picture.
inline constexpr LedArea kLedPicture{20, 11};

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
    int mValue = 0;      // last confirmed value
    float Range = 0.0f;  // knobs: Max - Min
    int ValueLabWidth = 0;
    int Param = 0;  // caption code
    int CntType = 0;
    int KnobIndex = 0;  // knob film frame last painted
    int Left = 0;
    int xIndex = 0;  // offset of the parameter within its layer or voice block
    int width = 0;
    int Height = 0;
    bool Visible = false;
    int Top = 0;
    // The width a centred caption may take, narrowed to fit where it is
    // wider; 0 leaves it as wide as it is (the panels have room around
    // their controls, a strip's neighbours cover what runs past it).
    int CaptionRoom = 0;
    int mLeft = 0;  // home position
    int mTop = 0;
    int VoiceX = 0;       // panel number
    int L_ID = 0;         // parameter-number base of the host that forwarded the last press or wheel turn
    float ScaleP = 1.0f;  // drawing scale of the last paint
    int Group = 0;        // parameter group 1-17
    int nValue = 0;       // linear knob drag: the value it reported last
    int BackValue = 0;    // linear knob drag: mValue at the press
    int sValue = 0;       // linear knob drag: y at the press
    MenuItem BaseMenu;    // the value menu built by the last press on a value field

    void Constructor(int voice);
    void InitBounds(int left, int top, int width, int height, bool visible);
    void InitParams(int index, const std::string& caption, int min, int max, int cntType, int param, int valueLabWidth,
                    int group);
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

    // Input forwarded by a host, in the control's own unscaled coordinates
    // with the host's parameter-number base. A press answers whether the host
    // should forward the following drags; a contextual press changes nothing.
    bool E_MouseDown(std::int64_t base, std::int64_t x, std::int64_t y, LedArea led, bool contextual = false);
    void E_MouseDrag(std::int64_t x, std::int64_t y);
    // dy > 0 is a turn towards the user. Always false.
    bool E_MouseWheel(std::int64_t base, std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy);
    // A value field's menu: built anew for the caption code and popped up
    // with its left edge at the control's (x is the press within the
    // control); the chosen value is reported, a dismissed menu reports
    // nothing. setmenus picks the form; 111 has no menu.
    void setmenus(std::int64_t x, std::int64_t y);
    void MenuDest(std::int64_t x, std::int64_t y);
    void MenuAssign(std::int64_t x, std::int64_t y);
    // The Push It note field (index 96) opens the split-key picker for its
    // parameter, below the field and 680 points left of the editor's right edge.
    void A_ShowMenu();
    static constexpr int kPushItNote = 96;
    static constexpr int kPickerRightInset = 680;

    // key's first byte: 28 left, 29 right, 30 up, 31 down.
    void E_KeyDown(const std::string& key);
    static constexpr char kKeyLeft = 28;
    static constexpr char kKeyRight = 29;
    static constexpr char kKeyUp = 30;
    static constexpr char kKeyDown = 31;
    // The value offset of a pointer position around the knob centre (c, c),
    // over a 290-degree sweep that leaves 70 degrees dead at the bottom.
    std::int64_t KnobImg_Turn(std::int64_t x, std::int64_t y, std::int64_t c) const;

    // The set-up as label/value rows, as the property window lists them.
    std::vector<std::pair<std::string, std::string>> propertyRows() const;

    bool isSwitch() const { return CntType == kSwitch || CntType == kCentredSwitch; }

private:
    void E_Open();
    void popUp(std::int64_t x);
};

}  // namespace vx
