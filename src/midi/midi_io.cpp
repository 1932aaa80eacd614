#include "midi/midi_io.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/services.h"
#include "midi/midi_intake.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "params/declarations.h"
#include "params/part_channels.h"
#include "params/pglobals_module.h"
#include "params/program_module.h"

namespace vx::MIDI_IO {
namespace {

std::optional<Instance> instance;

void announce(const char* what) {
    if (services().notifier) notifier().notify(kTopic, -1, 0, what);
}

void changed() { announce(kChanged); }

// The keyboard input is switched off: parted, no name, no row, so that no
// later rebuild shows the switch on for a port that is not joined.
void keyboardOff() {
    MIDI_OSX_Module::MIDI_KBD_OSX_DEACTIVATE();
    MIDI_Module::MIDI_KBD_STRING.clear();
    MIDI_Module::MIDI_KBD_NUMBER = -1;
}

std::vector<std::string> listed(const std::array<std::string, MIDI_Module::kMaxListed + 1>& names, int count) {
    std::vector<std::string> rows;
    for (int i = 1; i <= std::min(count, MIDI_Module::kMaxListed); ++i)
        rows.push_back(names[static_cast<std::size_t>(i)]);
    return rows;
}

// The stored row when it is one of the list's (-1 included: nothing
// selected); otherwise row 0 (none for an empty list) and the number becomes 0.
void markInUse(PortList& list, int& number) {
    const int rows = static_cast<int>(list.rows.size());
    if (rows > 0 && number < rows) {
        list.selected = number;
    } else {
        list.selected = rows > 0 ? 0 : -1;
        number = 0;
    }
}

// The line of one port for Instance::joins; empty while it is joined to its
// chosen endpoint alone, or to none.
std::string joinsOf(const char* port, const std::vector<std::string>& joins,
                    const std::optional<MIDI_OSX_Module::Endpoint>& current, const std::string& stored) {
    const std::string chosen = current ? current->name : stored;
    if (joins.empty() || (joins.size() == 1 && joins.front() == chosen)) return {};
    if (joins.size() == 1) return port + std::string(kJoinedByAnother) + joins.front();
    std::string line = port + std::string(kJoinedToSeveral) + std::to_string(joins.size()) + " ports: ";
    for (std::size_t i = 0; i < joins.size(); ++i) line += (i ? ", " : "") + joins[i];
    return line;
}

void showJoins(Instance& w) {
    using namespace MIDI_OSX_Module;
    std::string text;
    for (const std::string& line :
         {joinsOf(kJoinsOut, destsJoined, currentDest, MIDI_Module::MIDI_OUT_STRING),
          joinsOf(kJoinsIn, sourcesJoined, currentSource, MIDI_Module::MIDI_IN_STRING),
          joinsOf(kJoinsKeyboard, sourcesJoinedKBD, currentSourceKBD, MIDI_Module::MIDI_KBD_STRING)})
        if (!line.empty()) text += (text.empty() ? "" : "\n") + line;
    w.joins = text;
}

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

void OnLineTested(bool answered) {
    if (!exists()) return;
    const std::string& caption = MIDI_IO().StatC.caption;
    if (!answered && caption == kOnLine)
        SetOffLine();
    else if (answered && caption == kNotConnected)
        SetOnLine();
}

void StartTimerNote() {
    MIDI_IO();
    TimerNote.repeating();
}

void TimerNote_Action() {
    const bool anyDown = links.ReleaseKeys && links.ReleaseKeys(kScannedKeyCodes);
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
        keyboardOff();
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

void DisplayDevices() {
    MIDI_OSX_Module::ListingScope rebuilding;
    Instance& w = MIDI_IO();
    try {
        // The listing absorbs failures of single endpoints; a system that
        // cannot be asked at all leaves the lists as they are.
        (void)midiBackend().sourceCount();
        (void)midiBackend().destinationCount();
        MIDI_OSX_Module::GetDeviceNamesOSX();
    } catch (...) {
        return;
    }
    // An endpoint that went away and is back under a stored name joins again,
    // as at start-up, without the user choosing its row; the poll below asks it.
    MIDI_OSX_Module::JoinReturnedPorts();
    using namespace MIDI_Module;
    w.cbk.rows = w.cbi.rows = listed(MIDIPORT_IN_NAME, MIDIPORT_IN_COUNT);
    w.Cbo.rows = listed(MIDIPORT_OUT_NAME, MIDIPORT_OUT_COUNT);
    {
        // Rows marked here are not the user's choices: nothing is activated.
        Declarations::BusyScope busy;
        markInUse(w.cbi, MIDI_IN_NUMBER);
        const int keyboardRows = static_cast<int>(w.cbk.rows.size());
        if (keyboardRows > 0 && MIDI_KBD_NUMBER < keyboardRows) {
            w.cbk.selected = MIDI_KBD_NUMBER;
            w.ChKbd = MIDI_KBD_NUMBER >= 0;
        } else {
            w.cbk.selected = -1;
            w.ChKbd = false;
        }
        markInUse(w.Cbo, MIDI_OUT_NUMBER);
    }
    showJoins(w);
    changed();
    MIDI_Module::Poll();
}

bool DeviceList_Changed() {
    try {
        return midiBackend().destinationCount() != MIDI_Module::MIDIPORT_OUT_COUNT ||
               midiBackend().sourceCount() != MIDI_Module::MIDIPORT_IN_COUNT;
    } catch (...) {
        return false;  // nothing to compare: the next tick asks again
    }
}

void cbi_Change(int row) {
    Instance& w = MIDI_IO();
    w.cbi.selected = row;
    if (Declarations::GONOT || row < 0) return;
    MIDI_Module::MIDI_IN_NUMBER = row;
    // The synthesizer's input is never the keyboard's as well.
    if (w.cbk.selected == row && w.ChKbd) {
        w.ChKbd = false;
        keyboardOff();
    }
    MIDI_OSX_Module::MIDI_IN_OSX_ACTIVATE();
    showJoins(w);
    changed();
    MIDI_Module::Poll();
}

void Cbo_Change(int row) {
    Instance& w = MIDI_IO();
    w.Cbo.selected = row;
    if (Declarations::GONOT || row < 0) return;
    MIDI_Module::MIDI_OUT_NUMBER = row;
    MIDI_OSX_Module::MIDI_OUT_OSX_ACTIVATE();
    showJoins(w);
    changed();
    MIDI_Module::Poll();
}

void cbk_Change(int row) {
    Instance& w = MIDI_IO();
    w.cbk.selected = row;
    if (Declarations::GONOT || row < 0 || row == w.cbi.selected) return;
    if (w.ChKbd) {
        MIDI_Module::MIDI_KBD_NUMBER = row;
        MIDI_OSX_Module::MIDI_KBD_OSX_ACTIVATE();
    } else {
        keyboardOff();
    }
    showJoins(w);
    changed();
}

void TimerConn_Action() {
    if (!exists()) return;
    Instance& w = MIDI_IO();
    if (!w.StatC.caption.empty() && w.StatC.caption.front() == 'N') {
        w.StatC.visible = !w.StatC.visible;
        changed();
        if (DeviceList_Changed()) DisplayDevices();
        return;
    }
    w.StatC.colour = kWhite;
    w.StatC.bold = false;
    w.StatC.visible = true;
    w.TimerConn.off();
    changed();
}

}  // namespace vx::MIDI_IO
