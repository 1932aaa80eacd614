#include "transfer/m_rec.h"

#include "app/services.h"
#include "midi/midi_module.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/program_module.h"

namespace vx::M_REC {
namespace {

void cancel(TimerId& id) {
    if (id) scheduler().cancel(id);
    id = 0;
}

void startNoReplyTimer();

void hold(int command, int bank, int number) {
    reqCommand = command;
    reqBank = bank;
    reqNumber = number;
}

void sendStored() {
    VUV_MIDI_Module::Dump_Request(reqCommand, reqBank, reqNumber);
    startNoReplyTimer();
}

void startNoReplyTimer() {
    cancel(noReplyTimer);
    noReplyTimer = scheduler().singleShot(kNoReplyMs, [] {
        noReplyTimer = 0;
        if (dialogs().ask(kNoReplyQuestion, {"OK", "Cancel"}) == 0 && Open) sendStored();
    });
}

}  // namespace

void SetPBar(int value) {
    PBar = value;
    notifier().notify(kProgressTopic, -1, value);
}

void SetStat(const std::string& text) {
    Stat = text;
    notifier().notify(kStatusTopic, -1, 0, text);
}

void StartCom_Action() {
    const int kind = MIDI_Module::Receive_TYPE;
    Open = true;
    Program_Module::Receive_ON = true;
    SetPBar(0);
    if (kind >= 1 && kind <= 4) {
        SetStat(std::string("Requesting Program Bank ") + static_cast<char>('A' + kind - 1));
        hold(VUV_MIDI_Module::kRequestProgram, kind - 1, 0);
    } else if (kind == 7) {
        SetStat("Requesting All Program Banks ");
        hold(VUV_MIDI_Module::kRequestProgram, 0, 0);
    } else if (kind == 9) {
        SetStat("Requesting Combo Bank ");
        hold(VUV_MIDI_Module::kRequestCombo, 0, 0);
    } else {
        return;
    }
    sendStored();
}

void Fire_Req(int command, int bank, int number) {
    hold(command, bank, number);
    cancel(noReplyTimer);
    if (intervalTimer) return;  // one interval at a time; it sends the latest request
    const int interval = Declaration_Module::TimeIntRP > 0 ? Declaration_Module::TimeIntRP : 1;
    intervalTimer = scheduler().singleShot(interval, [] {
        intervalTimer = 0;
        if (Open) sendStored();
    });
}

void Close() {
    cancel(intervalTimer);
    cancel(noReplyTimer);
    Open = false;
    Program_Module::Receive_ON = false;
    MIDI_Module::Receive_TYPE = 0;
    notifier().notify(kClosedTopic);
}

void reset() {
    PBar = 0;
    Stat.clear();
    Open = false;
    reqCommand = reqBank = reqNumber = 0;
    intervalTimer = noReplyTimer = 0;
}

}  // namespace vx::M_REC
