#pragma once
// The MIDI setup window as the core holds it: one instance at a time, reached
// through MIDI_IO(), which creates it hidden when none exists. The instance
// owns the controls' state (view, switches, channel shown, status line, port
// lists) and the status blink timer; the Qt window only shows it and hands
// its events here. The window shows itself on the notice kTopic/kShow and
// re-reads the instance on kTopic/kChanged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/timer.h"

namespace vx::MIDI_IO {

inline constexpr const char* kTopic = "MIDI_IO";
inline constexpr const char* kShow = "show";        // bring the window to the front
inline constexpr const char* kChanged = "changed";  // some control's state changed
inline constexpr const char* kEnded = "ended";      // the instance is gone

inline constexpr int kPortsView = 0;
inline constexpr int kKeyboardView = 1;
inline constexpr int kTimerNoteMs = 10;
inline constexpr int kTimerConnMs = 500;
inline constexpr int kScannedKeyCodes = 128;

// Texts of the window.
inline constexpr const char* kTitle = "MIDI Setup";
inline constexpr const char* kOk = "OK";
inline constexpr const char* kPoll = "Poll";
inline constexpr const char* kPollTip = "Request Zezu4 Device ID";
inline constexpr const char* kFirstStatus = "-";
inline constexpr const char* kInterfaceHint =
    "Important: Some MIDI Interfaces require device connections in the Utilities/AudioMIDISetup";
inline constexpr const char* kGlobalSettingsHint =
    "Important : In order for the editor to control the Zezu4 correctly set Global Settings:";
inline constexpr const char* kGlobalSettings[4] = {"MIDI Sysex Send/Receive:  ON", "MIDI Controller Send/Receive: ON",
                                                   "Parameter Send: NRPN", "Parameter Receive: ALL"};
inline constexpr const char* kPortsButton = "MIDI PORTS";
inline constexpr const char* kKeyboardButton = "MIDI IN - KEYBOARD CONTROLLER";
inline constexpr const char* kInPortCaption = "MIDI IN PORT";
inline constexpr const char* kOutPortCaption = "MIDI OUT PORT";
inline constexpr const char* kKeyboardPortCaption = "MIDI IN (Midi Controller) ";
inline constexpr const char* kKeyboardSwitchCaption = "Activate MIDI Controller port";
inline constexpr const char* kClockSwitchCaption = "Enable MIDI Clock Thru to Midi Out";
inline constexpr const char* kChannelCaption = "MIDI Global Channel:";
// Where a port goes, when that is not its chosen row alone.
inline constexpr const char* kJoinsOut = "MIDI OUT";
inline constexpr const char* kJoinsIn = "MIDI IN";
inline constexpr const char* kJoinsKeyboard = "Controller IN";
inline constexpr const char* kJoinedByAnother = " joined by another program to ";
inline constexpr const char* kJoinedToSeveral = " joined to ";

inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kOffLineRed = 0xFF5959;
inline constexpr const char* kNotConnected = "Not Connected";
inline constexpr const char* kOnLine = "VUV:  ZEZU4 ON-LINE";

// The status line across the top.
struct StatusLine {
    std::string caption = kFirstStatus;
    std::uint32_t colour = kWhite;  // RGB
    bool bold = false;
    bool visible = true;
};

// One port list: the listed endpoint names, row r standing for endpoint r,
// and the selected row (-1 none).
struct PortList {
    std::vector<std::string> rows;
    int selected = -1;
};

struct Instance {
    int view = kPortsView;
    bool ChKbd = false;       // the controller-port switch
    bool MIDIClock1 = false;  // the clock-thru switch
    int MChannel = 1;         // the channel selector: 0 "All Channels", 1-16
    StatusLine StatC;
    PortList cbi;  // synthesizer input
    PortList cbk;  // controller-keyboard input
    PortList Cbo;  // output
    // One line a port whose joins are not its chosen row alone: one another
    // program joined it to ("MIDI OUT joined by another program to X"), or
    // several ("MIDI OUT joined to 2 ports: X, Y"). Empty otherwise.
    std::string joins;
    Timer TimerConn;

    Instance();
};

// True while an instance exists, shown or hidden: MIDI_Module::Win_MIDI_IO is 1.
bool exists();
// The instance; when none exists, a new hidden one is created and opened.
Instance& MIDI_IO();
// Command "show the MIDI setup window": the instance, then the notice kShow.
void Show();
// The window closes (its close button or OK): the instance ends and
// Win_MIDI_IO becomes 0. The next MIDI_IO() starts afresh.
void Event_CancelClose();
// Forgets the instance (Win_MIDI_IO 0) and the release scan without touching
// the scheduler, and restores the hooks (for tests that install fresh services).
void reset();

// The status line: a caption written by others (the identity reply), which
// creates the instance when there is none; off-line, which blinks; on-line.
void SetStatC(const std::string& caption);
void SetOffLine();
void SetOnLine();
// The on-line test has ended and the lamp shows whether the instrument
// answered: a line that reads on line or off line says the same.
void OnLineTested(bool answered);

// How the SysEx codec reaches the window; tests put fakes in.
struct Hooks {
    std::function<bool()> Exists;
    std::function<void(const std::string&)> SetStatC;
    std::function<void()> SetOnLine;
};
Hooks defaultHooks();
inline Hooks hooks = defaultHooks();

// The key-release scan: repeating every 10 ms while any key is held. The
// note player starts it whenever it marks a key. It outlives the window, so a
// key held while the window closes still gets its note-off.
void TimerNote_Action();
inline Timer TimerNote{kTimerNoteMs, TimerNote_Action};
void StartTimerNote();

// What the scan reaches of the note player, set once at start-up
// (installLinks, app/links.h) and never reset.
struct Links {
    // Plays the note-off of each of the first `keys` key codes that is marked
    // but no longer held; answers whether any of them is still held. Empty:
    // nothing is held.
    std::function<bool(int keys)> ReleaseKeys;
};
inline Links links;

// Window events and the controls' handlers.
void Event_Activate();
void SetViews(int view);
void MSButton1_Changed();
void MSButton2_Changed();
void Gtt_Action();
// A click has toggled the switch: these store its new state and act on it.
void ChKbd_Clicked(bool on);
void MIDIClock1_Clicked(bool on);
// A channel chosen in the selector: 0 "All Channels", 1-16.
void MChannel_Changed(int n);
// The global settings show the stored channel while the window exists.
void SetChannel(int n);

// The port lists: re-lists the endpoints, joins again a port not joined to
// the endpoint its stored name lists (its endpoint went away and came back;
// not one whose join another program undid, MIDI_OSX_Module::JoinReturnedPorts),
// rebuilds the three lists, marks the endpoints chosen (activating nothing
// else), says where the ports are joined otherwise (Instance::joins) and
// polls. When the listing cannot be read, the lists keep their rows and
// nothing is polled. The system's notice that endpoints came or went runs it
// too, window shown or not (MIDI_OSX_Module::SystemChanged).
void DisplayDevices();
// True when the system's number of sources or destinations differs from the
// last listing. Only counts are compared.
bool DeviceList_Changed();
// A row chosen in a list (-1: none), the selected one included: choosing it
// again joins its endpoint anew. Ignored while the busy flag is set.
// The synthesizer input and the output activate their endpoint and poll; the
// keyboard list follows the controller switch and never polls.
void cbi_Change(int row);
void Cbo_Change(int row);
void cbk_Change(int row);

// The status blink: while the line is off-line it blinks and watches the
// endpoint counts; any other caption turns steady white and stops it.
void TimerConn_Action();

}  // namespace vx::MIDI_IO
