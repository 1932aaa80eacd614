#pragma once
// The bank receive window's series, apart from any window: one record at a
// time, each request sent after a short interval and watched by a no-reply
// timer that asks whether to repeat it. The dump intake stores each record
// and asks here whether it is the one the series waits for; only that one
// moves the series on. The window shows SType, PBar and Stat from the notices
// below and hands its buttons here; the timers run on the scheduler.
#include <string>

#include "base/scheduler.h"

namespace vx::M_REC {

inline constexpr const char* kShowTopic = "receive.show";
inline constexpr const char* kTitleTopic = "receive.title";        // text: SType
inline constexpr const char* kProgressTopic = "receive.progress";  // value: PBar
inline constexpr const char* kStatusTopic = "receive.status";      // text: Stat
inline constexpr const char* kClosedTopic = "receive.closed";
inline constexpr const char* kInitialText = ":";
inline constexpr int kProgressMax = 128;
inline constexpr int kIntervalMs = 10;
inline constexpr int kNoReplyMs = 1200;
inline constexpr const char* kNoReplyQuestion = "Data not received or received incomplete - request again?";
inline constexpr const char* kCheckCommunication = "Check MIDI Communication";

enum class State {
    Closed,        // no window
    Ready,         // shown, nothing sent
    FirstRequest,  // Start sent the first request; the no-reply timer watches it
    Interval,      // a record arrived; the next request waits for the interval timer
    Waiting,       // the next request went out; the no-reply timer watches it
    Asking,        // the no-reply question is open
    Halted,        // the question was declined; nothing runs
};
inline State state = State::Closed;

inline std::string SType = kInitialText;
inline std::string Stat = kInitialText;
inline std::string SSPanel1 = kInitialText;
inline int PBar = 0;

// The stored request, which is also the record the series waits for
// (command 5 program, 33 combo; a combo request carries no bank).
struct Request {
    int command = 0;
    int bank = 0;
    int number = 0;
};
inline Request FireReq;
inline int intervalMs = kIntervalMs;  // Timer1's period
inline TimerId Timer1 = 0;            // the interval
inline TimerId TimerREC = 0;          // the no-reply watch

inline bool isOpen() { return state != State::Closed; }

// Opens the window for MIDI_Module::Receive_TYPE (1-4 a program bank, 7
// everything, 9 the combo bank), from its initial texts; nothing is sent.
void Show();
// The window came to the front: the interval setting is at least 1, and the
// title names the kind.
void Event_Activate();
// Start: a clean start of the series from its first record, whatever ran before.
void StartCom_Action();
// Stores the next request and sends it after the interval; the no-reply
// timer waits until then.
void Fire_Req(int command, int bank, int number);
// Is the arrived dump (5 program with bank and number, 33 combo with number)
// the record the series waits for? Only that one writes the progress and the
// status and moves the series on (Advance).
bool Expects(int command, int bank, int number);
// The awaited record is stored and shown: the next request of the kind, or
// the end of the series.
void Advance();
// The interval slider (1-100); for the program kinds only.
void HScroll1_ValueChanged(int value);
// Close button, close box, or the end of a series: no further request, both
// timers off, the reception ends (Receive_ON false, Receive_TYPE 0).
void Close();
inline void PushButton1_Action() { Close(); }

void SetSType(const std::string& text);
void SetPBar(int value);
void SetStat(const std::string& text);

void reset();

}  // namespace vx::M_REC
