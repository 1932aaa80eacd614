/*
 * Implements the layer panel's elements. Each one keeps its rectangle and state, hit-tests with a
 * strict-inside check, and paints only through the PanelGraphics it is handed, returning early
 * when that is null or the element is hidden. A button shows the down look on press and settles on
 * mValue at release. The selector writes its mode to program parameter 100. The split-key strip
 * turns its key range into clipped pixel columns through per-note octave offsets. The display
 * records the area pressed and reports it only if the release lands in that same area.
 */
#include "editor/panel_elements.h"

#include <algorithm>
#include <array>

#include "params/parameter_routing.h"
#include "params/program_module.h"
#include "widgets/lcd_zones.h"

namespace vx {
namespace {

// Strict on all four sides; wide enough that no field sum overflows.
bool strictlyInside(int x, int y, int left, int top, int width, int height) {
    // Widening to long long lets left + width pass the int range without overflow. Border points
    // miss, so a 10-wide element at left 0 takes x 1 through 9 only.
    const long long l = left, t = top;
    return l < x && x < l + width && t < y && y < t + height;
}

// Pixel offsets of the twelve notes within an octave: where a key's lit
// range starts, and where it ends (note 0 ends where it starts).
constexpr std::array<long long, 12> kStartOffset{0, 3, 5, 8, 9, 10, 13, 15, 19, 21, 22, 25};
// Each end offset is the start offset plus one, except note 0, whose range is empty.
constexpr std::array<long long, 12> kEndOffset{0, 4, 6, 9, 10, 11, 14, 16, 20, 22, 23, 26};

// Keys this far out lie off the strip whichever way they are cut.
constexpr long long kKeyBound = 12 * 1000;

// Clamping first keeps octave * kOctavePixels far from overflow; the result is octave * 25 plus
// the note's offset.
long long octavePixel(long long key, const std::array<long long, 12>& offsets) {
    key = std::clamp(key, -kKeyBound, kKeyBound);
    // Division truncates toward zero, so a negative key is floored by hand: key -1 gives note -1,
    // becoming note 11 in octave -1, so its start pixel is -25 + 25 = 0.
    long long octave = key / 12, note = key % 12;
    if (note < 0) {
        note += 12;
        --octave;
    }
    // For key 13: octave 1, note 1, start pixel 25 + 3 = 28.
    return ZoneKeyClass_V::kOctavePixels * octave + offsets[static_cast<std::size_t>(note)];
}

}  // namespace

// This only assigns fields and draws nothing; mValue, Pic_ON and the callbacks keep what they
// held.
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

// A hidden button never takes a hit.
bool ButtonClass_V::IsMe(int x, int y) const { return Visible && strictlyInside(x, y, LEFT, TOP, width, Height); }

void ButtonClass_V::look(PanelGraphics* g, PanelGraphics::ButtonLook which, float scale) {
    // A placeholder of no size has no picture to build.
    if (!g || !Visible || width <= 0 || Height <= 0) return;
    g->button(*this, which, scale);
}

void ButtonClass_V::Paint(PanelGraphics* g, float scale) {
    if (!g || !Visible) return;
    // The repaint follows the stored pressed state, not the transient look of a press in progress.
    mValue ? PicDn(g, scale) : PicUp(g, scale);
}

void ButtonClass_V::SetValue(bool value, PanelGraphics* g, float scale) {
    mValue = value;
    // With a null g the state still changes and look returns without drawing.
    value ? PicDn(g, scale) : PicUp(g, scale);
}

void ButtonClass_V::SetCaption(const std::string& caption, PanelGraphics* g, float scale) {
    mCaption = caption;
    // This draws the up look whatever mValue holds; a later Paint brings back the down look of a
    // pressed button.
    PicUp(g, scale);
}

bool ButtonClass_V::MouseDown(int x, int y, PanelGraphics* g, float scale) {
    // A press that MenuSet accepts is refused with nothing drawn.
    if (MenuSet && MenuSet(x, y)) return false;
    PicDn(g, scale);
    return true;
}

void ButtonClass_V::MouseUp(int, int, PanelGraphics* g, float scale) {
    // Without graphics the release does nothing, and Click is not run either.
    if (!g) return;
    if (Click) Click();
    // After Click runs, the look comes from mValue, so the down look from MouseDown ends unless
    // the click set mValue.
    mValue ? PicDn(g, scale) : PicUp(g, scale);
}

void ButtonClass_V::E_MouseEnter(PanelGraphics* g, float scale) {
    if (altTextColor != 0) PicAlt(g, scale);
}

void ButtonClass_V::E_MouseExit(PanelGraphics* g, float scale) {
    // This shows the up look even on a pressed button.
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
    // A label of zero or negative size draws nothing.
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
    // Enabled is set only here, so an LED not yet constructed ignores presses.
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
    // This toggles without checking a point, because the host has already hit-tested the press.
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
    // Value is stored even when negative. SetValue(5) stores 5 in both fields, but Leds then draws
    // nothing because 5 is outside 0-2.
    if (value < 0 || value == mValue) return;
    mValue = value;
    Leds(g, scale);
}

void ParaLedClass_V::MouseDown(int x, int y, PanelGraphics* g, float scale) {
    if (!IsMe(x, y)) return;
    const long long dx = static_cast<long long>(x) - Left;
    const long long dy = static_cast<long long>(y) - Top;
    // Presses more than two pixels right of the LED column fall on the captions and change
    // nothing.
    if (dx > kLedWidth + 2) return;  // the captions
    // The upper band (dy 0-20) toggles between stack and 0; the lower band (21-40) toggles between
    // split and 0. A click below 40 changes nothing, yet the LEDs redraw and the value is resent.
    if (dy >= 0 && dy <= 20)
        Value = Value == 1 ? 0 : 1;
    else if (dy > 20 && dy <= 40)
        Value = Value == 2 ? 0 : 2;
    Leds(g, scale);
    ValueChanged();
}

void ParaLedClass_V::Paint(PanelGraphics* g, float scale) {
    if (!Visible) return;
    // The captions are drawn first, then the LEDs.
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

void ZoneKeyClass_V::Constructor(int left, int top, int, int, bool visible) {
    Left = left;
    Top = top;
    Width = kWidth;
    Height = kHeight;
    Visible = visible;
}

void ZoneKeyClass_V::Set_KeyZone(int keyL, int keyR, PanelGraphics* g, float scale) {
    // Set_KeyVal stores the keys without drawing; this method adds the redraw.
    Set_KeyVal(keyL, keyR);
    if (g && Visible) Draw(g, scale);
}

void ZoneKeyClass_V::Set_KeyVal(int keyL, int keyR) {
    KeyL = keyL;
    KeyR = keyR;
}

void ZoneKeyClass_V::Paint(PanelGraphics* g, float scale) {
    // Passing the stored keys back in makes Paint a redraw that leaves the values unchanged.
    if (g && Visible) Set_KeyZone(KeyL, KeyR, g, scale);
}

bool ZoneKeyClass_V::IsMe(int x, int y) const { return Visible && strictlyInside(x, y, Left, Top, Width, Height); }

void ZoneKeyClass_V::Draw(PanelGraphics* g, float scale) {
    if (g) g->zoneStrip(*this, scale);
}

long long ZoneKeyClass_V::startPixel(long long key) { return octavePixel(key, kStartOffset); }

long long ZoneKeyClass_V::endPixel(long long key) { return octavePixel(key, kEndOffset); }

ZoneKeyClass_V::Columns ZoneKeyClass_V::litColumns() const {
    // For KeyL 0 and KeyR 12: x0 is 0 and endPixel(12) is 25, so columns 0-24 are lit. For KeyL =
    // KeyR = 0 the width is 0, so the strip stays dark.
    if (KeyR < KeyL) return {};
    const long long x0 = startPixel(KeyL);
    const long long w = endPixel(KeyR) - x0;
    if (w < 1) return {};
    const long long first = std::max(x0, 0LL);
    // For KeyL 120 and KeyR 130: x0 is 250 and the end pixel is 273, which is cut to 269, giving
    // first 250 and width 19.
    const long long end = std::min(x0 + w, static_cast<long long>(kWidth));
    if (end <= first) return {};
    return {static_cast<int>(first), static_cast<int>(end - first)};
}

void LCDClass_V::Constructor(int left, int top, int width, int height, int type, bool visible) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
    TypeX = type;
    Visible = visible;
}

void LCDClass_V::Paint(PanelGraphics* g, float scale) {
    // A display of any other type is never painted.
    if (g && Visible && (TypeX == kFull || TypeX == kCompact)) g->lcd(*this, scale);
}

bool LCDClass_V::IsMe(int x, int y) const { return Visible && strictlyInside(x, y, Left, Top, Width, Height); }

void LCDClass_V::Set_Names(const std::string& label, const std::string& name, const std::string& category,
                           PanelGraphics* g, float scale) {
    // The "*" sentinel lets a caller update one text and keep the other two.
    const std::string keep = "*";
    if (label != keep) NameBankX = label;
    if (name != keep) NamePrgX = name;
    if (category != keep) NameCatX = category;
    Paint(g, scale);
}

int LCDClass_V::areaAt(int x, int y) const {
    const long long dx = static_cast<long long>(x) - Left, dy = static_cast<long long>(y) - Top;
    // The full kind passes offsets from its top-left corner to lcd::zoneAt; the compact kind has
    // only the name area.
    if (TypeX == kFull) return lcd::zoneAt(dx, dy, Width, Height);
    if (TypeX == kCompact) return strictlyInside(x, y, Left, Top, Width, Height) ? lcd::kNameZone : lcd::kNoZone;
    return lcd::kNoZone;
}

bool LCDClass_V::MouseDown(int x, int y) {
    // Down is reset first, so a press on a hidden display cannot leave a stale code behind.
    Down = lcd::kNoZone;
    if (!Visible) return false;
    // The compact kind has one area: the host asked IsMe before forwarding.
    if (TypeX == kFull)
        Down = areaAt(x, y);
    else if (TypeX == kCompact)
        Down = lcd::kNameZone;
    return true;
}

int LCDClass_V::MouseUp(int x, int y) const {
    const int area = areaAt(x, y);
    // A press outside every area stores kNoZone, and the first test then rejects any release. A
    // release in a different area also gives kNoZone.
    return area != lcd::kNoZone && area == Down ? area : lcd::kNoZone;
}

// These setters have no "*" handling: the text is stored exactly as given.
void LCDClass_V::Set_Prg(const std::string& text, PanelGraphics* g, float scale) {
    NamePrgX = text;
    Paint(g, scale);
}

void LCDClass_V::Set_Cat(const std::string& text, PanelGraphics* g, float scale) {
    NameCatX = text;
    Paint(g, scale);
}

void LCDClass_V::Set_Num(const std::string& text, PanelGraphics* g, float scale) {
    NameBankX = text;
    Paint(g, scale);
}

}  // namespace vx
