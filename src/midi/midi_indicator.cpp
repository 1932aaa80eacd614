#include "midi/midi_indicator.h"

#include "base/services.h"

namespace vx {
namespace {

void announce(MIDIIndicator::Lamp lamp, bool lit) {
    if (services().notifier) notifier().notify(MIDIIndicator::kTopic, lamp, lit ? 1 : 0);
}

}  // namespace

MIDIIndicator::MIDIIndicator()
    : timers_{Timer(kDarkAfterMs, [this] { darken(In); }), Timer(kDarkAfterMs, [this] { darken(Kbd); }),
              Timer(kDarkAfterMs, [this] { darken(Out); })} {}

void MIDIIndicator::trigger(Lamp lamp) {
    // Traffic before the services exist (or after they are gone) shows nothing.
    if (!services().scheduler) return;
    if (!lit_[lamp]) {
        lit_[lamp] = true;
        announce(lamp, true);
    }
    // Every trigger restarts the 500 ms: the lamp stays lit while traffic flows.
    timers_[lamp].single();
}

void MIDIIndicator::darken(Lamp lamp) {
    lit_[lamp] = false;
    announce(lamp, false);
}

void MIDIIndicator::reset() {
    lit_ = {};
    for (auto& t : timers_) t.forget();
}

}  // namespace vx
