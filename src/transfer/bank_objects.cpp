/*
 * Runs the bank objects' transmission. Transmit_Start records the destination and starts at record
 * 0. Each Transmit_Prog call then writes record INCR, re-arms the window with armFire and advances
 * INCR; past the last record it arms the window's close. Program objects are kept per bank in
 * Module_List::P5P_Bank and refilled from the editor's banks. Combo operations mostly make a fresh
 * object in Module_List::P5C_Bank. The Send and Write methods hand objects to ShowAndSend with a
 * type code.
 */
#include "transfer/bank_objects.h"

#include "params/edit_state.h"
#include "records/module_gensupport.h"
#include "transfer/list_module.h"
#include "transfer/paced_output.h"

namespace vx {
namespace {

// Matches the 11 slots of P5P_Bank: objectFor accepts banks 0-10, though writeRecord writes only
// to banks 0-3.
constexpr long long kProgramSlots = 11;

}  // namespace

// A record that is not OK, or that writeRecord refuses, still uses its tick: the status shows
// "..." and INCR advances, so one bad slot does not stop the bank. The bar shows the index just
// written (127 on the last record), and the next call, with INCR at 128, closes.
template <class Record>
void BankObject<Record>::Transmit_Prog(TransmitProgress& window) {
    if (INCR > kRecords - 1) {
        Transmit_End(window);
        return;
    }
    Record& record = PRG[static_cast<std::size_t>(INCR)];
    if (!record.OK() || !writeRecord(window, record)) window.setStat("...");
    window.setPBar(static_cast<int>(INCR));
    window.armFire(TimerSpoolPeriod);
    ++INCR;
}

// Record 0 is written inside Transmit_Prog, which arms the object's own period. The bar is then
// reset and the timer armed again with the window's period.
template <class Record>
void BankObject<Record>::startBank(TransmitProgress& window) {
    INCR = 0;
    Transmit_Prog(window);
    window.setPBar(0);
    window.armFire(window.TimerSpoolPeriod);
    window.disableStart();
}

// Slots past the end of source become default records, so a short snapshot clears the rest of the
// bank; extra source entries are ignored.
template <class Record>
void BankObject<Record>::fill(const std::vector<Record>& source) {
    for (std::size_t i = 0; i < PRG.size(); ++i) PRG[i] = i < source.size() ? source[i] : Record{};
}

// Explicit instantiations that pair with the header's extern declarations, so the template members
// are compiled here.
template class BankObject<T4_Program>;
template class BankObject<T4_Combo>;

// Programs.

std::string BankpClass::get_Prog_Format(long long n) const { return Module_GenSupport::FormatPrg(bank_Index, n); }

// Must be set before the first record, since writeRecord reads send_To_Bank.
void BankpClass::Transmit_Start(TransmitProgress& window, long long destination) {
    send_To_Bank = destination;
    startBank(window);
}

// Writes to the destination bank at the record's own index. A null slot or a destination above 3
// returns false.
bool BankpClass::writeRecord(TransmitProgress& window, T4_Program& record) {
    const long long bank = send_To_Bank;
    const long long number = INCR;
    T4_Program* slot = Declaration_Module::bankProgram(bank, number);
    if (!slot || bank > 3) return false;
    PacedOutput::writeKeepingSlot(
        window.output(), slot, [&] { record.pWrite(bank, number, false); }, [&] { List_Module::DisplayPRG(bank); });
    const std::string label = Module_GenSupport::FormatPrg(bank, number);
    window.setStat("Writing  to: " + label + "   " + record.Name());
    window.recordSent(label);
    return true;
}

// weak_from_this().lock() is null for an object not owned by a shared_ptr. On close, the list
// refreshed is bank_Index's, not the destination's.
void BankpClass::Send_Bank(long long destination, bool start, std::function<void()> after) {
    send_To_Bank = destination;
    M_pTRAN::ShowAndSend(0, {{weak_from_this().lock(), destination}}, start,
                         [bank = bank_Index, after = std::move(after)] {
                             List_Module::DisplayPRG(bank);
                             if (after) after();
                         });
}

// The destination is the first entry's source bank; an empty list or a null first object leaves
// send_To_Bank as it was.
void BankpClass::Send_Selected(std::vector<TransmitProgress::Entry> pairs, bool start, std::function<void()> after) {
    if (!pairs.empty() && pairs[0].object) send_To_Bank = pairs[0].object->sourceBank();
    M_pTRAN::ShowAndSend(4, std::move(pairs), start, std::move(after));
}

// Sends the stored objects for banks 0-3 without refilling them; a slot never made goes as a null
// entry.
void BankpClass::Send_Banks_ALL(bool start, std::function<void()> after) {
    std::vector<TransmitProgress::Entry> pairs;
    for (long long k = 0; k < 4; ++k) pairs.push_back({Module_List::P5P_Bank[static_cast<std::size_t>(k)], k});
    M_pTRAN::ShowAndSend(3, std::move(pairs), start, std::move(after));
}

// Unlike Send_Banks_ALL, this refills objects 0-3 from the editor's banks first.
void BankpClass::writeBanks(long long type, bool start, std::function<void()> after) {
    std::vector<TransmitProgress::Entry> pairs;
    for (long long k = 0; k < 4; ++k) pairs.push_back({CopyFromBank(k), k});
    M_pTRAN::ShowAndSend(type, std::move(pairs), start, std::move(after));
}

void BankpClass::Write_Bank(long long destination, bool start, std::function<void()> after) {
    // For its own bank, CopyFromBank fills this object; if it is not shared, nothing is sent.
    if (auto target = CopyFromBank(bank_Index)) target->Send_Bank(destination, start, std::move(after));
}

void BankpClass::Write_Banks_USER(bool start, std::function<void()> after) { writeBanks(1, start, std::move(after)); }

void BankpClass::Write_Banks_ALL(bool start, std::function<void()> after) { writeBanks(3, start, std::move(after)); }

// This object is used for its own bank, and otherwise a new object replaces the slot; a bank
// outside 0-10 does nothing.
void BankpClass::Write_Bank_Phantom(long long bank, const std::vector<T4_Program>& snapshot, bool start,
                                    std::function<void()> after) {
    auto target = objectFor(bank);
    BankpClass* into = bank == bank_Index ? this : target.get();
    if (!into) return;
    into->fill(snapshot);
    into->Send_Bank(bank, start, std::move(after));
}

// For another bank, each call stores a new object, replacing the slot's earlier one. For example,
// bank 2 asked from bank 0's object stores a fresh BankpClass(2) in P5P_Bank[2].
std::shared_ptr<BankpClass> BankpClass::objectFor(long long bank) {
    if (bank < 0 || bank >= kProgramSlots) return nullptr;
    if (bank == bank_Index) return weak_from_this().lock();
    auto made = std::make_shared<BankpClass>(bank);
    Module_List::P5P_Bank[static_cast<std::size_t>(bank)] = made;
    return made;
}

// A slot that bankProgram cannot give becomes an empty record.
std::shared_ptr<BankpClass> BankpClass::CopyFromBank(long long bank) {
    auto target = objectFor(bank);
    BankpClass* into = bank == bank_Index ? this : target.get();
    if (!into) return nullptr;
    for (long long i = 0; i < kRecords; ++i) {
        const T4_Program* slot = Declaration_Module::bankProgram(bank, i);
        into->PRG[static_cast<std::size_t>(i)] = slot ? *slot : T4_Program{};
    }
    return target;
}

// Combos.

std::string BankcClass::get_Prog_Format(long long n) const { return Module_GenSupport::FormatCmb(n); }

// The destination is ignored; combos carry no bank.
void BankcClass::Transmit_Start(TransmitProgress& window, long long) { startBank(window); }

// Always reports success and shows no status line; each combo is written with bank 0.
bool BankcClass::writeRecord(TransmitProgress& window, T4_Combo& record) {
    const long long number = INCR;
    PacedOutput::writeKeepingSlot(
        window.output(), Declaration_Module::bankCombo(number), [&] { record.cWrite(0, number, false); },
        [] { List_Module::DisplayCMB(); });
    window.recordSent(Module_GenSupport::FormatCmb(number));
    return true;
}

void BankcClass::Send_Bank(bool start, std::function<void()> after) {
    M_cTRAN::ShowAndSend(0, weak_from_this().lock(), start, [after = std::move(after)] {
        List_Module::DisplayCMB();
        if (after) after();
    });
}

void BankcClass::Send_Selected(bool start, std::function<void()> after) {
    M_cTRAN::ShowAndSend(4, weak_from_this().lock(), start, std::move(after));
}

// Always a fresh object, which replaces P5C_Bank.
std::shared_ptr<BankcClass> BankcClass::CopyFromBank() {
    auto made = std::make_shared<BankcClass>();
    for (long long i = 0; i < kRecords; ++i) {
        const T4_Combo* slot = Declaration_Module::bankCombo(i);
        made->PRG[static_cast<std::size_t>(i)] = slot ? *slot : T4_Combo{};
    }
    Module_List::P5C_Bank = made;
    return made;
}

// Sends the fresh copy, not this object.
void BankcClass::Write_Bank(bool start, std::function<void()> after) {
    CopyFromBank()->Send_Bank(start, std::move(after));
}

void BankcClass::Write_Bank_Phantom(const std::vector<T4_Combo>& snapshot, bool start, std::function<void()> after) {
    auto made = std::make_shared<BankcClass>();
    made->fill(snapshot);
    Module_List::P5C_Bank = made;
    made->Send_Bank(start, std::move(after));
}

namespace New_LIBW_Module {

// Banks outside 0-3 are ignored. Write_Bank fills this same object, since it is its own bank, and
// sends it there.
void Prog_Lib_Transmit_Bank(long long bank) {
    if (bank < 0 || bank > 3) return;
    auto object = std::make_shared<BankpClass>(bank);
    Module_List::P5P_Bank[static_cast<std::size_t>(bank)] = object;
    object->Write_Bank(bank, false);
}

// Write_Bank makes, fills and sends a further new object, which then takes P5C_Bank.
void Comb_Lib_Transmit_Bank() {
    auto object = std::make_shared<BankcClass>();
    Module_List::P5C_Bank = object;
    object->Write_Bank(false);
}

}  // namespace New_LIBW_Module

}  // namespace vx
