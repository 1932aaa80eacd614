#include "midi/midi_io.h"

#include <optional>

#include "app/services.h"
#include "params/pglobals_module.h"
#include "midi/midi_intake.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "performance/key_piano_module.h"
#include "performance/key_play_module.h"

namespace vx::MIDI_IO {
namespace {

std::optional<Instance> instance;

void announce(const char* what) {
    if (services().notifier) notifier().notify(kTopic, -1, 0, what);
}

void changed() { announce(kChanged); }

// The window's open handlers, in their order: the status hint, the blink
// timer, then the open event proper.
void open(Instance& w) {
    if (Declarations::MACX) w.StatC.caption = kInterfaceHint;
    w.TimerConn.repeating();
    MIDI_Module::Win_MIDI_IO = 1;
    w.MIDIClock1 = MIDI_Module::ClockOn;
    int part = Program_Module::CUR_CHANNEL;
    w.MChannel = Key_Piano_Module::MIDI_CH.at(static_cast<std::size_t>(part)) + 1;
    SetViews(kPortsView);
}

}  // namespace

Instance::Instance() : TimerConn(kTimerConnMs, TimerConn_Action) {}

bool exists() { return MIDI_Module::Win_MIDI_IO == 1; }

Instance& MIDI_IO() {
    if (!instance || !exists()) {
        if (instance) instance->TimerConn.off();
        instance.emplace();
        open(*instance);
    }
    return *instance;
}

Hooks defaultHooks() {
    Hooks h;
    h.Exists = exists;
    h.SetStatC = SetStatC;
    h.SetOnLine = SetOnLine;
    return h;
}

void Show() {
    MIDI_IO();
    announce(kShow);
}

void Event_CancelClose() {
    MIDI_Module::Win_MIDI_IO = 0;
    if (!instance) return;
    instance->TimerConn.off();
    instance.reset();
    announce(kEnded);
}

void reset() {
    if (instance) instance->TimerConn.forget();
    instance.reset();
    TimerNote.forget();
    MIDI_Module::Win_MIDI_IO = 0;
    hooks = defaultHooks();
}

void SetStatC(const std::string& caption) {
    MIDI_IO().StatC.caption = caption;
    changed();
}

void SetOffLine() {
    Instance& w = MIDI_IO();
    w.StatC = StatusLine{kNotConnected, kOffLineRed, true, true};
    w.TimerConn.repeating();
    changed();
}

void SetOnLine() {
    Instance& w = MIDI_IO();
    w.StatC = StatusLine{kOnLine, kWhite, false, true};
    w.TimerConn.off();
    changed();
}

void StartTimerNote() {
    MIDI_IO();
    TimerNote.repeating();
}

void TimerNote_Action() {
    bool anyDown = false;
    for (int k = 0; k < kScannedKeyCodes; ++k) {
        if (Key_Play_Module::KeyIsDown(k))
            anyDown = true;
        else if (Key_Play_Module::NOTE_KEY[static_cast<std::size_t>(k)])
            Key_Play_Module::PlayNoteOff(k);
    }
    if (!anyDown) TimerNote.off();
}

void Event_Activate() {
    Instance& w = MIDI_IO();
    {
        // Controls set from data: their handlers must store nothing back.
        Declarations::BusyScope busy;
        w.ChKbd = MIDI_Module::MIDI_KBD_NUMBER >= 0;
    }
    changed();
    DisplayDevices();
}

void SetViews(int view) {
    MIDI_IO().view = view;
    changed();
}

void MSButton1_Changed() { SetViews(kPortsView); }
void MSButton2_Changed() { SetViews(kKeyboardView); }

void Gtt_Action() { MIDI_Module::Poll(); }

void ChKbd_Clicked(bool on) {
    Instance& w = MIDI_IO();
    w.ChKbd = on;
    // The synthesizer's own input is never opened a second time as the keyboard.
    if (on && w.cbi.selected == w.cbk.selected) {
        w.ChKbd = false;
        changed();
        return;
    }
    changed();
    if (w.cbk.selected < 0) return;
    if (on) {
        MIDI_Module::MIDI_KBD_NUMBER = w.cbk.selected;
        MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE();
    } else {
        MIDI_OSX_Module::MIDI_KBD_OSX_DEACTIVATE();
        MIDI_Module::MIDI_KBD_STRING.clear();
        // Forgotten too, or the next activation shows the switch on again
        // while the port stays parted.
        MIDI_Module::MIDI_KBD_NUMBER = -1;
    }
}

void MIDIClock1_Clicked(bool on) {
    MIDI_IO().MIDIClock1 = on;
    MIDI_Module::ClockOn = on;
    changed();
}

void MChannel_Changed(int n) {
    if (n < 0 || n > 16) return;
    MIDI_IO().MChannel = n;
    changed();
    PGlobals_Module::SetMidiChan(n);
}

void SetChannel(int n) {
    if (!exists() || n < 0 || n > 16) return;
    MIDI_IO().MChannel = n;
    changed();
}

void DisplayDevices() {}

void TimerConn_Action() {}

}  // namespace vx::MIDI_IO
