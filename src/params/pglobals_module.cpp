#include "params/pglobals_module.h"

#include "base/services.h"
#include "params/declarations.h"
#include "params/output_links.h"
#include "params/part_channels.h"
#include "params/program_module.h"

namespace vx::PGlobals_Module {

int slotNrpn(int slot) {
    switch (slot) {
        case 30:
            return 403;
        case 31:
            return 408;
        case 32:
            return 409;
        case 33:
            return 410;
        default:
            return 384 + slot;
    }
}

void MAIN_Parameter(int slot, int value) {
    if (slot < 0 || slot >= kSlots) return;
    MAIN_PAR[static_cast<std::size_t>(slot)] = value;
    // Until the global settings window exists: a value the editor itself
    // records (busy flag set) is only stored.
    if (!Declarations::GONOT) Program_Module::sendCommand(slotNrpn(slot), value);
}

void SetMidiChan(int value) {
    if (value < 0 || value > 16) return;
    auto& ch = Key_Piano_Module::MIDI_CH;
    const int c = ch.at(static_cast<std::size_t>(Program_Module::CUR_CHANNEL));
    ch[0] = value == 0 ? 0 : value - 1;
    if (ch[0] < 13)
        for (std::size_t i = 1; i <= 3; ++i) ch[i] = ch[0] + static_cast<int>(i);

    const int status = 0xB0 + c;
    Program_Module::sendCC(true, status, 99, kGlobalChannelNrpn / 128);
    Program_Module::sendCC(true, status, 98, kGlobalChannelNrpn % 128);
    Program_Module::sendCC(true, status, 6, 0);
    Program_Module::sendCC(true, status, 38, value);
    // The instrument may listen on any channel: the value goes to all of them.
    for (int k = 0; k < 16; ++k) {
        Program_Module::sendCC(true, 0xB0 + k, 6, 0);
        Program_Module::sendCC(true, 0xB0 + k, 38, value);
        scheduler().yield();
    }
}

}  // namespace vx::PGlobals_Module
