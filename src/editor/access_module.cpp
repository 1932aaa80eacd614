#include "editor/access_module.h"

#include "midi/midi_io.h"
#include "midi/vuv_midi_module.h"

namespace vx::Access_Module {

void Access(int code, int, int) {
    switch (code) {
        case kRequestGlobals:
            VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestGlobals, 0, 0);
            break;
        case kShowMidiSetup:
            MIDI_IO::Show();
            break;
        default:
            break;
    }
}

}  // namespace vx::Access_Module
