#pragma once
// The librarian windows' bank grids: 128 rows, row r slot r of the program
// bank shown (`Cur_SBn`) or of the combo bank. A user's choice selects the
// slot on the instrument, or with "Use Loaded Data" on sends the editor's
// copy to the edit buffer; a double click renames the slot; drags go to the
// host. The grid follows the current program, the refreshes of the bank
// it shows and the list view through the list notices.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/notifier.h"
#include "librarian/library_store.h"
#include "librarian/list_drags.h"
#include "librarian/owner_drawn_list.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {

// What a grid asks of the window that hosts it. An unset event answers
// false or 0.
struct BankGridEvents : ListDragEvents {
    std::function<void()> OpenMe;
    std::function<bool()> isAUTO;  // the window's "Use Loaded Data"
    std::function<long long()> getParentLeft;
    std::function<long long()> getParentTop;
};

struct ProgramBankGrid;
struct ComboBankGrid;

template <class Kind>
class BankGrid : public ListInputBase {
public:
    using Record = typename Kind::Record;
    static constexpr long long kRows = 128;

    // Joins the list and listens to the list notices until destroyed.
    explicit BankGrid(OwnerDrawnList& list);
    ~BankGrid() override;
    BankGrid(const BankGrid&) = delete;
    BankGrid& operator=(const BankGrid&) = delete;

    BankGridEvents events;

    // True only while setListindex moves the selection.
    bool blocked = false;

    // Accepts drops, raises OpenMe, takes the row height, makes 128 rows.
    void Event_Open();
    void Event_Change();
    void Event_DoubleClick() { EXE_RenameProgram(); }
    // A contextual click answers the pop-up's result; any other false.
    bool Event_MouseDown(int x, int y, bool contextual);

    void EXE_RenameProgram();
    std::vector<long long> get_Selected() const;
    // The row becomes the current entry: selected on the instrument, or
    // with "Use Loaded Data" on sent to the edit buffer when whole.
    void Action(long long row);
    void RefreshMe();
    bool assert_() const { return list_.listIndex() >= 0; }
    // The menu on the selected rows (copy, paste, rename, initialise) where
    // the contextual click was, after the current row has become the current
    // entry; false, and nothing shown, without a selection.
    bool PopUp(int x, int y);
    // The copy buffer becomes copies of the selected entries, in row order.
    void EXE_CopyFromBank();
    // The initial program (combo) into exactly the selected slots, through
    // the write spooler.
    void EXE_InitializeInBank();
    // The copy buffer into the slots from the current row on, to 127 at
    // most, through the write spooler.
    void EXE_PasteToBank();
    // The menu's caption at item 0-3 with a three-digit label and the name
    // as stored, followed by "?"; "" outside 0-3 or without a current row.
    std::string getFunctionString(long long item);
    // Moves the list index without an Action; the row already the list
    // index keeps the selection as it is. Rows outside 0-127 are ignored.
    void setListindex(long long row);
    // Exactly the listed rows become selected; rows outside 0-127 are left
    // out, and an empty or wholly invalid list changes nothing.
    void set_Selected(const std::vector<long long>& rows);
    // The row at (x, y) of the list, -1 when none.
    long long rowAt(int x, int y) const { return list_.rowAt(x, y); }

    OwnerDrawnList& list() { return list_; }

    // ListInput
    void paintCell(long long row, bool selected, DrawSurface& g) override;
    void selectionChanged() override { Event_Change(); }
    bool mousePressed(const ListClick& click) override { return Event_MouseDown(click.x, click.y, click.contextual); }
    void doubleClicked() override { Event_DoubleClick(); }
    std::optional<DragItem> dragRow(long long row) override;
    void dragEnded(const DragItem& item) override;
    bool acceptsDrop(const DragItem& item) override;
    bool dragOver(int x, int y, const DragItem& item, int action) override;
    void drop(const DragItem& item, int action) override;

private:
    void follow(const Notice& notice);
    // The four captions; empty where a command is not offered.
    std::vector<std::string> captions(bool storedNames);

    OwnerDrawnList& list_;
    int subscription_ = 0;
};

struct ProgramBankGrid {
    using Record = T4_Program;
    static constexpr DragKind kDragKind = DragKind::Program;
    static Record* record(long long row);
    static long long paintBank();
    static long long rowsHeight();
    static void setCurrent(long long row);
    static long long current();
    static void select(long long row);
    static void sendEdit(const Record& record);
    static void rename();
    static const char* selectTopic();
    static Library_pClass& library();
    static std::string label(long long slot);
    static std::string storedLabel(long long slot);
    static std::string range(long long first, long long last);
    static void paste(long long slot);
    static void initialize(const std::vector<long long>& slots);
    // Whether the grid repaints on the notice: its bank's refresh, all four
    // banks', or another bank made current.
    static bool repaintsOn(const Notice& notice);
    static constexpr int kViewLists = 0;
};

struct ComboBankGrid {
    using Record = T4_Combo;
    static constexpr DragKind kDragKind = DragKind::Combo;
    static Record* record(long long row);
    static long long paintBank() { return 0; }
    static long long rowsHeight();
    static void setCurrent(long long row);
    static long long current();
    static void select(long long row);
    static void sendEdit(const Record& record);
    static void rename();
    static const char* selectTopic();
    static Library_cClass& library();
    static std::string label(long long slot);
    static std::string storedLabel(long long slot);
    static std::string range(long long first, long long last);
    static void paste(long long slot);
    static void initialize(const std::vector<long long>& slots);
    static bool repaintsOn(const Notice& notice);
    static constexpr int kViewLists = 1;
};

using ListBox_Prog_Class = BankGrid<ProgramBankGrid>;
using ListBox_Comb_Class = BankGrid<ComboBankGrid>;

extern template class BankGrid<ProgramBankGrid>;
extern template class BankGrid<ComboBankGrid>;

}  // namespace vx
