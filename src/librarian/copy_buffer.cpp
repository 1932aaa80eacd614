/*
 * Keeps a library's clipboard. Every filling path turns its source (plain records, library rows,
 * bank objects, snapshots) into a list of records that pass whole, each given its own block by
 * ownCopy, and hands that list to take, which alone changes COPY and COPY_COUNT. Readers go
 * through counted or entries, so a COPY_COUNT that a window has lowered, or that exceeds COPY,
 * never reaches past the stored entries. Pastes send the first entry to the edit buffer, every
 * entry to the snapshots, or a clipped slot range to Module_List for writing. The library-reading
 * members treat this object as a LibraryClass of the same kind.
 */
#include "librarian/copy_buffer.h"

#include <algorithm>

#include "librarian/library_store.h"
#include "librarian/module_list.h"
#include "snapshots/q_snap_shots.h"
#include "transfer/bank_objects.h"
#include "transfer/edit_send.h"
#include "transfer/list_module.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

// A record counts only with a block of exactly Record::kBlockSize bytes; ownCopy dereferences Data
// without a check, so callers run this test first.
template <class Record>
bool whole(const Record& r) {
    return r.Data && r.Data->size() == Record::kBlockSize;
}

// An entry with a block of its own, whatever the source shares.
template <class Record>
Record ownCopy(const Record& source) {
    Record r;
    r.SetData(*source.Data);
    return r;
}

// Chosen at compile time from the record type, so one template serves both libraries.
template <class Record>
void sendToEdit(const Record& r) {
    if constexpr (std::same_as<Record, T4_Program>)
        ZZZZZ::Send_Edit_Program(r, true);
    else
        ZZZZZ::Send_Edit_Combo(r, true);
}

}  // namespace

// COPY_COUNT is a public field and may disagree with COPY: a count of 5 over 3 entries gives 3 and
// a negative count gives 0, so any index below counted() stays inside COPY.
template <class Kind>
long long LibraryClipboard<Kind>::counted() const {
    return std::clamp<long long>(COPY_COUNT, 0, static_cast<long long>(COPY.size()));
}

template <class Kind>
std::vector<typename LibraryClipboard<Kind>::Record> LibraryClipboard<Kind>::entries() const {
    return {COPY.begin(), COPY.begin() + counted()};
}

template <class Kind>
void LibraryClipboard<Kind>::take(std::vector<Record> fresh, bool restart) {
    if (fresh.empty()) return;
    // Cutting back to counted() also drops entries a window hid by lowering COPY_COUNT: with
    // COPY_COUNT 0 and 4 stale entries, a non-restart add of 2 leaves exactly 2 entries, not 6.
    COPY.resize(static_cast<std::size_t>(restart ? 0 : counted()));
    for (Record& r : fresh) COPY.push_back(std::move(r));
    // After any add that changes the buffer, COPY_COUNT and COPY.size() agree again.
    COPY_COUNT = static_cast<long long>(COPY.size());
}

template <class Kind>
void LibraryClipboard<Kind>::copy_Add_Programs(const std::vector<Record>& programs, bool restart) {
    std::vector<Record> fresh;
    for (const Record& p : programs)
        if (whole(p)) fresh.push_back(ownCopy(p));
    take(std::move(fresh), restart);
}

template <class Kind>
void LibraryClipboard<Kind>::copy_Add_ProgramsFromLib(const std::vector<long long>& indices, long long cat,
                                                      bool restart) {
    // A static_cast, not a checked one: this clipboard must be the base part of a
    // LibraryClass<Kind>, or the call is undefined.
    const auto& library = static_cast<const LibraryClass<Kind>&>(*this);
    std::vector<Record> fresh;
    for (long long index : indices) {
        Bytes block = library.getItem(index, cat);
        // A row past the category's end gives a block of another length; it is skipped and the
        // remaining rows still count.
        if (block.size() != Record::kBlockSize) continue;
        fresh.emplace_back().SetData(block);
    }
    take(std::move(fresh), restart);
}

template <class Kind>
void LibraryClipboard<Kind>::copy_Add_OneProgram(const Record& program, bool restart) {
    if (!whole(program)) return;
    take({ownCopy(program)}, restart);
}

template <class Kind>
void LibraryClipboard<Kind>::fromBank(const BankObject<Record>* bank, const std::vector<long long>& rows) {
    // A missing bank leaves the buffer as it was instead of emptying it.
    if (!bank) return;
    std::vector<Record> fresh;
    for (long long row : rows) {
        if (row < 0 || row >= BankObject<Record>::kRecords) continue;
        const Record& r = bank->PRG[static_cast<std::size_t>(row)];
        if (whole(r)) fresh.push_back(ownCopy(r));
    }
    take(std::move(fresh), true);
}

template <class Kind>
void LibraryClipboard<Kind>::copy_Add_ProgramsFromPstLoader(const BankObject<Record>* bank,
                                                            const std::vector<long long>& rows) {
    fromBank(bank, rows);
}

template <class Kind>
void LibraryClipboard<Kind>::copy_Add_ProgramsFromPstSaver(const BankObject<Record>* bank,
                                                           const std::vector<long long>& rows) {
    fromBank(bank, rows);
}

namespace {
const BankObject<T4_Program>* storedBank(long long bank) {
    // An index outside P5P_Bank gives null, as may an empty stored pointer; fromBank turns either
    // into no change.
    if (bank < 0 || bank >= static_cast<long long>(Module_List::P5P_Bank.size())) return nullptr;
    return Module_List::P5P_Bank[static_cast<std::size_t>(bank)].get();
}
}  // namespace

template <class Kind>
void LibraryClipboard<Kind>::copy_Add_ProgramsFromPstLoader(long long bank, const std::vector<long long>& rows) requires
    kProgramKind<Kind> {
    if constexpr (kProgramKind<Kind>) fromBank(storedBank(bank), rows);
}

template <class Kind>
void LibraryClipboard<Kind>::copy_Add_ProgramsFromPstSaver(long long bank, const std::vector<long long>& rows) requires
    kProgramKind<Kind> {
    if constexpr (kProgramKind<Kind>) fromBank(storedBank(bank), rows);
}

template <class Kind>
void LibraryClipboard<Kind>::copy_Add_ProgramsFromPstLoader(const std::vector<long long>& rows) requires(
    !kProgramKind<Kind>) {
    if constexpr (!kProgramKind<Kind>) fromBank(Module_List::P5C_Bank.get(), rows);
}

template <class Kind>
void LibraryClipboard<Kind>::copy_Add_ProgramsFromPstSaver(const std::vector<long long>& rows) requires(
    !kProgramKind<Kind>) {
    if constexpr (!kProgramKind<Kind>) fromBank(Module_List::P5C_Bank.get(), rows);
}

template <class Kind>
void LibraryClipboard<Kind>::copy_Add_ProgramsFromSnap(const std::vector<long long>& rows) {
    std::vector<Record> fresh;
    for (long long row : rows)
        if (const Record* r = QSnapShots::at<Record>(row); r && whole(*r)) fresh.push_back(ownCopy(*r));
    take(std::move(fresh), true);
}

template <class Kind>
void LibraryClipboard<Kind>::copy_Add_EditProgram() {
    // Only sends the request and returns; nothing here touches COPY.
    if constexpr (kProgram)
        Transmit_Support::req_DUMP_P_toCOPY();
    else
        Transmit_Support::req_DUMP_C_toCOPY();
}

template <class Kind>
void LibraryClipboard<Kind>::copy_PasteToEdit() {
    // counted() > 0 guarantees COPY[0] exists even when COPY_COUNT is stale.
    if (counted() > 0 && whole(COPY[0])) sendToEdit(Record(COPY[0]));
}

template <class Kind>
void LibraryClipboard<Kind>::copy_PasteToSnaps() {
    // A snapshot add may reach code that copies into this buffer: read a copy.
    for (const Record& r : entries())
        if (whole(r)) QSnapShots::Store<Record>::add(r);
}

template <class Kind>
void LibraryClipboard<Kind>::copy_PasteToBank(long long bank, long long slot) requires kProgramKind<Kind> {
    if constexpr (kProgramKind<Kind>) {
        const long long n = counted();
        if (bank < 0 || bank > 3 || slot < 0 || slot > 127 || n == 0) return;
        // The range is clipped at slot 127: slot 120 with 10 entries gives last 127, so only the
        // first 8 entries are offered for writing.
        const long long last = std::min<long long>(slot + n - 1, 127);
        const auto q = Module_List::Question_WriteProgram(bank, slot, last);
        // The redraw callback ignores the bool it is given, so the bank is redrawn whatever the
        // spooler reports.
        Module_List::EXE_PasteTo_ProgramBank(bank, slot, last, q.title, q.text,
                                             [bank](bool) { List_Module::DisplayPRG(bank); });
    }
}

template <class Kind>
void LibraryClipboard<Kind>::copy_PasteToBank(long long slot) requires(!kProgramKind<Kind>) {
    if constexpr (!kProgramKind<Kind>) {
        const long long n = counted();
        if (slot < 0 || slot > 127 || n == 0) return;
        // The same clipping as for program banks, over the single combo bank.
        const long long last = std::min<long long>(slot + n - 1, 127);
        const auto q = Module_List::Question_WriteCombo(slot, last);
        Module_List::EXE_PasteTo_ComboBank(slot, last, q.title, q.text, [](bool) { List_Module::DisplayCMB(); });
    }
}

template <class Kind>
std::string LibraryClipboard<Kind>::Copy_RangeString(bool full) const {
    const long long n = counted();
    if (n == 0) return {};
    // A stored entry without a whole block is named as an empty string rather than read.
    auto name = [this](long long i) {
        const Record& r = COPY[static_cast<std::size_t>(i)];
        return whole(r) ? r.NameTrim() : std::string{};
    };
    // Three or more entries name only the ends: entries A, B, C give "A ... C".
    if (!full || n == 1) return name(0);
    if (n == 2) return name(0) + " and " + name(1);
    return name(0) + " ... " + name(n - 1);
}

template <class Kind>
void LibraryClipboard<Kind>::SEND_Item(long long index, long long cat) {
    // Reads through the same LibraryClass cast as copy_Add_ProgramsFromLib; an empty or short
    // block from a row past the end returns before any send.
    const Bytes block = static_cast<const LibraryClass<Kind>&>(*this).getItem(index, cat);
    if (block.size() != Record::kBlockSize) return;
    Record r;
    r.SetData(block);
    sendToEdit(r);
}

// Kind-specific bodies are guarded with if constexpr as well: clang 14
// instantiates constrained members of an explicitly instantiated class.
template class LibraryClipboard<ProgramLibraryKind>;
template class LibraryClipboard<ComboLibraryKind>;

}  // namespace vx
