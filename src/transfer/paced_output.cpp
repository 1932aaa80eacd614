#include "transfer/paced_output.h"

#include "base/services.h"
#include "midi/midi_osx_module.h"

namespace vx::PacedOutput {

bool outputJoined() { return MIDI_OSX_Module::currentDest.has_value() && MIDI_OSX_Module::joinedDest; }

bool checkOutput() {
    if (outputJoined()) return true;
    dialogs().message(kNoOutputMessage);
    return false;
}

std::string failureMessage(const std::string& lastSent) {
    if (lastSent.empty()) return "The MIDI output failed; nothing was sent.";
    return "The MIDI output failed; sending stopped after " + lastSent + ".";
}

bool Series::begin() {
    begun_ = false;
    if (!checkOutput()) return false;
    losses_ = MIDI_OSX_Module::outputLosses;
    begun_ = true;
    return true;
}

void Series::check() const {
    if (!begun_ || losses_ != MIDI_OSX_Module::outputLosses || !outputJoined()) throw OutputLost();
}

}  // namespace vx::PacedOutput
