/*
 * Builds write jobs for program and combo slots and runs them. Make_Write_Program turns a record
 * into a whole write message and queues it, and the spooler's constructor drops any item the
 * instrument could not take. WriteSpool::run makes the spooler current and announces it with a
 * "show" notice. OK sends the first message at once and each later one from a single-shot timer
 * re-armed with the chosen interval, copying each record into the editor's bank as its message
 * goes out. close ends the series, redraws the bank views and reports once whether anything was
 * sent.
 */
#include "transfer/write_spooler.h"

#include <algorithm>

#include "base/services.h"
#include "midi/midi_output.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "records/module_gensupport.h"
#include "sysex/dump_message.h"
#include "transfer/list_module.h"
#include "transfer/paced_output.h"

namespace vx {
namespace {

constexpr long long kSlots = 128;

template <class Record>
bool addItem(SpoolJob& job, const Record& record, long long bank, long long number, const Bytes& message,
             const std::string& label) {
    // An empty message, which Format_Program returns for a record without data, queues nothing.
    if (message.empty()) return false;
    job.items.push_back({bank, number, message, "Transmitting... " + label + "  " + record.Name(), record.GetData()});
    return true;
}

// An item the instrument can take: its own bank and slot, a whole message of its kind.
bool usable(SpoolKind kind, const SpoolItem& item) {
    if (item.slot < 0 || item.slot >= kSlots) return false;
    if (kind == SpoolKind::Combo) return item.message.size() == ComboKind::kDumpLength;
    // Combos are checked only for slot and message length; programs also need a bank from 0 to 3.
    return item.bank >= 0 && item.bank <= 3 && item.message.size() == ProgramKind::kDumpLength;
}

SpoolJob usableOnly(SpoolJob job) {
    std::erase_if(job.items, [kind = job.kind](const SpoolItem& item) { return !usable(kind, item); });
    return job;
}

}  // namespace

namespace Win_PrgSend {

Bytes Format_Program(const T4_Program& record, long long bank, long long number) {
    if (!record.Data) return {};
    return Sysex::recordDump(record, bank, number, true);
}

bool Make_Write_Program(SpoolJob& job, const T4_Program& record, long long bank, long long number) {
    if (bank < 0 || bank > 3 || number < 0 || number >= kSlots) return false;
    return addItem(job, record, bank, number, Format_Program(record, bank, number),
                   Module_GenSupport::FormatPrg(bank, number));
}

}  // namespace Win_PrgSend

namespace Win_CmbSend {

Bytes Format_Program(const T4_Combo& record, long long number) {
    if (!record.Data) return {};
    return Sysex::recordDump(record, 0, number, true);
}

bool Make_Write_Program(SpoolJob& job, const T4_Combo& record, long long number) {
    if (number < 0 || number >= kSlots) return false;
    return addItem(job, record, 0, number, Format_Program(record, number), Module_GenSupport::FormatCmb(number));
}

}  // namespace Win_CmbSend

WriteSpooler::WriteSpooler(SpoolJob j)
    : job(usableOnly(std::move(j))), TimerSpool(1000, [this] { TimerSpool_Action(); }) {}

// The timer is stopped so that its callback, which uses this, cannot fire after destruction.
WriteSpooler::~WriteSpooler() { TimerSpool.off(); }

void WriteSpooler::changed(const char* what) {
    notifier().notify(kTopic, job.kind == SpoolKind::Program ? 0 : 1, 0, what);
}

void WriteSpooler::show(std::function<void(bool)> closed) {
    closed_ = std::move(closed);
    Label_A = job.lineA;
    Label_B = job.lineB;
    // Open is set before "show" goes out, because the listener opens a window only for an Open
    // model.
    Open = true;
    Event_Open();
    changed("show");
}

void WriteSpooler::Event_Open() {
    // TimerSpoolPeriod starts at 0, outside 1-1000, so a new spooler takes TM's 10 and labels it
    // "10 mS"; a period already in range moves the slider to it instead.
    if (TimerSpoolPeriod >= kIntervalMin && TimerSpoolPeriod <= kIntervalMax)
        TM = static_cast<int>(TimerSpoolPeriod);
    else
        TimerSpoolPeriod = TM;
    ButTM = std::to_string(TimerSpoolPeriod) + " mS";
}

std::string WriteSpooler::slotLabel(const Bytes& m) const {
    // The slot as the message addresses it, for every message.
    if (job.kind == SpoolKind::Combo) return Module_GenSupport::FormatCmb(m[4]);
    return Module_GenSupport::FormatPrg(m[4], m[5]);
}

bool WriteSpooler::sendEntry(long long k) {
    // The reference keeps the spooler alive through close, which can drop WriteSpool::window, and
    // through sends that may re-enter the model.
    auto keep = shared_from_this();
    const SpoolItem& item = job.items[static_cast<std::size_t>(k)];
    const unsigned series = series_;
    try {
        output_.check();
        MIDI_Module::Send_sysex(false, item.message);
        output_.check();
    } catch (...) {
        // A failure after the model has closed meanwhile is dropped quietly; otherwise the failure
        // is reported and the window closes.
        if (!Open) return false;
        dialogs().message(output_.failureMessage());
        close();
        return false;
    }
    // The editor's slot follows the instrument's as soon as the message is out.
    if (job.kind == SpoolKind::Program) {
        if (T4_Program* slot = Declaration_Module::bankProgram(item.bank, item.slot)) slot->SetData(item.record);
    } else if (T4_Combo* slot = Declaration_Module::bankCombo(item.slot)) {
        slot->SetData(item.record);
    }
    sentAny_ = true;
    const std::string label = slotLabel(item.message);
    output_.sent(label);
    // OK pressed again while the message was being handed over has restarted the series.
    if (series != series_ || !Open) return false;
    Label_A = "To:  " + label + "  " + item.progress;
    LB.push_back(Label_A);
    return true;
}

void WriteSpooler::PushOK_Action() {
    auto keep = shared_from_this();
    if (!Open) return;
    if (!output_.begin()) return;
    doneVisible = false;
    DATA_INCR = 0;
    TimerSpool.off();
    const long long count = static_cast<long long>(job.items.size());
    // A job whose items were all dropped only refreshes the window, which stays open for Cancel.
    if (count == 0) {
        changed("changed");
        return;
    }
    ++series_;
    running_ = true;
    LB.clear();
    // The first message goes out at once. A false result means either a failure closed the window
    // or a nested OK took over the series, and that newer series' state is left untouched.
    if (!sendEntry(0)) return;
    DATA_INCR = 1;
    // With 3 items, item 0 goes out here and items 1 and 2 on the next two ticks; a third tick
    // finds DATA_INCR at 3 and finishes. A single item closes straight away, even with More shown.
    if (count > 1) {
        ButTM = std::to_string(TM) + " mS";
        TimerSpool.setPeriod(static_cast<int>(TimerSpoolPeriod));
        TimerSpool.single();
        changed("changed");
    } else {
        close();
    }
}

void WriteSpooler::TimerSpool_Action() {
    auto keep = shared_from_this();
    if (!Open) return;
    if (DATA_INCR >= static_cast<long long>(job.items.size())) {
        TimerSpool.off();
        running_ = false;
        // With the log shown, the finished series waits for DONE; otherwise the window closes.
        if (isMore) {
            doneVisible = true;
            changed("changed");
        } else {
            close();
        }
        return;
    }
    if (!sendEntry(DATA_INCR)) return;
    Label_B.clear();
    ++DATA_INCR;
    TimerSpool.setPeriod(static_cast<int>(TimerSpoolPeriod));
    TimerSpool.single();
    changed("changed");
}

void WriteSpooler::a_More(bool show) {
    isMore = show;
    changed("changed");
}

void WriteSpooler::PushMORE_Action() { a_More(!isMore); }

void WriteSpooler::PushCAN_Action() {
    auto keep = shared_from_this();
    // Cancel, and background presses with it, is ignored while a series is sending.
    if (!running_) close();
}

void WriteSpooler::backgroundPress() { PushCAN_Action(); }

void WriteSpooler::ButDone_Action() {
    auto keep = shared_from_this();
    if (doneVisible && !running_) close();
}

void WriteSpooler::TM_ValueChanged(long long value) {
    // Out-of-range values are clamped, so 0 becomes 1 and 5000 becomes 1000; the new period
    // applies from the next arming.
    TM = static_cast<int>(std::clamp<long long>(value, kIntervalMin, kIntervalMax));
    TimerSpoolPeriod = TM;
    ButTM = std::to_string(TM) + " mS";
    changed("changed");
}

void WriteSpooler::Event_Close() {
    if (job.kind == SpoolKind::Program) {
        List_Module::DisplayPRG_All();
    } else if (Declaration_Module::Win_C_Lib) {
        // The combo bank's views redraw, the librarian's bank grid among them.
        List_Module::DisplayCMB();
    }
}

void WriteSpooler::close() {
    if (!Open) return;
    auto keep = shared_from_this();
    // Open is cleared before "closed" goes out, so the window sees a closed model and ends its
    // dialog; the early return above makes repeated closes do nothing.
    Open = false;
    running_ = false;
    TimerSpool.off();
    Event_Close();
    changed("closed");
    // Only the current spooler clears the runner, so an older one closing cannot drop a newer
    // window.
    if (WriteSpool::window.get() == this) WriteSpool::window.reset();
    // closed_ is moved out, so the callback runs at most once and receives whether any message was
    // sent.
    if (auto closed = std::move(closed_)) closed(sentAny_);
}

namespace WriteSpool {

void run(SpoolJob job, std::function<void(bool)> closed) {
    // A new job replaces any current spooler; the local copy keeps this one alive through show
    // even if something resets the runner.
    window = std::make_shared<WriteSpooler>(std::move(job));
    auto w = window;
    w->show(std::move(closed));
}

void reset() { window.reset(); }

}  // namespace WriteSpool

}  // namespace vx
