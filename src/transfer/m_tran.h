#pragma once
// The bank send window as the core runs it: one program bank, all four, or
// the combo bank sent record by record on a repeating timer, from the
// editor's banks or from a phantom bank snapshot that the opener took. Each
// record goes to its own slot and into the editor's bank. The window
// (transfer/ui/) shows this state from the notices below.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/timer.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "transfer/paced_output.h"

namespace vx {

class BankSend : public std::enable_shared_from_this<BankSend> {
public:
    static constexpr const char* kTopic = "bank.send";  // text: show, changed, closed
    static constexpr int kWidth = 425;
    static constexpr int kHeight = 107;
    static constexpr int kDelayMin = 1;
    static constexpr int kDelayMax = 200;
    static constexpr int kDelayPageStep = 5;
    static constexpr int kRecords = 128;
    static constexpr int kAllBanks = 4;

    BankSend();
    ~BankSend();
    BankSend(const BankSend&) = delete;
    BankSend& operator=(const BankSend&) = delete;

    int SendType = 0;  // 48 programs, 49 combos
    bool PHAN = false;
    int BANKtoSEND = 0;  // 4: all four program banks
    long long count_BNK = 0;
    long long count_PRG = 0;

    std::string SendCap;
    std::string Stat = ":";
    int PBar = 0;
    int DelTime = kDelayMin;
    std::string DelTimeCap;
    bool sliderVisible = true;
    bool StartEnabled = true;
    bool Open = false;

    // snapshot: the phantom bank the opener took; none for the editor's banks.
    void ShowMe_P(long long bank, std::optional<std::vector<T4_Program>> snapshot = std::nullopt);
    void ShowMe_C(std::optional<std::vector<T4_Combo>> snapshot = std::nullopt);

    void StartCom_Click();
    void PushButton1_Action();  // Close
    void closeBox();
    void DelTime_ValueChanged(long long value);
    void TimerSend_P_Action();
    void TimerSend_C_Action();

    bool timersOff() const { return !TimerSend_P.running() && !TimerSend_C.running(); }
    // Tells the window what changed: show, changed or closed.
    void changed(const char* what);

private:
    void prepare();
    // Sends record count_PRG of the source; false when the output failed and the window closed.
    bool sendProgram();
    bool sendCombo();
    void close();
    bool failed();

    Timer TimerSend_P;
    Timer TimerSend_C;
    std::vector<T4_Program> programSnapshot_;
    std::vector<T4_Combo> comboSnapshot_;
    bool inTick_ = false;
    PacedOutput::Series output_;
};

namespace M_TRAN {
inline std::shared_ptr<BankSend> window;
// The one window: made and shown when none is open.
BankSend& M_TRAN();
// The openers: the Transmit Bank items (0-3, above 3 all four banks) and Transmit Combo Bank.
void ShowMe_P(long long bank, bool fromPhantom);
void ShowMe_C(bool fromPhantom);
// The phantom windows' send, with the bank they show taken now.
void ShowMe_P(long long bank, std::vector<T4_Program> snapshot);
void ShowMe_C(std::vector<T4_Combo> snapshot);
void reset();
}  // namespace M_TRAN

}  // namespace vx
