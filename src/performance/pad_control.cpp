/*
 * Holds the X-Y pad's model: the preset list, the four slot assignments and the latest pointer
 * position, which it turns into parameter values. Drags go to padDragged, which either leaves
 * evaluation to the repeating TimePar timer or calls evaluateWhenFree. There, evaluation waits
 * through pacing_ until the MIDI line is free, then Pad_Drag scales each axis to its slots'
 * parameter ranges and sets them through PadParameters. Preset and slot buttons go through
 * Set_Preset and assign, which store rows in PadPC and show them on the view.
 */
#include "performance/pad_control.h"

#include <algorithm>

#include "midi/midi_output.h"
#include "params/virtual_parameters.h"
#include "params/zvk_vir_cont.h"

namespace vx {
namespace {

// The default PadParameters reads and writes the shared virtual-parameter table, so a set clamps
// and notifies like a panel edit; indices outside 0-199, or rows not yet built, give nothing.
class VirtualParameters final : public PadParameters {
public:
    std::optional<std::int64_t> max(std::int64_t index) const override {
        if (const ZvKVirCont* p = Module_GenSupport::row(index)) return p->Max;
        return std::nullopt;
    }
    void set(std::int64_t index, std::int64_t value) override {
        if (ZvKVirCont* p = Module_GenSupport::row(index)) p->setValue(value, true);
    }
};

}  // namespace

PadParameters& virtualParameters() {
    // One instance shared by every pad made with the default argument.
    static VirtualParameters table;
    return table;
}

// pacing_ starts with period 0; flush sets the real wait before each single shot.
PadControl::PadControl(PadParameters& parameters)
    : PadPC(std::make_unique<PadPresetClass>()),
      parameters_(parameters),
      TimePar(kTimedResetMs, [this] { tick(); }),
      pacing_(0, [this] { flush(); }) {}

PadControl::~PadControl() {
    // Both timer callbacks capture this, so the timers are stopped before the pad goes away.
    TimePar.off();
    pacing_.off();
}

void PadControl::Open() {
    // Open always returns to preset 0, and rebuilds the list only when it is absent.
    if (!PadPC) PadPC = std::make_unique<PadPresetClass>();
    Set_Preset(0);
}

void PadControl::LoadPad(const PadPresetClass::Record& block) {
    if (!PadPC || block.size() < PadPresetClass::kRecordSize) return;
    // One loaded preset per pad: a later load replaces it rather than adding another.
    if (loadedIndex_ < 0) {
        PadPC->Pad_Add(block);
        // The loaded preset's index is Size() read right after the add, which Set_Preset accepts
        // because its upper bound is inclusive.
        loadedIndex_ = PadPC->Size();
    } else {
        PadPC->Pad_Apply(block, loadedIndex_);
    }
    Set_Preset(loadedIndex_);
}

PadPresetClass::Record PadControl::SavePad() const {
    // Without a list, SavePad gives kRecordSize zero bytes.
    return PadPC ? PadPC->Pad_Collect() : PadPresetClass::Record(PadPresetClass::kRecordSize, 0);
}

void PadControl::SetMousePad(const std::string& name, std::int64_t xa, std::int64_t xb, std::int64_t ya,
                             std::int64_t yb) {
    if (view_) view_->showPreset(name);
    Set_PadX_A(xa);
    Set_PadX_B(xb);
    Set_PadY_A(ya);
    Set_PadY_B(yb);
}

void PadControl::Set_Preset(std::int64_t index) {
    if (!PadPC || index < 0 || index > PadPC->Size()) return;
    // presetTag follows the selection so that a wheel turn steps from it.
    presetTag = index;
    PadPC->set_CurPad(index);
    SetMousePad(PadPC->get_Pad_Name(), PadPC->get_Pad_XA(), PadPC->get_Pad_XB(), PadPC->get_Pad_YA(),
                PadPC->get_Pad_YB());
}

void PadControl::assign(PadSlot slot, std::int64_t row) {
    if (!PadPC) return;
    switch (slot) {
        case PadSlot::XA:
            PadPC->set_Pad_XA(row);
            break;
        case PadSlot::XB:
            PadPC->set_Pad_XB(row);
            break;
        case PadSlot::YA:
            PadPC->set_Pad_YA(row);
            break;
        case PadSlot::YB:
            PadPC->set_Pad_YB(row);
            break;
    }
    // slotTag keeps the row even when it has no caption, so assignWheel steps from it.
    slotTag[static_cast<std::size_t>(slot)] = row;
    if (view_) view_->showSlot(slot, Get_ParDescription(row));
}

std::string PadControl::Get_ParDescription(std::int64_t row) const {
    const GenParRow* entry = PadPC ? PadPC->GPC.row(row) : nullptr;
    const std::string* caption = entry ? &entry->name : nullptr;
    return caption ? *caption : "NONE";
}

std::int64_t PadControl::valueOf(std::int64_t index, std::int64_t position) const {
    // A negative index is an empty slot and is never looked up.
    const std::optional<std::int64_t> top = index >= 0 ? parameters_.max(index) : std::nullopt;
    // An empty slot's value is minus the position: its axis then changes with every move.
    if (!top) return -position;
    // In integers: a double factor Max / 170 would miss the top (102 for Max 103 at 170).
    return position * *top / kSide;
}

void PadControl::Pad_Drag(std::int64_t x, std::int64_t y) {
    Pad_X = x;
    Pad_Y = y;
    if (!PadPC) return;
    const std::int64_t xa = PadPC->Par_Pad_XA(), xb = PadPC->Par_Pad_XB();
    const std::int64_t ya = PadPC->Par_Pad_YA(), yb = PadPC->Par_Pad_YB();
    // y is flipped, so the bottom edge (y 170) gives position 0 and the top edge gives 170.
    const std::int64_t px = x, py = kSide - y;
    Pad_ValueX = valueOf(xa, px);
    Pad_ValueY = valueOf(ya, py);
    bool sent = false;
    const auto send = [&](std::int64_t index, std::int64_t position) {
        // A slot whose index has no parameter is skipped and does not count as sent.
        if (index < 0 || !parameters_.max(index)) return;
        parameters_.set(index, valueOf(index, position));
        sent = true;
    };
    // The A value of an axis is its change test: B goes only with it.
    if (Pad_ValueX != m_Pad_ValueX) {
        send(xa, px);
        send(xb, px);
    }
    if (Pad_ValueY != m_Pad_ValueY) {
        send(ya, py);
        send(yb, py);
    }
    // These are stored whether or not anything was sent, so the next move compares against this
    // one.
    m_Pad_ValueX = Pad_ValueX;
    m_Pad_ValueY = Pad_ValueY;
    // The cross-hair is repainted only when a parameter was set.
    if (sent && view_) view_->repaintPad();
}

void PadControl::padPressed() {
    // Pad_ON stays set after the release, so later drags are still evaluated; held_ only decides
    // when the timer stops.
    Pad_ON = true;
    held_ = true;
    OnStart();
}

void PadControl::padDragged(std::int64_t x, std::int64_t y) {
    if (!Pad_ON) return;
    // Positions are clamped to the square: a drag to x 200 evaluates at 170.
    XXX = std::clamp<std::int64_t>(x, 0, kSide);
    YYY = std::clamp<std::int64_t>(y, 0, kSide);
    // With timed reset on, a drag only records the position and keeps the 100 ms timer repeating;
    // tick does the evaluating.
    if (timedReset_) {
        timedPending_ = true;
        TimePar.repeating();
        return;
    }
    evaluateWhenFree();
}

void PadControl::padReleased() { held_ = false; }

// One evaluation's sends in flight and one position pending: a move while the
// line is busy only replaces the position the armed evaluation will take, so
// the final position always goes out and only intermediate ones are skipped.
void PadControl::evaluateWhenFree() {
    // A shot that is already armed reads XXX and YYY when it fires, so the newest position still
    // goes out.
    if (pacing_.running()) return;
    flush();
}

void PadControl::flush() {
    if (MIDI_Module::lineFree()) {
        Pad_Drag(XXX, YYY);
        return;
    }
    // Otherwise a single shot is armed for the time until the line is free, and its flush checks
    // the line again.
    pacing_.setPeriod(MIDI_Module::msUntilLineFree());
    pacing_.single();
}

// After the release the timer evaluates once more and stops.
void PadControl::tick() {
    timedPending_ = false;
    Pad_Drag(XXX, YYY);
    // While the pad is held the timer keeps repeating; the first tick after the release evaluates
    // and then stops it.
    if (!held_) TimePar.off();
}

void PadControl::setTimedReset(bool on) {
    timedReset_ = on;
    if (on) return;
    // A position the timer had not yet evaluated goes to the paced path, so turning timed reset
    // off does not lose it.
    TimePar.off();
    if (timedPending_) {
        timedPending_ = false;
        evaluateWhenFree();
    }
}

void PadControl::assignChanged(PadSlot slot) {
    if (!PadPC) return;
    const std::int64_t row = PadPC->GPC.Pad_Pop(0, 0);
    if (row <= 999) assign(slot, row);  // above: dismissed
}

void PadControl::assignWheel(PadSlot slot, std::int64_t dy) {
    if (!PadPC || dy == 0) return;
    // Each wheel event steps one row whatever its size: dy -120 and -1 both step down by one.
    const std::int64_t row = slotTag[static_cast<std::size_t>(slot)] + (dy < 0 ? -1 : 1);
    // From row 0, a step down gives -1, which valueOf and Pad_Drag treat as an empty slot.
    assign(slot, std::clamp<std::int64_t>(row, -1, PadPC->GPC.GenUsablePar_Count()));
}

void PadControl::presetChanged() {
    if (PadPC) Set_Preset(PadPC->Select_Preset(0, 0));
}

void PadControl::presetWheel(std::int64_t dy) {
    if (!PadPC || dy == 0) return;
    const std::int64_t index = presetTag + (dy < 0 ? -1 : 1);
    // The clamp allows -1, but Set_Preset ignores it, so stepping down from preset 0 changes
    // nothing.
    Set_Preset(std::clamp<std::int64_t>(index, -1, PadPC->Size()));
}

}  // namespace vx
