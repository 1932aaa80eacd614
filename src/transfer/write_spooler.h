#pragma once
// The write spoolers: several slots of the instrument written after one
// confirmation. A job holds one prepared write message per slot; the runner
// shows the question, and on OK sends the messages one per tick of a
// single-shot timer re-armed after each send, putting each record into the
// editor's bank as its message goes out. The window (transfer/ui/) shows the
// spooler's state from the notices below and hands its buttons back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/timer.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "transfer/paced_output.h"

namespace vx {

enum class SpoolKind { Program, Combo };

struct SpoolItem {
    long long bank = 0;    // 0-3; 0 for combos
    long long slot = 0;    // 0-127
    Bytes message;         // the whole write message
    std::string progress;  // "Transmitting... " + slot label + "  " + name
    Bytes record;          // the block the slot takes once the message has gone
};

struct SpoolJob {
    SpoolKind kind = SpoolKind::Program;
    std::string lineA;  // the caller's question
    std::string lineB;
    std::vector<SpoolItem> items;
};

// Builds a job's items. Make_Write_Program refuses (returns false, adds
// nothing) a bank outside 0-3, a slot outside 0-127 or a record that is not
// complete: only whole messages for the instrument's own banks are queued.
namespace Win_PrgSend {
Bytes Format_Program(const T4_Program& record, long long bank, long long number);
bool Make_Write_Program(SpoolJob& job, const T4_Program& record, long long bank, long long number);
}  // namespace Win_PrgSend
namespace Win_CmbSend {
Bytes Format_Program(const T4_Combo& record, long long number);
bool Make_Write_Program(SpoolJob& job, const T4_Combo& record, long long number);
}  // namespace Win_CmbSend

class WriteSpooler : public std::enable_shared_from_this<WriteSpooler> {
public:
    static constexpr const char* kTopic = "spooler";  // text: show, changed, closed
    static constexpr int kWidth = 449;
    static constexpr int kHeight = 90;
    static constexpr int kMoreHeight = 400;
    static constexpr int kIntervalMin = 1;
    static constexpr int kIntervalMax = 1000;
    static constexpr int kIntervalStart = 10;
    static constexpr int kIntervalPageStep = 20;

    explicit WriteSpooler(SpoolJob job);
    ~WriteSpooler();
    WriteSpooler(const WriteSpooler&) = delete;
    WriteSpooler& operator=(const WriteSpooler&) = delete;

    const SpoolJob job;

    std::string Label_A = "-";
    std::string Label_B = "-";
    std::vector<std::string> LB;  // the log: one row per message sent
    bool isMore = false;
    bool doneVisible = false;
    long long DATA_INCR = 0;
    long long TimerSpoolPeriod = 0;
    int TM = kIntervalStart;
    std::string ButTM = "10 mS";
    bool Open = false;
    bool running() const { return running_; }
    int height() const { return isMore ? kMoreHeight : kHeight; }
    bool timerArmed() const { return TimerSpool.running(); }

    // Shows the question; closed(sent) runs once when the window has closed.
    void show(std::function<void(bool sent)> closed);

    void PushOK_Action();  // Transmit_Start_PRG
    void PushMORE_Action();
    void PushCAN_Action();
    void backgroundPress();
    void ButDone_Action();  // Transmit_Stop_Prg
    void TM_ValueChanged(long long value);
    void TimerSpool_Action();  // Transmit_Continue_PRG

private:
    void a_More(bool show);
    void Event_Open();
    void Event_Close();
    // Sends entry k, puts its record into its bank and shows it; false when
    // the output failed and the window closed.
    bool sendEntry(long long k);
    std::string slotLabel(const Bytes& message) const;
    void close();
    void changed(const char* what);

    Timer TimerSpool;
    bool running_ = false;
    bool sentAny_ = false;
    unsigned series_ = 0;  // counts starts, so a send knows whether OK restarted meanwhile
    std::function<void(bool)> closed_;
    PacedOutput::Series output_;
};

// The runner the bulk writes hand their jobs to: one spooler window at a time.
namespace WriteSpool {
inline std::shared_ptr<WriteSpooler> window;
void run(SpoolJob job, std::function<void(bool sent)> closed = {});
void reset();
}  // namespace WriteSpool

}  // namespace vx
