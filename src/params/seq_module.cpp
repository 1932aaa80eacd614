/*
 * Maps sequencer steps between a track and step pair and a flat index, finds the edit-buffer byte
 * that holds a step, clamps a value to the step's limits, and builds and lists sequence templates.
 * Each lookup answers null or nothing instead of reading out of range.
 */
#include "params/seq_module.h"

#include <algorithm>
#include <cstdio>

#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"

namespace vx::Seq_Module {

int stepIndex(long long track, long long step) {
    if (track < 0 || track >= kTracks || step < 0 || step >= kTrackSteps) return -1;
    // Track 2, step 5 gives 2 x 16 + 5 = 37.
    return static_cast<int>(track * kTrackSteps + step);
}

std::optional<StepPlace> placeOf(long long index) {
    if (index < 0 || index >= kStepCount) return std::nullopt;
    // Index 37 gives track 37 / 16 = 2 and step 37 % 16 = 5.
    return StepPlace{static_cast<int>(index / kTrackSteps), static_cast<int>(index % kTrackSteps)};
}

namespace {

template <class Record>
std::uint8_t* byteOf(Record& record, std::size_t pos) {
    // A record with no data, or a block too short to reach pos, gives null.
    if (!record.Data || pos >= record.Data->size()) return nullptr;
    return &(*record.Data)[pos];
}

}  // namespace

std::uint8_t* stepByte(long long base, long long index) {
    const auto number = stepNumber(base, index);
    if (!number) return nullptr;
    const auto at = addressOf(*number);
    // The address picks the buffer: combo steps read the combo edit buffer, and the rest read the
    // current channel's program, which gives null when there is no program.
    if (at->combo) return byteOf(Declaration_Module::T4_CMBE, at->byte);
    T4_Program* program = Declaration_Module::editProgram(Program_Module::CUR_CHANNEL);
    return program ? byteOf(*program, at->byte) : nullptr;
}

std::optional<StepLimits> stepLimits(long long index) {
    if (!placeOf(index)) return std::nullopt;
    const auto entry = static_cast<std::size_t>(kStepOffset + index);
    return StepLimits{Declaration_Module::sp_min[entry], Declaration_Module::sp_max[entry]};
}

std::optional<int> limitStep(long long index, long long value) {
    const auto limits = stepLimits(index);
    if (!limits) return std::nullopt;
    // The maximum is applied before the minimum, so if min exceeds max the min wins. With limits
    // 0-127, 200 becomes 127 and -5 becomes 0.
    if (value > limits->max) value = limits->max;
    if (value < limits->min) value = limits->min;
    return static_cast<int>(value);
}

Bytes templateOf(const T4_Program& program) {
    constexpr std::size_t kName = 184, kNameLength = 16, kSteps = 120, kTempo = 101, kByte92 = 92;
    // The name sits at 0-15, the steps at 16-79, the tempo at 80 and byte 92 at 81. The name
    // starts as spaces, so name bytes the record lacks stay blank.
    Bytes item(kTemplateSize, 0);
    std::fill(item.begin(), item.begin() + kNameLength, static_cast<std::uint8_t>(' '));
    const Bytes empty;
    const Bytes& data = program.Data ? *program.Data : empty;
    auto take = [&](std::size_t from, std::size_t length, std::size_t to) {
        // Copies only the source bytes that exist; a record without data copies nothing.
        for (std::size_t i = 0; i < length && from + i < data.size(); ++i) item[to + i] = data[from + i];
    };
    take(kName, kNameLength, 0);
    take(kSteps, kStepCount, kNameLength);
    take(kTempo, 1, kNameLength + kStepCount);
    take(kByte92, 1, kNameLength + kStepCount + 1);
    return item;
}

}  // namespace vx::Seq_Module

namespace vx::SeqAE {

void AddSeqTemp(const Bytes& name, const Bytes& data) {
    if (!Seq_Module::SEQ_COL) Seq_Module::SEQ_COL.emplace();
    Bytes item = name;
    item.insert(item.end(), data.begin(), data.end());
    Seq_Module::SEQ_COL->push_back(std::move(item));
    if (!LBGrid) return;
    char number[16];
    // The row number is the new list size, so the third template is numbered 003. Without a grid
    // the list still grows.
    std::snprintf(number, sizeof number, "%03zu", Seq_Module::SEQ_COL->size());
    LBGrid->AddRow(number, std::string(name.begin(), name.end()), "->");
}

}  // namespace vx::SeqAE
