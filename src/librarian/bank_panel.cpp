/*
 * Drives the bank overview's grids for either panel kind. The constructor makes one grid per given
 * list, up to the kind's grid count, wires each grid's events and subscribes to the shared
 * notifier. Panel<Kind> maps a grid index to a bank and supplies the record lookup, selection, row
 * menus and drag coordinator, so BankPanel's own code is the same for programs and combos. Paints
 * look the record up each time. Notices move selections, refresh rows and apply the view's row
 * height. The subscription's callback captures this, so the destructor must unsubscribe it.
 */
#include "librarian/bank_panel.h"

#include <exception>
#include <type_traits>

#include "base/dialog_service.h"
#include "base/services.h"
#include "librarian/drag_coordinators.h"
#include "librarian/mod_pop.h"
#include "librarian/new_library_module.h"
#include "librarian/new_libw_module.h"
#include "librarian/pop_menus.h"
#include "librarian/record_rows.h"
#include "librarian/ren_ev.h"
#include "librarian/window_menus.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "performance/key_play_module.h"
#include "transfer/list_module.h"

namespace vx {
namespace {

namespace PM = Program_Module;

// What the panels do differently, beyond the constants of their kind.
template <class Kind>
struct Panel;

// Grid i shows program bank i, so bankOf is the identity: grid 2 shows bank C.
template <>
struct Panel<ProgramPanelKind> {
    static long long bankOf(int grid) { return grid; }
    static const T4_Program* record(long long bank, long long row) {
        return Declaration_Module::bankProgram(bank, row);
    }
    static long long rowsHeight() { return NewLibrary_Module::RowsHeight_P; }
    static void select(long long bank, long long row) { List_Module::Select_Program(bank, row, true, true, true); }
    static void rowMenu(const std::string& name, long long bank, long long row) {
        New_LIBW_Module::ProgBankMenu_P(name, bank, row);
    }
    static void rowCategory(long long bank, long long row) { New_LIBW_Module::PopCatMenu_P("BN", bank, row); }
    static void renameCurrent() { ModPop::ProgramListMenu(9, PM::Cur_SBn, PM::Cur_SPr); }
    static void categoryOfCurrent() { PM::CategoryPop("BN", PM::Cur_SBn, PM::Cur_SPr); }
    static auto* coordinator() { return New_LIBW_Module::DRAG_P.get(); }
};

// The combo panel has a single bank, so bank arguments are ignored and bankOf always answers 0.
template <>
struct Panel<ComboPanelKind> {
    static long long bankOf(int) { return 0; }
    static const T4_Combo* record(long long, long long row) { return Declaration_Module::bankCombo(row); }
    static long long rowsHeight() { return NewLibrary_Module::RowsHeight_C; }
    static void select(long long, long long row) { List_Module::Select_Combo(row, true, true, true); }
    static void rowMenu(const std::string& name, long long bank, long long row) {
        New_LIBW_Module::ProgBankMenu_C(name, bank, row);
    }
    static void rowCategory(long long bank, long long row) { New_LIBW_Module::PopCatMenu_C("BN", bank, row); }
    static void renameCurrent() { ModPop::ComboListMenu(9, PM::Cur_CPr); }
    // Where the program version passes the bank and the slot, the combo version passes Cur_CPr in
    // both places.
    static void categoryOfCurrent() { PM::CategoryPop("CN", PM::Cur_CPr, PM::Cur_CPr); }
    static auto* coordinator() { return New_LIBW_Module::DRAG_C.get(); }
};

void fillBlack(DrawSurface& g) {
    g.fill({0, 0, static_cast<int>(g.width()), static_cast<int>(g.height())}, Rgb{0, 0, 0});
}

}  // namespace

template <class Kind>
BankPanel<Kind>::BankPanel(const std::vector<OwnerDrawnList*>& lists) : lists_(lists) {
    // Lists beyond kGrids get no grid, and fewer lists give fewer grids. gridCount reports what
    // was made, and the notice handlers check indexes against it.
    for (int i = 0; i < static_cast<int>(lists_.size()) && i < Kind::kGrids; ++i) {
        grids_.push_back(std::make_unique<Grid>(*lists_[static_cast<std::size_t>(i)]));
        // wire reaches the grid through PgGrid(i), so the grid has to be pushed before it is
        // wired.
        wire(i);
    }
    notifier_ = services().notifier;
    // Without a notifier the panel never follows notices. The destructor checks the same pointer
    // before unsubscribing.
    if (notifier_) subscription_ = notifier_->subscribe([this](const Notice& n) { follow(n); });
}

template <class Kind>
BankPanel<Kind>::~BankPanel() {
    if (notifier_) notifier_->unsubscribe(subscription_);
}

template <class Kind>
void BankPanel<Kind>::wire(int i) {
    using P = Panel<Kind>;
    Grid& grid = PgGrid(i);
    OwnerDrawnList& list = *lists_[static_cast<std::size_t>(i)];
    const long long bank = P::bankOf(i);
    auto& e = grid.events;
    // Each grid's bank is captured by value and fixed for its lifetime, and a row number is used
    // directly as the slot number.
    e.get_BankNo = [bank](long long) { return bank; };
    e.get_ProgNo = [](long long row) { return row; };
    e.ACTION = [](long long b, long long row) { P::select(b, row); };
    // Captures the grid and the list by reference, so OpenMe must not run once the panel or that
    // list is gone.
    e.OpenMe = [&grid, &list, bank] {
        list.acceptOwnDrops(true);
        grid.Populate_Bank(bank);
    };
    // Captures the grid index rather than the list, so painting goes through paint(), which looks
    // the list up in lists_.
    e.CellPaint = [this, i](DrawSurface& g, long long row, bool selected) { paint(i, row, selected, g); };
    e.Pop_Menu = [](long long b, long long row, long long, long long) {
        // A slot with no record gets no row menu.
        if (const auto* r = P::record(b, row)) P::rowMenu(r->trimName(), b, row);
    };
    e.Pop_Cat = [](long long b, long long row, long long, long long) { P::rowCategory(b, row); };
    e.DragRow = [&list, bank](DragItem& item, long long row) {
        auto* drag = P::coordinator();
        return drag && drag->drag_row_PRG(list, item, kDragTag, bank, row);
    };
    // Only tells the coordinator which bank and row the drag is over (rowAt may give -1), and
    // always answers false.
    e.DragOver = [&list, bank](int x, int y, const DragItem&, int) {
        if (auto* drag = P::coordinator()) drag->Source_B(bank, list.rowAt(x, y));
        return false;
    };
    e.DropObject = [&list, bank](const DragItem& item, int) {
        if (auto* drag = P::coordinator()) drag->drop_toBanks(list, item, bank, kDragTag);
    };
}

template <class Kind>
void BankPanel<Kind>::Open() {
    for (auto& grid : grids_) grid->Event_Open();
}

template <class Kind>
void BankPanel<Kind>::follow(const Notice& n) {
    if constexpr (std::is_same_v<Kind, ProgramPanelKind>) {
        if (n.topic == List_Module::kSelectProgramTopic) {
            // Exactly one grid keeps a selection: the current bank's.
            for (auto& grid : grids_)
                if (grid->list().listIndex() >= 0) grid->setListindex(-1);
            // A bank index outside the grids leaves every grid cleared. For example, index 1 with
            // value 5 selects row 5 in bank B's grid.
            if (n.index >= 0 && n.index < gridCount()) PgGrid(n.index).setListindex(n.value);
        } else if (n.topic == List_Module::kDisplayPrgTopic) {
            if (n.index >= 0 && n.index < gridCount()) PgGrid(n.index).RefreshMe();
        } else if (n.topic == List_Module::kDisplayPrgAllTopic) {
            for (auto& grid : grids_) grid->RefreshMe();
        } else if (n.topic == Window_Menus::kShowBankTopic) {
            if (ShowPanel) ShowPanel();
        }
    } else {
        if (n.topic == List_Module::kSelectComboTopic) {
            // The combo selection notice carries only a row, and it goes to every grid (here the
            // one grid).
            for (auto& grid : grids_) grid->setListindex(n.value);
        } else if (n.topic == List_Module::kDisplayCmbTopic) {
            for (auto& grid : grids_) grid->RefreshMe();
        }
    }
    // Drop-progress and view-mode notices apply to both kinds, filtered by the kind's kViewLists
    // (0 programs, 1 combos).
    if (n.topic == kDropProgressTopic && n.index == Kind::kViewLists && ShowDropProgress) ShowDropProgress(n.text);
    if (n.topic == NewLibrary_Module::kViewModeTopic && n.index == Kind::kViewLists) {
        // The row height is set first, then the grids are laid out, then repainted, so the rows
        // paint at the new height.
        for (auto* list : lists_) list->setRowHeight(n.value);
        if (PositionAllGrids) PositionAllGrids();
        for (auto& grid : grids_) grid->RefreshMe();
    }
}

template <class Kind>
void BankPanel<Kind>::Prglab_MouseDown() {
    if constexpr (std::is_same_v<Kind, ProgramPanelKind>) {
        // Maps the pop-up position to a view mode. Item 0 "Names only" gives 1, item 1 "Names and
        // Categories" gives 2 and item 2 "Expanded" gives 0, matching kViewNameOnly,
        // kViewNamesAndCategories and kViewExpanded.
        static const int kModes[] = {1, 2, 0};
        const int chosen = PM::PopMenu({"Names only ", "Names and Categories", "Expanded"}, DialogService::kAtCursor,
                                       DialogService::kAtCursor);
        // Any result outside 0-2 changes nothing.
        if (chosen >= 0 && chosen < 3) NewLibrary_Module::Change_List_View_Mode_P(kModes[chosen]);
    }
}

template <class Kind>
void BankPanel<Kind>::CurSndTc_MouseDown(const std::string& text) {
    renEV::Set_Rename(Kind::kEditKind, text);
}

template <class Kind>
void BankPanel<Kind>::LCD_Click(int zone) {
    if (zone == 10)
        Panel<Kind>::renameCurrent();
    else if (zone == 15)
        Panel<Kind>::categoryOfCurrent();
}

template <class Kind>
bool BankPanel<Kind>::KeyDown(const std::string& key) {
    return Key_Play_Module::PlayNoteON(key);
}

template <class Kind>
void BankPanel<Kind>::paint(int i, long long row, bool selected, DrawSurface& g) {
    const OwnerDrawnList& list = *lists_[static_cast<std::size_t>(i)];
    const long long bank = Panel<Kind>::bankOf(i);
    // Rows at or past the list's row count are never looked up. Those rows, and slots without a
    // record, paint black.
    const auto* record = row < list.rowCount() ? Panel<Kind>::record(bank, row) : nullptr;
    if (!record) return fillBlack(g);
    try {
        // listRowKind derives the row layout from the list's row height, so the view mode set on
        // the list decides how the row is drawn.
        paintRow(*record, listRowKind(list.rowHeight()), selected, bank, row, g);
    } catch (const std::exception&) {
        // A slot without a whole block (a damaged file) shows as a black row.
        fillBlack(g);
    }
}

// Explicit instantiations matching the header's extern template declarations.
template class BankPanel<ProgramPanelKind>;
template class BankPanel<ComboPanelKind>;

}  // namespace vx
