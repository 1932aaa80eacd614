/*
 * Keeps the functions window's chosen track and step range in Seq_Module. It mirrors the range on
 * two clamped sliders with one-based labels, and marks it on the chosen track's grid of the panel
 * that EditX::SQQ returns, after clearing every grid. Activation loads the stored range into the
 * sliders, while deactivation, Done and closing remove the marks. The chord, function and undo
 * calls only forward to static hooks.
 */
#include "sequencer/seq_fn.h"

#include <algorithm>

#include "params/declaration_module.h"
#include "params/seq_module.h"
#include "params/view_registry.h"

namespace vx {
namespace {

constexpr int kLastStep = SeqFn::kSteps - 1;

bool isSlider(int index) { return index == SeqFn::kFromSlider || index == SeqFn::kToSlider; }

}  // namespace

// Any index other than the two sliders reads 0 or an empty label.
int SeqFn::slider(int index) const { return isSlider(index) ? sliders_[static_cast<std::size_t>(index)] : 0; }

const std::string& SeqFn::label(int index) const {
    static const std::string none;
    return isSlider(index) ? labels_[static_cast<std::size_t>(index)] : none;
}

void SeqFn::setSlider(int index, int value) {
    if (!isSlider(index)) return;
    const auto i = static_cast<std::size_t>(index);
    value = std::clamp(value, kSliderMin[i], kSliderMax[i]);
    // An unchanged value stops here, which ends the push between the two sliders.
    if (sliders_[i] == value) return;
    sliders_[i] = value;
    qSv_ValueChanged(index);
}

void SeqFn::qSv_ValueChanged(int index) {
    const int value = sliders_[static_cast<std::size_t>(index)];
    // Moving one end past the other pushes the other along; its own rule runs first.
    if (index == kFromSlider) {
        Seq_Module::SeqFunFrom = value;
        // Moving From to 10 while To is 8 sets To to 11; To's own rule then finds 11 above 10 and
        // stops. The clamps keep the push in bounds, since From is at most 14 and To at least 1.
        if (Seq_Module::SeqFunTo <= value) setSlider(kToSlider, value + 1);
    } else {
        Seq_Module::SeqFunTo = value;
        if (value <= Seq_Module::SeqFunFrom) setSlider(kFromSlider, value - 1);
    }
    showLabels();
    SeqNu_Click(Seq_Module::SeqFunSeq);
}

void SeqFn::showLabels() {
    // Labels are one-based, so stored step 0 shows as 1.
    labels_[0] = std::to_string(Seq_Module::SeqFunFrom + 1);
    labels_[1] = std::to_string(Seq_Module::SeqFunTo + 1);
}

void SeqFn::clearMarks() {
    if (SequencerPanelView* panel = EditX::SQQ())
        for (int grid = 0; grid < kTracks; ++grid) panel->SelectSliders(grid, 0, kLastStep, false);
}

void SeqFn::SeqNu_Click(long long track) {
    // The track is stored even when it is out of range; every mark is then cleared and none is
    // set.
    Seq_Module::SeqFunSeq = track;
    clearMarks();
    SequencerPanelView* panel = EditX::SQQ();
    if (!panel || track < 0 || track >= kTracks) return;
    panel->SelectSliders(static_cast<int>(track), static_cast<int>(Seq_Module::SeqFunFrom),
                         static_cast<int>(Seq_Module::SeqFunTo), true);
}

void SeqFn::Event_Open() { Declaration_Module::SeqFun_Win = 1; }

void SeqFn::Event_Activate() {
    // A stored end of 0 marks a range never set, which becomes the whole track.
    if (Seq_Module::SeqFunTo == 0) Seq_Module::SeqFunTo = kLastStep;
    setSlider(kFromSlider, static_cast<int>(Seq_Module::SeqFunFrom));
    setSlider(kToSlider, static_cast<int>(Seq_Module::SeqFunTo));
    // A new instance whose sliders already stand at the stored range shows it too.
    showLabels();
    SeqNu_Click(Seq_Module::SeqFunSeq);
}

void SeqFn::Event_Deactivate() { clearMarks(); }

void SeqFn::Done() { clearMarks(); }

void SeqFn::Event_Close() {
    clearMarks();
    Seq_Module::SeqFunUndo.reset();
    Declaration_Module::SeqFun_Win = 0;
}

void SeqFn::ApplyChord(long long chord) {
    if (hooks.ApplyChord) hooks.ApplyChord(chord);
}

void SeqFn::ApplyFunction(long long function) {
    if (hooks.ApplyFunction) hooks.ApplyFunction(function);
}

void SeqFn::Undo() {
    if (hooks.Undo) hooks.Undo();
}

}  // namespace vx
