#pragma once
// The services of one fuzz run, made afresh so nothing of a run outlives it:
// virtual time, a loopback MIDI system joined to a "synth" destination, and
// dialogs that answer the first button to more questions than a run raises.
#include "base/notifier.h"
#include "base/services.h"
#include "base/virtual_scheduler.h"
#include "midi/loopback_backend.h"
#include "support/scripted_dialogs.h"

namespace vx::fuzz {

struct Editor {
    static constexpr int kAnswers = 16;
    VirtualScheduler clock;
    LoopbackBackend midi;
    Notifier notifier;
    test::ScriptedDialogs dialogs;
    Editor() {
        midi.connectOutput(midi.addDestination("synth"));
        for (int i = 0; i < kAnswers; ++i) dialogs.answer(0);
        services() = Services{&clock, &midi, &dialogs, &notifier};
    }
    ~Editor() { services() = Services{}; }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;
};

}  // namespace vx::fuzz
