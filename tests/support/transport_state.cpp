/*
 * Puts the module state that the MIDI transport reads and writes back to start values for the next
 * test, one module's reset after another, with the flags set up again once the declarations are
 * reset.
 */
#include "support/transport_state.h"

#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "midi/midi_output.h"
#include "midi/status_lines.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"
#include "performance/key_play_module.h"

namespace vx::test {

void resetTransportState() {
    MIDI_Module::reset();
    MIDI_OSX_Module::reset();
    MIDI_Module::resetWireClock();
    Program_Module::reset();
    Key_Piano_Module::reset();
    Key_Play_Module::reset();
    Declarations::reset();
    // Comes after Declarations::reset, so the flags end at their start-up values rather than at
    // whatever that reset leaves.
    Declarations::InitFlags();
    Declaration_Module::reset();
    TMAIN::reset();
}

}  // namespace vx::test
