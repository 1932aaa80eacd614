#include "files/os_update.h"

#include <algorithm>
#include <cstdint>

#include "base/services.h"
#include "base/timer.h"
#include "files/files_module.h"
#include "files/vuv_filel_module.h"
#include "midi/midi_intake.h"
#include "midi/midi_module.h"
#include "midi/midi_output.h"
#include "sysex/message_splitter.h"
#include "transfer/paced_output.h"

namespace vx {

namespace ADOSUP {
namespace {

void tell(const char* what) { notifier().notify(kTopic, -1, 0, what); }

}  // namespace

void ShowMe() {
    if (Open) return;
    Open = true;
    tell("show");
}

void PushBut_Action(int member) {
    if (member != kFromFileMember || !Open || M_UP::Open) return;
    const bool chosen = !OpenUpdate().empty() || !Files_Module::FILEMANData;
    // A cancelled dialog or an empty file leaves the chooser open; a file that
    // could not be read at all (gone, or beyond the reader's ceiling) goes on
    // to the second read, which then tells that nothing was loaded.
    if (!chosen || VUV_FileL_Module::FILEMANFileName.empty()) return;
    // What is checked and sent is this second read, not the dialog's.
    MIDI_Module::SYSEXSTR = Load_FileP(VUV_FileL_Module::FILEMANFileName);
    M_UP::Event_Open();
}

void PushButton1_Action() { Close(); }

Bytes OpenUpdate() {
    Files_Module::F_LOAD(Files_Module::kRawSysex);
    return Files_Module::FILEMANData.value_or(Bytes{});
}

Bytes Load_FileP(const std::string& path) {
    if (path.empty()) return {};
    return Files_Module::Load_File(path).value_or(Bytes{});
}

void Close() {
    if (!Open) return;
    Open = false;
    tell("closed");
}

void reset() { Open = false; }

}  // namespace ADOSUP

namespace M_UP {
namespace {

constexpr std::size_t kSlice = MIDI_Module::kOsUpdatePiece;

// The file as Start found it, its pacing units and the next unit to send.
Bytes file;
std::vector<std::size_t> starts;
std::size_t unit = 0;
std::int64_t s0 = 0;  // whole seconds of the clock before the first unit

void sendUnit();
void finishSending();

Timer Timer1(kStartDelayMs, [] { Timer1_Action(); });
Timer TimerUnit(0, [] { sendUnit(); });
Timer TimerE(kPollDelayMs, [] { TimerE_Action(); });
Timer TimerWait(0, [] { TimerE.single(); });

void tell(const char* what) { notifier().notify(kTopic, -1, static_cast<int>(Sent), what); }

void stopTimers() {
    Timer1.off();
    TimerUnit.off();
    TimerWait.off();
    TimerE.off();
}

void closeBoth() {
    stopTimers();
    const bool wasOpen = Open;
    Open = false;
    Running = false;
    if (wasOpen) tell("closed");
    ADOSUP::Close();
}

PacedOutput::Series output;

void failed() {
    dialogs().message(output.failureMessage());
    closeBoth();
}

void sendUnit() {
    if (!Open || !Running) return;
    if (unit >= starts.size()) {
        finishSending();
        return;
    }
    const std::size_t begin = starts[unit];
    const std::size_t end = unit + 1 < starts.size() ? starts[unit + 1] : file.size();
    for (std::size_t at = begin; at < end; at += kSlice) {
        const std::size_t stop = std::min(at + kSlice, end);
        try {
            output.check();
            MIDI_Module::Send_sysex_OS(true, Bytes(file.begin() + static_cast<std::ptrdiff_t>(at),
                                                   file.begin() + static_cast<std::ptrdiff_t>(stop)));
            output.check();
        } catch (...) {
            failed();
            return;
        }
        output.sentBytes(Sent, Sent + (stop - at), Total);
        Sent += stop - at;
    }
    ++unit;
    tell("changed");
    TimerUnit.setPeriod(unitWireMs(end - begin));
    TimerUnit.single();
}

// The whole file's wire time, less what has passed since the first unit, in
// whole seconds; normally nothing is left, since each unit waited its own.
void finishSending() {
    const int need = needSeconds(file.size());
    const std::int64_t elapsed = scheduler().nowMs() / 1000 - s0;
    if (elapsed < need) {
        TimerWait.setPeriod(static_cast<int>((need - elapsed) * 1000));
        TimerWait.single();
        return;
    }
    TimerE.single();
}

}  // namespace

void Event_Open() {
    stopTimers();
    Stat = "-";
    StartEnabled = true;
    CancelVisible = true;
    Running = false;
    Sent = 0;
    Total = MIDI_Module::SYSEXSTR.size();
    if (Total == 0) {
        dialogs().message(kNothingLoaded);
        closeBoth();
        return;
    }
    if (!isInstrumentFile(MIDI_Module::SYSEXSTR)) {
        constexpr int kYes = 0;
        if (dialogs().ask(kForeignQuestion, {"Yes", "No"}, AskStyle::Question) != kYes) {
            closeBoth();
            return;
        }
    }
    Open = true;
    tell("show");
}

void StartCom_Action() {
    if (!Open || !StartEnabled || Running) return;
    if (!output.begin()) return;
    StartEnabled = false;
    CancelVisible = false;
    Running = true;
    Stat = kSending;
    file = MIDI_Module::SYSEXSTR;
    Total = file.size();
    tell("changed");
    Timer1.single();
}

void PushButton1_Action() {
    if (Running) return;
    closeBoth();
}

bool closeBox() {
    if (Running) return false;
    closeBoth();
    return true;
}

void Timer1_Action() {
    if (!Open || !Running) return;
    starts = unitStarts(file);
    unit = 0;
    s0 = scheduler().nowMs() / 1000;
    sendUnit();
}

void TimerE_Action() {
    if (!Open || !Running) return;
    MIDI_Module::Poll();
    closeBoth();
}

int needSeconds(std::size_t length) {
    const double need = static_cast<double>(static_cast<float>(length)) * 0.000352;
    return static_cast<int>(need);
}

int unitWireMs(std::size_t length) { return static_cast<int>((static_cast<std::uint64_t>(length) * 352 + 999) / 1000); }

bool isInstrumentFile(const Bytes& data) {
    constexpr std::uint8_t kMaker = 0x01;
    if (data.size() < 2 || data[0] != 0xF0 || data[1] != kMaker) return false;
    std::size_t at = 0;
    for (const Piece& p : Sysex::splitFile(data)) {
        if (p.kind != PieceKind::Sysex || p.offset != at || p.bytes.size() < 2 || p.bytes[1] != kMaker) return false;
        // A real-time byte taken out of the message would leave its bytes short of the file's.
        if (!std::equal(p.bytes.begin(), p.bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                        data.begin() + static_cast<std::ptrdiff_t>(std::min(at + p.bytes.size(), data.size()))))
            return false;
        at += p.bytes.size();
    }
    return at == data.size();
}

std::vector<std::size_t> unitStarts(const Bytes& data) {
    std::vector<std::size_t> out;
    if (data.empty()) return out;
    out.push_back(0);
    for (const Piece& p : Sysex::splitFile(data))
        if (p.offset > out.back()) out.push_back(static_cast<std::size_t>(p.offset));
    return out;
}

void reset() {
    stopTimers();
    Open = false;
    Stat = "-";
    StartEnabled = true;
    CancelVisible = true;
    Running = false;
    Sent = Total = 0;
    file.clear();
    starts.clear();
    unit = 0;
    s0 = 0;
}

}  // namespace M_UP

void VUV_FileL_Module::OSUPDATER() { ADOSUP::ShowMe(); }

}  // namespace vx
