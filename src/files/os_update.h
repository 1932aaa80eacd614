#pragma once
// The operating-system update as the core runs it: the chooser asks for the
// file, the update window sends it to the instrument one message at a time
// (each followed by its own wire time on the scheduler), waits out what is
// left of the whole file's wire time, then two seconds more, polls the
// instrument and closes. A file that is not plainly this instrument's is only
// sent after the user says so. The windows (transfer/ui/) show this state
// from the notices below and hand their buttons back.
#include <cstddef>
#include <string>
#include <vector>

#include "base/midi_backend.h"

namespace vx {

namespace ADOSUP {

inline constexpr const char* kTopic = "os.chooser";  // text: show, closed
inline constexpr int kWidth = 399;
inline constexpr int kHeight = 111;
inline constexpr int kFromFileMember = 2;  // the index of "OS Update From File..."

inline bool Open = false;

// Shows the chooser (once: a second call while it is open does nothing).
void ShowMe();
// "OS Update From File...": asks for the file; a cancelled dialog or an empty
// file leaves the chooser open. Otherwise the file is read again by its path
// and the update window opens (or both close at once, see M_UP::Event_Open).
void PushBut_Action(int member);
// Cancel, and the close box.
void PushButton1_Action();
// The open dialog of the raw SysEx type; the content it loaded, whatever its length.
Bytes OpenUpdate();
// The file's bytes; empty when it is missing, empty or unreadable.
Bytes Load_FileP(const std::string& path);
void Close();
void reset();

}  // namespace ADOSUP

namespace M_UP {

inline constexpr const char* kTopic = "os.update";  // text: show, changed, closed
inline constexpr int kWidth = 481;
inline constexpr int kHeight = 182;
inline constexpr int kStartDelayMs = 500;
inline constexpr int kPollDelayMs = 2000;
inline constexpr const char* kSending = "Transmitting OS... DO NOT TURN OFF POWER! ";
inline constexpr const char* kNothingLoaded = "Nothing loaded...";
inline constexpr const char* kForeignQuestion =
    "This file does not look like an update for this instrument. Send it anyway?";

inline bool Open = false;
inline std::string Stat = "-";
inline bool StartEnabled = true;
inline bool CancelVisible = true;
// From Start until the windows close: the close box is ignored meanwhile.
inline bool Running = false;
// Progress: bytes handed to the output, of the file's length.
inline std::size_t Sent = 0;
inline std::size_t Total = 0;

// Opens the update window for MIDI_Module::SYSEXSTR: with nothing loaded it
// says so and both windows close; a foreign file is asked about first.
void Event_Open();
void StartCom_Action();
// Cancel before Start: both windows close, nothing sent.
void PushButton1_Action();
// The close box: Cancel before Start, ignored after. True when the window may close.
bool closeBox();
void Timer1_Action();
void TimerE_Action();

// Whole seconds the file needs on the wire: length x 0.000352 s, the length
// taken in single precision, truncated.
int needSeconds(std::size_t length);
// One message's wire time: length x 0.352 ms, rounded up to whole milliseconds.
int unitWireMs(std::size_t length);
// True when the file starts with F0 01 and is nothing but whole messages,
// each beginning F0 01, end to end.
bool isInstrumentFile(const Bytes& data);
// Where each pacing unit begins: 0, then each message's F0 after it. A unit
// runs to the next start or the end of the file.
std::vector<std::size_t> unitStarts(const Bytes& data);

void reset();

}  // namespace M_UP

namespace VUV_FileL_Module {
// The operating-system update chooser, from the menus.
void OSUPDATER();
}  // namespace VUV_FileL_Module

}  // namespace vx
