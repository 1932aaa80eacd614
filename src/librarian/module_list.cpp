/*
 * Builds slot labels, range captions and write confirmations for the program and combo banks, and
 * turns copy-buffer entries, library records or freshly initialised records into one write-spooler
 * job per call. Each EXE_ routine first checks the bank and the slot range. It then fills a
 * SpoolJob one item per slot through Win_PrgSend or Win_CmbSend::Make_Write_Program, and only then
 * hands the job to WriteSpool::run. A request refused before that point opens no spooler and never
 * calls closed. File_Load_As pairs the service's open dialog with a whole-file read, and
 * installCopyTargets connects the transmit-support copy hooks to P_LIB and C_LIB.
 */
#include "librarian/module_list.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "base/atomic_file.h"
#include "base/file_helpers.h"
#include "base/services.h"
#include "librarian/timer_sel_cur.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "records/module_gensupport.h"
#include "transfer/list_module.h"
#include "transfer/transmit_support.h"
#include "transfer/write_spooler.h"

namespace vx::Module_List {
namespace {

// Slots run from 0 to this value, 128 per bank; every range check and clamp below uses it.
constexpr long long kLastSlot = 127;

// The slot's 16-byte name as stored; "" for a slot without a whole name field.
template <class Record>
std::string storedName(const Record* r) {
    // Name() is reached only when the record exists, has data and the data holds the whole name
    // field; otherwise the caption shows an empty name.
    if (!r || !r->Data || r->Data->size() < kNamePos + kNameLength) return {};
    return r->Name();
}

// same returns first untouched and untrimmed. Otherwise both parts are trimmed: with next, slots 4
// and 5 give "<4> and <5>"; any other pair, such as 4 and 9, gives "<4>... to <9>".
std::string joinRange(const std::string& first, const std::string& second, bool same, bool next) {
    if (same) return first;
    return trimText(first) + (next ? " and " : "... to ") + trimText(second);
}

WriteQuestion question(long long first, long long last, const std::string& firstLabel, const std::string& lastLabel,
                       const std::string& currentName) {
    // Only a single-slot question names the slot's current content; a range shows just its two end
    // labels.
    if (first == last) return {"Write/Replace Program: ", firstLabel + " " + trimText(currentName) + " in the Bank?"};
    return {"Write/Replace Programs: ", firstLabel + "  . . . " + lastLabel + " in the Bank?"};
}

// A reversed range fails, as does one past the bank: (5, 3) and (0, 128) are both refused.
bool inBank(long long first, long long last) { return first >= 0 && first <= last && last <= kLastSlot; }

// Library records indices[0 .. last - first] of cat, one per slot; nothing
// when the range or any index fails, so a job is filled whole or not at all.
template <class Kind>
std::optional<std::vector<typename Kind::Record>> libraryRecords(const LibraryClass<Kind>& lib, long long first,
                                                                 long long last, long long cat,
                                                                 const std::vector<long long>& indices) {
    if (!inBank(first, last)) return std::nullopt;
    // first 10, last 12 gives count 3, so indices[0], [1] and [2] are read for slots 10, 11 and
    // 12.
    const auto count = static_cast<std::size_t>(last - first + 1);
    if (indices.size() < count) return std::nullopt;
    std::vector<typename Kind::Record> records(count);
    for (std::size_t k = 0; k < count; ++k) {
        const Bytes block = lib.getItem(indices[k], cat);
        // Any block whose size is not exactly ItemSize refuses the whole request, so a job is
        // never built from part of the range.
        if (block.size() != static_cast<std::size_t>(LibraryClass<Kind>::ItemSize)) return std::nullopt;
        records[k].SetData(block);
    }
    return records;
}

// An empty list is refused. Duplicates are not removed, so a slot listed twice adds two items to
// the job.
bool slotsInBank(const std::vector<long long>& slots) {
    return !slots.empty() &&
           std::all_of(slots.begin(), slots.end(), [](long long s) { return s >= 0 && s <= kLastSlot; });
}

}  // namespace

ChosenFile File_Load_As(const std::string& title, const std::vector<std::string>& filters,
                        const std::string& suggestedName) {
    // The open dialog of the service takes no suggested name; every caller passes none.
    (void)suggestedName;
    const auto chosen = dialogs().openFile(title, filters);
    // Cancelled: path, bytes and why are all left empty.
    if (!chosen) return {};
    ChosenFile file{Migration_Module::GetFolderPath(*chosen), std::nullopt, {}};
    ReadFile read = readChosenFile(*file.path);
    file.bytes = std::move(read.bytes);
    file.why = std::move(read.why);
    return file;
}

std::string Format_BankProg(long long bank, long long slot) {
    if (bank < 0 || bank > 3) return {};
    // The letter is 'A' plus the bank, so bank 2 gives "C-" followed by the row number of the
    // slot.
    return std::string(1, static_cast<char>('A' + bank)) + "-" + Module_GenSupport::RowNumber(slot);
}

std::string String_Program_Range(long long fromBank, long long fromSlot, long long toBank, long long toSlot) {
    // Clamping lets any input name real slots: toSlot 200 becomes 127, bank -1 becomes A.
    fromBank = std::clamp<long long>(fromBank, 0, 3);
    toBank = std::clamp<long long>(toBank, 0, 3);
    fromSlot = std::clamp<long long>(fromSlot, 0, kLastSlot);
    toSlot = std::clamp<long long>(toSlot, 0, kLastSlot);
    auto part = [](long long bank, long long slot) {
        return Module_GenSupport::FormatPrg(bank, slot) + "  " +
               storedName(Declaration_Module::bankProgram(bank, slot));
    };
    // The first argument is true only when bank and slot both match. Neighbours are judged by slot
    // alone, so A-5 to B-6 still reads "and".
    return joinRange(part(fromBank, fromSlot), part(toBank, toSlot), fromBank == toBank && fromSlot == toSlot,
                     toSlot == fromSlot + 1);
}

std::string String_Combo_Range(long long fromSlot, long long toSlot) {
    fromSlot = std::clamp<long long>(fromSlot, 0, kLastSlot);
    toSlot = std::clamp<long long>(toSlot, 0, kLastSlot);
    auto part = [](long long slot) {
        return Module_GenSupport::FormatCmb(slot) + "  " + storedName(Declaration_Module::bankCombo(slot));
    };
    return joinRange(part(fromSlot), part(toSlot), fromSlot == toSlot, toSlot == fromSlot + 1);
}

WriteQuestion Question_WriteProgram(long long bank, long long first, long long last) {
    // The current name is read from the first slot; question uses it only when first equals last.
    return question(first, last, Format_BankProg(bank, first), Format_BankProg(bank, last),
                    storedName(Declaration_Module::bankProgram(bank, first)));
}

WriteQuestion Question_WriteCombo(long long first, long long last) {
    return question(first, last, Module_GenSupport::RowNumber(first), Module_GenSupport::RowNumber(last),
                    storedName(Declaration_Module::bankCombo(first)));
}

void EXE_PasteTo_ProgramBank(long long bank, long long first, long long last, const std::string& title,
                             const std::string& text, std::function<void(bool)> closed) {
    if (bank < 0 || bank > 3 || !inBank(first, last)) return;
    const auto entries = P_LIB.entries();
    SpoolJob job{SpoolKind::Program, title, text, {}};
    // The loop stops at whichever runs out first. With slots 0-9 and three copy-buffer entries,
    // only slots 0, 1 and 2 get items; entries beyond the range are left out.
    for (long long slot = first, k = 0; slot <= last && k < static_cast<long long>(entries.size()); ++slot, ++k)
        Win_PrgSend::Make_Write_Program(job, entries[static_cast<std::size_t>(k)], bank, slot);
    WriteSpool::run(std::move(job), std::move(closed));
}

void EXE_PasteTo_ComboBank(long long first, long long last, const std::string& title, const std::string& text,
                           std::function<void(bool)> closed) {
    if (!inBank(first, last)) return;
    const auto entries = C_LIB.entries();
    SpoolJob job{SpoolKind::Combo, title, text, {}};
    for (long long slot = first, k = 0; slot <= last && k < static_cast<long long>(entries.size()); ++slot, ++k)
        Win_CmbSend::Make_Write_Program(job, entries[static_cast<std::size_t>(k)], slot);
    WriteSpool::run(std::move(job), std::move(closed));
}

void EXE_Write_ProgramsFromLib(long long first, long long last, long long cat, const std::string& title,
                               const std::string& question, const std::vector<long long>& indices,
                               std::function<void(bool)> closed) {
    // Every item carries the bank current now: a bank change during the run moves nothing.
    const long long bank = Program_Module::Cur_SBn;
    if (bank < 0 || bank > 3) return;
    // Every record is gathered before the job is built, so a bad index stops the call before any
    // item exists.
    const auto records = libraryRecords(P_LIB, first, last, cat, indices);
    if (!records) return;
    SpoolJob job{SpoolKind::Program, title, question, {}};
    for (std::size_t k = 0; k < records->size(); ++k)
        if (!Win_PrgSend::Make_Write_Program(job, (*records)[k], bank, first + static_cast<long long>(k))) return;
    WriteSpool::run(std::move(job), std::move(closed));
}

void EXE_Write_CombosFromLib(long long first, long long last, long long cat, const std::string& title,
                             const std::string& question, const std::vector<long long>& indices,
                             std::function<void(bool)> closed) {
    // Combos have a single bank, so only the slot range is checked.
    const auto records = libraryRecords(C_LIB, first, last, cat, indices);
    if (!records) return;
    SpoolJob job{SpoolKind::Combo, title, question, {}};
    for (std::size_t k = 0; k < records->size(); ++k)
        if (!Win_CmbSend::Make_Write_Program(job, (*records)[k], first + static_cast<long long>(k))) return;
    WriteSpool::run(std::move(job), std::move(closed));
}

void EXE_InitializePrograms_In_Bank(long long bank, const std::string& title, const std::string& question,
                                    const std::vector<long long>& slots) {
    if (bank < 0 || bank > 3 || !slotsInBank(slots)) return;
    // One initialised record is built and used for every listed slot.
    T4_Program initial;
    initial.INITIALIZE();
    SpoolJob job{SpoolKind::Program, title, question, {}};
    for (long long slot : slots)
        if (!Win_PrgSend::Make_Write_Program(job, initial, bank, slot)) return;
    // The completion ignores whether the job was sent. It captures bank by value because it runs
    // after this function has returned. It redraws the bank's list and arms the selection timer.
    WriteSpool::run(std::move(job), [bank](bool) {
        List_Module::DisplayPRG(bank);
        TimerSelCur::armProgram();
    });
}

void EXE_InitializeCombos_In_Bank(const std::string& title, const std::string& question,
                                  const std::vector<long long>& slots) {
    if (!slotsInBank(slots)) return;
    T4_Combo initial;
    initial.INITIALIZE();
    SpoolJob job{SpoolKind::Combo, title, question, {}};
    for (long long slot : slots)
        if (!Win_CmbSend::Make_Write_Program(job, initial, slot)) return;
    WriteSpool::run(std::move(job), [](bool) {
        List_Module::DisplayCMB();
        TimerSelCur::armCombo();
    });
}

void installCopyTargets() {
    // restart is passed unchanged to the library's copy_Add_OneProgram.
    Transmit_Support::programTargets.copyToLibrary = [](const T4_Program& p, bool restart) {
        P_LIB.copy_Add_OneProgram(p, restart);
    };
    Transmit_Support::comboTargets.copyToLibrary = [](const T4_Combo& c, bool restart) {
        C_LIB.copy_Add_OneProgram(c, restart);
    };
}

}  // namespace vx::Module_List
