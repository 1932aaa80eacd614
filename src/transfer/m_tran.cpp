/*
 * Drives a bank send through a BankSend object owned by the shared pointer M_TRAN::window. An
 * opener fills in the source, caption and first bank. Start takes a hold on the output and starts
 * the repeating timer for the record kind. Each tick sends record count_PRG until 128 went out,
 * moves to the next bank when all four were asked, and finally closes. Every change is announced
 * on bank.send; closing stops both timers and drops the pointer, so the next opener makes a fresh
 * object.
 */
#include "transfer/m_tran.h"

#include <algorithm>

#include "base/services.h"
#include "params/edit_state.h"
#include "records/module_gensupport.h"
#include "transfer/list_module.h"
#include "transfer/paced_output.h"

namespace vx {

BankSend::BankSend()
    : TimerSend_P(10, [this] { TimerSend_P_Action(); }), TimerSend_C(10, [this] { TimerSend_C_Action(); }) {}

// The timer callbacks capture this, so both timers are stopped before the members go.
BankSend::~BankSend() {
    TimerSend_P.off();
    TimerSend_C.off();
}

void BankSend::changed(const char* what) { notifier().notify(kTopic, -1, 0, what); }

void BankSend::prepare() {
    Open = true;
    DelTimeCap = std::to_string(DelTime) + " mS";
    TimerSend_P.setPeriod(DelTime);
    TimerSend_C.setPeriod(DelTime);
    PBar = 0;
    count_PRG = 0;
}

// A snapshot sets PHAN and becomes the source in place of the editor's banks. A bank above 3 means
// all four, starting from bank 0; otherwise bank 1 reads "Send Bank B" and count_BNK starts there.
void BankSend::ShowMe_P(long long bank, std::optional<std::vector<T4_Program>> snapshot) {
    SendType = 48;
    PHAN = snapshot.has_value();
    programSnapshot_ = snapshot ? std::move(*snapshot) : std::vector<T4_Program>{};
    prepare();
    if (bank > 3) {
        SendCap = "Send All Banks";
        BANKtoSEND = kAllBanks;
        count_BNK = 0;
    } else {
        SendCap = std::string("Send Bank ") + static_cast<char>(bank + 65);
        BANKtoSEND = 0;
        count_BNK = std::max(bank, 0LL);
    }
    changed("changed");
}

void BankSend::ShowMe_C(std::optional<std::vector<T4_Combo>> snapshot) {
    SendType = 49;
    PHAN = snapshot.has_value();
    comboSnapshot_ = snapshot ? std::move(*snapshot) : std::vector<T4_Combo>{};
    prepare();
    SendCap = "Send Combo Bank ";
    count_BNK = 0;
    changed("changed");
}

// The extra owner keeps this object alive for the whole call. A refusal from begin() is reported
// there, and Start stays enabled so the musician can try again.
void BankSend::StartCom_Click() {
    auto keep = shared_from_this();
    if (!Open || !StartEnabled) return;
    if (!output_.begin()) return;
    if (SendType == 48)
        TimerSend_P.repeating();
    else
        TimerSend_C.repeating();
    sliderVisible = false;
    StartEnabled = false;
    changed("changed");
}

// Values outside 1-200 are clamped: 500 gives "200 mS".
void BankSend::DelTime_ValueChanged(long long value) {
    DelTime = static_cast<int>(std::clamp<long long>(value, kDelayMin, kDelayMax));
    DelTimeCap = std::to_string(DelTime) + " mS";
    TimerSend_P.setPeriod(DelTime);
    TimerSend_C.setPeriod(DelTime);
    changed("changed");
}

// Always returns false, so the senders can return it as their own failure result.
bool BankSend::failed() {
    if (!Open) return false;
    dialogs().message(output_.failureMessage());
    close();
    return false;
}

// The slot pointer is taken even when the record comes from the snapshot, because writeKeepingSlot
// restores that slot if the write fails. complete is read before the transmit. A record whose OK()
// is false is still sent but is never named in a failure message.
bool BankSend::sendProgram() {
    const auto n = static_cast<std::size_t>(count_PRG);
    T4_Program* slot = Declaration_Module::bankProgram(count_BNK, count_PRG);
    // The record goes out from a copy of its own, so the slot it lands in is never the sender.
    T4_Program record = PHAN ? (n < programSnapshot_.size() ? programSnapshot_[n] : T4_Program{})
                             : (slot ? *slot : T4_Program{});
    const bool complete = record.OK();
    std::string name;
    try {
        PacedOutput::writeKeepingSlot(
            output_, slot, [&] { name = record.transmit(count_BNK, count_PRG); },
            [bank = count_BNK] { List_Module::DisplayPRG(bank); });
    } catch (...) {
        return failed();
    }
    if (complete) output_.sent(Module_GenSupport::FormatPrg(count_BNK, count_PRG));
    if (!Open) return false;
    Stat = "Transmiting Program: " + name;
    // PBar counts records of the current bank only, so it starts again from 1 with each new bank.
    ++count_PRG;
    PBar = static_cast<int>(count_PRG);
    return true;
}

bool BankSend::sendCombo() {
    const auto n = static_cast<std::size_t>(count_PRG);
    T4_Combo* slot = Declaration_Module::bankCombo(count_PRG);
    T4_Combo record = PHAN ? (n < comboSnapshot_.size() ? comboSnapshot_[n] : T4_Combo{}) : (slot ? *slot : T4_Combo{});
    const bool complete = record.OK();
    std::string name;
    try {
        PacedOutput::writeKeepingSlot(
            output_, slot, [&] { name = record.transmit(count_PRG); }, [] { List_Module::DisplayCMB(); });
    } catch (...) {
        return failed();
    }
    if (complete) output_.sent(Module_GenSupport::FormatCmb(count_PRG));
    if (!Open) return false;
    Stat = "Transmiting Combo: " + name;
    ++count_PRG;
    PBar = static_cast<int>(count_PRG);
    return true;
}

// A tick that comes while the previous one is still handing its message over does nothing.
struct TickScope {
    // The destructor clears the flag however the tick leaves.
    explicit TickScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~TickScope() { flag_ = false; }
    bool& flag_;
};

// After record 127 of a bank, all-banks mode steps count_BNK from 0 up to 3 and sends record 0 of
// the next bank in the same tick, 512 records in all. A snapshot send never moves past its one
// bank.
void BankSend::TimerSend_P_Action() {
    auto keep = shared_from_this();
    if (inTick_ || !Open) return;
    TickScope tick(inTick_);
    if (count_PRG < kRecords) {
        if (sendProgram()) changed("changed");
    } else if (!PHAN && BANKtoSEND == kAllBanks && count_BNK < 3) {
        ++count_BNK;
        count_PRG = 0;
        if (sendProgram()) changed("changed");
    } else {
        close();
    }
}

void BankSend::TimerSend_C_Action() {
    auto keep = shared_from_this();
    if (inTick_ || !Open) return;
    TickScope tick(inTick_);
    if (count_PRG < kRecords) {
        if (sendCombo()) changed("changed");
    } else {
        close();
    }
}

void BankSend::PushButton1_Action() { closeBox(); }

void BankSend::closeBox() {
    auto keep = shared_from_this();
    close();
}

// Repeated calls do nothing. The window pointer is reset only when it still names this object, so
// closing an older window never drops a newer one.
void BankSend::close() {
    if (!Open) return;
    auto keep = shared_from_this();
    Open = false;
    TimerSend_P.off();
    TimerSend_C.off();
    changed("closed");
    if (M_TRAN::window.get() == this) M_TRAN::window.reset();
}

namespace M_TRAN {
namespace {

bool shown = false;

// Notifies show once per window object. The pointer is copied so that a listener which resets
// window cannot destroy the object during the notice.
void showIfNew() {
    if (shown || !window) return;
    shown = true;
    auto w = window;
    w->changed("show");
}

}  // namespace

// A closed window is replaced, never reopened, and the replacement starts unshown.
BankSend& M_TRAN() {
    if (!window || !window->Open) {
        window = std::make_shared<BankSend>();
        shown = false;
    }
    return *window;
}

void ShowMe_P(long long bank, bool fromPhantom) {
    M_TRAN().ShowMe_P(bank,
                      fromPhantom ? std::optional<std::vector<T4_Program>>{std::vector<T4_Program>{}} : std::nullopt);
    showIfNew();
}

void ShowMe_C(bool fromPhantom) {
    M_TRAN().ShowMe_C(fromPhantom ? std::optional<std::vector<T4_Combo>>{std::vector<T4_Combo>{}} : std::nullopt);
    showIfNew();
}

void ShowMe_P(long long bank, std::vector<T4_Program> snapshot) {
    M_TRAN().ShowMe_P(bank, std::move(snapshot));
    showIfNew();
}

void ShowMe_C(std::vector<T4_Combo> snapshot) {
    M_TRAN().ShowMe_C(std::move(snapshot));
    showIfNew();
}

void reset() {
    window.reset();
    shown = false;
}

}  // namespace M_TRAN

}  // namespace vx
