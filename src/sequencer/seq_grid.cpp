/*
 * Lays out one track row as sixteen equal columns, turns presses, drags and releases into
 * ValueChanged requests against the shared SEQ_PARM table, and describes how each step paints. A
 * press records what was hit (CurCnt) and the column (Cur_Slid); a drag then sets values, and a
 * release acts on reset buttons and captions. SetSlider, called back after a change, remembers
 * each step's last drawable value in mValue so that a reset or rest can be undone.
 */
#include "sequencer/seq_grid.h"

#include <algorithm>
#include <cmath>

#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/seq_module.h"

namespace vx::seq_grid {

int centredX(int left, int width, double textWidth) {
    // Left 10, width 30 and text width 21 give 10 + trunc(4.5) = 14.
    return left + static_cast<int>(std::trunc((width - textWidth) / 2.0));
}

void SeqRow::Initialize() {
    Initialized = true;
    // Width 500 gives columns 31 pixels wide; the leftover pixels lie past step 15.
    StepWidth = static_cast<long long>(std::trunc(static_cast<double>(Width) / kSteps));
    marks_ = {};
}

int SeqRow::FindIndex(int x) const {
    // A press exactly on a column boundary hits nothing. With StepWidth 31, x 62 gives -1 and x 63
    // gives step 2; x 500 gives column 16, which is also -1.
    if (StepWidth <= 0 || x <= 0 || x % StepWidth == 0) return -1;
    const long long c = x / StepWidth;
    return c < kSteps ? static_cast<int>(c) : -1;
}

int SeqRow::find(int x, int y, int top, int height, Hit hit) {
    // Both edges of the band are excluded, and CurCnt records the hit only when a column is found.
    if (y <= top || y >= top + height) return -1;
    const int c = FindIndex(x);
    if (c >= 0) CurCnt = hit;
    return c;
}

// The value boxes reach nine pixels below their own height, over the captions.
int SeqRow::FindSlider(int x, int y) { return find(x, y, kValueTop, kValueHeight + 9, Hit::ValueBox); }
int SeqRow::FindLabel(int x, int y) { return find(x, y, kCaptionTop, kCaptionHeight, Hit::Caption); }
int SeqRow::FindReset(int x, int y) { return find(x, y, kResetTop, kResetHeight, Hit::Reset); }

int SeqRow::stepIndex(long long step) const {
    if (!inRange(step) || SeqIndex < 0 || SeqIndex > 3) return -1;
    // Track 2, step 5 is table index 37.
    return static_cast<int>(SeqIndex * kSteps + step);
}

int SeqRow::valueOf(int step) const {
    const int d = stepIndex(step);
    return d < 0 ? -1 : Seq_Module::SEQ_PARM[static_cast<std::size_t>(d)];
}

void SeqRow::request(int step, int value) {
    const int d = stepIndex(step);
    if (d >= 0 && ValueChanged) ValueChanged(d, value);
}

bool SeqRow::Event_MouseDown(int x, int y) {
    CurCnt = Hit::Nothing;
    if (Hide_Combo) Hide_Combo();
    // The value band (15-147) overlaps the caption band (141-154), so a press at y 141-147 counts
    // as the value box.
    int c = FindSlider(x, y);
    if (c < 0) c = FindLabel(x, y);
    if (c < 0) c = FindReset(x, y);
    Drag_ON = false;
    if (c < 0) return false;
    // Only a value box starts a drag; captions and reset buttons wait for the release.
    Drag_ON = CurCnt == Hit::ValueBox;
    Cur_Slid = c;
    return true;
}

void SeqRow::Event_MouseDrag(int x, int y) {
    if (!Drag_ON) return;
    // In GrMode 1 a drag moves across columns and sets each one it passes; otherwise it stays on
    // the pressed step.
    if (Declaration_Module::GrMode == 1)
        if (const int i = FindIndex(x); i >= 0) Cur_Slid = i;
    const int d = stepIndex(Cur_Slid);
    if (d < 0) return;
    // Entry 128 + d of the limits, not the step's own parameter number: the
    // tracks differ by one pixel where the two disagree.
    long long v = Declaration_Module::sp_max[static_cast<std::size_t>(128 + d)] + kValueTop + 5 -
                  static_cast<long long>(y);
    // With limit 120 and y 50, v is 120 + 19 - 50 = 89. Results below 1 become 0 and results above
    // 125 become 125, so a drag never sets reset or rest.
    v = std::clamp<long long>(v < 1 ? 0 : v, 0, kLargestDrawn);
    // An unchanged value sends nothing, so holding the mouse still does not repeat requests; the
    // table changes only through the host.
    if (v != Seq_Module::SEQ_PARM[static_cast<std::size_t>(d)])
        request(static_cast<int>(Cur_Slid), static_cast<int>(v));
}

void SeqRow::Event_MouseUp(int x, int y) {
    if (CurCnt == Hit::Reset) {
        const int c = FindReset(x, y);
        // The release must also land on a reset button, and its column may differ from the pressed
        // one.
        if (c < 0) return;
        const int cur = valueOf(c);
        // restored is the last drawable value shown, so turning reset or rest off brings it back.
        const int restored = static_cast<int>(mValue[static_cast<std::size_t>(c)]);
        if (SeqIndex == 0)  // track 1 cycles value, reset, rest
            request(c, cur == kReset ? kRest : cur == kRest ? restored : kReset);
        else
            request(c, cur == kReset ? restored : kReset);
    } else if (CurCnt == Hit::Caption) {
        const int c = FindLabel(x, y);
        // The column's corner is passed in the parent's coordinates: Left plus the column offset,
        // and Top plus the caption top.
        if (c >= 0 && Label_Click) Label_Click(c, Left + static_cast<int>(c * StepWidth), Top + kCaptionTop);
    }
}

Rect SeqRow::columnOf(int step) const {
    return {static_cast<int>(step * StepWidth) + kBoxInset, 0, static_cast<int>(StepWidth), Height};
}

void SeqRow::SetSlider(long long step) {
    if (!inRange(step)) return;
    if (!Initialized) Initialize();
    const int s = static_cast<int>(step);
    // Reset and rest values are not remembered, which keeps the earlier value for the reset button
    // to restore.
    if (const int v = valueOf(s); v >= 0 && v <= kLargestDrawn) mValue[static_cast<std::size_t>(s)] = v;
    if (reDrawRect) reDrawRect(columnOf(s));
}

void SeqRow::SetAllSliders() {
    for (int s = 0; s < kSteps; ++s) SetSlider(s);
}

void SeqRow::SelectSliders(long long from, long long to, bool on) {
    if (!Initialized) Initialize();
    marks_ = {};
    // The range is clipped to 0-15, and every column is then repainted to show the marks.
    for (long long s = std::max<long long>(from, 0); s <= std::min<long long>(to, kSteps - 1); ++s)
        marks_[static_cast<std::size_t>(s)] = on;
    SetAllSliders();
}

StepLook SeqRow::drawSliderCap(int step) {
    if (!Initialized) Initialize();
    StepLook look;
    if (!inRange(step)) return look;
    look.left = static_cast<int>(step * StepWidth) + kBoxInset;
    look.width = static_cast<int>(StepWidth);
    look.box = {look.left, kValueTop, look.width, kValueHeight};
    const int v = valueOf(step);
    const bool marked = selected(step);
    if (v >= 0 && v <= kLargestDrawn) {
        look.resetText = "RST";
        look.resetColour = kResetMarkDim;
        // The bar's bottom stays at 151, under the caption and past a
        // 150-pixel row, which clips it.
        look.bar = v - 2 > 0;
        // Value 100 gives a bar starting at y 53 and 98 pixels high; values 0-2 draw no bar.
        look.barRect = {look.left + 4, kValueTop + kValueTop + kValueHeight - v, 22, v - 2};
        look.barColour = marked ? kBarMarked : kBar;
        // With Assoc 1 the value indexes the note-name list.
        look.caption = Assoc == 1 ? Declarations::KeyListSeq[static_cast<std::size_t>(v)] : std::to_string(v);
        look.captionColour = marked ? kCaptionMarked : kCaption;
        mValue[static_cast<std::size_t>(step)] = v;
    } else if (v == kReset || v == kRest) {
        look.resetText = look.caption = v == kReset ? "RST" : "OFF";
        look.resetColour = kResetMarkLit;
        // A marked rest is captioned in red and a marked reset in the marked colour. Any other
        // value, such as -1 for a row beyond the table, leaves the look with only its box.
        look.captionColour = !marked ? kCaption : v == kReset ? kCaptionMarked : kRestMarked;
    }
    return look;
}

}  // namespace vx::seq_grid
