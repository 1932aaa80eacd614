#include "librarian/librarian_window.h"

#include <algorithm>

#include "app/notifier.h"
#include "app/quit_request.h"
#include "app/services.h"
#include "app/window_stand_ins.h"
#include "editor/editx.h"
#include "librarian/drag_coordinators.h"
#include "librarian/librarian_windows.h"
#include "librarian/mod_pop.h"
#include "librarian/module_list.h"
#include "librarian/more_fun_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "performance/key_play_module.h"
#include "transfer/bank_objects.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

namespace PM = Program_Module;

constexpr int kAnswerCancel = 0;
constexpr int kAnswerOK = 1;
constexpr int kAnswerNO = 2;

// Until New_LIBW_Module's bank files and all-data file exist: each records
// its call and does nothing else.
void standIn(const std::string& call) { StandIns::calls.push_back("New_LIBW_Module." + call); }

template <class Kind>
struct Drags;

template <>
struct Drags<ProgramLibrarian> {
    static auto* coordinator() { return New_LIBW_Module::DRAG_P.get(); }
};

template <>
struct Drags<ComboLibrarian> {
    static auto* coordinator() { return New_LIBW_Module::DRAG_C.get(); }
};

}  // namespace

// --- the kind tables ---

bool& ProgramLibrarian::open() { return Declaration_Module::Win_P_Lib; }
Library_pClass& ProgramLibrarian::library() { return Module_List::P_LIB; }
long long ProgramLibrarian::bank() { return PM::Cur_SBn; }
std::string ProgramLibrarian::bankName() {
    const std::string letter = more_fun_Module::FormatBank(PM::Cur_SBn);
    return letter.empty() ? letter : letter + " ";
}
void ProgramLibrarian::chooseBank(long long bank) {
    if (bank >= 0 && bank < 4) PM::Cur_SBn = static_cast<int>(bank);
}
void ProgramLibrarian::loadBank() { standIn("Prog_Lib_Load_Bank " + std::to_string(PM::Cur_SBn)); }
bool ProgramLibrarian::saveBank() {
    standIn("Prog_Lib_Save_Bank " + std::to_string(PM::Cur_SBn));
    return LibrarianStandIns::bankSaveWrites;
}
bool ProgramLibrarian::showsBank(long long bank) { return bank == PM::Cur_SBn; }
void ProgramLibrarian::receiveBank() { standIn("Prog_Lib_Receive_Bank " + std::to_string(PM::Cur_SBn)); }
void ProgramLibrarian::transmitBank() { New_LIBW_Module::Prog_Lib_Transmit_Bank(PM::Cur_SBn); }
void ProgramLibrarian::loadAll() { standIn("ProgLib_Load_ALL_Data"); }
void ProgramLibrarian::saveAll() { standIn("ProgLib_Save_All_Data"); }
void ProgramLibrarian::loadFactoryPresets() {}
void ProgramLibrarian::renameCurrent() { ModPop::ProgramListMenu(9, PM::Cur_SBn, PM::Cur_SPr); }
void ProgramLibrarian::editFromBank() { ModPop::ProgramListMenu(11, PM::Cur_SBn, PM::Cur_SPr); }
void ProgramLibrarian::hooks(std::function<void()> displayCats) { P_BANK::hooks.DISPLAY_CATS = std::move(displayCats); }

bool& ComboLibrarian::open() { return Declaration_Module::Win_C_Lib; }
Library_cClass& ComboLibrarian::library() { return Module_List::C_LIB; }
// The long name of the current program bank: the combo bank has none.
std::string ComboLibrarian::bankName() {
    const std::string letter = more_fun_Module::FormatBank(PM::Cur_SBn);
    return letter.empty() ? letter : "Bank " + letter + " ";
}
void ComboLibrarian::chooseBank(long long) {}
void ComboLibrarian::loadBank() { standIn("Comb_Lib_Load_Bank"); }
bool ComboLibrarian::saveBank() {
    standIn("Comb_Lib_Save_Bank");
    return LibrarianStandIns::bankSaveWrites;
}
void ComboLibrarian::receiveBank() { standIn("Comb_Lib_Receive_Bank"); }
void ComboLibrarian::transmitBank() { New_LIBW_Module::Comb_Lib_Transmit_Bank(); }
void ComboLibrarian::loadAll() { standIn("ProgLib_Load_ALL_Data"); }
void ComboLibrarian::saveAll() { standIn("ProgLib_Save_All_Data"); }
void ComboLibrarian::loadFactoryPresets() {}
void ComboLibrarian::renameCurrent() { ModPop::ComboListMenu(9, PM::Cur_CPr); }
void ComboLibrarian::hooks(std::function<void()> displayCats) { C_BANK::hooks.DISPLAY_CATS = std::move(displayCats); }

// --- the logic ---

template <class Kind>
LibrarianWindowLogic<Kind>::LibrarianWindowLogic(LibrarianView& view, BankGridT& bankGrid, LibraryGridT& libraryGrid)
    : view_(view), bank_(bankGrid), lib_(libraryGrid), tiles_(libraryGrid, view.tilesView()) {
    // A renamed category shows in the bank grid's category rows too.
    tiles_.DISPLAY_BANK = [this] { DISPLAY_BANK(); };
    wireGrids();
    Kind::hooks([this] { DISPLAY_CATS(); });
    if (Notifier* n = services().notifier)
        subscription_ = n->subscribe([this](const Notice& notice) { follow(notice.topic, notice.index); });
}

template <class Kind>
LibrarianWindowLogic<Kind>::~LibrarianWindowLogic() {
    Kind::hooks({});
    if (Notifier* n = services().notifier) n->unsubscribe(subscription_);
}

template <class Kind>
void LibrarianWindowLogic<Kind>::follow(const std::string& topic, long long index) {
    if (topic == Kind::kBankTopic && Kind::showsBank(index)) DISPLAY_BANK();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::wireGrids() {
    auto& b = bank_.events;
    b.isAUTO = [this] { return PrgGrid_isAUTO(); };
    b.getParentLeft = [this] { return view_.windowLeft(); };
    b.getParentTop = [this] { return view_.windowTop(); };
    b.DragRow = [this](DragItem& item, long long row) {
        auto* drag = Drags<Kind>::coordinator();
        return drag && drag->drag_row_PRG(bank_.list(), item, DragTag::kBank, Kind::bank(), row);
    };
    b.DragOver = [this](int x, int y, const DragItem&, int) {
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
        return drag->drag_row_LIBLIST(item, lib_.list(), Kind::library().Current_Cat, row);
    };
    l.DragOver = [this](int x, int y, const DragItem&, int) {
        if (auto* drag = Drags<Kind>::coordinator())
            drag->Source_B(Kind::library().Current_Cat, lib_.list().rowAt(x, y));
        return false;
    };
    // Until the library grid's drops exist: a drop changes nothing.
    l.DropObject = [](const DragItem&, int) {};
}

template <class Kind>
void LibrarianWindowLogic<Kind>::DISPLAY_CATS() {
    tiles_.DISPLAY_CATS();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::DISPLAY_BANK() {
    const std::string n = Kind::bankName();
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
    const long long height = view_.contentHeight() - list.listTop() - kBottomMargin;
    list.setListHeight(static_cast<int>(std::clamp<long long>(height, 0, 32000)));
    lib_.setHeight();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::Event_Open() {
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
    arrange();
    DISPLAY_BANK();
    DISPLAY_CATS();
    ResizeMe();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::arrange() {
    const auto grid = view_.place("PrgGrid");
    const int right = grid.left + grid.width;
    const auto arrow = view_.place("but_ARROW_toLib");
    for (const char* a : {"but_ARROW_toLib", "but_ARROW_toBank"})
        view_.moveControl(a, 0, right + 16, view_.place(a).top);
    const int tilesLeft = right + arrow.width + 32;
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
    CatText_Hide();
    lib_.Enabled = false;
}

template <class Kind>
bool LibrarianWindowLogic<Kind>::Event_KeyDown(const std::string& key) {
    Key_Play_Module::PlayNoteON(key);
    return true;
}

template <class Kind>
bool LibrarianWindowLogic<Kind>::Bank_Warning() {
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
bool LibrarianWindowLogic<Kind>::Event_CancelClose() {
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
    return more_fun_Module::FormatBank(index);
}

template <class Kind>
void LibrarianWindowLogic<Kind>::ButB_Changed(int index) {
    Kind::chooseBank(index);
    DISPLAY_BANK();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::PushEdL_Changed() {
    const long long row = lib_.list().listIndex();
    if (lib_.notAsserted(row)) return;
    lib_.SEND(row);
    EditX::ShowEditor();
}

template <class Kind>
void LibrarianWindowLogic<Kind>::PushEdB_Changed() {
    if constexpr (Kind::kEditHides) {
        view_.hideWindow();
        EditX::ShowEditor();
    } else {
        Kind::editFromBank();
    }
}

template <class Kind>
void LibrarianWindowLogic<Kind>::Add_FromBankToLib() {
    const std::vector<long long> rows = bank_.get_Selected();
    if (rows.empty()) return;
    if (rows.size() == 1) {
        const auto* record = Kind::BankKind::record(rows.front());
        if (record && record->Data) lib_.fun_Add_Program(*record->Data, record->Cat());
        return;
    }
    ZZZZZ::MOKBox(kSortQuestion);
    const int answer = Declaration_Module::OKSelect;
    if (answer == kAnswerCancel) return;
    lib_.fun_Add_ProgramsFromBankToLIB(rows, answer == kAnswerOK ? -1 : 0);
}

template <class Kind>
std::vector<std::pair<std::string, std::function<bool()>>> LibrarianWindowLogic<Kind>::menuHandlers() {
    auto run = [](std::function<void()> fn) {
        return [fn = std::move(fn)] {
            fn();
            return true;
        };
    };
    return {
        {"File_LoadAll", run([] { Kind::loadAll(); })},
        {"File_SaveAll", run([] { Kind::saveAll(); })},
        {"File_LoadFactoryPresets", run([] { Kind::loadFactoryPresets(); })},
        {"Bank_Copy", run([this] { bank_.EXE_CopyFromBank(); })},
        {"Bank_Paste", run([this] { bank_.EXE_PasteToBank(); })},
        {"Bank_Rename", run([this] {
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
    };
}

template class LibrarianWindowLogic<ProgramLibrarian>;
template class LibrarianWindowLogic<ComboLibrarian>;

}  // namespace vx
