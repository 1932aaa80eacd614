/*
 * Binds a librarian window's bank grid, library grid and category tiles to the program or combo
 * stores through a kind table, so one logic template serves both windows. The kind tables forward
 * each command to the current program bank, or to the single combo bank. The logic wires the
 * grids' drag and drop to its kind's drag coordinator, keeps the bank captions up to date from
 * notices, and maps menu item names to handlers. The constructor installs the category and
 * grid-refresh hooks and a notifier subscription. The destructor removes both, so no hook or
 * notice reaches a destroyed window.
 */
#include "librarian/librarian_window.h"

#include <algorithm>

#include "base/commands.h"
#include "base/menu_callees.h"
#include "base/notifier.h"
#include "base/quit_request.h"
#include "base/services.h"
#include "base/version.h"
#include "base/window_stand_ins.h"
#include "librarian/drag_coordinators.h"
#include "librarian/librarian_file_items.h"
#include "librarian/librarian_windows.h"
#include "librarian/menu_bank.h"
#include "librarian/mod_pop.h"
#include "librarian/module_list.h"
#include "librarian/more_fun_module.h"
#include "librarian/new_library_module.h"
#include "librarian/new_libw_module.h"
#include "librarian/window_menus.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/editor_links.h"
#include "params/program_module.h"
#include "params/view_registry.h"
#include "performance/key_play_module.h"
#include "transfer/bank_objects.h"
#include "transfer/edit_send.h"
#include "transfer/list_module.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

namespace PM = Program_Module;

// The label of a category, "" outside the library's labels.
template <class Library>
std::string labelOf(const Library& lib, long long cat) {
    // A negative or too-large category gives an empty label instead of indexing out of range.
    return cat >= 0 && cat < static_cast<long long>(lib.Cat_Label.size()) ? lib.Cat_Label[static_cast<std::size_t>(cat)]
                                                                          : std::string();
}
// Answers left in Declaration_Module::OKSelect by the MOKBox question; any other value counts as
// cancel.
constexpr int kAnswerOK = 1;
constexpr int kAnswerNO = 2;

constexpr const char* kNothingToPaste = "Nothing to paste!";

// The block of a stored record, null when there is none.
template <class Record>
Bytes* blockOf(Record* record) {
    // Null for a null record and for a record without a block, so callers test only one pointer.
    return record && record->Data ? record->Data.get() : nullptr;
}

// Maps a librarian kind to its drag coordinator and to the index its drop-progress notices carry.
template <class Kind>
struct Drags;

template <>
struct Drags<ProgramLibrarian> {
    // Null until the coordinator is made; every use below checks for that.
    static auto* coordinator() { return New_LIBW_Module::DRAG_P.get(); }
    static constexpr int kProgress = ProgramDrag::kProgress;
};

template <>
struct Drags<ComboLibrarian> {
    static auto* coordinator() { return New_LIBW_Module::DRAG_C.get(); }
    static constexpr int kProgress = ComboDrag::kProgress;
};

}  // namespace

// --- the kind tables ---

bool& ProgramLibrarian::open() { return Declaration_Module::Win_P_Lib; }
Library_pClass& ProgramLibrarian::library() { return Module_List::P_LIB; }
long long ProgramLibrarian::bank() { return PM::Cur_SBn; }
std::string ProgramLibrarian::bankName() { return New_LIBW_Module::Bank_Name_Short(PM::Cur_SBn); }
// Answers whether the current bank actually changes. With current bank 1: choosing 2 gives true,
// choosing 1 gives false, and choosing 7 gives false. setCurrentBank is called in every case.
bool ProgramLibrarian::chooseBank(long long bank) {
    const bool moves = bank >= 0 && bank < 4 && bank != PM::Cur_SBn;
    List_Module::setCurrentBank(bank);
    return moves;
}
void ProgramLibrarian::loadBank() { New_LIBW_Module::Prog_Lib_Load_Bank(PM::Cur_SBn); }
bool ProgramLibrarian::saveBank() { return New_LIBW_Module::Prog_Lib_Save_Bank(PM::Cur_SBn); }
bool ProgramLibrarian::showsBank(long long bank) { return bank == PM::Cur_SBn; }
void ProgramLibrarian::receiveBank() { New_LIBW_Module::Prog_Lib_Receive_Bank(PM::Cur_SBn); }
void ProgramLibrarian::transmitBank() { New_LIBW_Module::Prog_Lib_Transmit_Bank(PM::Cur_SBn); }
void ProgramLibrarian::loadAll() { New_LIBW_Module::ProgLib_Load_ALL_Data(); }
void ProgramLibrarian::saveAll() { New_LIBW_Module::ProgLib_Save_All_Data(); }
void ProgramLibrarian::loadFactoryPresets() { New_LIBW_Module::Prog_Lib_Load_Factory_Presets(); }
void ProgramLibrarian::renameCurrent() { ModPop::ProgramListMenu(9, PM::Cur_SBn, PM::Cur_SPr); }
void ProgramLibrarian::editFromBank() { ModPop::ProgramListMenu(11, PM::Cur_SBn, PM::Cur_SPr); }
void ProgramLibrarian::requestCurrent() { Transmit_Support::req_DUMP_P_toLIB(); }
// The slot is replaced by a default record and initialized, then written with select set, so the
// change reaches the instrument and the selection.
void ProgramLibrarian::initializeCurrent() {
    auto* slot = Declaration_Module::bankProgram(PM::Cur_SBn, PM::Cur_SPr);
    if (!slot) return;
    *slot = T4_Program{};
    slot->INITIALIZE();
    slot->pWrite(PM::Cur_SBn, PM::Cur_SPr, true);
}
// Only initializes each slot in place; unlike initializeCurrent, nothing is written out.
void ProgramLibrarian::initializeBank() {
    for (long long n = 0; n < 128; ++n)
        if (auto* slot = Declaration_Module::bankProgram(PM::Cur_SBn, n)) slot->INITIALIZE();
}
void ProgramLibrarian::changeListView(long long mode) { NewLibrary_Module::Change_List_View_Mode_P(mode); }
bool ProgramLibrarian::generatorOpened() { return Declaration_Module::Win_GENE_P; }
long long ProgramLibrarian::topCount() { return Declaration_Module::TOP_P_KidsCount; }
Bytes* ProgramLibrarian::topOffspring(long long index) { return blockOf(Declaration_Module::keeperProgram(index)); }
// Installs the window's hooks in P_BANK; the logic's destructor passes empty functions to remove
// them.
void ProgramLibrarian::hooks(std::function<void()> displayCats, std::function<void()> refreshLibGrid) {
    P_BANK::hooks.DISPLAY_CATS = std::move(displayCats);
    P_BANK::hooks.LibGrid_RefreshMe = std::move(refreshLibGrid);
}

bool& ComboLibrarian::open() { return Declaration_Module::Win_C_Lib; }
Library_cClass& ComboLibrarian::library() { return Module_List::C_LIB; }
// The one combo bank goes without a name: naming the current program bank
// here told of a bank the commands never touch.
std::string ComboLibrarian::bankName() { return {}; }
void ComboLibrarian::loadBank() { New_LIBW_Module::Comb_Lib_Load_Bank(); }
bool ComboLibrarian::saveBank() { return New_LIBW_Module::Comb_Lib_Save_Bank(); }
void ComboLibrarian::receiveBank() { New_LIBW_Module::Comb_Lib_Receive_Bank(); }
void ComboLibrarian::transmitBank() { New_LIBW_Module::Comb_Lib_Transmit_Bank(); }
// The combo window's load-all and save-all run the same all-data routines as the program window.
void ComboLibrarian::loadAll() { New_LIBW_Module::ProgLib_Load_ALL_Data(); }
void ComboLibrarian::saveAll() { New_LIBW_Module::ProgLib_Save_All_Data(); }
void ComboLibrarian::loadFactoryPresets() { New_LIBW_Module::Comb_Lib_Load_Factory_Presets(); }
void ComboLibrarian::renameCurrent() { ModPop::ComboListMenu(9, PM::Cur_CPr); }
void ComboLibrarian::requestCurrent() { Transmit_Support::req_DUMP_C_toLIB(); }
// Same steps as the program version, on the combo bank slot of the current combo.
void ComboLibrarian::initializeCurrent() {
    auto* slot = Declaration_Module::bankCombo(PM::Cur_CPr);
    if (!slot) return;
    *slot = T4_Combo{};
    slot->INITIALIZE();
    slot->cWrite(0, PM::Cur_CPr, true);
}
void ComboLibrarian::initializeBank() {
    for (long long n = 0; n < 128; ++n)
        if (auto* slot = Declaration_Module::bankCombo(n)) slot->INITIALIZE();
}
void ComboLibrarian::changeListView(long long mode) { NewLibrary_Module::Change_List_View_Mode_C(mode); }
bool ComboLibrarian::generatorOpened() { return Declaration_Module::Win_GENE_C; }
long long ComboLibrarian::topCount() { return Declaration_Module::TOP_C_KidsCount; }
Bytes* ComboLibrarian::topOffspring(long long index) { return blockOf(Declaration_Module::keeperCombo(index)); }
void ComboLibrarian::hooks(std::function<void()> displayCats, std::function<void()> refreshLibGrid) {
    C_BANK::hooks.DISPLAY_CATS = std::move(displayCats);
    C_BANK::hooks.LibGrid_RefreshMe = std::move(refreshLibGrid);
}

// --- the logic ---

template <class Kind>
LibrarianWindowLogic<Kind>::LibrarianWindowLogic(LibrarianView& view, BankGridT& bankGrid, LibraryGridT& libraryGrid)
    : view_(view), bank_(bankGrid), lib_(libraryGrid), tiles_(libraryGrid, view.tilesView()) {
    // A renamed category shows in the bank grid's category rows too.
    tiles_.DISPLAY_BANK = [this] { DISPLAY_BANK(); };
    // Grid events are wired before the hooks and the subscription, so callbacks find them set.
    wireGrids();
    Kind::hooks([this] { DISPLAY_CATS(); }, [this] { lib_.RefreshMe(); });
    // Without a notifier the window gets no progress or bank notices, and subscription_ stays
    // unset.
    if (Notifier* n = services().notifier)
        subscription_ = n->subscribe([this](const Notice& notice) {
            // Progress notices are shared by both kinds; only those whose index matches this kind
            // reach ShowDropProgress, and they never go on to follow.
            if (notice.topic == kDropProgressTopic) {
                if (notice.index == Drags<Kind>::kProgress && ShowDropProgress) ShowDropProgress(notice.text);
                return;
            }
            follow(notice.topic, notice.index);
        });
}

template <class Kind>
LibrarianWindowLogic<Kind>::~LibrarianWindowLogic() {
    // Empty hooks, so bank code cannot call into this destroyed window.
    Kind::hooks({}, {});
    if (Notifier* n = services().notifier) n->unsubscribe(subscription_);
}

template <class Kind>
void LibrarianWindowLogic<Kind>::follow(const std::string& topic, long long index) {
    // The texts name the current bank, wherever it was changed.
    if ((topic == Kind::kBankTopic && Kind::showsBank(index)) || topic == List_Module::kBankChangedTopic)
        DISPLAY_BANK();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::wireGrids() {
    // Bank grid: drags start from the current bank under the bank tag; a drop writes into that
    // bank.
    auto& b = bank_.events;
    b.isAUTO = [this] { return PrgGrid_isAUTO(); };
    b.getParentLeft = [this] { return view_.windowLeft(); };
    b.getParentTop = [this] { return view_.windowTop(); };
    b.DragRow = [this](DragItem& item, long long row) {
        auto* drag = Drags<Kind>::coordinator();
        return drag && drag->drag_row_PRG(bank_.list(), item, DragTag::kBank, Kind::bank(), row);
    };
    b.DragOver = [this](int x, int y, const DragItem&, int) {
        // While a drag hovers, the row under the pointer is noted as the target. Answering false
        // leaves the rest of the drag-over handling to ListDrag.
        if (auto* drag = Drags<Kind>::coordinator()) drag->Source_B(Kind::bank(), bank_.list().rowAt(x, y));
        return false;
    };
    b.DropObject = [this](const DragItem& item, int) {
        if (auto* drag = Drags<Kind>::coordinator())
            drag->drop_toBanks(bank_.list(), item, Kind::bank(), DragTag::kBank);
    };

    auto& l = lib_.events;
    l.isAUTO = [this] { return LibGrid_isAUTO(); };
    l.getParentHeight = [this] { return view_.contentHeight(); };
    l.ChangeCategory = [this] { LibGrid_ChangeCategory(); };
    l.getCurProgram = [this] { return LibGrid_getCurProgram(); };
    l.getParentLeft = [this] { return view_.windowLeft(); };
    l.getParentTop = [this] { return view_.windowTop(); };
    l.DISPLAY_CATS = [this] { DISPLAY_CATS(); };
    l.DISPLAY_BANK = [this] { DISPLAY_BANK(); };
    l.DragRow = [this](DragItem& item, long long row) {
        auto* drag = Drags<Kind>::coordinator();
        if (!drag) return false;
        // The coordinator reads the library's current category; the category passed in is only
        // noted as the source.
        return drag->drag_row_LIBLIST(item, lib_.list(), Kind::library().Current_Cat, row);
    };
    l.DragOver = [this](int x, int y, const DragItem&, int) {
        if (auto* drag = Drags<Kind>::coordinator())
            drag->Source_B(Kind::library().Current_Cat, lib_.list().rowAt(x, y));
        return false;
    };
    // Reads the coordinator and the current category at drop time, so it needs no capture.
    l.DropObject = [](const DragItem& item, int) {
        if (auto* drag = Drags<Kind>::coordinator())
            drag->drop_toLibList(item, Kind::library().Current_Cat, DragTag::kLibrary);
    };
}

template <class Kind>
void LibrarianWindowLogic<Kind>::DISPLAY_CATS() {
    tiles_.DISPLAY_CATS();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::DISPLAY_BANK() {
    // The combo name is empty, so its captions read, for example, "Load to Bank " and "Save
    // Bank".
    const std::string n = Kind::bankName();
    // Repaints the grid as well, so a bank change shows even when no caption changes.
    bank_.RefreshMe();
    view_.setMenuCaption("Bank_LoadUserBank", "Load to Bank " + n);
    view_.setMenuCaption("Bank_SaveUserBank", "Save Bank " + n);
    view_.setMenuCaption("MIDI_TransmitUserBank", "Transmit Bank " + n);
    view_.setMenuCaption("MIDI_ReceiveUserBank", "Receive Bank " + n);
    view_.setMenuCaption("Librarian_LoadFromUserBank", "Load from Bank " + n);
    view_.setToolTip("but_Bank_LOAD", "Load Bank");
    view_.setToolTip("but_Bank_SAVE", "Save " + n + " Bank");
    view_.setToolTip("but_Bank_REC", "Receive " + n + " Bank");
    view_.setToolTip("but_Bank_TRAN", "Send " + n + " Bank to Zezu4");
}

template <class Kind>
void LibrarianWindowLogic<Kind>::ResizeMe() {
    OwnerDrawnList& list = bank_.list();
    // Example: a content height of 600 and a list top of 40 give 560 minus kBottomMargin. A
    // negative result is clamped to 0, and anything above 32000 to 32000.
    const long long height = view_.contentHeight() - list.listTop() - kBottomMargin;
    list.setListHeight(static_cast<int>(std::clamp<long long>(height, 0, 32000)));
    // The library grid sizes itself after the bank list.
    lib_.setHeight();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::Event_Open() {
    // The open flag is set first, so code checking it during the steps below sees the window as
    // open.
    Kind::open() = true;
    view_.setBackground(kOpenBackground);
    tiles_.BackColor = kOpenBackground;
    view_.setMenuCaption("File_LoadAll", "Load All Zezu4 Data");
    view_.setMenuCaption("File_SaveAll", "Save All Zezu4 Data");
    view_.setMenuCaption("Librarian_LoadFile", "Load Zezu4 File");
    view_.setToolTip("but_Lib_AddCur", "Add current program to Library");
    view_.setToolTip("but_Lib_NEW", "New Library");
    view_.setToolTip("but_Lib_LOAD", "Load Library File");
    view_.setToolTip("but_Lib_SAVE", "Save Library File");
    view_.setToolTip("but_Lib_IMPORT", "Import/Add programs from files");
    // Controls are placed before the texts and sizes are set; ResizeMe, last, uses the list's top.
    arrange();
    DISPLAY_BANK();
    DISPLAY_CATS();
    ResizeMe();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::arrange() {
    // Everything is placed left to right from the bank grid. Example: a grid at left 10, width
    // 300, and arrows 24 wide put the arrows at 326 and the tiles at 366. With tiles 120 wide and
    // an add button 40 wide, the button goes at 366 + (120 - 40 - 40) / 2 = 386 and the library at
    // 502.
    const auto grid = view_.place("PrgGrid");
    const int right = grid.left + grid.width;
    const auto arrow = view_.place("but_ARROW_toLib");
    for (const char* a : {"but_ARROW_toLib", "but_ARROW_toBank"})
        view_.moveControl(a, 0, right + 16, view_.place(a).top);
    const int tilesLeft = right + arrow.width + 32;
    // kTiles category tiles stacked kTileStep apart, starting at the grid's top.
    for (int i = 0; i < kTiles; ++i) view_.moveControl("CatBox", i, tilesLeft, grid.top + kTileStep * i);
    const int tileWidth = view_.place("CatBox", 0).width;
    const auto add = view_.place("but_Lib_AddCur");
    // Integer division truncates toward zero, as the placement asks.
    view_.moveControl("but_Lib_AddCur", 0, tilesLeft + (tileWidth - 40 - add.width) / 2, add.top);
    const int libraryLeft = tilesLeft + tileWidth + 16;
    for (const char* c : {"LibGrid", "CurCLab"}) view_.moveControl(c, 0, libraryLeft, view_.place(c).top);
}

template <class Kind>
void LibrarianWindowLogic<Kind>::Event_Activate() {
    // Only the active window's library grid is enabled; Event_Deactivate disables it again.
    lib_.Enabled = true;
    {
        // The quiet selection: a window switch never chooses a program.
        Declarations::BusyScope busy;
        bank_.setListindex(Kind::BankKind::current());
    }
    view_.focusWindow();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::Event_Deactivate() {
    // Hides the category text box, then disables the library grid.
    CatText_Hide();
    lib_.Enabled = false;
}

template <class Kind>
bool LibrarianWindowLogic<Kind>::Event_KeyDown(const std::string& key) {
    // Keys play notes and are always reported as handled.
    Key_Play_Module::PlayNoteON(key);
    return true;
}

template <class Kind>
bool LibrarianWindowLogic<Kind>::Bank_Warning() {
    // Reads the answer to the question the caller has just asked. OK answers true only if the bank
    // was saved, NO answers true without saving, and cancel answers false.
    switch (Declaration_Module::OKSelect) {
        case kAnswerOK:
            // The bank may be replaced only once it is safe in a file.
            return Kind::saveBank();
        case kAnswerNO:
            return true;
        default:
            return false;
    }
}

template <class Kind>
void LibrarianWindowLogic<Kind>::Bank_NewBank() {
    // The answer is also kept in BULL. Anything but a go-ahead leaves the bank untouched.
    ZZZZZ::MOKBox(Kind::kNewBankQuestion);
    Declaration_Module::BULL = Bank_Warning();
    if (!Declaration_Module::BULL) return;
    Kind::initializeBank();
    DISPLAY_BANK();
}

template <class Kind>
bool LibrarianWindowLogic<Kind>::Event_CancelClose() {
    // While quitting, the close goes ahead. Otherwise the window is only hidden and the close is
    // cancelled.
    if (Additions_Module::QUITED) return false;
    view_.hideWindow();
    return true;
}

template <class Kind>
void LibrarianWindowLogic<Kind>::Event_Close() {
    Kind::open() = false;
}

template <class Kind>
std::string LibrarianWindowLogic<Kind>::ButB_Caption(int index) {
    // The caption of bank button index, as more_fun_Module formats it.
    return more_fun_Module::FormatBank(index);
}

template <class Kind>
void LibrarianWindowLogic<Kind>::ButB_Changed(int index) {
    // A bank that moves is announced, and the notice redisplays it.
    if (!Kind::chooseBank(index)) DISPLAY_BANK();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::PushEdL_Changed() {
    // A library row that fails notAsserted is ignored. Otherwise it is sent, then the editor
    // replaces this window.
    const long long row = lib_.list().listIndex();
    if (lib_.notAsserted(row)) return;
    lib_.SEND(row);
    view_.hideWindow();
    EditX::ShowEditor();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::PushEdB_Changed() {
    // Same as the library path, but for the current bank row; no row check is made here.
    Kind::editFromBank();
    view_.hideWindow();
    EditX::ShowEditor();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::Add_FromBankToLib() {
    // The rows and their bank together, before any question: a bank select
    // arriving while it is open must not change what is copied.
    const std::vector<long long> rows = bank_.get_Selected();
    const long long bank = Kind::bank();
    // Nothing selected, nothing added.
    if (rows.empty()) return;
    // One row is added directly with its own category, without a question; a row without a block
    // adds nothing.
    if (rows.size() == 1) {
        const auto* record = Kind::BankKind::record(rows.front());
        if (record && record->Data) lib_.fun_Add_Program(*record->Data, record->Cat());
        return;
    }
    ZZZZZ::MOKBox(kSortQuestion);
    const int answer = Declaration_Module::OKSelect;
    // With several rows, OK passes -1 and NO passes 0 as the last argument; any other answer adds
    // nothing.
    if (answer != kAnswerOK && answer != kAnswerNO) return;
    lib_.fun_Add_ProgramsFromBankToLIB(rows, bank, answer == kAnswerOK ? -1 : 0);
}

template <class Kind>
void LibrarianWindowLogic<Kind>::CopyFromTopToLib() {
    // Without an open generator there are no top offspring to copy.
    if (!Kind::generatorOpened()) {
        dialogs().message(kNothingToPaste);
        return;
    }
    auto& lib = Kind::library();
    // The store stamps the category into the offspring itself and keeps a
    // copy; an entry that is not a whole record is skipped by it.
    for (long long i = 0; i < Kind::topCount(); ++i)
        if (Bytes* block = Kind::topOffspring(i)) lib.AddItem(*block, lib.Current_Cat);
    DISPLAY_CATS();
    // Then the librarian view is shown again through the command dispatcher.
    Access_Module::dispatch(Cmd::ShowLibrarian, 0, 0);
}

template <class Kind>
std::vector<std::pair<std::string, std::function<bool()>>> LibrarianWindowLogic<Kind>::menuHandlers() {
    // Wraps a void action into a handler that reports the item as handled.
    auto run = [](std::function<void()> fn) {
        return [fn = std::move(fn)] {
            fn();
            return true;
        };
    };
    // Through the hook every menu uses to reach the dispatcher.
    auto command = [](long long code) {
        return std::function<bool()>([code] {
            if (MIDI_Module::hooks.Access) MIDI_Module::hooks.Access(code, 0, 0);
            return true;
        });
    };
    // Menu item name to handler. Each handler answers true; the two File sysex items pass on the
    // answer of their LibrarianFileItems handler. Several entries are empty actions that still
    // answer true. An unset Access hook makes a command item do nothing.
    return {
        {"File_LoadAll", run([] { Kind::loadAll(); })},
        {"File_SaveAll", run([] { Kind::saveAll(); })},
        {"File_LoadFactoryPresets", run([] {})},
        {"Bank_Copy", run([this] { bank_.EXE_CopyFromBank(); })},
        {"Bank_Paste", run([this] { bank_.EXE_PasteToBank(); })},
        {"Bank_Rename", run([this] {
             // Renaming runs only when the bank grid's assert_ accepts the current row.
             if (bank_.assert_()) Kind::renameCurrent();
         })},
        {"Bank_EditProgramFromBank", run([] { Kind::editFromBank(); })},
        {"Bank_LoadUserBank", run([] { Kind::loadBank(); })},
        {"Bank_SaveUserBank", run([] { Kind::saveBank(); })},
        {"MIDI_ReceiveUserBank", run([] { Kind::receiveBank(); })},
        {"MIDI_TransmitUserBank", run([] { Kind::transmitBank(); })},
        {"Librarian_Copy", run([this] { lib_.fun_CopyProgramsFromLib(); })},
        {"Librarian_Paste", run([this] { lib_.fun_Add_FromCopyToLib(Kind::library().Current_Cat); })},
        {"Librarian_Cut", run([this] {
             // Cut copies before deleting, so the deleted entries are still on the clipboard.
             lib_.fun_CopyProgramsFromLib();
             lib_.fun_DeleteSelected();
         })},
        {"Librarian_Delete", run([this] { lib_.fun_DeleteSelected(); })},
        {"Librarian_EditProgramFromLib", run([this] { PushEdL_Changed(); })},
        {"Librarian_Rename", run([this] { lib_.RenameItem(); })},
        {"Librarian_New", run([this] { lib_.fun_New_Library(); })},
        {"Librarian_ClearCategory", run([this] { lib_.fun_DeleteCurrentCat(); })},
        {"Librarian_LoadFile", run([this] { lib_.Load_LibraryPrg_Import_As(""); })},
        {"Librarian_LoadSingleProgram", run([] { ModPop::ProgramListMenu(15, 0, 0); })},
        {"Librarian_LoadFromUserBank", run([this] { lib_.fun_Add_BankToLib(); })},
        {"Librarian_Save", run([this] { but_Lib_SAVE_Changed(); })},
        {"Librarian_AddTopOffspring", run([this] { CopyFromTopToLib(); })},
        {"Bank_Initialize", run([] { Kind::initializeCurrent(); })},
        {"Bank_NewBank", run([this] { Bank_NewBank(); })},
        {"Bank_Search", run([] {})},
        {"File_LoadSysexFile", [] { return LibrarianFileItems::_File_LoadSysexFile_Action(Kind::kCollection); }},
        {"File_SaveAllBanksasSysexFile",
         [] { return LibrarianFileItems::_File_SaveAllBanksasSysexFile_Action(Kind::kCollection); }},
        // A name no item of the bar carries.
        {"LibrarianLoadSysexFile", run([] {})},
        {"File_ProgramBanks", run([] { Window_Menus::MenuShowBank(); })},
        {"File_PhantomProgramBanks", command(Cmd::ShowPhantomBanks)},
        {"File_Quit", run([this] { view_.hideWindow(); })},
        {"MIDI_MidiSetup", command(Cmd::ShowMidiSetup)},
        {"MIDI_GlobalSettings", command(Cmd::ShowGlobals)},
        {"Generator_Genetics", command(Cmd::ShowGenetics)},
        {"Generator_Morpher", run([] {})},
        {"Options_Piano", command(Cmd::ShowVirtualKeyboard)},
        {"Options_XYPad", command(Cmd::ShowXYPad)},
        {"ViewExpanded", run([] { Kind::changeListView(0); })},
        {"ViewNameOnly", run([] { Kind::changeListView(1); })},
        {"ViewNamesandCategory", run([] { Kind::changeListView(2); })},
        {"Help_About", run([] {
             // Each help item does nothing when its callee is unset.
             if (App::menuCallees.About) App::menuCallees.About();
         })},
        {"Help_HelpOnLine", run([] {
             if (App::menuCallees.openUrl) App::menuCallees.openUrl(Menu_Bank::userGuidePage());
         })},
        {"HelpEditorHomePage", run([] {
             if (App::menuCallees.openUrl) App::menuCallees.openUrl(Menu_Bank::homePage());
         })},
        {"Help_OSUpdate", run([] {
             if (App::menuCallees.OSUPDATER) App::menuCallees.OSUPDATER();
         })},
    };
}

// Explicit instantiations for the two librarian kinds.
template class LibrarianWindowLogic<ProgramLibrarian>;
template class LibrarianWindowLogic<ComboLibrarian>;

}  // namespace vx
