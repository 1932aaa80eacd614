#pragma once
// The module that holds the program and combo libraries and the whole banks
// that travel between the librarian, the bank-collection windows and the
// bank transmission.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "librarian/library_store.h"
#include "transfer/bank_objects.h"

namespace vx::Module_List {

inline Library_pClass P_LIB;
inline Library_cClass C_LIB;
// The bank objects P5P_Bank and P5C_Bank: transfer/bank_objects.h.

// The file an open dialog chose and its whole content.
struct ChosenFile {
    std::optional<std::string> path;  // nothing: the user cancelled
    std::optional<Bytes> bytes;  // nothing: the file could not be read, is empty or is larger than any the editor reads
    std::string why;             // the system's reason when there are no bytes
};
// Shows the open dialog with the filters and reads the chosen file whole.
ChosenFile File_Load_As(const std::string& title, const std::vector<std::string>& filters,
                        const std::string& suggestedName);

// --- bank slot labels and the paste into banks ---

// "A-1" ... "D-128": bank letter, "-", slot + 1 without zero fill; "" for a
// bank outside 0-3. The slot is not limited.
std::string Format_BankProg(long long bank, long long slot);
// Describes a range of the editor's slots by label and name, for menu
// captions. Banks are clamped to 0-3 and slots to 0-127 first. Equal places
// give the first label and its untrimmed name; neighbouring slots (the banks
// not compared) "<first> and <second>", anything else "<first>... to <second>",
// both parts trimmed.
std::string String_Program_Range(long long fromBank, long long fromSlot, long long toBank, long long toSlot);
std::string String_Combo_Range(long long fromSlot, long long toSlot);

// The confirmation a write into bank slots asks: its title and question.
struct WriteQuestion {
    std::string title;
    std::string text;
};
// One slot: "Write/Replace Program: " and "<label> <name the slot holds now>
// in the Bank?"; several: "Write/Replace Programs: " and "<first label>  . . .
// <last label> in the Bank?". Program labels from Format_BankProg, combo
// labels the plain slot + 1 (the titles say Program for combos too).
WriteQuestion Question_WriteProgram(long long bank, long long first, long long last);
WriteQuestion Question_WriteCombo(long long first, long long last);

// Hands the write spooler one job: copy buffer entry k for slot first + k of
// the bank, first to last, with the question's two lines; closed(sent) runs
// once when the spooler has closed. Nothing reaches the instrument or the
// editor's bank before the user's OK. A range outside the bank (or an empty
// one) opens nothing and calls nothing.
void EXE_PasteTo_ProgramBank(long long bank, long long first, long long last, const std::string& title,
                             const std::string& text, std::function<void(bool sent)> closed = {});
void EXE_PasteTo_ComboBank(long long first, long long last, const std::string& title, const std::string& text,
                           std::function<void(bool sent)> closed = {});

// --- library records and initial records written into bank slots ---

// Hands the write spooler one job: library record indices[k] of category cat
// for slot first + k, first to last, of the current program bank (read once,
// carried by every item) or of the combo bank. Refused whole, with nothing
// opened: a range outside 0-127 or reversed, fewer indices than slots, or an
// index that names no record of the category. The library is only read.
void EXE_Write_ProgramsFromLib(long long first, long long last, long long cat, const std::string& title,
                               const std::string& question, const std::vector<long long>& indices,
                               std::function<void(bool sent)> closed = {});
void EXE_Write_CombosFromLib(long long first, long long last, long long cat, const std::string& title,
                             const std::string& question, const std::vector<long long>& indices,
                             std::function<void(bool sent)> closed = {});

// Hands the write spooler one job: the initial record (a blank name) for each
// listed slot, in list order. A bank outside 0-3, an empty list or a slot
// outside 0-127 opens nothing. When the spooler has closed, sent or not, the
// bank's views redraw and the current program (combo) is selected on the
// instrument again, once, half a second later.
void EXE_InitializePrograms_In_Bank(long long bank, const std::string& title, const std::string& question,
                                    const std::vector<long long>& slots);
void EXE_InitializeCombos_In_Bank(const std::string& title, const std::string& question,
                                  const std::vector<long long>& slots);

// Start-up: the edit-buffer intake's copy purpose fills the copy buffers.
void installCopyTargets();

// Fresh libraries (empty categories, default labels) and no bank objects.
// The objects keep their addresses: the records read the labels through them.
inline void reset() {
    P_LIB = Library_pClass{};
    C_LIB = Library_cClass{};
    P5P_Bank = {};
    P5C_Bank.reset();
}

}  // namespace vx::Module_List
