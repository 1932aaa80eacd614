#include "midi/midi_io.h"

#include "midi/midi_module.h"

namespace vx::MIDI_IO {

Hooks defaultHooks() {
    Hooks h;
    h.Exists = [] { return MIDI_Module::Win_MIDI_IO == 1; };
    // No window yet: keep the caption for it and count it as created hidden.
    h.SetStatC = [](const std::string& text) {
        MIDI_Module::Win_MIDI_IO = 1;
        StatC = text;
    };
    h.SetOnLine = [] {};
    return h;
}

}  // namespace vx::MIDI_IO
