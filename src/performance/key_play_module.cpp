#include "performance/key_play_module.h"

#include <algorithm>

#include "base/services.h"
#include "midi/midi_output.h"
#include "params/part_channels.h"
#include "params/program_module.h"

namespace vx::Key_Play_Module {

bool KeyIsDown(int keyCode) { return keyState && keyState->isDown(keyCode); }

bool PlayNoteON(const std::string& key, bool repeat) { return hooks.PlayNoteON && hooks.PlayNoteON(key, repeat); }

void ShowStatus(const std::string& text) { notifier().notify(kStatusTopic, -1, 0, text); }

bool ReleaseKeys(int keys) {
    bool anyDown = false;
    for (int k = 0; k < keys; ++k) {
        if (KeyIsDown(k))
            anyDown = true;
        else if (NOTE_KEY[static_cast<std::size_t>(k)])
            PlayNoteOff(k);
    }
    return anyDown;
}

void PlayNoteOff(int keyCode) {
    if (keyCode < 0 || keyCode >= kKeyCodeCount) return;
    NOTE_KEY[static_cast<std::size_t>(keyCode)] = false;
    auto it = std::find(kNoteKeyCodes.begin(), kNoteKeyCodes.end(), keyCode);
    if (it == kNoteKeyCodes.end()) return;  // octave and velocity keys send nothing
    int semitone = static_cast<int>(it - kNoteKeyCodes.begin());
    int note = std::min(semitone + Key_Piano_Module::octave, 127);
    int channel = Key_Piano_Module::currentPartChannel();
    if (channel < 0) return;
    MIDI_Module::Send_CC(false, 0x80 + channel, note, Key_Piano_Module::MIDIVolume);
}

}  // namespace vx::Key_Play_Module
