/*
 * Sends controller 123, value 0, with status 0xB0 plus channel, on each of the 16 MIDI channels.
 */
#include "performance/key_piano_module.h"

#include "midi/midi_output.h"

namespace vx::Key_Piano_Module {

void Set_Silence() {
    constexpr int kAllNotesOff = 123;
    for (int channel = 0; channel < 16; ++channel) MIDI_Module::Send_CC(true, 0xB0 + channel, kAllNotesOff, 0);
}

}  // namespace vx::Key_Piano_Module
