/*
 * Edits one sequencer track of a layer or voice. ShowSE loads the track's sixteen stored values
 * from the edit buffer. Every later entry, whether from the on-screen piano, the MIDI keyboard, a
 * slider or a transpose button, goes through ChangeStepVal, which limits the value for its track,
 * stores and redraws it, moves the cursor there and sends it unless GO_NOT is set. Changes made
 * elsewhere arrive as notices and redraw only changed steps through refresh, sending nothing.
 */
#include "sequencer/seq_edit.h"

#include <algorithm>

#include "params/edit_notices.h"
#include "params/parameter_routing.h"
#include "params/seq_module.h"
#include "sysex/map_module.h"

namespace vx {

namespace SeqEdit {

bool showsTrack(int layerBase, int track) {
    return std::ranges::find(MapModule::kBlockBases, layerBase) != MapModule::kBlockBases.end() && track >= 0 &&
           track < kTracks;
}

}  // namespace SeqEdit

namespace {

bool isStep(long long step) { return step >= 0 && step < SeqEdit::kSteps; }
bool isValue(long long value) { return value >= 0 && value <= SeqEdit::kTopValue; }

}  // namespace

void SeqEditor::ShowSE(int layerBase, int track) {
    if (!SeqEdit::showsTrack(layerBase, track)) return;
    m_.GO_NOT = true;
    // storedStep reads SeqN and L_ID, so both are set before the loop.
    m_.SeqN = track;
    m_.L_ID = layerBase;
    for (int i = 0; i < SeqEdit::kSteps; ++i)
        if (auto value = storedStep(i)) ChangeStepVal(i, *value);
    // Each ChangeStepVal in the loop moved the cursor to its own step, so after the loop the
    // cursor stands on the last loaded step; this returns it to step 0.
    ChangeStepNo(0);
    m_.GO_NOT = false;
    // From here on, noticed acts on changes made elsewhere.
    loaded_ = true;
    view_.showAndRaise();
}

void SeqEditor::ChangeStepVal(int step, long long value) {
    if (!isStep(step) || !isValue(value)) return;
    // Tracks 1-3 stop one below track 0.
    const int v = Seq_Module::limitStep(Seq_Module::stepIndex(m_.SeqN, step), value).value_or(static_cast<int>(value));
    // Where limitStep returns nothing, the value passes unchanged. A value is twice a note, so 120
    // lights note 60.
    litNote_ = v / 2;
    showLitKey();
    m_.StepVal[static_cast<std::size_t>(step)] = v;
    drawStep(step);
    ChangeStepNo(step);
    if (!m_.GO_NOT) Program_Module::SEQ_Parameter(m_.L_ID, Seq_Module::stepIndex(m_.SeqN, step), v);
}

void SeqEditor::ChangeStepNo(int step) {
    // Choosing the current step again repaints nothing; otherwise both the old and the new step
    // button are redrawn.
    if (!isStep(step) || step == m_.Cur_Pos) return;
    const int old = m_.Cur_Pos;
    m_.Cur_Pos = step;
    view_.repaintStep(old);
    view_.repaintStep(step);
}

void SeqEditor::ChangeTrans(int delta) {
    // transp stays within 0 to kMaxShift, so pressing past either end only repaints. The lit key
    // is recomputed because it depends on transp.
    m_.transp = std::clamp(m_.transp + delta, 0, SeqEdit::kMaxShift);
    view_.repaintBars();
    showLitKey();
}

void SeqEditor::ChangeByKey(int note) {
    // Note 60 with KeyOffset -1 becomes value 2 * 48 = 96.
    ChangeStepVal(m_.Cur_Pos, 2LL * (note + 12LL * m_.KeyOffset));
    IncrementSteps();
}

void SeqEditor::IncrementSteps() {
    if (!view_.autoIncrement()) return;
    // Past step 15 the cursor wraps to step 0.
    ChangeStepNo(m_.Cur_Pos >= SeqEdit::kSteps - 1 ? 0 : m_.Cur_Pos + 1);
}

void SeqEditor::GrandP_Key_ON(long long key) {
    // Key 10 with transp 2 is note 34, stored as 68. A note above kTopValue leaves both the value
    // and the cursor as they are.
    const long long note = key + 12LL * m_.transp;
    if (note > SeqEdit::kTopValue) return;
    ChangeStepVal(m_.Cur_Pos, 2 * note);
    IncrementSteps();
}

bool SeqEditor::ButO_MouseDown(int index) {
    // Any other index is ignored, but the press is still reported as handled.
    if (index != 0 && index != 1) return true;
    m_.ButO_Down[static_cast<std::size_t>(index)] = true;
    // The press shows at once, before the bars follow.
    view_.repaintOctave(index);
    ChangeTrans(index == 0 ? -1 : 1);
    return true;
}

void SeqEditor::ButO_MouseUp(int index) {
    if (index != 0 && index != 1) return;
    m_.ButO_Down[static_cast<std::size_t>(index)] = false;
    view_.repaintOctave(index);
}

bool SeqEditor::ButS_MouseDown(int index) {
    ChangeStepNo(index);
    return true;
}

void SeqEditor::OfsKey_Change(int row) {
    if (row < 0 || row >= static_cast<int>(SeqEdit::kOffsetRows.size())) return;
    // Row 4 (NONE) gives 0 octaves and row 2 gives -2.
    m_.KeyOffset = row - SeqEdit::kNoneRow;
}

void SeqEditor::SlidS_ValueChanged(int index, int position) {
    ChangeStepNo(index);
    // Sliders count down from the top, so position 27 stores 100.
    ChangeStepVal(index, SeqEdit::kTopValue - static_cast<long long>(position));
}

void SeqEditor::transpose(int delta, int highest, int lowest) {
    // The values are taken before the first write.
    const std::array<int, 17> before = m_.StepVal;
    // Only steps 0-15 are checked. If any value would leave the allowed band, the whole track
    // stays unchanged. For example, TransO_Up allows a highest value of 112, which becomes 124.
    const auto [low, high] = std::minmax_element(before.begin(), before.begin() + SeqEdit::kSteps);
    if (*high > highest || *low < lowest) return;
    // Each write goes through ChangeStepVal, so every step is sent and the cursor is left on step
    // 15.
    for (int j = 0; j < SeqEdit::kSteps; ++j) ChangeStepVal(j, before[static_cast<std::size_t>(j)] + delta);
}

void SeqEditor::noticed(const Notice& notice) {
    // Before the first load nothing is shown, so notices are ignored.
    if (!loaded_) return;
    if (notice.topic == kEditShownTopic) {
        refresh();
    } else if (notice.topic == kSeqStepTopic && notice.index == m_.L_ID) {
        // A step notice counts only when it is for the shown layer and placeOf puts its parameter
        // on the shown track.
        const auto place = Seq_Module::placeOf(notice.value);
        if (place && place->track == m_.SeqN) refresh();
    }
}

void SeqEditor::refresh() {
    for (int i = 0; i < SeqEdit::kSteps; ++i) {
        const auto value = storedStep(i);
        auto& shown = m_.StepVal[static_cast<std::size_t>(i)];
        // Steps with no stored byte or an unchanged value are skipped. StepVal is written
        // directly, so nothing is sent, the cursor stays put and the lit key does not move.
        if (!value || shown == *value) continue;
        shown = *value;
        drawStep(i);
    }
}

std::optional<int> SeqEditor::storedStep(int step) const {
    const int index = Seq_Module::stepIndex(m_.SeqN, step);
    const std::uint8_t* byte = Seq_Module::stepByte(m_.L_ID, index);
    // A file's bytes are kept as stored: one out of the track's range is shown as the panel limits it.
    if (!byte) return std::nullopt;
    return Seq_Module::limitStep(index, *byte);
}

void SeqEditor::drawStep(int step) {
    view_.repaintStep(step);
    view_.repaintValue(step);
    // Value 100 puts the slider at position 27.
    view_.placeSlider(step, SeqEdit::kTopValue - m_.StepVal[static_cast<std::size_t>(step)]);
}

void SeqEditor::showLitKey() {
    // The lit key is the note less the octave shift: note 50 with transp 2 lights key 26. A key
    // outside 0-71 lights none.
    const int key = litNote_ < 0 ? -1 : litNote_ - 12 * m_.transp;
    const int next = key >= 0 && key < SeqEdit::kPianoKeys ? key : -1;
    // The previous key is released before the new one goes down, so at most one key shows lit.
    if (litKey_ >= 0) view_.pianoKeyUp(litKey_);
    litKey_ = next;
    if (next >= 0) view_.pianoKeyDown(next);
}

}  // namespace vx
