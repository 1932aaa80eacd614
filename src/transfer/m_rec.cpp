/*
 * Runs the receive series as a state machine on two single-shot scheduler timers. Fire_Req stores
 * the next request and arms Timer1. Timer1's expiry sends the request and arms the no-reply watch
 * TimerREC, and the watch's expiry asks whether to send the same request again. Start opens the
 * series, Expects and Advance move it one record on, and Close ends it. FireReq, state and both
 * timer ids are shared globals, so every path cancels the timer it replaces before arming a new
 * one.
 */
#include "transfer/m_rec.h"

#include "base/services.h"
#include "midi/midi_module.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "transfer/edit_send.h"

namespace vx::M_REC {
namespace {

constexpr int kProgram = VUV_MIDI_Module::kRequestProgram;
constexpr int kCombo = VUV_MIDI_Module::kRequestCombo;
constexpr int kLastSlot = 127;
constexpr int kLastBank = 3;
constexpr int kAllData = 7;
constexpr int kComboBank = 9;
constexpr int kOk = 1;  // of the three-answer box: Cancel 0, OK 1, NO 2

int kind() { return MIDI_Module::Receive_TYPE; }
bool programBankKind(int k) { return k >= 1 && k <= 4; }

// Cancels only a live id and then zeroes it; each timer's callback zeroes its own id first, so a
// timer that already fired is never cancelled.
void cancel(TimerId& id) {
    if (id) scheduler().cancel(id);
    id = 0;
}

void TimerREC_Action();

void watch() {
    cancel(TimerREC);
    TimerREC = scheduler().singleShot(kNoReplyMs, [] {
        TimerREC = 0;
        TimerREC_Action();
    });
}

// A send that fails counts as unanswered: the watch is already running.
void sendStored() {
    try {
        VUV_MIDI_Module::Dump_Request(FireReq.command, FireReq.bank, FireReq.number);
    } catch (...) {
    }
}

// Does nothing unless the series still sits in Interval. The watch is armed before the send, so a
// request whose send throws is still caught by the no-reply question.
void Timer1_Action() {
    if (state != State::Interval) return;
    state = State::Waiting;
    watch();
    sendStored();
}

bool sameRequest(const Request& a, const Request& b) {
    return a.command == b.command && a.bank == b.bank && a.number == b.number;
}

// The question is asked from Asking, so a second expiry or a record arriving meanwhile cannot
// repeat the request. On OK the state from before the question comes back, and the same FireReq
// goes out again under a fresh watch.
void TimerREC_Action() {
    if (state != State::Waiting && state != State::FirstRequest) return;
    const Request asked = FireReq;
    const State before = state;
    state = State::Asking;
    ZZZZZ::MOKBox(kNoReplyQuestion);
    const bool again = Declaration_Module::OKSelect == kOk;
    // Records kept arriving while the question was open: once the series has
    // moved past the request, the answer no longer applies to anything.
    if (state != State::Asking || !sameRequest(asked, FireReq)) return;
    if (!again) {
        state = State::Halted;
        return;
    }
    state = before == State::FirstRequest ? State::FirstRequest : State::Waiting;
    watch();
    sendStored();
}

std::string title(int k) {
    if (programBankKind(k)) return "Receive Program Bank";
    if (k == kAllData) return "Receive All Zezu4 Data";
    if (k == kComboBank) return "Receive Combo Bank";
    return {};
}

}  // namespace

void SetSType(const std::string& text) {
    SType = text;
    notifier().notify(kTitleTopic, -1, 0, text);
}

void SetPBar(int value) {
    PBar = value;
    notifier().notify(kProgressTopic, -1, value);
}

void SetStat(const std::string& text) {
    Stat = text;
    notifier().notify(kStatusTopic, -1, 0, text);
}

void Show() {
    if (!isOpen()) {
        reset();
        state = State::Ready;
    }
    notifier().notify(kShowTopic);
}

void Event_Activate() {
    if (Declaration_Module::TimeIntRP <= 0) Declaration_Module::TimeIntRP = 1;
    const std::string t = title(kind());
    if (!t.empty()) SetSType(t);
}

// Any running series is cut off and rebuilt from the kind. The bank letter is kind + 64, so kind 1
// requests bank 0 as 'A' and kind 4 requests bank 3 as 'D'.
void StartCom_Action() {
    if (!isOpen()) return;
    cancel(Timer1);
    cancel(TimerREC);
    SetStat(kCheckCommunication);
    Program_Module::Receive_ON = true;
    const int k = kind();
    if (programBankKind(k)) {
        SetStat(std::string("Requesting Program Bank ") + static_cast<char>(k + 64));
        FireReq = {kProgram, k - 1, 0};
    } else if (k == kAllData) {
        SetStat("Requesting All Program Banks ");
        FireReq = {kProgram, 0, 0};
    } else if (k == kComboBank) {
        SetStat("Requesting Combo Bank ");
        FireReq = {kCombo, 0, 0};
    } else {
        state = State::Halted;
        return;
    }
    state = State::FirstRequest;
    watch();
    sendStored();
}

// A combo request always stores bank 0, so Expects never compares a stale bank for it.
void Fire_Req(int command, int bank, int number) {
    FireReq = {command, command == kCombo ? 0 : bank, number};
    cancel(TimerREC);
    cancel(Timer1);
    state = State::Interval;
    Timer1 = scheduler().singleShot(intervalMs, [] {
        Timer1 = 0;
        Timer1_Action();
    });
}

// The bank is compared only for program records; a combo matches on command and number alone.
bool Expects(int command, int bank, int number) {
    if (!isOpen() || state == State::Ready || !Program_Module::Receive_ON) return false;
    if (command != FireReq.command || number != FireReq.number) return false;
    return command == kCombo || bank == FireReq.bank;
}

// All data runs banks 0-3, records 0-127, then combos 0-127. Bank 3 record 127 calls
// Fire_Req(kCombo, 3, 0), which is stored as {33, 0, 0}. A record that does not fit the kind moves
// nothing.
void Advance() {
    const Request done = FireReq;
    const int k = kind();
    if (done.command == kProgram) {
        if (programBankKind(k)) {
            if (done.number < kLastSlot)
                Fire_Req(kProgram, done.bank, done.number + 1);
            else
                Close();
        } else if (k == kAllData) {
            if (done.number < kLastSlot)
                Fire_Req(kProgram, done.bank, done.number + 1);
            else if (done.bank < kLastBank)
                Fire_Req(kProgram, done.bank + 1, 0);
            else
                Fire_Req(kCombo, done.bank, 0);
        }
    } else if (done.command == kCombo && (k == kAllData || k == kComboBank)) {
        if (done.number < kLastSlot)
            Fire_Req(kCombo, 0, done.number + 1);
        else
            Close();
    }
}

// The slider counts tens of milliseconds, plus one: value 5 shows "50 mS" and waits 51 ms.
void HScroll1_ValueChanged(int value) {
    const int k = kind();
    if (!programBankKind(k) && k != kAllData) return;
    Declaration_Module::TimeIntRP = value;
    SSPanel1 = std::to_string(value * 10) + " mS";
    intervalMs = value * 10 + 1;
}

void Close() {
    cancel(Timer1);
    cancel(TimerREC);
    // Read before the state changes, so the closed notice goes out only when a window was really
    // open.
    const bool wasOpen = isOpen();
    state = State::Closed;
    Program_Module::Receive_ON = false;
    MIDI_Module::Receive_TYPE = 0;
    if (wasOpen) notifier().notify(kClosedTopic);
}

void reset() {
    state = State::Closed;
    SType = Stat = SSPanel1 = kInitialText;
    PBar = 0;
    FireReq = {};
    intervalMs = kIntervalMs;
    Timer1 = TimerREC = 0;
}

}  // namespace vx::M_REC
