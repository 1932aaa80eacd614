#pragma once
// The bank transmission progress windows as the core runs them: a series of
// (bank object, destination bank) pairs sent one whole bank after another,
// one record per tick of a single-shot timer that the bank object re-arms
// after each record it sends. The window (transfer/ui/) shows this state from
// the notices below and hands its buttons, slider and close box back.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/timer.h"
#include "transfer/paced_output.h"

namespace vx {

class TransmitProgress;

// What a progress window sends: a bank object (transfer/bank_objects.h).
class BankTransmitter {
public:
    virtual ~BankTransmitter() = default;
    // Starts the bank: its first record goes out at once.
    virtual void Transmit_Start(TransmitProgress& window, long long destination) = 0;
    // One tick: the next record, or the end of the bank. A failing output
    // raises, with the record's slot in the editor as it was.
    virtual void Transmit_Prog(TransmitProgress& window) = 0;
    // The program bank the object stands for; -1 for none.
    virtual long long sourceBank() const { return -1; }
};

class TransmitProgress : public std::enable_shared_from_this<TransmitProgress> {
public:
    enum class Kind { Program, Combo };
    struct Entry {
        std::shared_ptr<BankTransmitter> object;
        long long destination = 0;
    };

    static constexpr const char* kTopic = "transmit.progress";  // index: kind; text: show, changed, closed
    static constexpr int kWidth = 425;
    static constexpr int kHeight = 107;
    static constexpr int kIntervalMin = 1;
    static constexpr int kIntervalMax = 1000;
    static constexpr int kIntervalPageStep = 20;
    static constexpr int kProgressMax = 128;
    static constexpr int kFirePeriodMs = 100;
    static constexpr int kClosePeriodMs = 300;

    explicit TransmitProgress(Kind kind);
    ~TransmitProgress();
    TransmitProgress(const TransmitProgress&) = delete;
    TransmitProgress& operator=(const TransmitProgress&) = delete;

    const Kind kind;

    // The series.
    long long transmit_TYPE = 0;
    std::vector<Entry> series;
    bool Started = false;
    long long INCR = 0;  // the current entry
    long long TimerSpoolPeriod = 50;

    // What the window shows.
    std::string SType = ":";
    std::string Stat = ":";
    int PBar = 0;
    bool StartEnabled = true;
    int TM = 50;        // the slider
    std::string ButTM;  // its caption
    bool Open = false;

    // Sets up the series, starts it when start is true, then shows the
    // window. closed runs once, when the window has closed however it ends.
    void ShowAndSend(long long type, std::vector<Entry> entries, bool start, std::function<void()> closed);

    void StartCom_Action();
    void PushClose_Action();
    // The close box: closes at once, whatever runs.
    void closeBox();
    void TM_ValueChanged(long long value);
    void TimerFire_Action();
    void TimerClose_Action();

    // The bank object's side.
    void setPBar(int value);
    void setStat(const std::string& text);
    void disableStart();
    // TimerFire single-shot with the given period.
    void armFire(long long periodMs);
    // TimerClose single-shot: the bank has ended.
    void armClose();
    // The label of a record that has gone out, for a failure message.
    void recordSent(const std::string& label) { output_.sent(label); }
    // The series' hold on the output, which each record's write checks.
    PacedOutput::Series& output() { return output_; }

    bool fireArmed() const { return TimerFire.running(); }
    bool closeArmed() const { return TimerClose.running(); }

private:
    // Starts the current pair's bank: the series' first (taking the output)
    // or, with next, the one after a bank that ended.
    void StartSending(bool next = false);
    void Event_Open();
    void Event_Close();
    void writeTitle();
    void close();
    void changed(const char* what);
    // Runs one step of the bank object; false when the output failed and the series ended.
    bool guarded(const std::function<void()>& step);
    bool entryUsable(const Entry& e) const;

    Timer TimerFire;
    Timer TimerClose;
    std::function<void()> closed_;
    PacedOutput::Series output_;
};

// The program window: one at a time, made fresh for each series.
namespace M_pTRAN {
inline std::shared_ptr<TransmitProgress> window;
void ShowAndSend(long long type, std::vector<TransmitProgress::Entry> entries, bool start,
                 std::function<void()> closed = {});
// "Bank A " to "Bank D " for 0-3, "" for any other number.
std::string get_BankDest_Format(long long bank);
std::string get_BankDest_Format_sm(long long bank);
void reset();
}  // namespace M_pTRAN

// The combo window: one bank object, the combo bank.
namespace M_cTRAN {
inline std::shared_ptr<TransmitProgress> window;
void ShowAndSend(long long type, std::shared_ptr<BankTransmitter> object, bool start,
                 std::function<void()> closed = {});
void reset();
}  // namespace M_cTRAN

}  // namespace vx
