#include "midi/received_changes.h"

#include <algorithm>
#include <string>

#include "base/services.h"
#include "midi/midi_module.h"
#include "midi/status_lines.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/parameter_routing.h"
#include "params/part_channels.h"
#include "params/program_module.h"
#include "sysex/map_module.h"

namespace vx::MIDI_IO {
namespace {

constexpr std::int64_t kComboBase = 512;
constexpr std::int64_t kLayerB = 200;
constexpr std::int64_t kLastLayerOffset = 119;  // 117, the category, is not a parameter
constexpr std::int64_t kFirstStep = 120;
constexpr std::int64_t kLastStep = 183;
constexpr std::int64_t kFirstNameChar = 184;
constexpr std::int64_t kLastNameChar = 199;

// The part (0-3) whose channel the change came on. Unmatched changes go to the
// current part in program and combo mode and are dropped (-1) in multi mode,
// where the channel is the only thing that names a part.
int partOf(std::int64_t channel) {
    for (int p = 0; p < 4; ++p)
        if (Key_Piano_Module::MIDI_CH[static_cast<std::size_t>(p)] == channel) return p;
    if (Program_Module::Doviz_Mode == Program_Module::kMultiMode) return -1;
    return Program_Module::CUR_CHANNEL;
}

// Program and multi mode edit the program layers, combo mode the combo voices.
bool modeEdits(std::int64_t base) {
    switch (Program_Module::Doviz_Mode) {
        case Program_Module::kProgramMode:
        case Program_Module::kMultiMode:
            return base < kComboBase;
        case Program_Module::kComboMode:
            return base >= kComboBase;
        default:
            return false;
    }
}

void load(int code) {
    using namespace Declaration_Module;
    if (code == 2) {
        int bank = Program_Module::Cur_SBn;
        int program = Program_Module::Cur_SPr;
        if (bank < 0 || bank > 3 || program < 0 || program >= static_cast<int>(kBankSlots)) return;
        T4_Program& edit = T4_PRGE.at(static_cast<std::size_t>(Program_Module::CUR_CHANNEL));
        edit.CopyFrom(T4_PROG[static_cast<std::size_t>(bank)][static_cast<std::size_t>(program)]);
        edit.Display();
    } else if (code == 3) {
        int combo = Program_Module::Cur_CPr;
        if (combo < 0 || combo >= static_cast<int>(kBankSlots)) return;
        T4_CMBE.CopyFrom(T4_COMB[0][static_cast<std::size_t>(combo)]);
        T4_CMBE.Display();
    }
}

void servePendingLoad() {
    int code = MIDI_Module::LoadPending;
    MIDI_Module::LoadPending = 0;
    MIDI_Module::LoadAfter = 0;
    load(code);
}

}  // namespace

void FirePar(std::int64_t n, std::int64_t v, std::int64_t ch) {
    TMAIN::SetStatR("Rec (" + std::to_string(n) + ") Chn: " + std::to_string(ch + 1) + "  Value: " + std::to_string(v));
    if (n < 0) return;
    std::int64_t base = 0;
    for (std::int64_t b : MapModule::kBlockBases)
        if (b <= n) base = b;
    std::int64_t k = n - base;
    if (!modeEdits(base)) return;
    if (k <= kLastLayerOffset) {
        auto internal = MapModule::toEditor(n);
        if (!internal) return;  // no parameter travels under this number
        int part = partOf(ch);
        if (part < 0) return;
        Program_Module::PRG_Parameter(part, *internal, v);
    } else if (k >= kFirstStep && k <= kLastStep) {
        // The step routing writes the current part's buffer.
        if (partOf(ch) != Program_Module::CUR_CHANNEL) return;
        Program_Module::SEQ_Parameter(base, k - kFirstStep, v);
    } else if (k >= kFirstNameChar && k <= kLastNameChar && base != kLayerB) {
        // A name character keeps its number on both sides. Numbers 384-399 are
        // also the instrument's global parameters, which must never land in a
        // name: those stay unapplied.
        int part = partOf(ch);
        if (part < 0) return;
        Program_Module::PRG_Parameter(part, n, v);
    }
}

void PArMIDITimer_Action() {
    using namespace MIDI_Module;
    PAR_ON = 0;
    if (PRMC.Count() > 0) {
        Declarations::BusyScope busy;
        while (PRMC.Count() >= 1) {
            // Selections are served at their place among the changes, and a
            // failed change is dropped, never left at the head of the queue.
            try {
                if (LoadPending && LoadAfter <= 0) servePendingLoad();
                // Set again for each change: a load, or anything run during a
                // yield, may have cleared it.
                Declarations::GONOT = true;
                const ColClass::Entry e = PRMC.entry(0);
                FirePar(e.A, e.B, e.C);
            } catch (...) {
            }
            PRMC.Remove();
            if (LoadAfter > 0) --LoadAfter;
            scheduler().yield();
        }
    }
    if (LoadPending) servePendingLoad();
    if (PArMIDITimer) {
        scheduler().cancel(PArMIDITimer);
        PArMIDITimer = 0;
    }
}

}  // namespace vx::MIDI_IO
