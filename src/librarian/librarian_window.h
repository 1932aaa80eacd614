#pragma once
// The logic of the two librarian windows ("Program Bank Manager" and "Combo
// Bank Manager"): the answers to their grids and tiles, their displays and
// the handlers their buttons, arrows, switches and menu items reach. One
// class for both, told apart by a kind table; it reaches its window through
// LibrarianView and never includes Qt.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/bank_collection.h"
#include "librarian/bank_grid.h"
#include "librarian/category_tiles.h"
#include "librarian/library_grid.h"
#include "librarian/library_store.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {

// What the logic asks of its window. Controls are named as in the window.
class LibrarianView {
public:
    virtual ~LibrarianView() = default;
    // The caption of the window's menu item of that name.
    virtual void setMenuCaption(const std::string& item, const std::string& text) = 0;
    virtual void setToolTip(const std::string& control, const std::string& text) = 0;
    // The category tiles, their rename field, NotifyT and CurCLab.
    virtual CategoryTilesView& tilesView() = 0;
    // The LED switches "Use Loaded Data" (AutoBLD) and "Auto Audition" (AutoLAA).
    virtual bool useLoadedData() const = 0;
    virtual bool autoAudition() const = 0;
    // The window's place on the screen and its content height.
    virtual long long windowLeft() const = 0;
    virtual long long windowTop() const = 0;
    virtual long long contentHeight() const = 0;
    // The library grid paints every row again.
    virtual void repaintLibraryGrid() = 0;
    virtual void hideWindow() = 0;
    // A control's place in the content area; arrays by name and index.
    struct Box {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
    };
    virtual Box place(const std::string& control, int index = 0) const = 0;
    // Moves a control, keeping its size, and shows it.
    virtual void moveControl(const std::string& control, int index, int left, int top) = 0;
    // The window's own colour behind its controls.
    virtual void setBackground(unsigned rgb) = 0;
    // The keyboard focus to the window itself, so typed keys reach it.
    virtual void focusWindow() = 0;
};

// The program librarian: the current program bank, the program library.
struct ProgramLibrarian {
    using BankKind = ProgramBankGrid;
    using LibraryKind = ProgramLibraryKind;
    static constexpr const char* kTitle = "Program Bank Manager";
    static bool& open();
    static Library_pClass& library();
    static long long bank();
    // The bank's name in captions and tooltips ("C "; none for no bank).
    static std::string bankName();
    // Makes the bank current; true when it moved and was announced.
    static bool chooseBank(long long bank);
    static void loadBank();
    // True when the bank file was written.
    static bool saveBank();
    static void receiveBank();
    static void transmitBank();
    static void loadAll();
    static void saveAll();
    static void loadFactoryPresets();
    static void renameCurrent();
    static void editFromBank();
    static constexpr const char* kNewBankQuestion = "Would you like to save changes to the  Zezu4  Bank?";
    static constexpr CollectionKind kCollection = CollectionKind::Program;
    // The current slot becomes the initial record, written to the instrument
    // and chosen; the whole bank shown becomes initial records, sent nowhere.
    static void initializeCurrent();
    static void initializeBank();
    static void changeListView(long long mode);
    // Asks the instrument for its edit buffer, which then joins the library.
    static void requestCurrent();
    // The generator window's top offspring: opened at all this run, and entry i.
    static bool generatorOpened();
    static long long topCount();
    static Bytes* topOffspring(long long index);
    static void hooks(std::function<void()> displayCats, std::function<void()> refreshLibGrid);
    // The bank grid shows the bank the notice names.
    static bool showsBank(long long bank);
    static constexpr const char* kBankTopic = "list.DisplayPRG";
    static constexpr bool kLegend = true;  // "Banks:" above bank button A
};

// The combo librarian: the one combo bank, the combo library.
struct ComboLibrarian {
    using BankKind = ComboBankGrid;
    using LibraryKind = ComboLibraryKind;
    static constexpr const char* kTitle = "Combo Bank Manager";
    static bool& open();
    static Library_cClass& library();
    static long long bank() { return 0; }
    static std::string bankName();
    static bool chooseBank(long long) { return false; }
    static void loadBank();
    static bool saveBank();
    static void receiveBank();
    static void transmitBank();
    static void loadAll();
    static void saveAll();
    static void loadFactoryPresets();
    static void renameCurrent();
    // The combo went to the edit buffer when it was chosen.
    static void editFromBank() {}
    static constexpr const char* kNewBankQuestion = "Would you like to save changes to the combo Bank?";
    static constexpr CollectionKind kCollection = CollectionKind::Combo;
    static void initializeCurrent();
    static void initializeBank();
    static void changeListView(long long mode);
    static void requestCurrent();
    static bool generatorOpened();
    static long long topCount();
    static Bytes* topOffspring(long long index);
    static void hooks(std::function<void()> displayCats, std::function<void()> refreshLibGrid);
    static bool showsBank(long long) { return true; }
    static constexpr const char* kBankTopic = "list.DisplayCMB";
    static constexpr bool kLegend = false;
};

template <class Kind>
class LibrarianWindowLogic {
public:
    using BankGridT = BankGrid<typename Kind::BankKind>;
    using LibraryGridT = LibraryGrid<typename Kind::LibraryKind>;
    using TilesT = CategoryTiles<typename Kind::LibraryKind>;
    static constexpr int kTiles = 24;
    static constexpr int kBankButtons = 4;
    static constexpr int kBottomMargin = 20;
    static constexpr const char* kSortQuestion = "Sort programs into corresponding library categories?";
    static constexpr const char* kNothingToPaste = "Nothing to paste!";
    static constexpr unsigned kOpenBackground = 0x282828;
    static constexpr unsigned kLegendColour = 0xEBEBEB;
    static constexpr const char* kLegend = "Banks:";
    static constexpr int kLegendPixels = 12;
    static constexpr int kTileStep = 24;

    // Answers the grids' events and offers DISPLAY_CATS to the core until
    // destroyed.
    LibrarianWindowLogic(LibrarianView& view, BankGridT& bankGrid, LibraryGridT& libraryGrid);
    ~LibrarianWindowLogic();
    LibrarianWindowLogic(const LibrarianWindowLogic&) = delete;
    LibrarianWindowLogic& operator=(const LibrarianWindowLogic&) = delete;

    BankGridT& PrgGrid() { return bank_; }
    LibraryGridT& LibGrid() { return lib_; }
    // The answers to the category tiles, the rename field and NotifyT.
    TilesT& Tiles() { return tiles_; }

    // --- answers to the grids ---
    bool PrgGrid_isAUTO() const { return view_.useLoadedData(); }
    bool LibGrid_isAUTO() const { return view_.autoAudition(); }
    long long LibGrid_getCurProgram() const { return bank_.list().listIndex(); }
    void LibGrid_ChangeCategory() { DISPLAY_CATS(); }

    // --- displays ---
    // The library grid shows Current_Cat, the label names it, the tiles repaint.
    void DISPLAY_CATS();
    // The bank grid repaints; the bank menu items and bank buttons name the bank.
    void DISPLAY_BANK();
    // The bank grid reaches 20 pixels above the bottom; the library grid fits.
    void ResizeMe();

    // --- the window ---
    // Once, after every control has opened: the flag, the colours and texts,
    // the middle column placed from the bank grid, then the displays.
    void Event_Open();
    // Typed keys no control took play notes; every one counts as handled.
    bool Event_KeyDown(const std::string& key);
    // Acts on the answer to the new-bank question: Cancel false, NO true,
    // OK true only once the bank file has been written.
    bool Bank_Warning();
    // After the save question and Bank_Warning, every slot of the bank shown
    // becomes the initial record and the bank repaints; nothing is sent.
    void Bank_NewBank();
    // Ends a rename in progress, storing the typed name; also when the
    // pointer enters either grid.
    void CatText_Hide() { tiles_.CatText_Hide(); }
    void Event_Activate();
    void Event_Deactivate();
    // True cancels a close: the window only hides while the application runs.
    bool Event_CancelClose();
    void Event_Close();

    // --- controls ---
    static std::string ButB_Caption(int index);
    void ButB_Changed(int index);
    void but_Bank_LOAD_Changed() { Kind::loadBank(); }
    void but_Bank_SAVE_Changed() { Kind::saveBank(); }
    void but_Bank_REC_Changed() { Kind::receiveBank(); }
    void but_Bank_TRAN_Changed() { Kind::transmitBank(); }
    void but_Lib_LOAD_Changed() { lib_.Load_LibraryPrg_As(""); }
    void but_Lib_IMPORT_Changed() { lib_.Load_LibraryPrg_Import_As(""); }
    void but_Lib_NEW_Changed() { lib_.fun_New_Library(); }
    // The instrument's edit buffer joins the library under its own category
    // when it arrives (or the editor's own when the instrument stays silent).
    void but_Lib_AddCur_Changed() { Kind::requestCurrent(); }
    void but_Lib_SAVE_Changed() { Kind::library().file_Save_Library_As(""); }
    // The selected library record to the edit buffer; the window steps aside
    // for the editor.
    void PushEdL_Changed();
    void PushEdB_Changed();
    void AutoLAA_Clicked() { view_.repaintLibraryGrid(); }
    void but_ARROW_toLib_Action() {
        if (bank_.assert_()) Add_FromBankToLib();
    }
    // The selected bank entries into the library: one to its own category,
    // which is then shown; several after the sort question.
    void Add_FromBankToLib();
    // The generator's top offspring appended to the current category, each
    // stamped with it; then the librarian of the mode comes forward.
    void CopyFromTopToLib();
    void but_ARROW_toBank_Action() { lib_.fun_WriteProgramsFromLib(); }
    // The library selection to the category the tiles' number area marked.
    void but_ARROW_LibtoCatx_Action() { lib_.fun_MoveFromCurCatToOtherCat(lib_.Cur_MoveTo); }

    // The progress of a drop writing this kind's bank slots: "k of n" after
    // each slot, "" after the last. The window shows it.
    std::function<void(const std::string& text)> ShowDropProgress;

    // --- menu items, by item name; each answers true but Edit Program From
    // Bank, as no handler of the application carries these names ---
    std::vector<std::pair<std::string, std::function<bool()>>> menuHandlers();

private:
    void wireGrids();
    void arrange();
    void follow(const std::string& topic, long long index);

    LibrarianView& view_;
    BankGridT& bank_;
    LibraryGridT& lib_;
    TilesT tiles_;
    int subscription_ = 0;
};

using P_BANK_Logic = LibrarianWindowLogic<ProgramLibrarian>;
using C_BANK_Logic = LibrarianWindowLogic<ComboLibrarian>;

extern template class LibrarianWindowLogic<ProgramLibrarian>;
extern template class LibrarianWindowLogic<ComboLibrarian>;

}  // namespace vx
