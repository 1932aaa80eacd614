/*
 * Draws and edits an envelope graph of up to eleven points. Each point has a time ValueX, counted
 * from the previous point, and a level ValueY. placeX() adds the times up into pixel columns from
 * XX[0], and placeY() turns levels into rows counted up from the bottom, both using Scale.
 * set_EnvSnd loads one stored parameter into its point, and a mouse drag on a boxed point changes
 * its values and reports them on the parameter route of the layer. Each SetValueY copies point 2's
 * level to point 3.
 */
#include "editor/envelope_graph.h"

#include <algorithm>
#include <cmath>

#include "editor/panel_elements.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

// Column indices into each kOffsets row.
constexpr int kAttack = 0, kDecay = 1, kSustain = 2, kRelease = 3;

// A pixel from a double; far-off values (a huge stored time) stay far off without overflowing.
std::int64_t truncated(double v) {
    // Clamping before the cast means a value such as 1e20 becomes 1e15 instead of overflowing
    // int64.
    constexpr double kFar = 1e15;
    return static_cast<std::int64_t>(std::clamp(v, -kFar, kFar));
}

// Wide enough for any pointer coordinates; limited to hi, then to lo, as the drag limits.
using Wide = __int128;
std::int64_t limited(Wide v, std::int64_t lo, std::int64_t hi) {
    // A value above hi gives hi; if hi were below lo, lo would win.
    return static_cast<std::int64_t>(std::max<Wide>(std::min<Wide>(v, hi), lo));
}

bool inPoints(std::int64_t point) { return point >= 0 && point < EnvClassV::kPoints; }

// Byte `at` of a block, or 0 when the block is missing or too short.
template <class Record>
std::int64_t byteOf(const Record* record, std::int64_t at) {
    // A negative or past-the-end offset reads as 0 instead of going out of range.
    if (!record || !record->Data || at < 0 || static_cast<std::size_t>(at) >= record->Data->size()) return 0;
    return (*record->Data)[static_cast<std::size_t>(at)];
}

}  // namespace

// NumberOfLines 3 gives 5 points; the count is kept within 0 to 11.
int EnvClassV::points() const { return static_cast<int>(std::clamp<std::int64_t>(NumberOfLines + 2, 0, 11)); }

void EnvClassV::placeX() {
    // Example: in the 68-pixel graph, XX[0] = 10 and ValueX[1] = 127 give 10 + 127 × Scale, which
    // truncates to 65.
    for (int k = 1; k <= 10; ++k)
        XX[k] = truncated(static_cast<double>(XX[k - 1]) + static_cast<double>(ValueX[k]) * static_cast<double>(Scale));
}

void EnvClassV::placeY() {
    // Level 0 sits at row EHeight - 5; in the 68-pixel graph level 127 lands near row 7.
    for (int k = 0; k <= 10; ++k)
        YY[k] = truncated(static_cast<double>(EHeight - 5) -
                          static_cast<double>(ValueY[k]) * static_cast<double>(Scale));
}

void EnvClassV::SetValueX(std::int64_t point, std::int64_t value) {
    // Point 0 never moves in time; its column is XX[0].
    if (point == 0 || !inPoints(point)) return;
    ValueX[point] = value;
    placeX();
}

void EnvClassV::SetValueY(std::int64_t point, std::int64_t value) {
    // A level outside MinY to MaxY is refused, not clamped.
    if (!inPoints(point) || value < MinY || value > MaxY) return;
    ValueY[point] = value;
    ValueY[3] = ValueY[2];
    placeY();
}

void EnvClassV::Initialize(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height, std::int64_t) {
    Eleft = left;
    ETop = top;
    EWidth = width;
    EHeight = height;
    NumberOfLines = 3;
    // Runs before the flags and limits below, so any of them that compose sets is then
    // overwritten.
    if (Pictures) Pictures->compose(*this);
    // Points 1, 3 and 4 cannot be moved vertically, and only points 1, 2 and 4 can be grabbed.
    SkipY[1] = SkipY[3] = SkipY[4] = true;
    Box[1] = Box[2] = Box[4] = true;
    MaxX = 127;
    MinY = 0;
    MaxY = 127;
    // Single precision on purpose: 127 units then span 55 pixels, not 56.
    Scale = static_cast<float>(static_cast<double>(EHeight - 12) / 127.0);
    XX[0] = 10;
    // Point 1 starts at full level, which also copies point 2's level to point 3, and point 3 gets
    // time 80.
    SetValueY(1, 127);
    SetValueX(3, 80);
}

void EnvClassV::E_Open() {
    // A 216 by 68 graph at the origin; Initialize never reads the last argument.
    Initialize(0, 0, 216, 68, 3);
    PaintMeP();
}

void EnvClassV::PaintMeP() {
    if (Pictures) Pictures->paint(*this);
}

void EnvClassV::ParEnvel(PanelGraphics* g, float scale) const {
    if (g) g->envelope(*this, scale);
}

void EnvClassV::draw_EnvSnd(PanelGraphics* g, float scale) {
    PaintMeP();
    ParEnvel(g, scale);
}

void EnvClassV::set_EnvSnd(std::int64_t parameter) {
    std::int64_t value = 0;
    // Program layers 0 and 200 read the channel's edit program at parameter + layer; combo layers
    // read T4_CMBE with kComboBase taken off.
    if (LayerID == 0 || LayerID == 200)
        value = byteOf(Declaration_Module::editProgram(VoiceX), parameter + LayerID);
    else if (isBlockBase(LayerID))
        value = byteOf(&Declaration_Module::T4_CMBE, parameter + LayerID - kComboBase);
    // A parameter that matches a row's attack, decay or release sets the time of point 1, 2 or 4,
    // and one that matches its sustain sets point 2's level.
    for (const auto& kind : kOffsets) {
        if (parameter == kind[kAttack])
            SetValueX(1, value);
        else if (parameter == kind[kDecay])
            SetValueX(2, value);
        else if (parameter == kind[kSustain])
            SetValueY(2, value);
        else if (parameter == kind[kRelease])
            SetValueX(4, value);
    }
}

void EnvClassV::report(int which, std::int64_t value) const {
    // Nothing is sent for an unknown TypeX, a layer that isBlockBase rejects, or a missing route.
    if (TypeX < 0 || TypeX >= kKinds || !isBlockBase(LayerID) || !parameterRoute) return;
    const ParameterRoute route = parameterRoute;  // a report may reinstall the route
    // The parameter number is the layer base plus this kind's offset for the changed value.
    const std::int64_t number = LayerID + kOffsets[static_cast<std::size_t>(TypeX)][static_cast<std::size_t>(which)];
    route(Program_Module::CUR_CHANNEL, static_cast<int>(number), static_cast<int>(value));
}

void EnvClassV::ValueChangedX(std::int64_t point, std::int64_t value) const {
    if (point == 1)
        report(kAttack, value);
    else if (point == 2)
        report(kDecay, value);
    else if (point == 4)
        report(kRelease, value);
}

void EnvClassV::ValueChangedY(std::int64_t point, std::int64_t value) const {
    if (point == 2) report(kSustain, value);
}

bool EnvClassV::E_MouseDown(std::int64_t x, std::int64_t y) {
    DragOn = false;
    for (int i = 0; i < points(); ++i) {
        // Wide sums keep a far-off stored column plus the graph's offset from overflowing.
        const Wide cx = Wide{XX[i]} + Eleft, cy = Wide{YY[i]} + ETop;
        // A hit needs a boxed point within 5 pixels on both axes; the first such point in index
        // order wins.
        if (!Box[static_cast<std::size_t>(i)] || x <= cx - 6 || x >= cx + 6 || y <= cy - 6 || y >= cy + 6) continue;
        DownIndex = i;
        Down = true;
        CurrentY = y;
        CurrentX = x;
        DragOn = true;
        // The starting values are kept so the drag moves relative to where it began.
        DValX = ValueX[i];
        DvalY = ValueY[i];
        return true;
    }
    return false;
}

void EnvClassV::E_MouseDrag(std::int64_t x, std::int64_t y) {
    if (!DragOn || !inPoints(DownIndex)) return;
    const auto i = static_cast<std::size_t>(DownIndex);
    if (x != xxx) {
        xxx = x;
        // The pointer's pixel offset is added to the time without scaling: start 40, pointer 10
        // right gives 50, and anything past MaxX stays at 127.
        const std::int64_t value = limited(Wide{DValX} + x - CurrentX, 0, MaxX);
        // At a limit the time stays; the vertical step below still follows the pointer.
        if (value != ValueX[i]) {
            SetValueX(DownIndex, value);
            ValueChangedX(DownIndex, ValueX[i]);
        }
    }
    if (y != yyy && !SkipY[i]) {
        yyy = y;
        // Moving the pointer up raises the level: starting at y 50, level 60 and offset 0, moving
        // to y 40 gives 70.
        const std::int64_t value = limited(Wide{CurrentY} + DvalY + offset - y, MinY, MaxY);
        if (value != ValueY[i]) {
            SetValueY(DownIndex, value);
            ValueChangedY(DownIndex, ValueY[i] + offset);
        }
    }
}

void EnvClassV::E_MouseUp(std::int64_t, std::int64_t, PanelGraphics* g, float scale) {
    // Ends the drag and repaints the graph with its envelope.
    DragOn = false;
    Down = false;
    PaintMeP();
    ParEnvel(g, scale);
}

}  // namespace vx
