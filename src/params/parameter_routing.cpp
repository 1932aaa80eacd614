#include "params/parameter_routing.h"

#include <cstdint>

#include "base/services.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_notices.h"
#include "params/edit_state.h"
#include "params/output_links.h"
#include "params/parameter_display.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "params/view_registry.h"
#include "sysex/map_module.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx::Program_Module {
namespace {

constexpr long long kSeqPanelFirst = 100;  // tempo, clock, arpeggiator, sequencer, destinations, steps
constexpr long long kSeqPanelLast = 183;

bool isByte(long long v) { return v >= 0 && v <= 255; }

// The byte of a record's block, or null when the block does not reach it.
template <class Record>
std::uint8_t* byteOf(Record& record, long long pos) {
    if (!record.Data || pos < 0 || static_cast<std::size_t>(pos) >= record.Data->size()) return nullptr;
    return &(*record.Data)[static_cast<std::size_t>(pos)];
}

// The edit-buffer byte that number n writes in the current mode, or null when
// the mode edits no such byte.
std::uint8_t* storeTarget(long long part, long long n) {
    const auto at = addressOf(n);
    if (!at) return nullptr;
    switch (Doviz_Mode) {
        case kProgramMode:
        case kMultiMode:
            return at->combo ? nullptr : byteOf(Declaration_Module::T4_PRGE[static_cast<std::size_t>(part)], n);
        case kComboMode:
            return at->combo ? byteOf(Declaration_Module::T4_CMBE, static_cast<long long>(at->byte)) : nullptr;
        default:
            return nullptr;
    }
}

// Tempo, clock, switches, destinations and steps of a block also show on the
// sequencer panel, as (offset, value, base).
void showOnSequencer(long long n, long long v) {
    auto* sqq = EditX::SQQ();
    const auto at = addressOf(n);
    if (!sqq || !at || at->offset < kSeqPanelFirst || at->offset > kSeqPanelLast) return;
    sqq->Display_Voice(at->offset, static_cast<int>(v), at->base);
}

void send(long long nrpn, long long v) {
    if (Declarations::GONOT) return;
    Program_Module::sendCommand(nrpn, v);
}

}  // namespace

void PRG_Parameter(long long part, long long n, long long v) {
    if (part < 0 || part > 3 || !isByte(v)) return;
    const bool knownMode = Doviz_Mode == kProgramMode || Doviz_Mode == kComboMode || Doviz_Mode == kMultiMode;
    if (knownMode) {
        std::uint8_t* byte = storeTarget(part, n);
        if (!byte) return;
        *byte = static_cast<std::uint8_t>(v);
        ShowParameter(part, n, v, true);
        showOnSequencer(n, v);
    } else if (!addressOf(n)) {
        return;  // before start-up nothing is stored or shown; only a real number is sent
    }
    // The map is filled on first use.
    send(MapModule::toInstrument(n), v);
}

void SEQ_Parameter(long long base, long long step, long long v) {
    const auto number = stepNumber(base, step);
    if (!number || !isByte(v)) return;
    // Steps go to the current part's program buffer in every mode, or to the combo buffer.
    std::uint8_t* byte = Seq_Module::stepByte(base, step);
    if (!byte) return;
    const bool shown = base == Layer_ID;
    // The shown step table holds only the shown block's steps.
    if (shown) Seq_Module::SEQ_PARM[static_cast<std::size_t>(step)] = static_cast<int>(v);
    *byte = static_cast<std::uint8_t>(v);
    if (shown)
        if (auto* sqq = EditX::SQQ()) sqq->Set_SeqSlider(static_cast<int>(step));
    if (services().notifier) notifier().notify(kSeqStepTopic, static_cast<int>(base), static_cast<int>(step));
    send(*number, v);
}

void installRouting() {
    parameterRoute = [](int part, int number, int value) { PRG_Parameter(part, number, value); };
}

}  // namespace vx::Program_Module
