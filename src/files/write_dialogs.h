#pragma once
// The two pages of the write-program and write-combo dialogs: to a slot of
// the instrument, or to a slot of a phantom bank. What the pages show and do
// lives here; their windows (files/ui/) show it and hand user input to it.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace vx {

struct WritePage {
    int categX = 0;     // the category the page's write applies
    std::string Categ;  // caption of the page's category label
    // The page's window shows categX and Categ again; empty without a window.
    std::function<void()> refresh;
};

// Where a page's lists go for a page height: the bank list (absent on the
// combo instrument page) and the slot list under it, in whole rows.
struct WritePageLayout {
    int bankTop = 0;
    int bankHeight = 0;
    int slotTop = 0;
    int slotHeight = 0;
    int rows = 0;
};

namespace WritePages {

inline constexpr int kRowHeight = 22;
inline constexpr int kBankListTop = 60;
inline constexpr int kComboSlotTop = 61;

// A page with a bank list: the bank list shows its four rows and the slot
// list starts under it. A page too low for any slot row gets an empty list.
WritePageLayout layoutUnderBanks(int pageHeight, int rowHeight = kRowHeight);
// The combo instrument page: the slot list alone, from kComboSlotTop.
WritePageLayout layoutSlotsOnly(int pageHeight, int rowHeight = kRowHeight);

// The instrument page's bank rows: ("1", "BANK A") to ("4", "BANK D").
std::vector<std::array<std::string, 2>> bankRows();
// The slots of the editor's copy of bank 0-3: label, name as stored, category.
std::vector<std::array<std::string, 3>> programSlotRows(long long bank);
// The combos of the editor's combo bank, likewise.
std::vector<std::array<std::string, 3>> comboSlotRows();

}  // namespace WritePages

namespace write_p {
inline WritePage WriteProg;
inline WritePage WritePhan;
// The instrument page's OK: the current part's edit buffer takes the name
// (its first 16 bytes, blank-padded, nothing trimmed) and the category and is
// written to bank and slot. With no bank or slot chosen (-1) or either out of
// range nothing changes or is sent, and the answer is false.
bool Action(const std::string& name, long long category, long long bank, long long slot);
// The phantom page's OK: the edit buffer is stored, renamed and
// recategorised, in the program collection's chosen slot without a question.
bool action(const std::string& name, long long category);
inline void reset() { WriteProg = WritePhan = WritePage{}; }

inline constexpr const char* kTitle = "Write Program to Zezu4";
inline constexpr const char* kPhantomTitle = "Write Program to Phantom Banks";
inline constexpr const char* kBanksCaption = "BANKS";
// The page the dialog shows, kept in the program collection for the run:
// true for the phantom page. False without a collection.
bool phantomShown();
void set_Type(bool phantom);
// OK: the shown page writes. The phantom page's store runs in the phantom
// view whatever the collection shows, and the view is put back on every
// way out. Answers whether the dialog closes: only after a write or store
// that took place.
bool oks_Action(const std::function<bool()>& writeToInstrument, const std::function<bool()>& storeInPhantom);
}  // namespace write_p

namespace write_c {
inline WritePage WriteProg;
inline WritePage WritePhan;
bool Action(const std::string& name, long long category, long long combo);
bool action(const std::string& name, long long category);
inline void reset() { WriteProg = WritePhan = WritePage{}; }

inline constexpr const char* kTitle = "Write Combo to Zezu4";
inline constexpr const char* kPhantomTitle = "Write Combo to Phantom Banks";
inline constexpr const char* kBanksCaption = "BANK";
bool phantomShown();
void set_Type(bool phantom);
bool oks_Action(const std::function<bool()>& writeToInstrument, const std::function<bool()>& storeInPhantom);
}  // namespace write_c

namespace WriteDialogs {
// Asks the windows to show the write dialog: index 0 programs, 1 combos.
inline constexpr const char* kShowTopic = "write.show";
// Points the intake's and the reply time-out's write purpose at the dialogs.
void installTargets();
}  // namespace WriteDialogs

}  // namespace vx
