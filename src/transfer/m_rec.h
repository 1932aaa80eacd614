#pragma once
// The bank receive window as the dump intake drives it: its progress bar,
// status label and the request-by-request pacing with its no-reply question.
// The window shows PBar and Stat from the notices below; the pacing runs on
// the scheduler.
#include <string>

#include "app/scheduler.h"

namespace vx::M_REC {

inline constexpr const char* kProgressTopic = "receive.progress";  // value: PBar
inline constexpr const char* kStatusTopic = "receive.status";      // text: Stat
inline constexpr const char* kClosedTopic = "receive.closed";
inline constexpr int kProgressMax = 128;
inline constexpr int kNoReplyMs = 1200;
inline constexpr const char* kNoReplyQuestion = "Data not received or received incomplete - request again?";

inline int PBar = 0;
inline std::string Stat;
inline bool Open = false;

// The request waiting for the interval timer, and the timers.
inline int reqCommand = 0;
inline int reqBank = 0;
inline int reqNumber = 0;
inline TimerId intervalTimer = 0;
inline TimerId noReplyTimer = 0;

void SetPBar(int value);
void SetStat(const std::string& text);

// Start button: sets Receive_ON and sends the first request of the kind in
// MIDI_Module::Receive_TYPE (1-4 a program bank, 7 everything, 9 the combo bank).
void StartCom_Action();
// Keeps the request (5 program, 33 combo), stops the no-reply timer and
// starts the interval timer, which sends it and starts the no-reply timer.
void Fire_Req(int command, int bank, int number);
// Closes the window: the reception ends (Receive_ON false, Receive_TYPE 0).
void Close();

void reset();

}  // namespace vx::M_REC
