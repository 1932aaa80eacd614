#pragma once
// The windowless elements of the layer panel: the panel button, the status
// label, the sync LED, the stack/split selector, the split-key strip and the
// display with the sound's names. Each is a plain object
// with a rectangle in panel units; its host asks IsMe whether a point (in
// panel units) lies on it, forwards presses and releases, and hands it a
// graphics to paint into at the host's scale. Given no graphics, an operation
// changes only the element's state; the host then repaints its rectangle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "widgets/parameter_control/zvk_con.h"
#include "widgets/prefer_module.h"

namespace vx {

using Prefer_Module::Colour;

class ButtonClass_V;
class EnvClassV;
class LabelClass_V;
class LedClass_V;
class ParaLedClass_V;
class ZoneKeyClass_V;
class LCDClass_V;
class ZvkCon;

// A picture of the host's toolkit, set on a button; the model knows only its size.
class PanelPicture {
public:
    virtual ~PanelPicture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};

// Where the elements draw their looks: the host's graphics context with its
// toolkit's painting. The elements call it only when they are to be seen.
class PanelGraphics {
public:
    enum class ButtonLook { Up, Down, Hover };
    virtual ~PanelGraphics() = default;
    virtual void button(const ButtonClass_V& button, ButtonLook look, float scale) = 0;
    virtual void label(const LabelClass_V& label, float scale) = 0;
    virtual void led(const LedClass_V& led, float scale) = 0;
    virtual void selectorCaptions(const ParaLedClass_V& selector, float scale) = 0;
    virtual void selectorLeds(const ParaLedClass_V& selector, float scale) = 0;
    virtual void zoneStrip(const ZoneKeyClass_V& strip, float scale) = 0;
    virtual void lcd(const LCDClass_V& display, float scale) = 0;
    // The envelope graph's picture as last painted.
    virtual void envelope(const EnvClassV& graph, float scale) = 0;
    // A parameter control of the panel's row; it takes the scale as its own.
    virtual void control(ZvkCon& control, float scale) = 0;
    // The panel's ground, frames and headings: the horizontal strip always at
    // scale 1.0, the vertical panel at the scale.
    virtual void background(bool horizontal, float scale) = 0;
    // The large logo at its fixed place, unscaled.
    virtual void logo() = 0;
};

// The LED picture's size: the selector's click bands and every LED look count on it.
inline constexpr int kLedWidth = static_cast<int>(kLedPicture.width);
inline constexpr int kLedHeight = static_cast<int>(kLedPicture.height);

class ButtonClass_V {
public:
    std::string mCaption;
    Colour TextColor = 0;
    bool Bold = false;
    int CapLeft = 0;           // unused
    bool NotCentered = false;  // unused
    int RC = 0, GC = 0, BC = 0;
    bool mValue = false;  // pressed: Paint shows the down look
    int FUNCT = 0;        // the host's function code
    int TextSize = 0;
    int Offset = 0;           // hover caption's left end when above 0
    Colour altTextColor = 0;  // hover caption colour; 000000 turns hover off
    int width = 0, Height = 0;
    int LEFT = 0, TOP = 0;
    bool mVisible = false;  // unused
    bool Visible = false;
    bool Pic_ON = false;
    std::shared_ptr<const PanelPicture> Bit_map;

    // No host attaches either. MenuSet answering true refuses a press.
    std::function<void()> Click;
    std::function<bool(int x, int y)> MenuSet;

    void Constructor(int left, int top, int width, int height, const std::string& caption, int textSize,
                     Colour textColor, Colour altTextColor, int rc, int gc, int bc, int funct, bool visible);
    const std::string& Caption() const { return mCaption; }
    void Caption(const std::string& text) { mCaption = text; }
    void Set_Picture(std::shared_ptr<const PanelPicture> picture);
    bool IsMe(int x, int y) const;

    void Paint(PanelGraphics* g, float scale);
    void SetValue(bool value, PanelGraphics* g, float scale);
    void SetCaption(const std::string& caption, PanelGraphics* g, float scale);
    // Shows the down look without taking the pressed state; false when MenuSet refused.
    bool MouseDown(int x, int y, PanelGraphics* g, float scale);
    void MouseUp(int x, int y, PanelGraphics* g, float scale);
    void E_MouseDrag(int, int) {}
    void E_MouseEnter(PanelGraphics* g, float scale);
    void E_MouseExit(PanelGraphics* g, float scale);

    void PicUp(PanelGraphics* g, float scale) { look(g, PanelGraphics::ButtonLook::Up, scale); }
    void PicDn(PanelGraphics* g, float scale) { look(g, PanelGraphics::ButtonLook::Down, scale); }
    void PicAlt(PanelGraphics* g, float scale) { look(g, PanelGraphics::ButtonLook::Hover, scale); }

private:
    void look(PanelGraphics* g, PanelGraphics::ButtonLook which, float scale);
};

class LabelClass_V {
public:
    int Width = 0, Height = 0;
    int Top = 0;
    bool Visible = false;
    int TextSize = 0;
    Colour TextColor = 0;
    bool Bold = false;
    std::string Caption;
    int Left = 0;
    Colour BackColor = 0;
    bool HasBckColor = false;

    void Constructor(int left, int top, int width, int height, const std::string& caption, int textSize,
                     Colour textColor, Colour backColor, bool hasBckColor, bool bold, bool visible);
    void Paint(PanelGraphics* g, float scale);
    bool IsMe(int x, int y) const;
};

class LedClass_V {
public:
    bool mValue = false;
    int Height = 0, Top = 0, Left = 0, Width = 0;  // the hit rectangle; the look is always 20 x 11
    bool Visible = false;
    bool Enabled = false;

    void Constructor(int left, int top, int width, int height, bool visible);
    void Paint(PanelGraphics* g, float scale);
    void SetValue(bool value, PanelGraphics* g, float scale);
    // Toggles a visible, enabled LED; the host has hit-tested the press.
    void MouseDown(PanelGraphics* g, float scale);
    bool IsMe(int x, int y) const;
};

// The program's A/B layer mode, parameter 100: 0 neither, 1 stack (upper
// LED), 2 split (lower LED).
class ParaLedClass_V {
public:
    static constexpr int kParameter = 100;

    int Value = 0;
    int mValue = 0;  // last value SetValue took; only skips redundant redraws
    int Left = 0, Top = 0;
    bool Visible = false;
    int Height = 0, Width = 0;

    void Constructor(int left, int top, int width, int height, bool visible);
    // Stores any value; values from dumps outside 0-2 show no LED.
    void SetValue(int value, PanelGraphics* g, float scale);
    // A click on an LED toggles its mode and reports it; it leaves mValue.
    void MouseDown(int x, int y, PanelGraphics* g, float scale);
    void Paint(PanelGraphics* g, float scale);
    void ValueChanged();
    bool IsMe(int x, int y) const;
    void Caption(PanelGraphics* g, float scale);
    // Draws the LEDs whether or not the selector is visible.
    void Leds(PanelGraphics* g, float scale);
};

// A 128-key keyboard, dark, with one lit range of keys: the program's split
// point. Keys take any value a dump holds; what falls outside the strip is
// clipped and a reversed range stays dark.
class ZoneKeyClass_V {
public:
    static constexpr int kWidth = 269;
    static constexpr int kHeight = 18;
    static constexpr int kOctavePixels = 25;

    int KeyL = 0, KeyR = 0;
    int Width = kWidth, Height = kHeight;
    int Top = 0, Left = 0;
    bool Visible = false;

    // The size is fixed: width and height are not used.
    void Constructor(int left, int top, int width, int height, bool visible);
    void Set_KeyZone(int keyL, int keyR, PanelGraphics* g, float scale);
    void Set_KeyVal(int keyL, int keyR);
    void Paint(PanelGraphics* g, float scale);
    bool IsMe(int x, int y) const;
    void Draw(PanelGraphics* g, float scale);

    // A key's first and one-past-last pixel columns on the strip.
    static long long startPixel(long long key);
    static long long endPixel(long long key);
    // The lit columns first .. first + width - 1, cut to the strip; width 0
    // when nothing is lit.
    struct Columns {
        int first = 0;
        int width = 0;
    };
    Columns litColumns() const;
};

// The layer panel's display: the full kind shows the bank-and-number label,
// the category and the name; the compact kind the name only. Texts are
// record bytes, drawn as Latin-1.
class LCDClass_V {
public:
    static constexpr int kFull = 0;
    static constexpr int kCompact = 1;

    int Width = 0, Height = 0;
    int Top = 0;
    bool Visible = false;
    int Left = 0;
    std::string NamePrgX;
    std::string NameCatX;
    std::string NameBankX;
    int TypeX = kFull;
    int Down = 0;  // click code of the last press

    void Constructor(int left, int top, int width, int height, int type, bool visible);
    void Paint(PanelGraphics* g, float scale);
    bool IsMe(int x, int y) const;
    // "*" leaves its text as it is; "" clears it.
    void Set_Names(const std::string& label, const std::string& name, const std::string& category, PanelGraphics* g,
                   float scale);
    // True on a visible display, also outside every area; false when hidden.
    bool MouseDown(int x, int y);
    // The press's click code when the release lies in the same area, else 0.
    int MouseUp(int x, int y) const;
    void Set_Prg(const std::string& text, PanelGraphics* g, float scale);
    void Set_Cat(const std::string& text, PanelGraphics* g, float scale);
    void Set_Num(const std::string& text, PanelGraphics* g, float scale);

private:
    int areaAt(int x, int y) const;
};

}  // namespace vx
