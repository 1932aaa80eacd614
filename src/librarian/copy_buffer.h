#pragma once
// The clipboard of one library: the program library holds the one buffer of
// programs, the combo library the one buffer of combos, and every Copy and
// Paste of the editor goes through them. Memory only, empty at start.
//
// Every entry owns its block: a later change of the source (a bank slot, the
// edit buffer, a snapshot, a library record, a collection bank) never changes
// what a paste writes. Records without a block or of the wrong length are
// never stored, and an add that finds no usable source leaves the buffer as
// it was, even one that would have emptied it first.
#include <concepts>
#include <string>
#include <vector>

#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {

template <class Record>
class BankObject;  // transfer/bank_objects.h

// Named outside the class: an out-of-line member's constraint must find it
// on every compiler.
template <class Kind>
inline constexpr bool kProgramKind = std::same_as<typename Kind::Record, T4_Program>;

template <class Kind>
class LibraryClipboard {
public:
    using Record = typename Kind::Record;
    static constexpr bool kProgram = kProgramKind<Kind>;

    // The entries in copy order. Only the first COPY_COUNT count: a window
    // empties the buffer by setting COPY_COUNT to 0.
    std::vector<Record> COPY;
    long long COPY_COUNT = 0;

    // --- filling ---

    // One entry per record, in order; restart empties the buffer first.
    void copy_Add_Programs(const std::vector<Record>& programs, bool restart);
    // One entry per row of category cat of this library; rows past the end
    // of the category are skipped.
    void copy_Add_ProgramsFromLib(const std::vector<long long>& indices, long long cat, bool restart);
    // A copy of the record (the edit-buffer intake's copy purpose lands here).
    void copy_Add_OneProgram(const Record& program, bool restart);
    // The buffer becomes copies of the selected rows (row r is record r) of
    // the bank a bank-collection window shows. Rows outside 0-127 are skipped.
    void copy_Add_ProgramsFromPstLoader(const BankObject<Record>* bank, const std::vector<long long>& rows);
    void copy_Add_ProgramsFromPstSaver(const BankObject<Record>* bank, const std::vector<long long>& rows);
    // The same from the bank object stored for bank 0-10 (Module_List::P5P_Bank).
    void copy_Add_ProgramsFromPstLoader(long long bank, const std::vector<long long>& rows) requires kProgramKind<Kind>;
    void copy_Add_ProgramsFromPstSaver(long long bank, const std::vector<long long>& rows) requires kProgramKind<Kind>;
    // The same from the combo bank object (Module_List::P5C_Bank).
    void copy_Add_ProgramsFromPstLoader(const std::vector<long long>& rows) requires(!kProgramKind<Kind>);
    void copy_Add_ProgramsFromPstSaver(const std::vector<long long>& rows) requires(!kProgramKind<Kind>);
    // The buffer becomes copies of the selected snapshots (row i is snapshot i).
    void copy_Add_ProgramsFromSnap(const std::vector<long long>& rows);
    // Asks the instrument for its edit buffer; the reply becomes the only
    // entry. No reply leaves the buffer as it was.
    void copy_Add_EditProgram();

    // --- reading ---

    // The first entry becomes the editor's current sound and goes to the
    // instrument's edit buffer; the others are ignored.
    void copy_PasteToEdit();
    // Every entry becomes the next snapshot, in order.
    void copy_PasteToSnaps();
    // Asks, through the write spooler, to write the entries into consecutive
    // slots from slot (at most up to 127) of the bank it names; the bank's
    // views redraw once the spooler has closed. A bank outside 0-3, a slot
    // outside 0-127 or an empty buffer does nothing.
    void copy_PasteToBank(long long bank, long long slot) requires kProgramKind<Kind>;
    void copy_PasteToBank(long long slot) requires(!kProgramKind<Kind>);
    // Names the contents for captions: "" when empty; full false: the first
    // name; full true: the first, first " and " second, or first " ... " last.
    // Names trimmed.
    std::string Copy_RangeString(bool full) const;

    // Sends stored record index of category cat to the edit buffer; a row past
    // the end sends nothing.
    void SEND_Item(long long index, long long cat);

    // The entries that count: the first COPY_COUNT, as far as COPY holds them.
    std::vector<Record> entries() const;

private:
    // Puts the new entries in: nothing at all when there are none, else
    // after emptying the buffer when restart is set.
    void take(std::vector<Record> fresh, bool restart);
    void fromBank(const BankObject<Record>* bank, const std::vector<long long>& rows);
    long long counted() const;
};

}  // namespace vx
