#pragma once
// The four seams through which the core reaches the outside, installed once at
// start-up (or by a test fixture). Module state lives in the modules themselves;
// this only says where timers, MIDI, dialogs and view notices go.
#include "base/dialog_service.h"
#include "base/midi_backend.h"
#include "base/notifier.h"
#include "base/scheduler.h"

namespace vx {

struct Services {
    Scheduler* scheduler = nullptr;
    MidiBackend* midi = nullptr;
    DialogService* dialogs = nullptr;
    Notifier* notifier = nullptr;
};

// The process-wide services. Every pointer is set before any module runs.
Services& services();
inline Scheduler& scheduler() { return *services().scheduler; }
inline MidiBackend& midiBackend() { return *services().midi; }
inline DialogService& dialogs() { return *services().dialogs; }
inline Notifier& notifier() { return *services().notifier; }

}  // namespace vx
