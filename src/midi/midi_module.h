#pragma once
// Shared state of the MIDI transport: chosen ports and their names, the
// endpoint name tables, the SysEx message being collected, the NRPN registers,
// the queue of received changes and the work waiting for the received-change
// timer. Also the hooks through which the intake reaches the windows and
// modules that sit above the transport.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/midi_backend.h"
#include "base/scheduler.h"
#include "midi/col_class.h"
#include "midi/midi_indicator.h"
#include "midi/midi_io.h"
#include "sysex/message_splitter.h"
#include "sysex/sysex_catalogue.h"

namespace vx::MIDI_Module {

inline int MIDI_IN_NUMBER = 0;   // index in the source list; -1 none
inline int MIDI_KBD_NUMBER = 0;  // index in the source list; -1 none
inline int MIDI_OUT_NUMBER = 0;  // index in the destination list; -1 none
inline std::string MIDI_IN_STRING;
inline std::string MIDI_KBD_STRING;
inline std::string MIDI_OUT_STRING;  // also picks the SysEx piece size

// Listed endpoint names; slot k+1 names endpoint k, slot 0 is never used.
inline constexpr int kMaxListed = 64;
inline std::array<std::string, kMaxListed + 1> MIDIPORT_IN_NAME;
inline std::array<std::string, kMaxListed + 1> MIDIPORT_OUT_NAME;
inline int MIDIPORT_IN_COUNT = 0;
inline int MIDIPORT_OUT_COUNT = 0;

inline bool ClockOn = false;
inline bool CCMapActive = false;
inline bool RealTmCnt = false;

// The synthesizer input's splitter, across packets: the SysEx message being
// collected never grows past the codec's message cap.
inline constexpr std::size_t kMaxSysexBytes = Sysex::kMaxMessageBytes;
inline MessageSplitter MIDIMes{kMaxSysexBytes};

// NRPN registers (controllers 99, 98, 6, 38), shared by all channels.
inline int PAR_MSB = 0;
inline int PAR_LSB = 0;
inline int VAL_MSB = 0;
inline int VAL_LSB = 0;

// Work for the received-change timer: 0 none, 1 apply PRMC, 2 load the
// selected program, 3 load the selected combo. The last writer wins.
inline int PAR_ON = 0;
inline ColClass PRMC;
// A program or combo load (2 or 3; 0 none) waiting for the timer, and how many
// queued changes came before it: the timer serves both in arrival order,
// whatever PAR_ON says last.
inline int LoadPending = 0;
inline std::int64_t LoadAfter = 0;
inline TimerId PArMIDITimer = 0;  // the 1 ms single-shot received-change timer

inline Bytes SYSEXSTR;  // the loaded operating-system update

inline int Receive_TYPE = 0;  // -1 after start-up
inline int Win_MIDI_IO = 0;   // 1 while the MIDI setup window exists (MIDI_IO::exists())

// Where the intake reaches what lies above the transport. Each is set by the
// module that owns it; an empty hook does nothing.
struct Hooks {
    std::function<void(const Bytes&)> MIDIExclRec;           // SysEx codec: one whole message
    std::function<void()> PArMIDITimer_Action;               // received-change timer action
    std::function<void(const std::vector<Bytes>&)> KbdRead;  // controller-keyboard port's packets
    std::function<void()> Trigger_IN;                        // MIDI-in lamp
    std::function<void()> Trigger_OUT;                       // MIDI-out lamp
    std::function<void()> Trigger_KBD;                       // controller-keyboard lamp
    std::function<void(int note)> NoteON_tm;                 // on-screen keyboard
    std::function<void(int note)> NoteOFF_tm;
    std::function<void(int note)> ChangeByKey;                                     // step editor
    std::function<void()> SetOffLine;                                              // MIDI setup window status
    std::function<void(long long code, long long param, long long third)> Access;  // command dispatcher
};
// The hooks with the stand-ins the transport starts with.
Hooks defaultHooks();
inline Hooks hooks = defaultHooks();

inline void reset() {
    MIDI_IN_NUMBER = MIDI_KBD_NUMBER = MIDI_OUT_NUMBER = 0;
    MIDI_IN_STRING.clear();
    MIDI_KBD_STRING.clear();
    MIDI_OUT_STRING.clear();
    MIDIPORT_IN_NAME = {};
    MIDIPORT_OUT_NAME = {};
    MIDIPORT_IN_COUNT = MIDIPORT_OUT_COUNT = 0;
    ClockOn = CCMapActive = RealTmCnt = false;
    MIDIMes = MessageSplitter{kMaxSysexBytes};
    PAR_MSB = PAR_LSB = VAL_MSB = VAL_LSB = 0;
    PAR_ON = 0;
    PRMC.clear();
    LoadPending = 0;
    LoadAfter = 0;
    PArMIDITimer = 0;
    SYSEXSTR.clear();
    Receive_TYPE = 0;
    Win_MIDI_IO = 0;
    hooks = defaultHooks();
    // The lamps and the setup window hold timers of the services being replaced.
    ToolBarClass::M_INDI.reset();
    MIDI_IO::reset();
}

}  // namespace vx::MIDI_Module
