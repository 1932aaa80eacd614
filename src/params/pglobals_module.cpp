#include "params/pglobals_module.h"

#include "app/services.h"
#include "midi/midi_output.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"

namespace vx::PGlobals_Module {

void SetMidiChan(int value) {
    if (value < 0 || value > 16) return;
    auto& ch = Key_Piano_Module::MIDI_CH;
    const int c = ch.at(static_cast<std::size_t>(Program_Module::CUR_CHANNEL));
    ch[0] = value == 0 ? 0 : value - 1;
    if (ch[0] < 13)
        for (std::size_t i = 1; i <= 3; ++i) ch[i] = ch[0] + static_cast<int>(i);

    const int status = 0xB0 + c;
    MIDI_Module::Send_CC(true, status, 99, kGlobalChannelNrpn / 128);
    MIDI_Module::Send_CC(true, status, 98, kGlobalChannelNrpn % 128);
    MIDI_Module::Send_CC(true, status, 6, 0);
    MIDI_Module::Send_CC(true, status, 38, value);
    // The instrument may listen on any channel: the value goes to all of them.
    for (int k = 0; k < 16; ++k) {
        MIDI_Module::Send_CC(true, 0xB0 + k, 6, 0);
        MIDI_Module::Send_CC(true, 0xB0 + k, 38, value);
        scheduler().yield();
    }
}

}  // namespace vx::PGlobals_Module
