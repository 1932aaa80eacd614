/*
 * Runs a series of bank transmissions. ShowAndSend stores the (bank object, destination) pairs,
 * writes the title and can start at once. StartSending skips unusable pairs and hands the current
 * pair to its object's Transmit_Start. The object then arms TimerFire for each record and
 * TimerClose when its bank ends. TimerFire_Action sends the next record through Transmit_Prog, and
 * TimerClose_Action moves to the next pair or closes. Every end goes through close, which stops
 * both timers, refreshes the lists, announces "closed", drops the module's pointer if it still
 * names this window and runs the closed callback.
 */
#include "transfer/transmit_progress.h"

#include <algorithm>

#include "base/services.h"
#include "midi/midi_module.h"
#include "params/program_module.h"
#include "transfer/list_module.h"
#include "transfer/paced_output.h"

namespace vx {

TransmitProgress::TransmitProgress(Kind k)
    : kind(k),
      TimerFire(kFirePeriodMs, [this] { TimerFire_Action(); }),
      TimerClose(kClosePeriodMs, [this] { TimerClose_Action(); }) {}

TransmitProgress::~TransmitProgress() {
    TimerFire.off();
    TimerClose.off();
}

// The notice index is 0 for a program window and 1 for a combo window; the text tells the window
// which of show, changed or closed happened.
void TransmitProgress::changed(const char* what) { notifier().notify(kTopic, kind == Kind::Program ? 0 : 1, 0, what); }

bool TransmitProgress::entryUsable(const Entry& e) const {
    if (!e.object) return false;
    // A program pair must name bank 0 to 3 as its destination; a combo pair needs only an object.
    return kind == Kind::Combo || (e.destination >= 0 && e.destination <= 3);
}

void TransmitProgress::writeTitle() {
    if (kind == Kind::Combo) {
        if (transmit_TYPE == 0) SType = "Transmit Combo Bank  ";
        if (transmit_TYPE == 4) SType = "Transmit Combo";
        return;
    }
    switch (transmit_TYPE) {
        case 0:
            // An empty series passes -1, which formats to "", so the title is just "Transmit
            // Program  ".
            SType = "Transmit Program  " + M_pTRAN::get_BankDest_Format(series.empty() ? -1 : series[0].destination);
            break;
        case 1:
            SType = "Transmit All User Program Banks";
            break;
        case 2:
            SType = "Transmit Factory Program Banks";
            break;
        case 3:
            SType = "Transmit All User and Factory ProgramBanks";
            break;
        case 4: {
            std::string list;
            for (const Entry& e : series)
                list += M_pTRAN::get_BankDest_Format_sm(e.object ? e.object->sourceBank() : -1) + " , ";
            SType = "Transmit Programs to Banks " + list;
            break;
        }
        default:
            break;
    }
}

void TransmitProgress::Event_Open() {
    // A stored period inside 1 to 1000 moves the slider; one outside is overwritten by the slider,
    // so 0 becomes the default 50.
    if (TimerSpoolPeriod >= kIntervalMin && TimerSpoolPeriod <= kIntervalMax)
        TM = static_cast<int>(TimerSpoolPeriod);
    else
        TimerSpoolPeriod = TM;
    ButTM = std::to_string(TM) + " mS";
}

void TransmitProgress::ShowAndSend(long long type, std::vector<Entry> entries, bool start,
                                   std::function<void()> closed) {
    // Held because StartSending can close, and close can reset the module's pointer, the last
    // other owner.
    auto keep = shared_from_this();
    transmit_TYPE = type;
    series = std::move(entries);
    closed_ = std::move(closed);
    INCR = 0;
    PBar = 0;
    writeTitle();
    Open = true;
    Event_Open();
    if (start) StartSending();
    // Starting may already have closed the window (no usable pair), and then no show notice goes
    // out.
    if (Open) changed("show");
}

void TransmitProgress::StartSending(bool next) {
    if (Started || !Open) return;
    // Pairs that name no object or no bank of the instrument are passed over;
    // a series of one bank has only its first pair.
    const long long count = static_cast<long long>(series.size());
    // Type 0 and combo series use only index 0; others run to count - 1. With three program pairs
    // of type 4, last is 2; with an empty series last is -1, so the check below closes at once.
    const long long last = std::min(transmit_TYPE == 0 || kind == Kind::Combo ? 0 : count - 1, count - 1);
    while (INCR <= last && !entryUsable(series[static_cast<std::size_t>(INCR)])) ++INCR;
    if (INCR > last) {
        close();
        return;
    }
    // Only the series' first bank takes the output; if that fails, Started stays false and the
    // window stays open.
    if (!next && !output_.begin()) return;
    Started = true;
    const Entry entry = series[static_cast<std::size_t>(INCR)];
    if (guarded([&] { entry.object->Transmit_Start(*this, entry.destination); })) changed("changed");
}

bool TransmitProgress::guarded(const std::function<void()>& step) {
    auto keep = shared_from_this();
    try {
        step();
        return true;
    } catch (...) {
        // If the window was closed while the step ran, the failure ends silently with no message.
        if (!Open) return false;
        dialogs().message(output_.failureMessage());
        close();
        return false;
    }
}

void TransmitProgress::StartCom_Action() {
    auto keep = shared_from_this();
    StartSending();
}

void TransmitProgress::PushClose_Action() {
    auto keep = shared_from_this();
    if (!Open) return;
    if (!Started) {
        close();
        return;
    }
    // Stopping: the next tick closes, also when the bank had just ended and
    // the pause before the next one was running.
    Started = false;
    TimerClose.off();
    // Fires after the current TimerFire period; TimerFire_Action finds Started false and closes.
    TimerFire.single();
}

void TransmitProgress::closeBox() {
    auto keep = shared_from_this();
    close();
}

void TransmitProgress::TM_ValueChanged(long long value) {
    // For example, 0 becomes 1 and 5000 becomes 1000.
    TM = static_cast<int>(std::clamp<long long>(value, kIntervalMin, kIntervalMax));
    TimerSpoolPeriod = TM;
    ButTM = std::to_string(TM) + " mS";
    if (Open) changed("changed");
}

void TransmitProgress::TimerFire_Action() {
    auto keep = shared_from_this();
    if (!Open) return;
    if (!Started) {
        close();
        return;
    }
    const Entry entry = series[static_cast<std::size_t>(INCR)];
    // Transmit_Prog may have ended the series, so Open is checked again before the notice.
    if (guarded([&] { entry.object->Transmit_Prog(*this); }) && Open) changed("changed");
}

void TransmitProgress::TimerClose_Action() {
    auto keep = shared_from_this();
    if (!Open) return;
    // A single-bank series closes when its one bank ends.
    if (!Started || transmit_TYPE == 0 || kind == Kind::Combo) {
        close();
        return;
    }
    // With three pairs, INCR 0 goes to 1 and then 2, each time starting the next bank without
    // taking the output again; at 2 the series closes.
    if (INCR < static_cast<long long>(series.size()) - 1) {
        ++INCR;
        Started = false;
        StartSending(true);
        return;
    }
    close();
}

void TransmitProgress::setPBar(int value) { PBar = value; }

void TransmitProgress::setStat(const std::string& text) { Stat = text; }

void TransmitProgress::disableStart() { StartEnabled = false; }

void TransmitProgress::armFire(long long periodMs) {
    if (!Open) return;
    // A negative period is sent as 0.
    TimerFire.setPeriod(static_cast<int>(std::max<long long>(periodMs, 0)));
    TimerFire.single();
}

void TransmitProgress::armClose() {
    if (!Open) return;
    TimerClose.single();
}

void TransmitProgress::Event_Close() {
    if (kind == Kind::Program)
        List_Module::DisplayPRG_All();
    else
        List_Module::DisplayCMB();
    Program_Module::Receive_ON = false;
    MIDI_Module::Receive_TYPE = 0;
}

void TransmitProgress::close() {
    // A second call does nothing, so the closed callback runs at most once.
    if (!Open) return;
    auto keep = shared_from_this();
    Open = false;
    Started = false;
    TimerFire.off();
    TimerClose.off();
    Event_Close();
    changed("closed");
    auto& slot = kind == Kind::Program ? M_pTRAN::window : M_cTRAN::window;
    // The pointer is reset only while it still names this window, so a newer window that replaced
    // it is kept.
    if (slot.get() == this) slot.reset();
    if (auto closed = std::move(closed_)) closed();
}

namespace M_pTRAN {

void ShowAndSend(long long type, std::vector<TransmitProgress::Entry> entries, bool start,
                 std::function<void()> closed) {
    // A fresh window for every series.
    if (window) window->closeBox();
    window = std::make_shared<TransmitProgress>(TransmitProgress::Kind::Program);
    // A local owner keeps the window alive if starting closes it and resets window.
    auto w = window;
    w->ShowAndSend(type, std::move(entries), start, std::move(closed));
}

std::string get_BankDest_Format(long long bank) {
    if (bank < 0 || bank > 3) return {};
    // For example, 2 gives "Bank C ".
    return std::string("Bank ") + static_cast<char>('A' + bank) + " ";
}

std::string get_BankDest_Format_sm(long long bank) { return get_BankDest_Format(bank); }

void reset() { window.reset(); }

}  // namespace M_pTRAN

namespace M_cTRAN {

void ShowAndSend(long long type, std::shared_ptr<BankTransmitter> object, bool start, std::function<void()> closed) {
    if (window) window->closeBox();
    window = std::make_shared<TransmitProgress>(TransmitProgress::Kind::Combo);
    auto w = window;
    // The combo series is one pair whose destination is 0.
    w->ShowAndSend(type, {{std::move(object), 0}}, start, std::move(closed));
}

void reset() { window.reset(); }

}  // namespace M_cTRAN

}  // namespace vx
