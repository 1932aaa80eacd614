#include "editor/panel_elements.h"

#include "params/parameter_routing.h"
#include "params/program_module.h"

namespace vx {
namespace {

// Strict on all four sides; wide enough that no field sum overflows.
bool strictlyInside(int x, int y, int left, int top, int width, int height) {
    const long long l = left, t = top;
    return l < x && x < l + width && t < y && y < t + height;
}

}  // namespace

void ButtonClass_V::Constructor(int left, int top, int w, int h, const std::string& caption, int textSize,
                                Colour textColor, Colour altColor, int rc, int gc, int bc, int funct, bool visible) {
    LEFT = left;
    TOP = top;
    width = w;
    Height = h;
    mCaption = caption;
    TextSize = textSize;
    TextColor = textColor;
    altTextColor = altColor;
    RC = rc;
    GC = gc;
    BC = bc;
    FUNCT = funct;
    Visible = visible;
}

void ButtonClass_V::Set_Picture(std::shared_ptr<const PanelPicture> picture) {
    Pic_ON = true;
    Bit_map = std::move(picture);
}

bool ButtonClass_V::IsMe(int x, int y) const { return Visible && strictlyInside(x, y, LEFT, TOP, width, Height); }

void ButtonClass_V::look(PanelGraphics* g, PanelGraphics::ButtonLook which, float scale) {
    // A placeholder of no size has no picture to build.
    if (!g || !Visible || width <= 0 || Height <= 0) return;
    g->button(*this, which, scale);
}

void ButtonClass_V::Paint(PanelGraphics* g, float scale) {
    if (!g || !Visible) return;
    mValue ? PicDn(g, scale) : PicUp(g, scale);
}

void ButtonClass_V::SetValue(bool value, PanelGraphics* g, float scale) {
    mValue = value;
    value ? PicDn(g, scale) : PicUp(g, scale);
}

void ButtonClass_V::SetCaption(const std::string& caption, PanelGraphics* g, float scale) {
    mCaption = caption;
    PicUp(g, scale);
}

bool ButtonClass_V::MouseDown(int x, int y, PanelGraphics* g, float scale) {
    if (MenuSet && MenuSet(x, y)) return false;
    PicDn(g, scale);
    return true;
}

void ButtonClass_V::MouseUp(int, int, PanelGraphics* g, float scale) {
    if (!g) return;
    if (Click) Click();
    mValue ? PicDn(g, scale) : PicUp(g, scale);
}

void ButtonClass_V::E_MouseEnter(PanelGraphics* g, float scale) {
    if (altTextColor != 0) PicAlt(g, scale);
}

void ButtonClass_V::E_MouseExit(PanelGraphics* g, float scale) {
    if (altTextColor != 0) PicUp(g, scale);
}

void LabelClass_V::Constructor(int left, int top, int width, int height, const std::string& caption, int textSize,
                               Colour textColor, Colour backColor, bool hasBckColor, bool bold, bool visible) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    Caption = caption;
    TextSize = textSize;
    TextColor = textColor;
    BackColor = backColor;
    HasBckColor = hasBckColor;
    Bold = bold;
    Visible = visible;
}

void LabelClass_V::Paint(PanelGraphics* g, float scale) {
    if (!g || !Visible || Width <= 0 || Height <= 0) return;
    g->label(*this, scale);
}

bool LabelClass_V::IsMe(int x, int y) const { return Visible && strictlyInside(x, y, Left, Top, Width, Height); }

void LedClass_V::Constructor(int left, int top, int width, int height, bool visible) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    Visible = visible;
    Enabled = true;
}

void LedClass_V::Paint(PanelGraphics* g, float scale) {
    if (g && Visible) g->led(*this, scale);
}

void LedClass_V::SetValue(bool value, PanelGraphics* g, float scale) {
    mValue = value;
    Paint(g, scale);
}

void LedClass_V::MouseDown(PanelGraphics* g, float scale) {
    if (!Visible || !Enabled) return;
    mValue = !mValue;
    Paint(g, scale);
}

bool LedClass_V::IsMe(int x, int y) const { return Visible && strictlyInside(x, y, Left, Top, Width, Height); }

void ParaLedClass_V::Constructor(int left, int top, int width, int height, bool visible) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    Visible = visible;
}

void ParaLedClass_V::SetValue(int value, PanelGraphics* g, float scale) {
    Value = value;
    if (value < 0 || value == mValue) return;
    mValue = value;
    Leds(g, scale);
}

void ParaLedClass_V::MouseDown(int x, int y, PanelGraphics* g, float scale) {
    if (!IsMe(x, y)) return;
    const long long dx = static_cast<long long>(x) - Left;
    const long long dy = static_cast<long long>(y) - Top;
    if (dx > kLedWidth + 2) return;  // the captions
    if (dy >= 0 && dy <= 20)
        Value = Value == 1 ? 0 : 1;
    else if (dy > 20 && dy <= 40)
        Value = Value == 2 ? 0 : 2;
    Leds(g, scale);
    ValueChanged();
}

void ParaLedClass_V::Paint(PanelGraphics* g, float scale) {
    if (!Visible) return;
    Caption(g, scale);
    Leds(g, scale);
}

void ParaLedClass_V::ValueChanged() {
    // The layer mode is one byte of the program, whichever layer's panel set it.
    Program_Module::PRG_Parameter(Program_Module::CUR_CHANNEL, kParameter, Value);
}

bool ParaLedClass_V::IsMe(int x, int y) const { return Visible && strictlyInside(x, y, Left, Top, Width, Height); }

void ParaLedClass_V::Caption(PanelGraphics* g, float scale) {
    if (g && Visible) g->selectorCaptions(*this, scale);
}

void ParaLedClass_V::Leds(PanelGraphics* g, float scale) {
    if (g && Value >= 0 && Value <= 2) g->selectorLeds(*this, scale);
}

}  // namespace vx
