#include "sequencer/seq_fn.h"

#include <algorithm>

#include "base/random_source.h"
#include "params/declaration_module.h"
#include "params/parameter_routing.h"
#include "params/seq_module.h"
#include "params/view_registry.h"

namespace vx {
namespace {

constexpr int kLastStep = SeqFn::kSteps - 1;
constexpr long long kHighestNote = 125;
// An undo record: the track, its 16 values, then the block base high byte first.
constexpr std::size_t kRecordBase = 1 + SeqFn::kSteps, kRecordSize = kRecordBase + 2;
// "Randomize Q" draws half of an even value 0-100.
constexpr long long kEvenHalfTop = 50;

struct Chord {
    std::array<int, 6> intervals;  // semitones above step From
    int period;
};
constexpr std::array<Chord, 9> kChords{{
    {{0, 4}, 2},
    {{0, 4, 7}, 3},
    {{0, 3, 7}, 3},
    {{0, 7, 12, 16, 19}, 5},
    {{0, 7, 12, 15, 19}, 5},
    {{0, 4, 7, 10}, 4},
    {{0, 3, 7, 10}, 4},
    {{0, 7, 10, 12, 16, 19}, 6},
    {{0, 7, 10, 12, 15, 19}, 6},
}};

enum Function : long long {
    kCopy = 0,
    kPaste = 1,
    kReverse = 2,
    kInvert = 3,
    kRandomize = 4,
    kRandomizeQ = 5,
    kStepUp = 6,
    kStepQ = 7,
};

bool isSlider(int index) { return index == SeqFn::kFromSlider || index == SeqFn::kToSlider; }

}  // namespace

int SeqFn::slider(int index) const { return isSlider(index) ? sliders_[static_cast<std::size_t>(index)] : 0; }

const std::string& SeqFn::label(int index) const {
    static const std::string none;
    return isSlider(index) ? labels_[static_cast<std::size_t>(index)] : none;
}

void SeqFn::setSlider(int index, int value) {
    if (!isSlider(index)) return;
    const auto i = static_cast<std::size_t>(index);
    value = std::clamp(value, kSliderMin[i], kSliderMax[i]);
    if (sliders_[i] == value) return;
    sliders_[i] = value;
    qSv_ValueChanged(index);
}

void SeqFn::qSv_ValueChanged(int index) {
    const int value = sliders_[static_cast<std::size_t>(index)];
    // Moving one end past the other pushes the other along; its own rule runs first.
    if (index == kFromSlider) {
        Seq_Module::SeqFunFrom = value;
        if (Seq_Module::SeqFunTo <= value) setSlider(kToSlider, value + 1);
    } else {
        Seq_Module::SeqFunTo = value;
        if (value <= Seq_Module::SeqFunFrom) setSlider(kFromSlider, value - 1);
    }
    showLabels();
    SeqNu_Click(Seq_Module::SeqFunSeq);
}

void SeqFn::showLabels() {
    labels_[0] = std::to_string(Seq_Module::SeqFunFrom + 1);
    labels_[1] = std::to_string(Seq_Module::SeqFunTo + 1);
}

void SeqFn::clearMarks() {
    if (SequencerPanelView* panel = EditX::SQQ())
        for (int grid = 0; grid < kTracks; ++grid) panel->SelectSliders(grid, 0, kLastStep, false);
}

void SeqFn::SeqNu_Click(long long track) {
    Seq_Module::SeqFunSeq = track;
    clearMarks();
    SequencerPanelView* panel = EditX::SQQ();
    if (!panel || track < 0 || track >= kTracks) return;
    panel->SelectSliders(static_cast<int>(track), static_cast<int>(Seq_Module::SeqFunFrom),
                         static_cast<int>(Seq_Module::SeqFunTo), true);
}

void SeqFn::Event_Open() { Declaration_Module::SeqFun_Win = 1; }

void SeqFn::Event_Activate() {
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

std::array<long long, SeqFn::kSteps> SeqFn::trackValues(long long track) const {
    std::array<long long, kSteps> values{};
    for (int s = 0; s < kSteps; ++s)
        if (const std::uint8_t* byte = Seq_Module::stepByte(LayerID, Seq_Module::stepIndex(track, s)))
            values[static_cast<std::size_t>(s)] = *byte;
    return values;
}

void SeqFn::pushUndo(long long track, const std::array<long long, kSteps>& values) {
    Bytes record(kRecordSize, 0);
    record[0] = static_cast<std::uint8_t>(track);
    for (int s = 0; s < kSteps; ++s)
        record[static_cast<std::size_t>(s) + 1] = static_cast<std::uint8_t>(values[static_cast<std::size_t>(s)]);
    // The block it came from, so that Undo goes back there whatever the window is shown for later.
    record[kRecordBase] = static_cast<std::uint8_t>(LayerID >> 8);
    record[kRecordBase + 1] = static_cast<std::uint8_t>(LayerID & 0xFF);
    if (!Seq_Module::SeqFunUndo) Seq_Module::SeqFunUndo.emplace();
    Seq_Module::SeqFunUndo->push_back(std::move(record));
    undoEnabled_ = true;
}

void SeqFn::writeStep(long long base, long long index, long long value) {
    const auto limited = Seq_Module::limitStep(index, value);
    // A base that maps no step writes nothing, not even the shown table.
    if (!limited || !Seq_Module::stepByte(base, index)) return;
    Program_Module::SEQ_Parameter(base, index, *limited);
}

void SeqFn::ChangeStep(long long index, long long value) { writeStep(LayerID, index, value); }

void SeqFn::ApplyChord(long long chord) {
    const long long track = Seq_Module::SeqFunSeq;
    if (track < 0 || track >= kTracks) return;
    const long long from = Seq_Module::SeqFunFrom, to = Seq_Module::SeqFunTo;
    // Values come from the block written, never from the shown one.
    const auto values = trackValues(track);
    const long long root = from >= 0 && from < kSteps ? values[static_cast<std::size_t>(from)] : 0;
    pushUndo(track, values);
    const bool known = chord >= 0 && chord < static_cast<long long>(kChords.size());
    for (long long s = std::max<long long>(from, 0); s <= std::min<long long>(to, kLastStep); ++s) {
        long long offset = 0;
        if (known) {
            const Chord& c = kChords[static_cast<std::size_t>(chord)];
            offset = 2 * c.intervals[static_cast<std::size_t>((s - from) % c.period)];
        }
        ChangeStep(track * kSteps + s, root + offset);
    }
}

void SeqFn::ApplyFunction(long long function) {
    const long long track = Seq_Module::SeqFunSeq;
    if (track < 0 || track >= kTracks) return;
    const long long from = Seq_Module::SeqFunFrom, to = Seq_Module::SeqFunTo;
    const auto snapshot = trackValues(track);
    long long ramp = snapshot[0];
    pushUndo(track, snapshot);
    if (function == kCopy) {
        CopyST = snapshot;
        return;
    }
    for (long long s = std::max<long long>(from, 0); s <= std::min<long long>(to, kLastStep); ++s) {
        const long long old = snapshot[static_cast<std::size_t>(s)];
        long long value = 0;
        switch (function) {
            case kPaste:
                value = CopyST[static_cast<std::size_t>(s)];
                break;
            case kReverse:
                value = snapshot[static_cast<std::size_t>(kLastStep - s)];
                break;
            case kInvert:
                value = kHighestNote - old;
                break;
            case kRandomize:
                value = randomSource().between(0, kHighestNote);
                break;
            case kRandomizeQ:
                value = 2 * randomSource().between(0, kEvenHalfTop);
                break;
            case kStepUp:
            case kStepQ:
                // A ramp from the track's first step ends where the notes end.
                if (ramp > kHighestNote) return;
                value = ramp;
                ramp += function == kStepUp ? 1 : 2;
                break;
            case kUpArrow:
                value = std::min(old + 1, kHighestNote);
                break;
            case kDownArrow:
                value = std::max(old - 1, 0LL);
                break;
            default:
                return;  // the blank row and unknown numbers write nothing
        }
        ChangeStep(track * kSteps + s, value);
    }
}

void SeqFn::Undo() {
    if (!Seq_Module::SeqFunUndo) Seq_Module::SeqFunUndo.emplace();
    auto& stack = *Seq_Module::SeqFunUndo;
    if (stack.empty()) return;
    const Bytes record = stack.back();
    stack.pop_back();
    if (stack.empty()) undoEnabled_ = false;
    if (record.size() < kRecordSize) return;
    const long long base = record[kRecordBase] << 8 | record[kRecordBase + 1];
    for (int s = 0; s < kSteps; ++s)
        if (const int index = Seq_Module::stepIndex(record[0], s); index >= 0)
            writeStep(base, index, record[static_cast<std::size_t>(s) + 1]);
}

}  // namespace vx
