#pragma once
// Bank objects: a bank's own copy of 128 programs or combos, taken from the
// editor's banks, a phantom bank snapshot or a file, and written to the
// instrument one record per tick of a progress window (transfer/transmit_progress.h).
// Objects are shared: a series keeps the objects it was given even when a
// slot of Module_List::P5P_Bank is replaced meanwhile. Make them with
// std::make_shared; an object that is not shared cannot be sent.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "transfer/transmit_progress.h"

namespace vx {

// What the program and combo objects share: the records, the position of the
// running bank and the tick.
template <class Record>
class BankObject : public BankTransmitter {
public:
    static constexpr int kRecords = 128;

    std::array<Record, kRecords> PRG{};  // records without a block until filled
    long long INCR = 0;                  // the next record to send, 0-128
    long long NumberOfProg = 0;          // records a bank-collection window loaded
    bool Bank_OK = false;                // a bank-collection window loaded data
    long long TimerSpoolPeriod = 50;     // interval after the first record

    void Transmit_Prog(TransmitProgress& window) override;
    void Transmit_End(TransmitProgress& window) { window.armClose(); }

protected:
    // Starts the bank: record 0 at once, then the window's first interval.
    void startBank(TransmitProgress& window);
    // Each record becomes a fresh copy of the source's entry; missing entries are empty records.
    void fill(const std::vector<Record>& source);
    // Sends record INCR; false when it is not sendable.
    virtual bool writeRecord(TransmitProgress& window, Record& record) = 0;
};

class BankpClass : public BankObject<T4_Program>, public std::enable_shared_from_this<BankpClass> {
public:
    explicit BankpClass(long long bank) : bank_Index(bank) {}

    long long bank_Index;
    long long send_To_Bank = 0;

    long long sourceBank() const override { return bank_Index; }
    std::string get_Prog_Format(long long n) const;

    // Sends this object to the destination bank through a fresh program
    // progress window; after runs once the window has closed.
    void Send_Bank(long long destination, bool start, std::function<void()> after = {});
    void Send_Selected(std::vector<TransmitProgress::Entry> pairs, bool start, std::function<void()> after = {});
    void Send_Banks_ALL(bool start, std::function<void()> after = {});
    void Write_Bank(long long destination, bool start, std::function<void()> after = {});
    void Write_Banks_USER(bool start, std::function<void()> after = {});
    void Write_Banks_ALL(bool start, std::function<void()> after = {});
    // snapshot: the phantom bank as its caller took it (128 records, each its own block).
    void Write_Bank_Phantom(long long bank, const std::vector<T4_Program>& snapshot, bool start,
                            std::function<void()> after = {});

    void Transmit_Start(TransmitProgress& window, long long destination) override;

private:
    // The object for the bank, filled from the editor's bank: this one for its
    // own bank, else a new one stored in the bank's slot. Null for a bank
    // outside the slots.
    std::shared_ptr<BankpClass> CopyFromBank(long long bank);
    std::shared_ptr<BankpClass> objectFor(long long bank);
    void writeBanks(long long type, bool start, std::function<void()> after);
    bool writeRecord(TransmitProgress& window, T4_Program& record) override;
};

class BankcClass : public BankObject<T4_Combo>, public std::enable_shared_from_this<BankcClass> {
public:
    std::string get_Prog_Format(long long n) const;

    void Send_Bank(bool start, std::function<void()> after = {});
    void Send_Selected(bool start, std::function<void()> after = {});
    // Fills a new object in Module_List::P5C_Bank and sends that one.
    void Write_Bank(bool start, std::function<void()> after = {});
    void Write_Bank_Phantom(const std::vector<T4_Combo>& snapshot, bool start, std::function<void()> after = {});

    void Transmit_Start(TransmitProgress& window, long long) override;

private:
    std::shared_ptr<BankcClass> CopyFromBank();
    bool writeRecord(TransmitProgress& window, T4_Combo& record) override;
};

extern template class BankObject<T4_Program>;
extern template class BankObject<T4_Combo>;

// The librarian windows' bank transmit commands.
namespace Module_List {

// Program bank objects by bank number (0-3 used), and the one combo bank
// object; empty until a bank transmission or a collection load makes one.
inline std::array<std::shared_ptr<BankpClass>, 11> P5P_Bank{};
inline std::shared_ptr<BankcClass> P5C_Bank;

}  // namespace Module_List

namespace New_LIBW_Module {
// A new object for the bank in its slot, filled from the editor's bank and sent to it.
void Prog_Lib_Transmit_Bank(long long bank);
void Comb_Lib_Transmit_Bank();
}  // namespace New_LIBW_Module

}  // namespace vx
