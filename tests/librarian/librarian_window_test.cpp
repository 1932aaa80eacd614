// The librarian window's logic behind a recording view, without Qt: what
// the grids are told, what its displays show, the re-layout, the arrow to
// the library with its question, the tiles, the bank buttons, the close
// that only hides, and the menu items it answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include "app/app_menu_handlers.h"
#include "base/menu_handlers.h"
#include "base/quit_request.h"
#include "base/version.h"
#include "base/window_stand_ins.h"
#include "base/windows.h"
#include "files/files_module.h"
#include "librarian/drag_coordinators.h"
#include "librarian/librarian_window.h"
#include "librarian/librarian_windows.h"
#include "librarian/menu_bank.h"
#include "librarian/new_library_module.h"
#include "midi/midi_intake.h"
#include "midi/midi_io.h"
#include "midi/midi_osx_module.h"
#include "performance/key_play_module.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/recording_renames.h"
#include "support/recording_tiles_view.h"
#include "support/temp_folder.h"
#include "transfer/bank_objects.h"
#include "transfer/list_module.h"
#include "transfer/m_rec.h"
#include "transfer/transmit_support.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// Answers the dialog recorder hands back for the three-button question. Bank_Warning reads
// DM::OKSelect against these same values, and kNO is the answer that lets an action go on without
// saving.
constexpr int kCancel = 0, kOK = 1, kNO = 2;  // the three-answer box

// View the logic drives in these tests. It answers the window's queries from plain fields and
// records what it is told, so a test can set loadedData, audition or height and then read menu,
// tips, boxes and log.
class RecordingLibrarianView : public LibrarianView, public test::RecordingTilesView {
public:
    // Returns itself, so tile refreshes land in the same object that records menu captions and
    // labels, and one log can order them.
    CategoryTilesView& tilesView() override { return *this; }
    // Keeps one caption per item, so the map's size counts distinct items written. It also logs
    // "menu <item>", which lets tests check that the bank texts came before the label and the
    // height reads.
    void setMenuCaption(const std::string& item, const std::string& text) override {
        menu[item] = text;
        log.push_back("menu " + item);
    }
    void setToolTip(const std::string& control, const std::string& text) override { tips[control] = text; }
    // Passes the text on so view.current still updates, then logs "label" for the ordering checks.
    void setCurrentLabel(const std::string& text) override {
        RecordingTilesView::setCurrentLabel(text);
        log.push_back("label");
    }
    bool useLoadedData() const override { return loadedData; }
    bool autoAudition() const override { return audition; }
    // Fixed window origin; the grids are expected to report exactly 40 and 30 through their parent
    // queries.
    long long windowLeft() const override { return 40; }
    long long windowTop() const override { return 30; }
    // Logs each query because opening must read the height only after the bank and categories are
    // shown. The method is const, hence the mutable log.
    long long contentHeight() const override {
        log.push_back("height");
        return height;
    }
    // Counts repaint requests; AutoLAA_Clicked is expected to raise it by exactly one.
    void repaintLibraryGrid() override { ++reshows; }
    // Only ever set to true here; tests reset it by hand before checking a second hide.
    void hideWindow() override { hidden = true; }
    // An unknown control and index give a default Box, so layout code reads zeros instead of
    // failing when a test placed nothing there.
    Box place(const std::string& control, int index) const override {
        auto it = boxes.find(key(control, index));
        return it == boxes.end() ? Box{} : it->second;
    }
    // Only left and top are written. Any other fields an entry already had stay put, and a missing
    // entry is created on first move.
    void moveControl(const std::string& control, int index, int left, int top) override {
        Box& b = boxes[key(control, index)];
        b.left = left;
        b.top = top;
    }
    void setBackground(unsigned rgb) override { background = rgb; }
    void focusWindow() override { ++focused; }
    // Builds keys such as "CatBox#3"; the layout test fills boxes with the same format.
    static std::string key(const std::string& control, int index) { return control + "#" + std::to_string(index); }

    std::map<std::string, Box> boxes;
    // Starts at a colour different from the one Event_Open sets, so the background check can tell
    // the colour was written.
    unsigned background = 0x0F0F0F;
    int focused = 0;

    mutable std::vector<std::string> log;
    std::map<std::string, std::string> menu;
    std::map<std::string, std::string> tips;
    int reshows = 0;
    bool loadedData = false;
    bool audition = false;
    // Default content height. With the bank grid at top 70 it gives the 670-pixel bank grid that
    // several tests expect.
    long long height = 760;
    bool hidden = false;
};

// The program librarian's logic on fake lists placed where the window puts them.
class LibrarianLogic : public test::EditorTest {
protected:
    // Both lists start at top 70, as in the window. The logic is built last because it takes the
    // view and both grids by reference. Bank B (index 1) then gets 128 records S0..S127 of 400
    // bytes, each with category s % 3 + 4; for example, slot 5 gets 5 % 3 + 4 = 6.
    void SetUp() override {
        test::EditorTest::SetUp();
        Module_List::reset();
        bankList.top = 70;
        libList.top = 70;
        bankGrid = std::make_unique<BankGrid<ProgramBankGrid>>(bankList);
        libGrid = std::make_unique<LibraryGrid<ProgramLibraryKind>>(libList);
        logic = std::make_unique<P_BANK_Logic>(view, *bankGrid, *libGrid);
        bankGrid->Event_Open();
        libGrid->Event_Open();
        for (std::size_t s = 0; s < 128; ++s) {
            T4_Program p;
            p.SetData(test::counting(400, static_cast<std::uint8_t>(s)));
            p.SetName("S" + std::to_string(s));
            p.SetCat(static_cast<long long>(s % 3) + 4);
            DM::T4_PROG[1][s] = p;
        }
        // Bank B is the bank shown, the same bank the loop above filled.
        PM::Cur_SBn = 1;
    }
    // Destroys in the reverse order of construction, so the logic never outlives the grids it
    // refers to.
    void TearDown() override {
        logic.reset();
        libGrid.reset();
        bankGrid.reset();
        test::EditorTest::TearDown();
    }

    // Appends n 400-byte records to one category of the program library. The records differ only
    // in the start value passed to test::counting, and no name is set.
    void addRecords(long long cat, int n) {
        for (int i = 0; i < n; ++i) {
            Bytes b = test::counting(400, static_cast<std::uint8_t>(i));
            Module_List::P_LIB.AddItem(b, cat);
        }
    }

    RecordingLibrarianView view;
    test::FakeOwnerDrawnList bankList;
    test::FakeOwnerDrawnList libList;
    std::unique_ptr<BankGrid<ProgramBankGrid>> bankGrid;
    std::unique_ptr<LibraryGrid<ProgramLibraryKind>> libGrid;
    std::unique_ptr<P_BANK_Logic> logic;
};

// The bank grid's auto switch follows the view's Use Loaded Data field and the library grid's
// follows Auto Audition, each independently. getCurProgram gives -1 with no bank row selected and
// the first selected row otherwise, so {7, 9} gives 7.
TEST_F(LibrarianLogic, TheGridsReadTheSwitchesTheBankRowAndTheWindowFromTheView) {
    EXPECT_FALSE(bankGrid->events.isAUTO());
    EXPECT_FALSE(libGrid->events.isAUTO());
    view.loadedData = true;
    EXPECT_TRUE(bankGrid->events.isAUTO()) << "the bank grid reads Use Loaded Data";
    EXPECT_FALSE(libGrid->events.isAUTO()) << "and only that";
    view.audition = true;
    EXPECT_TRUE(libGrid->events.isAUTO());

    EXPECT_EQ(libGrid->events.getCurProgram(), -1);
    bankList.selectRows({7, 9});
    EXPECT_EQ(libGrid->events.getCurProgram(), 7) << "the bank grid's list index";
    EXPECT_EQ(libGrid->events.getParentHeight(), 760);
    EXPECT_EQ(bankGrid->events.getParentLeft(), 40);
    EXPECT_EQ(libGrid->events.getParentTop(), 30);
}

// Opening sets DM::Win_P_Lib and fills the library list with the current category. Every display
// refreshes all 24 tiles, so two displays give 48 entries. Once the logic is destroyed, the static
// P_BANK::DISPLAY_CATS no longer reaches this view.
TEST_F(LibrarianLogic, OpeningSetsTheFlagAndShowsTheCurrentCategoryWhichTheCoreCanAskForAgain) {
    addRecords(6, 3);
    Module_List::P_LIB.Current_Cat = 6;
    Module_List::P_LIB.Cat_Label[6] = "Pads";
    logic->Event_Open();
    EXPECT_TRUE(DM::Win_P_Lib);
    EXPECT_EQ(libList.rowCount(), 3);
    EXPECT_EQ(view.current, "Pads");
    EXPECT_EQ(view.refreshed.size(), 24u);

    // Two more records make five in category 6; the static entry point must show them through this
    // window.
    addRecords(6, 2);
    P_BANK::DISPLAY_CATS();
    EXPECT_EQ(libList.rowCount(), 5) << "the core's DISPLAY_CATS reaches the window";
    EXPECT_EQ(view.refreshed.size(), 48u);

    // Destroying the logic must unhook it. A display that still reached the view would push the
    // count to 72.
    logic.reset();
    P_BANK::DISPLAY_CATS();
    EXPECT_EQ(view.refreshed.size(), 48u) << "a window that is gone is not reached";
}

// For buttons 0 and 3, the letter A or D appears in the Load item and in the Save and Send tips,
// while the Load tip never names a bank. Cur_SPr keeps 17 throughout, and nothing goes out on the
// wire.
TEST_F(LibrarianLogic, BankButtonsShowTheirBankInTheMenuAndTheTooltipsAndSendNothing) {
    struct Case {
        int button;
        const char* menuLoad;
        const char* tipSave;
        const char* tipSend;
    };
    for (const Case& c : std::vector<Case>{{0, "Load to Bank A ", "Save A  Bank", "Send A  Bank to Zezu4"},
                                           {3, "Load to Bank D ", "Save D  Bank", "Send D  Bank to Zezu4"}}) {
        SCOPED_TRACE(c.button);
        // Set before each press, so the check below shows that a bank switch keeps the program
        // number.
        PM::Cur_SPr = 17;
        logic->ButB_Changed(c.button);
        EXPECT_EQ(PM::Cur_SBn, c.button);
        EXPECT_EQ(PM::Cur_SPr, 17) << "the program number stays";
        EXPECT_EQ(view.menu["Bank_LoadUserBank"], c.menuLoad);
        EXPECT_EQ(view.tips["but_Bank_SAVE"], c.tipSave);
        EXPECT_EQ(view.tips["but_Bank_TRAN"], c.tipSend);
        EXPECT_EQ(view.tips["but_Bank_LOAD"], "Load Bank");
    }
    // Both presses write the same five items, so the map still holds five.
    EXPECT_EQ(view.menu.size(), 5u);
    EXPECT_TRUE(wire().empty());
}

// Layout rules these cases pin down. The bank grid gets content − 90 pixels, floored at 0 (760 →
// 670, 60 → 0). The library grid wants 3 rows × 48 + 4 = 148 and gets min(148, content − 90), with
// a scroll bar only when it is clipped (200 → 110 with a bar).
TEST_F(LibrarianLogic, ResizingFitsTheBankGridAboveTheBottomAndRefitsTheLibraryGrid) {
    addRecords(2, 3);
    Module_List::P_LIB.Current_Cat = 2;
    libList.height = 48;
    logic->DISPLAY_CATS();
    struct Case {
        long long content;
        int bankHeight;
        int libraryHeight;
        bool scrollBar;
    };
    for (const Case& c :
         std::vector<Case>{{760, 670, 148, false}, {600, 510, 148, false}, {200, 110, 110, true}, {60, 0, 0, true}}) {
        SCOPED_TRACE(c.content);
        view.height = c.content;
        logic->ResizeMe();
        EXPECT_EQ(bankList.heightPx, c.bankHeight);
        EXPECT_EQ(libList.heightPx, c.libraryHeight);
        EXPECT_EQ(libList.scrollBar, c.scrollBar);
    }
}

// Slots 3, 4 and 5 carry categories 4, 5 and 6. A single slot goes straight to its own category
// without a question. Several slots ask kSortQuestion first: OK files each under its own category,
// NO puts all under 0, and Cancel adds nothing.
TEST_F(LibrarianLogic, TheArrowToTheLibraryFilesTheSelectedBankSlotsAfterItsQuestion) {
    struct Case {
        const char* name;
        std::vector<long long> rows;
        int answer;                            // -1: no question
        std::map<long long, long long> sizes;  // category -> records afterwards
    };
    const std::vector<Case> cases{
        {"nothing selected", {}, -1, {}},
        {"one slot, its own category", {5}, -1, {{6, 1}}},
        {"several, Cancel", {3, 4, 5}, kCancel, {}},
        {"several, OK: each its own category", {3, 4, 5}, kOK, {{4, 1}, {5, 1}, {6, 1}}},
        {"several, NO: all under 0", {3, 4, 5}, kNO, {{0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The library and the dialog recorder are reset per case, so sizes and asked() describe
        // this case alone.
        Module_List::P_LIB.ClearAll();
        dialogs.clear();
        if (c.answer >= 0) dialogs.answer(c.answer);
        bankList.selectRows(c.rows);
        logic->but_ARROW_toLib_Action();
        // Collects only non-empty categories, so an empty map means nothing was filed.
        std::map<long long, long long> sizes;
        for (long long cat = 0; cat < kLibraryCategories; ++cat)
            if (Module_List::P_LIB.getCatSize(cat) > 0) sizes[cat] = Module_List::P_LIB.getCatSize(cat);
        EXPECT_EQ(sizes, c.sizes);
        if (c.answer >= 0) {
            ASSERT_EQ(dialogs.asked().size(), 1u);
            EXPECT_EQ(dialogs.asked()[0].text, P_BANK_Logic::kSortQuestion);
        } else {
            EXPECT_TRUE(dialogs.asked().empty());
        }
    }
}

// Tile clicks are ignored after Event_Deactivate. Once the window is active, a name click sets
// Current_Cat, fills the list and sets the label, while a number click only sets the library
// grid's Cur_MoveTo.
TEST_F(LibrarianLogic, TilesChooseTheCategoryAndTheMoveTargetOnlyWhileTheLibraryTakesInput) {
    auto& tiles = logic->Tiles();
    addRecords(17, 4);
    Module_List::P_LIB.Cat_Label[17] = "Bells";
    EXPECT_EQ(tiles.GetCaption(17), "Bells");
    // A count reads "(n)" and an empty category reads "-".
    EXPECT_EQ(tiles.getNumOfItems(17), "(4)");
    EXPECT_EQ(tiles.getNumOfItems(3), "-");

    logic->Event_Deactivate();
    tiles.MouseDown_Name(17);
    tiles.MouseDown_NUM(9);
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 0) << "an inactive window's tiles do nothing";
    EXPECT_EQ(libGrid->Cur_MoveTo, 0);

    logic->Event_Activate();
    tiles.MouseDown_Name(17);
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 17);
    EXPECT_EQ(tiles.getCurCat(), 17);
    EXPECT_EQ(libList.rowCount(), 4);
    EXPECT_EQ(view.current, "Bells");
    tiles.MouseDown_NUM(9);
    EXPECT_EQ(libGrid->Cur_MoveTo, 9);
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 17) << "the number area only marks the move target";
}

// An open rename field is committed by deactivation. The text becomes the category's label, the
// current label and the bank grid's category rows repaint, and the bank texts are logged before
// the label.
TEST_F(LibrarianLogic, ARenameEndsWithDeactivationAndShowsInTheBankGridAndEveryLabel) {
    auto& tiles = logic->Tiles();
    logic->Event_Open();
    EXPECT_EQ(tiles.getBackColor(), 0x282828u) << "the open window's colour";
    Module_List::P_LIB.Current_Cat = 5;
    tiles.CatToChange = 5;
    tiles.CatText_Show();
    ASSERT_TRUE(view.visible);
    view.text = "Mine";
    // Clearing here leaves only what deactivation writes, so the order check sees just that.
    view.log.clear();
    const int repaints = bankList.repaints;

    logic->Event_Deactivate();
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(Module_List::P_LIB.Cat_Label[5], "Mine");
    EXPECT_EQ(view.current, "Mine");
    EXPECT_GT(bankList.repaints, repaints) << "the bank grid's category rows";
    // Returns the index of the first matching entry, or log.size() when there is none. The second
    // check relies on this to require that "label" was logged at all.
    const auto at = [&](const std::string& entry) {
        return std::find(view.log.begin(), view.log.end(), entry) - view.log.begin();
    };
    EXPECT_LT(at("menu Bank_LoadUserBank"), at("label")) << "the bank, then the categories";
    EXPECT_LT(at("label"), static_cast<std::ptrdiff_t>(view.log.size()));

    // The same from the grids' side: the core's category change reaches the tiles.
    view.refreshed.clear();
    // A category change from the grid side also relabels and refreshes all 24 tiles.
    libGrid->Select_CurCat(7);
    EXPECT_EQ(view.current, Module_List::P_LIB.Cat_Label[7]);
    EXPECT_EQ(view.refreshed.size(), 24u);
}

// While the application runs, Event_CancelClose returns true and only hides the view, leaving
// Win_P_Lib set. After QUITED it returns false and hides nothing, and Event_Close clears the flag.
TEST_F(LibrarianLogic, ClosingHidesWhileTheApplicationRunsAndClosesWhenItQuits) {
    logic->Event_Open();
    EXPECT_TRUE(logic->Event_CancelClose());
    EXPECT_TRUE(view.hidden);
    EXPECT_TRUE(DM::Win_P_Lib) << "a hidden window is still open";

    view.hidden = false;
    Additions_Module::QUITED = true;
    EXPECT_FALSE(logic->Event_CancelClose());
    EXPECT_FALSE(view.hidden);
    logic->Event_Close();
    EXPECT_FALSE(DM::Win_P_Lib);
}

// PushEdL_Changed needs a selected library row. With one, the editor's Show hook runs once and
// bytes go out. PushEdB_Changed sends the bank's current program.
TEST_F(LibrarianLogic, TheEditButtonsSendOrOpenOnlyWhatIsSelected) {
    int shown = 0;
    EditX::hooks.Show = [&shown] { ++shown; };
    logic->PushEdL_Changed();
    EXPECT_EQ(shown, 0) << "no library row selected: nothing";
    EXPECT_TRUE(wire().empty());

    addRecords(0, 2);
    logic->DISPLAY_CATS();
    libList.selectRows({1});
    midi.clearSent();
    logic->PushEdL_Changed();
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(wire().empty()) << "the record goes to the edit buffer";

    PM::Cur_SPr = 12;
    midi.clearSent();
    logic->PushEdB_Changed();
    EXPECT_FALSE(wire().empty()) << "the bank's current program goes to the edit buffer";
}

// Menu_Bank::handlers pairs item names with callbacks. Cut of rows 0 and 2 leaves 1 of 3 and puts
// 2 in COPY, and Paste brings the category back to 3.
TEST_F(LibrarianLogic, MenuItemsReachTheGridsByTheirNames) {
    std::map<std::string, std::function<bool()>> items;
    for (auto& [name, fn] : Menu_Bank::handlers(*logic)) items[name] = fn;
    addRecords(0, 3);
    logic->DISPLAY_CATS();
    libList.selectRows({0, 2});

    ASSERT_TRUE(items["Librarian_Cut"]());
    EXPECT_EQ(Module_List::P_LIB.getCatSize(0), 1);
    EXPECT_EQ(Module_List::P_LIB.COPY_COUNT, 2);
    ASSERT_TRUE(items["Librarian_Paste"]());
    EXPECT_EQ(Module_List::P_LIB.getCatSize(0), 3);

    // Records every rename window opened while it exists.
    test::RecordingRenames renames;
    ASSERT_TRUE(items["Bank_Rename"]());
    EXPECT_TRUE(renames.opened.empty()) << "no bank row selected: no rename";
    bankList.selectRows({4});
    // With bank row 4 selected, the rename targets bank 1 and the current program number.
    ASSERT_TRUE(items["Bank_Rename"]());
    ASSERT_EQ(renames.opened.size(), 1u);
    EXPECT_EQ(renames.opened[0].bank, 1);
    EXPECT_EQ(renames.opened[0].slot, PM::Cur_SPr);
    const std::size_t asked = dialogs.asked().size();
    // The open dialog is answered with no file, so the load item only asks.
    dialogs.answerFile(std::nullopt);
    ASSERT_TRUE(items["Librarian_LoadSingleProgram"]());
    ASSERT_EQ(dialogs.asked().size(), asked + 1);
    EXPECT_EQ(dialogs.asked().back().kind, "open");

    ASSERT_TRUE(items["Librarian_ClearCategory"]());
    EXPECT_EQ(Module_List::P_LIB.getCatSize(0), 0);
}

// On open, the middle column is placed from the bank grid at left 6. The arrows go at 6 + width +
// 16 (332 → 354), the tiles 50 further (404), the add button 15 past the tiles (419), and the
// library grid and its label 226 past the tiles (630). Tiles stack from top 70 in steps of 24.
TEST_F(LibrarianLogic, OpeningPlacesTheMiddleColumnFromTheBankGridThenShowsBankCategoriesAndHeights) {
    struct Case {
        int gridWidth;
        int arrows, tiles, add, library;
    };
    for (const Case& c : std::vector<Case>{{332, 354, 404, 419, 630}, {401, 423, 473, 488, 699}}) {
        SCOPED_TRACE(c.gridWidth);
        view.boxes.clear();
        view.log.clear();
        // Only the bank grid's width changes between the two cases; every other left is expected
        // to follow from it.
        view.boxes["PrgGrid#0"] = {6, 70, c.gridWidth, 451};
        view.boxes["but_ARROW_toLib#0"] = {405, 87, 34, 141};
        view.boxes["but_ARROW_toBank#0"] = {405, 245, 34, 141};
        for (int i = 0; i < 24; ++i) view.boxes["CatBox#" + std::to_string(i)] = {485, 100 + i, 210, 20};
        view.boxes["but_Lib_AddCur#0"] = {515, 3, 140, 20};
        view.boxes["LibGrid#0"] = {686, 70, 307, 291};
        view.boxes["CurCLab#0"] = {714, 44, 354, 20};
        logic->Event_Open();

        EXPECT_TRUE(DM::Win_P_Lib);
        EXPECT_EQ(view.background, 0x282828u);
        EXPECT_EQ(view.boxes["but_ARROW_toLib#0"].left, c.arrows);
        EXPECT_EQ(view.boxes["but_ARROW_toBank#0"].left, c.arrows);
        EXPECT_EQ(view.boxes["but_ARROW_toBank#0"].top, 245) << "tops stay";
        for (int i = 0; i < 24; ++i) {
            EXPECT_EQ(view.boxes["CatBox#" + std::to_string(i)].left, c.tiles) << i;
            EXPECT_EQ(view.boxes["CatBox#" + std::to_string(i)].top, 70 + 24 * i) << i;
        }
        EXPECT_EQ(view.boxes["but_Lib_AddCur#0"].left, c.add);
        EXPECT_EQ(view.boxes["LibGrid#0"].left, c.library);
        EXPECT_EQ(view.boxes["CurCLab#0"].left, c.library);
        EXPECT_EQ(view.boxes["LibGrid#0"].top, 70);

        // The bank first, then the categories, then the heights.
        const auto at = [&](const std::string& entry) {
            return std::find(view.log.begin(), view.log.end(), entry) - view.log.begin();
        };
        // Finds the last "height" entry by a reverse search and turns it into a forward index. The
        // label must come before it, so a height read after the categories is what counts.
        const auto lastHeight = view.log.rend() - std::find(view.log.rbegin(), view.log.rend(), "height") - 1;
        EXPECT_LT(at("menu Bank_LoadUserBank"), at("label"));
        EXPECT_LT(at("label"), lastHeight);
        // The default height of 760 gives 670.
        EXPECT_EQ(bankList.heightPx, 670);
    }
    // Opening also writes the file menu captions and the library button tips.
    EXPECT_EQ(view.menu["File_LoadAll"], "Load All Zezu4 Data");
    EXPECT_EQ(view.menu["File_SaveAll"], "Save All Zezu4 Data");
    EXPECT_EQ(view.menu["Librarian_LoadFile"], "Load Zezu4 File");
    EXPECT_EQ(view.tips["but_Lib_AddCur"], "Add current program to Library");
    EXPECT_EQ(view.tips["but_Lib_NEW"], "New Library");
    EXPECT_EQ(view.tips["but_Lib_LOAD"], "Load Library File");
    EXPECT_EQ(view.tips["but_Lib_SAVE"], "Save Library File");
    EXPECT_EQ(view.tips["but_Lib_IMPORT"], "Import/Add programs from files");
}

// Activation quietly reselects only the current program (5) in the bank grid. No MIDI goes out,
// the edit buffer keeps its bytes, the library grid is enabled again, the window gets focus once,
// and Declarations::GONOT stays false.
TEST_F(LibrarianLogic, ActivationSelectsTheCurrentProgramQuietlyAndDeactivationStopsInput) {
    bankList.selectRows({2, 3, 4});
    PM::Cur_SPr = 5;
    const Bytes edit = *DM::T4_PRGE[static_cast<std::size_t>(PM::CUR_CHANNEL)].Data;
    midi.clearSent();
    logic->Event_Deactivate();
    EXPECT_FALSE(libGrid->Enabled);
    logic->Event_Activate();
    EXPECT_EQ(bankList.selected, (std::vector<long long>{5}));
    EXPECT_TRUE(wire().empty()) << "a window switch chooses nothing on the instrument";
    EXPECT_EQ(*DM::T4_PRGE[static_cast<std::size_t>(PM::CUR_CHANNEL)].Data, edit) << "nor loses an edit";
    EXPECT_TRUE(libGrid->Enabled);
    EXPECT_EQ(view.focused, 1);
    EXPECT_FALSE(Declarations::GONOT);
}

// Every key, including empty and control characters, reaches PlayNoteON. Event_KeyDown returns
// true whatever the hook returns, and the hook returns true only for "z".
TEST_F(LibrarianLogic, EveryTypedKeyGoesToTheNotePlayerAndCountsAsHandled) {
    std::vector<std::string> keys;
    Key_Play_Module::hooks.PlayNoteON = [&keys](const std::string& k, bool) {
        keys.push_back(k);
        return k == "z";
    };
    for (const char* k : {"z", "%", "\x01", ""}) EXPECT_TRUE(logic->Event_KeyDown(k)) << k;
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "%", "\x01", ""}));
    // Resets the hook so later tests do not call into this test's vector.
    Key_Play_Module::hooks = {};
}

// Bank_Warning reads DM::OKSelect. Cancel gives false without a dialog and NO gives true. OK opens
// a save dialog suggesting "Program Bank B" and gives true only when the file was written; a
// cancelled dialog or a path under a missing folder gives false.
TEST_F(LibrarianLogic, BankWarningLetsTheBankGoOnlyAfterNoOrAWrittenSave) {
    test::TempFolder folder;
    const auto written = folder / "Program Bank B.t4b";
    struct Case {
        const char* name;
        int answer;
        std::optional<std::string> chosen;  // the save dialog's answer; none: no dialog
        bool result;
        bool dialog;
    };
    const std::vector<Case> cases{
        {"Cancel", kCancel, std::nullopt, false, false},
        {"NO", kNO, std::nullopt, true, false},
        {"OK, written", kOK, written.string(), true, true},
        {"OK, dialog cancelled", kOK, std::nullopt, false, true},
        {"OK, write failed", kOK, (folder / "gone" / "x.t4b").string(), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        if (c.dialog) dialogs.answerFile(c.chosen);
        DM::OKSelect = c.answer;
        EXPECT_EQ(logic->Bank_Warning(), c.result);
        std::size_t saves = 0;
        for (const auto& asked : dialogs.asked())
            if (asked.kind == "save") {
                ++saves;
                EXPECT_EQ(asked.suggested, "Program Bank B") << "the bank shown";
            }
        EXPECT_EQ(saves, c.dialog ? 1u : 0u);
    }
    // Only the "OK, written" case writes this file.
    EXPECT_TRUE(std::filesystem::exists(written));
}

// DisplayPRG redraws the bank texts only for the bank shown. With bank C (2) shown, bank 1's
// refresh writes nothing.
TEST_F(LibrarianLogic, TheBankShownIsRedrawnOnlyForItsOwnRefresh) {
    logic->ButB_Changed(2);
    view.menu.clear();
    List_Module::DisplayPRG(1);
    EXPECT_TRUE(view.menu.empty());
    List_Module::DisplayPRG(2);
    EXPECT_EQ(view.menu["Bank_LoadUserBank"], "Load to Bank C ");
}

// --- the same logic run for both kinds ---

template <class Kind>
struct KindData;

// Per-kind accessors for the typed tests. Program slots come from bank B and combo slots from
// T4_COMB[0]. other() is the opposite kind's library, which TearDown checks for changes.
template <>
struct KindData<ProgramLibrarian> {
    using Record = T4_Program;
    using RecordKind = ProgramKind;
    using Lists = ProgramLibraryKind;
    static constexpr Windows::Id kWindow = Windows::Id::P_BANK;
    static constexpr int kMode = PM::kProgramMode;
    static constexpr int kLists = NewLibrary_Module::kProgramLists;
    static constexpr const char* kNewBankQuestion = "Would you like to save changes to the  Zezu4  Bank?";
    static void setCurrent(int slot) { PM::Cur_SPr = slot; }
    static long long current() { return PM::Cur_SPr; }
    static constexpr const char* kSaveTitle = "Save Zezu4 Program Library";
    // Bank B, matching PM::Cur_SBn = 1 in SetUp.
    static Record& slot(std::size_t s) { return DM::T4_PROG[1][s]; }  // bank B is shown
    static Record& offspring(std::size_t i) { return DM::TOP_P_Kids[i]; }
    static bool& generatorOpened() { return DM::Win_GENE_P; }
    static int& topCount() { return DM::TOP_P_KidsCount; }
    static Record& editBuffer() { return DM::T4_PRGE[static_cast<std::size_t>(PM::CUR_CHANNEL)]; }
    static Bytes& instrumentEdit(test::SimulatedInstrument& i) { return i.programEdit; }
    static Library_pClass& library() { return Module_List::P_LIB; }
    static Library_cClass& other() { return Module_List::C_LIB; }
};

// The combo side of the same table. Its slot reads T4_COMB[0] whatever Cur_SBn holds.
template <>
struct KindData<ComboLibrarian> {
    using Record = T4_Combo;
    using RecordKind = ComboKind;
    using Lists = ComboLibraryKind;
    static constexpr Windows::Id kWindow = Windows::Id::C_BANK;
    static constexpr int kMode = PM::kComboMode;
    static constexpr int kLists = NewLibrary_Module::kComboLists;
    static constexpr const char* kNewBankQuestion = "Would you like to save changes to the combo Bank?";
    static void setCurrent(int slot) { PM::Cur_CPr = slot; }
    static long long current() { return PM::Cur_CPr; }
    static constexpr const char* kSaveTitle = "Save Zezu4 Combo Library";
    static Record& slot(std::size_t s) { return DM::T4_COMB[0][s]; }
    static Record& offspring(std::size_t i) { return DM::TOP_C_Kids[i]; }
    static bool& generatorOpened() { return DM::Win_GENE_C; }
    static int& topCount() { return DM::TOP_C_KidsCount; }
    static Record& editBuffer() { return DM::T4_CMBE; }
    static Bytes& instrumentEdit(test::SimulatedInstrument& i) { return i.comboEdit; }
    static Library_cClass& library() { return Module_List::C_LIB; }
    // The library of the other kind, which nothing here may touch.
    static Library_pClass& other() { return Module_List::P_LIB; }
};

// Each kind's window logic on fake lists; the other kind's library is
// checked byte for byte after every test.
template <class Kind>
class LibrarianKinds : public test::EditorTest {
protected:
    using D = KindData<Kind>;
    using Logic = LibrarianWindowLogic<Kind>;
    // The kind's record size and the index of its category byte within a record.
    static constexpr std::size_t kBlock = D::RecordKind::kBlockSize;
    static constexpr std::size_t kCatByte = D::RecordKind::kCategoryPos;

    // Installs MIDI intake and the library targets so instrument replies reach the library, then
    // fills the shown bank as the program fixture does. It also adds one record to the other
    // kind's library and keeps its collected bytes.
    void SetUp() override {
        test::EditorTest::SetUp();
        Module_List::reset();
        MIDI_Module::installIntake();
        installLibraryTargets();
        bankList.top = 70;
        libList.top = 70;
        bankGrid = std::make_unique<BankGrid<typename Kind::BankKind>>(bankList);
        libGrid = std::make_unique<LibraryGrid<typename D::Lists>>(libList);
        logic = std::make_unique<Logic>(view, *bankGrid, *libGrid);
        bankGrid->Event_Open();
        libGrid->Event_Open();
        PM::Cur_SBn = 1;
        for (std::size_t s = 0; s < 128; ++s) {
            auto& r = D::slot(s);
            r.SetData(test::counting(kBlock, static_cast<std::uint8_t>(s)));
            r.SetName("S" + std::to_string(s));
            r.SetCat(static_cast<long long>(s % 3) + 4);
        }
        Bytes other = test::counting(static_cast<std::size_t>(D::other().ItemSize), 3);
        D::other().AddItem(other, 2);
        otherBefore = D::other().file_Collect();
    }
    void TearDown() override {
        // Fails any test whose actions changed the opposite library's collected bytes.
        EXPECT_EQ(D::other().file_Collect(), otherBefore) << "the other kind's library is never touched";
        logic.reset();
        libGrid.reset();
        bankGrid.reset();
        test::EditorTest::TearDown();
    }

    auto& lib() { return D::library(); }
    // Lists only non-empty categories, as the program fixture's sizes do.
    std::map<long long, long long> sizes() {
        std::map<long long, long long> out;
        for (long long cat = 0; cat < kLibraryCategories; ++cat)
            if (lib().getCatSize(cat) > 0) out[cat] = lib().getCatSize(cat);
        return out;
    }
    // The category byte of every record of a category, in order.
    std::vector<int> categoryBytes(long long cat) {
        std::vector<int> out;
        // Reads the category byte of each stored record. For example, a case filing {{0, 3}}
        // expects {0, 0, 0}.
        for (long long i = 0; i < lib().getCatSize(cat); ++i) out.push_back(lib().getItem(i, cat)[kCatByte]);
        return out;
    }
    // The SysEx messages on the wire, whole.
    std::vector<Bytes> sysex() const {
        std::vector<Bytes> out;
        bool in = false;
        for (std::uint8_t b : wire()) {
            if (b == 0xF0) {
                out.emplace_back();
                in = true;
            }
            if (in) out.back().push_back(b);
            if (b == 0xF7) in = false;
        }
        return out;
    }
    // Counts "windows" notices that show this kind's window; each bool adds 0 or 1.
    std::size_t librarianShown() const {
        std::size_t n = 0;
        for (const Notice& no : noticesOf("windows"))
            n += no.text == "show" && no.index == static_cast<int>(D::kWindow);
        return n;
    }

    RecordingLibrarianView view;
    test::FakeOwnerDrawnList bankList;
    test::FakeOwnerDrawnList libList;
    std::unique_ptr<BankGrid<typename Kind::BankKind>> bankGrid;
    std::unique_ptr<LibraryGrid<typename D::Lists>> libGrid;
    std::unique_ptr<Logic> logic;
    Bytes otherBefore;
};

using BothKinds = ::testing::Types<ProgramLibrarian, ComboLibrarian>;
TYPED_TEST_SUITE(LibrarianKinds, BothKinds);

// The same filing rules for both kinds. Slot 7 is given category 12, and slot 8's category byte is
// set to 40, which is expected to land under 0. Current_Cat stays 2 except when a single slot is
// filed, which shows that slot's category, and every bank slot must keep its bytes.
TYPED_TEST(LibrarianKinds, TheArrowToTheLibraryFilesBankRecordsByTheirOwnCategoryOrTheAnswer) {
    using D = typename TestFixture::D;
    struct Case {
        const char* name;
        std::vector<long long> rows;
        int answer;  // -1: no question
        std::map<long long, long long> sizes;
        long long shown;  // the category shown afterwards
    };
    const std::vector<Case> cases{
        {"nothing selected", {}, -1, {}, 2},
        {"one slot of category 12", {7}, -1, {{12, 1}}, 12},
        {"one slot whose category byte is 40", {8}, -1, {{0, 1}}, 0},
        {"three, Cancel", {3, 4, 5}, kCancel, {}, 2},
        {"three, OK: each its own category", {3, 4, 5}, kOK, {{4, 1}, {5, 1}, {6, 1}}, 2},
        {"three, NO: all under 0", {3, 4, 5}, kNO, {{0, 3}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->lib().ClearAll();
        this->lib().Current_Cat = 2;
        D::slot(7).SetCat(12);
        // Slot 8 is rebuilt from fresh data in each case before its category byte is patched, so
        // earlier cases cannot leak into it.
        D::slot(8).SetData(test::counting(TestFixture::kBlock, 8));
        Bytes forty = *D::slot(8).Data;
        forty[TestFixture::kCatByte] = 40;
        D::slot(8).SetData(forty);
        std::vector<Bytes> bank;
        for (std::size_t s = 0; s < 128; ++s) bank.push_back(*D::slot(s).Data);
        this->dialogs.clear();
        if (c.answer >= 0) this->dialogs.answer(c.answer);
        this->bankList.selectRows(c.rows);
        this->logic->but_ARROW_toLib_Action();

        EXPECT_EQ(this->sizes(), c.sizes);
        EXPECT_EQ(this->lib().Current_Cat, c.shown);
        // Each stored copy must carry the category it was filed under, including 0 for NO and for
        // the slot with byte 40.
        for (const auto& [cat, n] : c.sizes) EXPECT_EQ(this->categoryBytes(cat), std::vector<int>(n, int(cat)));
        for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*D::slot(s).Data, bank[s]) << "the bank keeps slot " << s;
        EXPECT_EQ(this->dialogs.asked().size(), c.answer >= 0 ? 1u : 0u);
        if (c.answer >= 0) {
            EXPECT_EQ(this->dialogs.asked()[0].text, TestFixture::Logic::kSortQuestion);
        }
    }
}

// CopyFromTopToLib adds the first topCount offspring to Current_Cat, but only if the generator
// window has opened. Otherwise it shows "Nothing to paste!" and does not bring the librarian
// forward. The offspring are given category 9 and must end up carrying 5.
TYPED_TEST(LibrarianKinds, TopOffspringJoinTheCurrentCategoryOnceTheGeneratorWindowHasOpened) {
    using D = typename TestFixture::D;
    struct Case {
        const char* name;
        bool opened;
        int offspring;
        std::vector<std::string> messages;
        long long added;
        std::size_t shown;  // the librarian brought forward
    };
    for (const Case& c : std::vector<Case>{{"never opened", false, 3, {"Nothing to paste!"}, 0, 0},
                                           {"opened, empty list", true, 0, {}, 0, 1},
                                           {"opened, three offspring", true, 3, {}, 3, 1}}) {
        SCOPED_TRACE(c.name);
        this->lib().ClearAll();
        this->lib().Current_Cat = 5;
        this->dialogs.clear();
        this->notices.clear();
        // With Doviz_Mode set to this kind's mode, a show notice counts for this kind's window.
        PM::Doviz_Mode = D::kMode;  // the librarian of the mode comes forward
        D::generatorOpened() = c.opened;
        D::topCount() = c.offspring;
        for (std::size_t i = 0; i < 3; ++i) {
            D::offspring(i).SetData(test::counting(TestFixture::kBlock, static_cast<std::uint8_t>(40 + i)));
            D::offspring(i).SetCat(9);
        }
        const std::size_t refreshes = this->view.refreshed.size();
        this->logic->CopyFromTopToLib();

        EXPECT_EQ(this->dialogs.messages(), c.messages);
        EXPECT_EQ(this->lib().getCatSize(5), c.added);
        EXPECT_EQ(this->lib().Current_Cat, 5);
        EXPECT_EQ(this->librarianShown(), c.shown);
        // A display happens exactly when the generator had opened, even when the list is empty.
        EXPECT_EQ(this->view.refreshed.size() > refreshes, c.opened) << "DISPLAY_CATS";
        for (long long i = 0; i < c.added; ++i) {
            const auto& kept = *D::offspring(static_cast<std::size_t>(i)).Data;
            // The offspring array itself is rewritten to category 5, not only the copy the library
            // stores.
            EXPECT_EQ(kept[TestFixture::kCatByte], 5) << "the offspring itself carries the category";
            EXPECT_EQ(this->lib().getItem(i, 5), kept) << "in list order";
        }
    }
    // A count past the filled entries reads only what is there.
    this->lib().ClearAll();
    D::offspring(1).Data.reset();
    D::topCount() = 500;
    this->logic->CopyFromTopToLib();
    EXPECT_EQ(this->lib().getCatSize(5), 2);
}

// Without a library row nothing happens and the window stays. With one, exactly one SysEx message
// goes out, of kEditLength bytes with kEditCommand at byte 3. The edit buffer then takes the
// record, the window hides and the editor shows.
TYPED_TEST(LibrarianKinds, EditFromTheLibrarySendsOneEditBufferDumpThenStepsAside) {
    using D = typename TestFixture::D;
    int shown = 0;
    EditX::hooks.Show = [&shown] { ++shown; };
    this->logic->PushEdL_Changed();
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(this->view.hidden) << "no library row: the window stays";

    Bytes b = test::counting(TestFixture::kBlock, 77);
    this->lib().AddItem(b, 0);
    this->logic->DISPLAY_CATS();
    this->libList.selectRows({0});
    this->midi.clearSent();
    this->logic->PushEdL_Changed();
    const auto sent = this->sysex();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), D::RecordKind::kEditLength);
    EXPECT_EQ(sent[0][3], D::RecordKind::kEditCommand);
    EXPECT_EQ(*D::editBuffer().Data, b);
    EXPECT_TRUE(this->view.hidden);
    EXPECT_EQ(shown, 1);
}

// Add Current first asks the instrument for its edit buffer, and nothing is added until the reply
// arrives. The reply is filed under its own category byte (5), which is then shown. With the
// instrument silent, once the timer runs out, "Check connection." appears and the editor's buffer
// is filed under its category (7).
TYPED_TEST(LibrarianKinds, AddCurrentTakesTheInstrumentsEditBufferOrOnSilenceTheEditorsOwn) {
    using D = typename TestFixture::D;
    // The reply: filed under its own category, which is then shown.
    D::instrumentEdit(*this->instrument) = test::counting(TestFixture::kBlock, 11);
    D::instrumentEdit(*this->instrument)[TestFixture::kCatByte] = 5;
    this->logic->but_Lib_AddCur_Changed();
    EXPECT_EQ(this->lib().getCatSize(5), 0) << "the button only asks";
    this->clock.advance(200);
    EXPECT_EQ(this->lib().getCatSize(5), 1);
    EXPECT_EQ(this->lib().Current_Cat, 5);
    EXPECT_EQ(this->libList.rowCount(), 1);
    EXPECT_TRUE(this->dialogs.messages().empty());

    // Silence: after the reply timer, the editor's own copy.
    this->instrument->silent = true;
    D::editBuffer().SetCat(7);
    this->logic->but_Lib_AddCur_Changed();
    this->clock.advance(1000);
    EXPECT_EQ(this->dialogs.messages(), std::vector<std::string>{"Check connection."});
    ASSERT_EQ(this->lib().getCatSize(7), 1);
    EXPECT_EQ(this->lib().getItem(0, 7), *D::editBuffer().Data);
    EXPECT_EQ(this->lib().Current_Cat, 7);
}

// Library Save opens a save dialog titled for this kind's library. New asks its question first and
// then opens the same dialog; a cancelled dialog leaves the library's collected bytes unchanged.
TYPED_TEST(LibrarianKinds, SaveAndNewOfferTheKindsLibraryAndNewKeepsItWhenTheSaveIsCancelled) {
    using D = typename TestFixture::D;
    for (int i = 0; i < 3; ++i) {
        Bytes b = test::counting(TestFixture::kBlock, static_cast<std::uint8_t>(i));
        this->lib().AddItem(b, 1);
    }
    const Bytes before = this->lib().file_Collect();
    this->dialogs.answerFile(std::nullopt);
    this->logic->but_Lib_SAVE_Changed();
    ASSERT_EQ(this->dialogs.asked().size(), 1u);
    EXPECT_EQ(this->dialogs.asked()[0].kind, "save");
    EXPECT_EQ(this->dialogs.asked()[0].text, D::kSaveTitle);

    this->dialogs.clear();
    this->dialogs.answer(kOK);
    this->dialogs.answerFile(std::nullopt);
    this->logic->but_Lib_NEW_Changed();
    ASSERT_EQ(this->dialogs.asked().size(), 2u);
    EXPECT_EQ(this->dialogs.asked()[1].text, D::kSaveTitle);
    EXPECT_EQ(this->lib().file_Collect(), before) << "a cancelled save keeps the library";
}

// The combo window's bank texts carry no bank letter, whether program bank 0 or 3 is current, and
// a program bank refresh does not write them.
TEST_F(LibrarianLogic, TheComboBankTextsNameNoBankWhateverProgramBankIsCurrent) {
    test::FakeOwnerDrawnList bank, library;
    BankGrid<ComboBankGrid> bankGrid(bank);
    LibraryGrid<ComboLibraryKind> libraryGrid(library);
    RecordingLibrarianView comboView;
    C_BANK_Logic combo(comboView, bankGrid, libraryGrid);
    bankGrid.Event_Open();
    // Cur_SBn selects a program bank; changing it must not alter the combo texts.
    for (int programBank : {0, 3}) {
        SCOPED_TRACE(programBank);
        PM::Cur_SBn = programBank;
        comboView.menu.clear();
        comboView.tips.clear();
        const int repaints = bank.repaints;
        combo.DISPLAY_BANK();
        EXPECT_EQ(comboView.menu,
                  (std::map<std::string, std::string>{{"Bank_LoadUserBank", "Load to Bank "},
                                                      {"Bank_SaveUserBank", "Save Bank "},
                                                      {"MIDI_TransmitUserBank", "Transmit Bank "},
                                                      {"MIDI_ReceiveUserBank", "Receive Bank "},
                                                      {"Librarian_LoadFromUserBank", "Load from Bank "}}));
        EXPECT_EQ(comboView.tips, (std::map<std::string, std::string>{{"but_Bank_LOAD", "Load Bank"},
                                                                      {"but_Bank_SAVE", "Save  Bank"},
                                                                      {"but_Bank_REC", "Receive  Bank"},
                                                                      {"but_Bank_TRAN", "Send  Bank to Zezu4"}}));
        EXPECT_GT(bank.repaints, repaints) << "the combo bank grid repaints";
    }
    // A program bank's refresh leaves the combo window's texts alone.
    comboView.menu.clear();
    List_Module::DisplayPRG(3);
    EXPECT_TRUE(comboView.menu.empty());
}

// The record a slot holds after INITIALIZE.
template <class Record>
Bytes initialBlock() {
    // A freshly INITIALIZEd record's bytes, which Initialize and New Bank are expected to write.
    Record r;
    r.INITIALIZE();
    return *r.Data;
}

// The same resize as the program fixture at content height 760: the bank grid gets 670 and the
// library 3 × 48 + 4 = 148 with no scroll bar.
TYPED_TEST(LibrarianKinds, ResizingFitsTheBankGridAboveTheBottomAndAShortCategoryWithoutAScrollBar) {
    for (int i = 0; i < 3; ++i) {
        Bytes b = test::counting(TestFixture::kBlock, static_cast<std::uint8_t>(i));
        this->lib().AddItem(b, 2);
    }
    this->lib().Current_Cat = 2;
    this->libList.height = 48;
    this->logic->DISPLAY_CATS();
    this->view.height = 760;
    this->logic->ResizeMe();
    EXPECT_EQ(this->bankList.heightPx, 670);
    EXPECT_EQ(this->libList.heightPx, 3 * 48 + 4);
    EXPECT_FALSE(this->libList.scrollBar);
}

// Bank_Initialize writes the initial record to the current slot (5) even while row 9 is selected.
// It sends one record dump addressed to slot 5, in the byte just before kDumpPayloadPos, plus a
// program change to 5, and asks nothing. Without a MIDI output the slot is still written.
TYPED_TEST(LibrarianKinds, InitializeWritesTheInitialRecordToTheCurrentSlotWhateverRowIsSelected) {
    using D = typename TestFixture::D;
    using Record = typename D::Record;
    {
        // BusyScope holds back the selection's usual action, so row 9 ends up selected while the
        // current slot stays as set below.
        Declarations::BusyScope quiet;  // row 9 selected without choosing it
        this->bankGrid->setListindex(9);
    }
    D::setCurrent(5);
    const Bytes nine = *D::slot(9).Data;
    std::map<std::string, std::function<bool()>> items;
    for (auto& [name, fn] : this->logic->menuHandlers()) items[name] = fn;
    this->midi.clearSent();
    ASSERT_TRUE(items["Bank_Initialize"]());

    EXPECT_EQ(*D::slot(5).Data, initialBlock<Record>());
    EXPECT_EQ(*D::slot(9).Data, nine);
    EXPECT_EQ(D::current(), 5);
    const auto sent = this->sysex();
    ASSERT_EQ(sent.size(), 1u) << "one record dump, no question";
    EXPECT_EQ(sent[0].size(), D::RecordKind::kDumpLength);
    EXPECT_EQ(sent[0][3], D::RecordKind::kDumpCommand);
    EXPECT_EQ(sent[0][D::RecordKind::kDumpPayloadPos - 1], 5) << "to slot 5";
    const Bytes wire = this->wire();
    // A standard MIDI program change on the first channel, to program 5.
    const Bytes change{0xC0, 0x05};
    EXPECT_NE(std::search(wire.begin(), wire.end(), change.begin(), change.end()), wire.end()) << "and chosen";
    EXPECT_TRUE(this->dialogs.asked().empty());
    // Gives the dump time to reach the instrument; only the combo instrument's store is checked.
    this->clock.advance(500);
    if constexpr (std::is_same_v<Record, T4_Combo>) {
        EXPECT_EQ(this->instrument->combos[5], initialBlock<Record>()) << "the instrument holds it too";
    }

    // Without a MIDI output the slot is still stored.
    D::slot(5).SetData(nine);
    this->midi.clearSent();
    this->midi.disconnectOutput();
    MIDI_OSX_Module::currentDest.reset();
    ASSERT_TRUE(items["Bank_Initialize"]());
    EXPECT_EQ(*D::slot(5).Data, initialBlock<Record>());
}

// New Bank asks kNewBankQuestion. Cancel leaves all 128 slots alone, while NO sets every slot to
// the initial record and repaints the bank. Neither answer sends anything.
TYPED_TEST(LibrarianKinds, NewBankInitialisesEverySlotOnlyAfterNoAndSendsNothing) {
    using D = typename TestFixture::D;
    using Record = typename D::Record;
    std::map<std::string, std::function<bool()>> items;
    for (auto& [name, fn] : this->logic->menuHandlers()) items[name] = fn;
    const Bytes initial = initialBlock<Record>();
    for (int answer : {kCancel, kNO}) {
        SCOPED_TRACE(answer);
        for (std::size_t s = 0; s < 128; ++s) D::slot(s).SetData(test::counting(TestFixture::kBlock, 1));
        this->dialogs.clear();
        this->dialogs.answer(answer);
        this->midi.clearSent();
        const int repaints = this->bankList.repaints;
        // The elapsed time is only printed, for NO; no check depends on it.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(items["Bank_NewBank"]());
        const auto ms =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
        ASSERT_EQ(this->dialogs.asked().size(), 1u);
        EXPECT_EQ(this->dialogs.asked()[0].text, D::kNewBankQuestion);
        for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*D::slot(s).Data == initial, answer == kNO) << s;
        EXPECT_EQ(this->bankList.repaints > repaints, answer == kNO) << "the bank repaints";
        EXPECT_TRUE(this->wire().empty()) << "the instrument's bank is not touched";
        if (answer == kNO)
            std::printf("[ time ] New Bank initialised 128 slots in %lld us\n", static_cast<long long>(ms));
    }
}

// Bank_Search, Generator_Morpher and LibrarianLoadSysexFile return true with no dialog, notice or
// MIDI. The three view items each post one notice carrying this kind's list index and a row height
// of 48, 20 or 32.
TYPED_TEST(LibrarianKinds, MenuItemsDoWhatTheirRowSays) {
    using D = typename TestFixture::D;
    std::map<std::string, std::function<bool()>> items;
    for (auto& [name, fn] : this->logic->menuHandlers()) items[name] = fn;
    std::vector<std::string> urls;
    App::menuCallees.openUrl = [&urls](const std::string& u) { urls.push_back(u); };
    for (const char* name : {"Bank_Search", "Generator_Morpher", "LibrarianLoadSysexFile"}) {
        SCOPED_TRACE(name);
        this->dialogs.clear();
        this->notices.clear();
        this->midi.clearSent();
        ASSERT_TRUE(items.count(name));
        EXPECT_TRUE(items[name]());
        EXPECT_TRUE(this->dialogs.asked().empty());
        EXPECT_TRUE(this->notices.empty());
        EXPECT_TRUE(this->wire().empty());
    }

    this->midi.clearSent();
    // Every item returns true; only for combos must the wire also stay empty.
    EXPECT_TRUE(items["Bank_EditProgramFromBank"]()) << "answers handled, as every item";
    if constexpr (std::is_same_v<TypeParam, ComboLibrarian>) {
        EXPECT_TRUE(this->wire().empty()) << "the combo window's does nothing";
    }

    struct View {
        const char* name;
        int height;
    };
    for (const View& v : std::vector<View>{{"ViewExpanded", 48}, {"ViewNameOnly", 20}, {"ViewNamesandCategory", 32}}) {
        SCOPED_TRACE(v.name);
        this->notices.clear();
        ASSERT_TRUE(items[v.name]());
        const auto rows = this->noticesOf(NewLibrary_Module::kViewModeTopic);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].index, D::kLists);
        EXPECT_EQ(rows[0].value, v.height);
    }

    // Cut takes exactly the selected rows; Clear Category empties the category.
    for (int i = 0; i < 10; ++i) {
        Bytes b = test::counting(TestFixture::kBlock, static_cast<std::uint8_t>(i));
        this->lib().AddItem(b, 3);
    }
    this->lib().Current_Cat = 3;
    this->logic->DISPLAY_CATS();
    this->libList.selectRows({2, 5});
    const Bytes two = this->lib().getItem(2, 3), five = this->lib().getItem(5, 3);
    ASSERT_TRUE(items["Librarian_Cut"]());
    EXPECT_EQ(this->lib().getCatSize(3), 8);
    ASSERT_EQ(this->lib().COPY_COUNT, 2);
    EXPECT_EQ(this->lib().COPY[0].GetData(), two);
    EXPECT_EQ(this->lib().COPY[1].GetData(), five);
    ASSERT_TRUE(items["Librarian_ClearCategory"]());
    EXPECT_EQ(this->lib().getCatSize(3), 0);
    // The tile count reads "-" once the category is empty.
    EXPECT_EQ(this->logic->Tiles().getNumOfItems(3), "-");

    this->dialogs.clear();
    // The generator never opened in this fixture, so the offspring item reports nothing to paste.
    ASSERT_TRUE(items["Librarian_AddTopOffspring"]());
    EXPECT_EQ(this->dialogs.messages(), std::vector<std::string>{"Nothing to paste!"});
    this->dialogs.clear();
    ASSERT_TRUE(items["Librarian_Save"]());
    // With the library emptied, the save item shows a message. asked() holds only that entry, so
    // no save dialog opened.
    EXPECT_EQ(this->dialogs.messages(), std::vector<std::string>{"Nothing to save."});
    EXPECT_EQ(this->dialogs.asked().size(), 1u) << "and no dialog";

    this->dialogs.clear();
    this->dialogs.answerFile(std::nullopt);
    ASSERT_TRUE(items["File_LoadSysexFile"]());
    ASSERT_EQ(this->dialogs.asked().size(), 1u);
    EXPECT_EQ(this->dialogs.asked()[0].kind, "open") << "the bank loader's file";

    this->notices.clear();
    // MIDI setup posts on MIDI_IO's topic.
    ASSERT_TRUE(items["MIDI_MidiSetup"]());
    EXPECT_FALSE(this->noticesOf(MIDI_IO::kTopic).empty());

    for (const char* help : {"Help_HelpOnLine", "HelpEditorHomePage"}) ASSERT_TRUE(items[help]());
    // Both help items go through menuCallees.openUrl, which resetMenuCallees restores afterwards.
    EXPECT_EQ(urls, (std::vector<std::string>{"https://" + std::string(App::kProjectHost) + "/zovav/manual",
                                              "https://" + std::string(App::kProjectHost) + "/zovav/"}));
    App::resetMenuCallees();

    // Quit from this window hides it and leaves QUITED false.
    ASSERT_TRUE(items["File_Quit"]());
    EXPECT_TRUE(this->view.hidden) << "Quit only hides the window";
    EXPECT_FALSE(Additions_Module::QUITED);
}

// Drops on the library grid. A bank record (S7) is appended to category 2, and the list is shown
// again with 4 rows. A drop of the grid's own rows with sources (2,0) and (2,2) swaps rows 0 and
// 2, and DRAG_COUNT ends at 0.
TEST_F(LibrarianLogic, ALibraryGridDropAddsToTheCurrentCategoryOrSwapsTwoOfItsRowsAndRepaintsTheGrid) {
    New_LIBW_Module::DRAG_P = std::make_unique<drag_Class_Prg>();
    drag_Class_Prg& drag = *New_LIBW_Module::DRAG_P;
    // Trimmed names of category 2 in row order.
    const auto names = [] {
        std::vector<std::string> out;
        for (long long i = 0; i < Module_List::P_LIB.getCatSize(2); ++i) {
            T4_Program p;
            p.SetData(Module_List::P_LIB.getItem(i, 2));
            out.push_back(p.trimName());
        }
        return out;
    };
    for (int i = 0; i < 3; ++i) {
        T4_Program p;
        p.SetData(test::counting(400, static_cast<std::uint8_t>(i)));
        p.SetName("L" + std::to_string(i));
        Bytes b = p.GetData();
        Module_List::P_LIB.AddItem(b, 2);
    }
    Module_List::P_LIB.Current_Cat = 2;
    logic->DISPLAY_CATS();
    // Loads one program into the drag object, starts a drag ID and returns the item a drop would
    // carry.
    const auto load = [&drag](const std::string& tag, const T4_Program& record) {
        drag.add_Program(record, true);
        drag.DRAG_ID = DragRegistry::start();
        return DragItem{tag, DragKind::Program, drag.DRAG_ID};
    };

    // A bank record: added to the category, which shows again.
    const DragItem fromBank = load(DragTag::kBank, DM::T4_PROG[1][7]);
    libGrid->events.DropObject(fromBank, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"L0", "L1", "L2", "S7"}));
    EXPECT_EQ(libList.rows, 4) << "the grid shows the category again";

    // One of the grid's own rows onto another: swapped, and the grid repaints.
    libList.selectRows({0});
    const DragItem own = load(DragTag::kLibrary, DM::T4_PROG[1][0]);
    drag.Source_A(2, 0);
    drag.Source_B(2, 2);
    const int before = libList.selectionOperations;
    libGrid->events.DropObject(own, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"L2", "L1", "L0", "S7"}));
    EXPECT_GT(libList.selectionOperations, before) << "the grid repaints its rows";
    EXPECT_EQ(drag.DRAG_COUNT, 0);
}

// DISPLAY_BANK writes exactly five menu items and four tips, each with the bank's letter plus a
// blank; bank 7 gives "" instead. It repaints and keeps the selection, the scroll position,
// Cur_SPr and Cur_SBn.
TEST_F(LibrarianLogic, DisplayBankNamesTheCurrentBankInFiveItemsAndFourTooltipsAndTouchesNothingElse) {
    struct Case {
        int bank;
        const char* n;  // the bank's short name as it appears in every text
    };
    for (const Case& c : std::vector<Case>{{0, "A "}, {1, "B "}, {2, "C "}, {3, "D "}, {7, ""}}) {
        SCOPED_TRACE(c.bank);
        PM::Cur_SBn = c.bank;
        // Selection, program number, repaint count and scroll count are set or read before each
        // call so they can be checked unchanged afterwards.
        bankList.selectRows({3, 4});
        PM::Cur_SPr = 9;
        const int repaints = bankList.repaints;
        const int scrolled = bankList.scrolledToTop;
        view.menu.clear();
        view.tips.clear();
        logic->DISPLAY_BANK();
        const std::string n = c.n;
        EXPECT_EQ(view.menu,
                  (std::map<std::string, std::string>{{"Bank_LoadUserBank", "Load to Bank " + n},
                                                      {"Bank_SaveUserBank", "Save Bank " + n},
                                                      {"MIDI_TransmitUserBank", "Transmit Bank " + n},
                                                      {"MIDI_ReceiveUserBank", "Receive Bank " + n},
                                                      {"Librarian_LoadFromUserBank", "Load from Bank " + n}}));
        EXPECT_EQ(view.tips, (std::map<std::string, std::string>{{"but_Bank_LOAD", "Load Bank"},
                                                                 {"but_Bank_SAVE", "Save " + n + " Bank"},
                                                                 {"but_Bank_REC", "Receive " + n + " Bank"},
                                                                 {"but_Bank_TRAN", "Send " + n + " Bank to Zezu4"}}));
        EXPECT_GT(bankList.repaints, repaints) << "the grid paints the bank again";
        EXPECT_EQ(bankList.selected, (std::vector<long long>{3, 4}));
        EXPECT_EQ(bankList.scrolledToTop, scrolled);
        EXPECT_EQ(PM::Cur_SPr, 9);
        EXPECT_EQ(PM::Cur_SBn, c.bank);
    }
    // Left over from bank 7: "Save " + "" + " Bank" leaves two blanks.
    EXPECT_EQ(view.tips["but_Bank_SAVE"], "Save  Bank") << "no bank: two blanks";
    PM::Cur_SBn = 0;
    logic->DISPLAY_BANK();
    EXPECT_EQ(view.tips["but_Bank_SAVE"], "Save A  Bank");
}

// The Transmit item is rewritten, and one list.Cur_SBn notice raised, only when the current bank
// actually changes, whether by button, by Select_Program or by a bank select from the instrument.
// Bank 9 is ignored, and no change sends MIDI.
TEST_F(LibrarianLogic, EveryChangeOfTheCurrentBankRenamesItInTheWindow) {
    MIDI_Module::installIntake();
    // Counts events starting with "list.Cur_SBn"; rfind at position 0 is a prefix test.
    const auto bankNotices = [this] {
        return std::count_if(events.begin(), events.end(),
                             [](const std::string& e) { return e.rfind("list.Cur_SBn", 0) == 0; });
    };
    struct Case {
        const char* name;
        std::function<void()> act;
        int bank;               // current afterwards
        const char* transmit;   // the Transmit item's text afterwards; "" when it was not written
        long long bankNotices;  // bank-change notices raised
    };
    const std::vector<Case> cases{
        {"button C", [this] { logic->ButB_Changed(2); }, 2, "Transmit Bank C ", 1},
        {"the button of the bank shown", [this] { logic->ButB_Changed(1); }, 1, "Transmit Bank B ", 0},
        {"a program of bank D chosen elsewhere", [] { List_Module::Select_Program(3, 6, false, false, false); }, 3,
         "Transmit Bank D ", 1},
        {"bank select 3 from the instrument",
         [this] {
             // The case is named bank select 3, and Cur_SBn is expected to become 3.
             instrument->send({0xB0, 0x20, 0x03});
         },
         3, "Transmit Bank D ", 1},
        {"a program of the bank shown chosen elsewhere", [] { List_Module::Select_Program(1, 6, false, false, false); },
         1, "", 0},
        {"bank select 1, the bank shown",
         [this] {
             instrument->send({0xB0, 0x20, 0x01});
         },
         1, "", 0},
        {"bank select 9: no such bank",
         [this] {
             instrument->send({0xB0, 0x20, 0x09});
         },
         1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PM::Cur_SBn = 1;
        view.menu.clear();
        events.clear();
        midi.clearSent();
        c.act();
        EXPECT_EQ(PM::Cur_SBn, c.bank);
        // operator[] inserts an empty caption when nothing was written. That is why "" means not
        // written, and why the size check runs only when text was expected.
        EXPECT_EQ(view.menu["MIDI_TransmitUserBank"], c.transmit);
        if (*c.transmit) EXPECT_EQ(view.menu.size(), 5u);
        EXPECT_EQ(bankNotices(), c.bankNotices);
        EXPECT_TRUE(wire().empty()) << "a bank change sends nothing";
    }
}

// With Use Loaded Data off, pressing a row selects it on the instrument with the listed bytes. The
// edit buffer takes the slot only if it is a whole 400-byte record. With it on, a whole record
// goes out as a dump and a 120-byte one sends nothing.
TEST_F(LibrarianLogic, UseLoadedDataSendsTheStoredCopyElseSelectsTheProgramOnTheInstrument) {
    T4_Program& shortOne = DM::T4_PROG[1][9];
    shortOne.SetData(test::counting(120, 5));
    const Bytes& whole = *DM::T4_PROG[1][6].Data;
    const Bytes selectSix{0xB0, 0x20, 0x01, 0xC0, 0x06, 0xF0, 0x01, 0x26, 0x05, 0x01, 0x06, 0xF7};
    const Bytes selectNine{0xB0, 0x20, 0x01, 0xC0, 0x09, 0xF0, 0x01, 0x26, 0x05, 0x01, 0x09, 0xF7};
    struct Case {
        const char* name;
        bool led;
        long long row;
        Bytes wire;
        bool editTakesTheSlot;
    };
    const std::vector<Case> cases{
        {"off, whole record", false, 6, selectSix, true},
        {"off, short record", false, 9, selectNine, false},
        {"on, whole record", true, 6, test::dumpMessage(0x03, {}, whole), true},
        {"on, short record", true, 9, {}, false},
    };
    T4_Program& edit = DM::T4_PRGE[static_cast<std::size_t>(PM::CUR_CHANNEL)];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A distinct edit buffer lets the check tell whether the slot replaced it.
        const Bytes before = test::counting(400, 77);
        edit.SetData(before);
        view.loadedData = c.led;
        // An empty selection makes each press a new choice.
        bankList.selectRows({});
        midi.clearSent();
        bankList.press(c.row);
        clock.advance(200);  // the dump goes once the line is free
        EXPECT_EQ(PM::Cur_SPr, c.row);
        EXPECT_EQ(wire(), c.wire);
        EXPECT_EQ(*edit.Data, c.editTakesTheSlot ? *DM::T4_PROG[1][static_cast<std::size_t>(c.row)].Data : before);
    }
    // A 400-byte program in a dump message comes to 444 bytes.
    EXPECT_EQ(test::dumpMessage(0x03, {}, whole).size(), 444u);
}

// PushEdB_Changed sends the current program number of the bank shown. Row 4 picked in bank A, then
// bank B shown, sends bank B slot 4 (B-5), hides the window and shows the editor. A 50-byte slot
// sends nothing, but the editor still shows.
TEST_F(LibrarianLogic, EditTakesTheCurrentNumberOfTheBankShownHidesTheWindowAndShowsTheEditor) {
    for (std::size_t s = 0; s < 128; ++s)
        DM::T4_PROG[0][s].SetData(test::counting(400, static_cast<std::uint8_t>(s + 50)));
    int shown = 0;
    EditX::hooks.Show = [&shown] { ++shown; };
    PM::Cur_SBn = 0;
    bankList.press(4);
    logic->ButB_Changed(1);
    midi.clearSent();
    logic->PushEdB_Changed();
    EXPECT_EQ(wire(), test::dumpMessage(0x03, {}, *DM::T4_PROG[1][4].Data)) << "B-5: bank B, A's number";
    EXPECT_TRUE(view.hidden);
    EXPECT_EQ(shown, 1);

    // A slot that is not whole sends nothing, and the editor still comes forward.
    DM::T4_PROG[1][4].SetData(test::counting(50));
    view.hidden = false;
    midi.clearSent();
    logic->PushEdB_Changed();
    EXPECT_TRUE(wire().empty());
    EXPECT_TRUE(view.hidden);
    EXPECT_EQ(shown, 2);
}

// After ButB_Changed(2), Load, Save, Receive and Transmit all address bank C. Load passes bank 2
// to the handler, Save suggests "Program Bank C", Receive sets Receive_TYPE 3 and fills all 128
// slots, and Transmit builds P5P_Bank[2] only.
TEST_F(LibrarianLogic, BankCommandsActOnTheBankShown) {
    MIDI_Module::installIntake();
    for (std::size_t s = 0; s < 128; ++s) DM::T4_PROG[2][s].SetData(test::counting(400, static_cast<std::uint8_t>(s)));
    logic->ButB_Changed(2);
    std::vector<std::string> calls;
    // Replaces the load handler to record its bank; defaultHandlers restores it below.
    Files_Module::handlers.loadProgramBank = [&](const Bytes&, int bank) {
        calls.push_back("load 3 bank " + std::to_string(bank));
        return true;
    };
    test::TempFolder folder;
    const auto source = folder / "bank.t4b";
    {
        std::ofstream out(source, std::ios::binary);
        // Any 20-byte file serves, since the replaced handler ignores the bytes.
        out << std::string(20, 'x');
    }
    dialogs.answerFile(source.string());
    logic->but_Bank_LOAD_Changed();
    dialogs.answerFile(std::nullopt);
    logic->but_Bank_SAVE_Changed();
    EXPECT_EQ(calls, (std::vector<std::string>{"load 3 bank 2"}));
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].kind, "open");
    EXPECT_EQ(dialogs.asked()[1].kind, "save");
    EXPECT_EQ(dialogs.asked()[1].suggested, "Program Bank C");
    Files_Module::handlers = Files_Module::defaultHandlers();

    // Receive: the reception window for bank C; its start fills the bank
    // from the instrument and the grid shows it.
    for (std::size_t s = 0; s < 128; ++s)
        instrument->programs[2][s] = test::keptByInstrument(test::counting(400, static_cast<std::uint8_t>(s + 90)));
    logic->but_Bank_REC_Changed();
    EXPECT_EQ(MIDI_Module::Receive_TYPE, 3);
    EXPECT_EQ(noticesOf(M_REC::kShowTopic).size(), 1u);
    const int repaints = bankList.repaints;
    M_REC::StartCom_Action();
    // Allows 200 ms per slot for all 128.
    clock.advance(128 * 200);
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[2][s].Data, instrument->programs[2][s]) << s;
    EXPECT_FALSE(noticesOf(M_REC::kProgressTopic).empty());
    EXPECT_GT(bankList.repaints, repaints);

    // Transmit: a bank object of copies, which later changes of the bank leave alone.
    logic->but_Bank_TRAN_Changed();
    const auto object = Module_List::P5P_Bank[2];
    ASSERT_TRUE(object);
    const Bytes sent = *DM::T4_PROG[2][0].Data;
    // Changing the bank after Transmit must leave the object's record 0 as sent.
    DM::T4_PROG[2][0].SetData(test::counting(400, 3));
    ASSERT_TRUE(object->PRG[0].Data);
    EXPECT_EQ(*object->PRG[0].Data, sent);
    EXPECT_FALSE(Module_List::P5P_Bank[1]);
}

// The library as category sizes and the blocks of one category.
std::map<long long, long long> categorySizes() {
    // Non-empty categories of the program library with their sizes; an empty map means an empty
    // library.
    std::map<long long, long long> sizes;
    for (long long cat = 0; cat < kLibraryCategories; ++cat)
        if (Module_List::P_LIB.getCatSize(cat) > 0) sizes[cat] = Module_List::P_LIB.getCatSize(cat);
    return sizes;
}

// Bank to library for bank B, with slots 3 and 4 in category 2 and slot 9 in 7; each case starts
// with one record in category 2. One row files under its own category and shows it. OK gives
// category 2 three rows ending with slot 4, NO files all three under 0, and Cancel adds nothing.
// The bank never changes.
TEST_F(LibrarianLogic, BankToLibraryCopiesTheChosenSlotsOfTheirOwnBankAndNeverChangesTheBank) {
    for (auto [slot, cat] : std::vector<std::pair<std::size_t, long long>>{{3, 2}, {4, 2}, {9, 7}})
        DM::T4_PROG[1][slot].SetCat(cat);
    const auto bank = DM::T4_PROG[1];
    const auto blockOf = [](long long cat, long long row) { return Module_List::P_LIB.getItem(row, cat); };
    struct Case {
        const char* name;
        std::vector<long long> rows;
        int answer;  // -1: no question
        std::map<long long, long long> sizes;
        long long shown;  // the category shown afterwards
    };
    const std::vector<Case> cases{
        {"no row", {}, -1, {{2, 1}}, 2},
        {"one row: its own category, shown", {9}, -1, {{2, 1}, {7, 1}}, 7},
        {"three rows, OK: each to its own", {3, 4, 9}, kOK, {{2, 3}, {7, 1}}, 2},
        {"three rows, NO: all to 0", {3, 4, 9}, kNO, {{0, 3}, {2, 1}}, 2},
        {"three rows, Cancel", {3, 4, 9}, kCancel, {{2, 1}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Module_List::P_LIB.ClearAll();
        addRecords(2, 1);
        Module_List::P_LIB.Current_Cat = 2;
        logic->DISPLAY_CATS();
        dialogs.clear();
        if (c.answer >= 0) dialogs.answer(c.answer);
        bankList.selectRows(c.rows);
        logic->but_ARROW_toLib_Action();
        EXPECT_EQ(categorySizes(), c.sizes);
        EXPECT_EQ(Module_List::P_LIB.Current_Cat, c.shown);
        // The grid's row count must match the size of the category shown.
        EXPECT_EQ(libList.rowCount(), Module_List::P_LIB.getCatSize(c.shown)) << "the grid shows it";
        EXPECT_EQ(dialogs.asked().size(), c.answer >= 0 ? 1u : 0u);
        for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[1][s].Data, *bank[s].Data) << s;
        if (c.answer == kOK) {
            Bytes expected = *bank[4].Data;
            EXPECT_EQ(blockOf(2, 2), expected) << "the last copy of category 2 is slot 4, in row order";
        }
        if (c.answer == kNO)
            for (long long r = 0; r < 3; ++r) EXPECT_EQ(blockOf(0, r)[117], 0) << "filed under 0";
        if (c.rows.size() == 1) EXPECT_EQ(blockOf(7, 0), *bank[9].Data);
    }

    // A bank select arriving while the question is open: the rows' own bank is copied.
    MIDI_Module::installIntake();
    Module_List::P_LIB.ClearAll();
    dialogs.clear();
    bankList.selectRows({3, 4});
    // A bank select to C arrives while the question is open; the copied rows must still come from
    // bank B.
    dialogs.whileOpen([this] { instrument->send({0xB0, 0x20, 0x02}); });
    dialogs.answer(kNO);
    logic->but_ARROW_toLib_Action();
    ASSERT_EQ(PM::Cur_SBn, 2) << "the bank moved meanwhile";
    ASSERT_EQ(Module_List::P_LIB.getCatSize(0), 2);
    Bytes first = *bank[3].Data;
    // Filing under 0 rewrites byte 117, where the program record holds its category in these
    // tests.
    first[117] = 0;
    EXPECT_EQ(blockOf(0, 0), first) << "bank B's slot, not bank C's";
}

// Library to bank queues a write job for the bank shown, starting at the selected bank row. Row
// 125 of bank A with five library rows yields three items for slots 125–127, shown 1-based as
// A-126 … A-128. Nothing is queued unless both lists have a selection.
TEST_F(LibrarianLogic, LibraryToBankQueuesTheSelectedRecordsForTheBankShownUpToTheLastSlot) {
    PM::Cur_SBn = 0;
    for (std::size_t s = 0; s < 128; ++s) {
        DM::T4_PROG[0][s].SetData(test::counting(400, static_cast<std::uint8_t>(s + 30)));
        DM::T4_PROG[0][s].SetName("A" + std::to_string(s));
    }
    addRecords(0, 5);
    logic->DISPLAY_CATS();

    // Nothing without a bank row or without a library row.
    libList.selectRows({0, 1, 2, 3, 4});
    logic->but_ARROW_toBank_Action();
    EXPECT_FALSE(WriteSpool::window);
    libList.selectRows({});
    bankList.selectRows({125});
    logic->but_ARROW_toBank_Action();
    EXPECT_FALSE(WriteSpool::window);

    // Bank A row 125 and five rows: three entries, for slots 125-127.
    libList.selectRows({0, 1, 2, 3, 4});
    logic->but_ARROW_toBank_Action();
    ASSERT_TRUE(WriteSpool::window);
    const SpoolJob& job = WriteSpool::window->job;
    EXPECT_EQ(job.lineA, "Write/Replace Programs: ");
    EXPECT_EQ(job.lineB, "A-126  . . . A-128 in the Bank?");
    ASSERT_EQ(job.items.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(job.items[i].bank, 0);
        EXPECT_EQ(job.items[i].slot, 125 + static_cast<long long>(i));
    }
    // Another bank chosen before the sending: bank A is still written.
    logic->ButB_Changed(1);
    WriteSpool::window->PushOK_Action();
    // Time for the three writes to finish.
    clock.advance(5000);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(*DM::T4_PROG[0][125 + i].Data, Module_List::P_LIB.getItem(static_cast<long long>(i), 0)) << i;
    EXPECT_EQ(DM::T4_PROG[1][125].trimName(), "S125");
    // Clears the spool window before the next job.
    WriteSpool::reset();

    // Bank B row 0 and one row: the singular, with the name there now.
    bankList.selectRows({0});
    libList.selectRows({3});
    logic->but_ARROW_toBank_Action();
    ASSERT_TRUE(WriteSpool::window);
    EXPECT_EQ(WriteSpool::window->job.lineA, "Write/Replace Program: ");
    // A single row gives the singular text and names the slot's current record, S0 in bank B.
    EXPECT_EQ(WriteSpool::window->job.lineB, "B-1 S0 in the Bank?");
    EXPECT_EQ(WriteSpool::window->job.items.size(), 1u);
}

// Program offspring. If the generator never opened, a message shows. If it opened, the librarian
// is shown and Current_Cat gets the first TOP_P_KidsCount offspring. A count of 1200 adds 1001,
// the size of the store filled above.
TEST_F(LibrarianLogic, TopOffspringAreAppendedToTheCurrentCategoryOnceTheGeneratorHasOpened) {
    const auto librarianShown = [this] {
        std::size_t n = 0;
        for (const Notice& notice : noticesOf(Windows::kTopic))
            n += notice.index == static_cast<int>(Windows::Id::P_BANK) && notice.text == Windows::kShow;
        return n;
    };
    for (std::size_t i = 0; i < DM::kKeeperSlots; ++i)
        DM::TOP_P_Kids[i].SetData(test::counting(400, static_cast<std::uint8_t>(i + 11)));
    struct Case {
        const char* name;
        bool opened;
        int kids;
        long long added;
        bool message;
    };
    for (const Case& c : std::vector<Case>{{"generator never opened", false, 4, 0, true},
                                           {"opened, empty list", true, 0, 0, false},
                                           {"opened, four offspring", true, 4, 4, false},
                                           {"a count beyond the store", true, 1200, 1001, false}}) {
        SCOPED_TRACE(c.name);
        Module_List::P_LIB.ClearAll();
        Module_List::P_LIB.Current_Cat = 7;
        DM::Win_GENE_P = c.opened;
        DM::TOP_P_KidsCount = c.kids;
        dialogs.clear();
        const std::size_t shows = librarianShown();
        const std::size_t refreshes = view.refreshed.size();
        logic->CopyFromTopToLib();
        // A show notice is expected exactly when no message appeared.
        EXPECT_EQ(librarianShown(), shows + (c.message ? 0 : 1)) << "code 501";
        EXPECT_EQ(Module_List::P_LIB.getCatSize(7), c.added);
        EXPECT_EQ(dialogs.messages(),
                  c.message ? std::vector<std::string>{"Nothing to paste!"} : std::vector<std::string>{});
        EXPECT_EQ(view.refreshed.size() > refreshes, !c.message) << "DISPLAY_CATS";
        EXPECT_EQ(Module_List::P_LIB.Current_Cat, 7);
    }
    // The four, in list order, each now carrying category 7; the library
    // holds blocks of its own.
    Module_List::P_LIB.ClearAll();
    DM::TOP_P_KidsCount = 4;
    logic->CopyFromTopToLib();
    for (std::size_t i = 0; i < 4; ++i) {
        const T4_Program& kid = DM::TOP_P_Kids[i];
        EXPECT_EQ((*kid.Data)[117], 7);
        EXPECT_EQ(Module_List::P_LIB.getItem(static_cast<long long>(i), 7), *kid.Data);
        (*kid.Data)[0] ^= 0xFF;
        EXPECT_NE(Module_List::P_LIB.getItem(static_cast<long long>(i), 7), *kid.Data) << "a copy";
    }
}

// New empties the library after NO, or after OK with a written save; Current_Cat then becomes 0
// and the list is empty. Cancel, a cancelled dialog or a failed write keep the library's collected
// bytes.
TEST_F(LibrarianLogic, NewEmptiesTheLibraryOnlyAfterNoOrAWrittenSave) {
    test::TempFolder folder;
    struct Case {
        const char* name;
        int answer;
        bool dialog;
        std::optional<std::string> chosen;
        bool emptied;
    };
    const std::vector<Case> cases{
        {"OK, written", kOK, true, (folder / "lib.t4l").string(), true},
        {"OK, dialog cancelled", kOK, true, std::nullopt, false},
        {"OK, write failed", kOK, true, (folder / "gone" / "lib.t4l").string(), false},
        {"NO", kNO, false, std::nullopt, true},
        {"Cancel", kCancel, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Module_List::P_LIB.ClearAll();
        addRecords(3, 4);
        Module_List::P_LIB.Current_Cat = 3;
        logic->DISPLAY_CATS();
        const Bytes before = Module_List::P_LIB.file_Collect();
        dialogs.clear();
        dialogs.answer(c.answer);
        if (c.dialog) dialogs.answerFile(c.chosen);
        logic->but_Lib_NEW_Changed();
        EXPECT_EQ(dialogs.asked().front().text, "Would you like to save changes to the library?");
        if (c.emptied) {
            EXPECT_TRUE(categorySizes().empty());
            EXPECT_EQ(Module_List::P_LIB.Current_Cat, 0);
            EXPECT_EQ(libList.rowCount(), 0);
        } else {
            EXPECT_EQ(Module_List::P_LIB.file_Collect(), before);
        }
    }
}

// Add Current sends its request and returns at once. The reply, with byte 117 set to 5, arrives
// within 500 ms, becomes the third row of category 5 and is shown with count "(3)". With the
// instrument silent, "Check connection." appears and the edit buffer's own copy is filed under 9.
TEST_F(LibrarianLogic, AddCurrentProgramAddsTheInstrumentsReplyOrAfterTheTimeOutTheEditorsCopy) {
    MIDI_Module::installIntake();
    installLibraryTargets();
    Bytes played = test::counting(400, 61);
    played[117] = 5;
    instrument->programEdit = test::keptByInstrument(played);
    addRecords(5, 2);
    Module_List::P_LIB.Current_Cat = 2;
    logic->DISPLAY_CATS();

    midi.clearSent();
    logic->but_Lib_AddCur_Changed();
    // Only the request has gone out, so category 5 still holds its two records.
    EXPECT_EQ(wire(), (Bytes{0xF0, 0x01, 0x26, 0x06, 0xF7})) << "the request, and the handler returns";
    EXPECT_EQ(Module_List::P_LIB.getCatSize(5), 2);
    clock.advance(500);
    EXPECT_EQ(Module_List::P_LIB.getCatSize(5), 3);
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 5);
    EXPECT_EQ(libList.rowCount(), 3);
    EXPECT_EQ(Module_List::P_LIB.getItem(2, 5), instrument->programEdit) << "the last row";
    EXPECT_EQ(logic->Tiles().getNumOfItems(5), "(3)");

    // No reply: "Check connection." and the edit buffer's own copy.
    instrument->silent = true;
    T4_Program& edit = DM::T4_PRGE[static_cast<std::size_t>(PM::CUR_CHANNEL)];
    Bytes own = test::counting(400, 99);
    own[117] = 9;
    edit.SetData(own);
    dialogs.clear();
    logic->but_Lib_AddCur_Changed();
    clock.advance(5000);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Check connection."});
    ASSERT_EQ(Module_List::P_LIB.getCatSize(9), 1);
    EXPECT_EQ(Module_List::P_LIB.getItem(0, 9), own);
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 9);
}

// The library's Edit button does nothing without a row. With row 2 selected it sends that record
// as one dump, hides the window and shows the editor once.
TEST_F(LibrarianLogic, LibraryEditSendsTheChosenRecordHidesTheWindowAndShowsTheEditor) {
    int shown = 0;
    EditX::hooks.Show = [&shown] { ++shown; };
    addRecords(0, 3);
    logic->DISPLAY_CATS();
    logic->PushEdL_Changed();
    EXPECT_FALSE(view.hidden) << "no row: the window stays";
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(wire().empty());

    libList.selectRows({2});
    midi.clearSent();
    logic->PushEdL_Changed();
    EXPECT_EQ(wire(), test::dumpMessage(0x03, {}, Module_List::P_LIB.getItem(2, 0)));
    EXPECT_TRUE(view.hidden);
    EXPECT_EQ(shown, 1);
}

// With Auto Audition on, each pressed row is sent as a dump once the line is free. Rows pressed
// 200 ms apart give two dumps, while rows pressed back to back send only the last. With it off,
// only a click inside the send icon sends, and AutoLAA_Clicked repaints the grid once.
TEST_F(LibrarianLogic, AutoAuditionSendsEachChosenRowElseOnlyTheSendIconDoes) {
    addRecords(0, 3);
    logic->DISPLAY_CATS();
    view.audition = true;
    midi.clearSent();
    libList.press(1);
    clock.advance(200);
    libList.press(2);
    clock.advance(200);
    Bytes both = test::dumpMessage(0x03, {}, Module_List::P_LIB.getItem(1, 0));
    const Bytes second = test::dumpMessage(0x03, {}, Module_List::P_LIB.getItem(2, 0));
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(wire(), both) << "one dump per chosen row";
    // Rows chosen faster than a dump leaves: only the last goes.
    midi.clearSent();
    libList.press(0);
    libList.press(1);
    clock.advance(200);
    EXPECT_EQ(wire(), test::dumpMessage(0x03, {}, Module_List::P_LIB.getItem(1, 0)));

    view.audition = false;
    midi.clearSent();
    libList.press(0);
    EXPECT_TRUE(wire().empty()) << "choosing sends nothing";
    // The click lands 4 pixels inside the icon's corner, which is computed from the row height and
    // the list width.
    const SendIconPlace icon = sendIconPlace(libList.height, libList.widthPx);
    libList.click(0, static_cast<int>(icon.x) + 4, static_cast<int>(icon.y) + 4);
    EXPECT_EQ(wire(), test::dumpMessage(0x03, {}, Module_List::P_LIB.getItem(0, 0)));

    logic->AutoLAA_Clicked();
    EXPECT_EQ(view.reshows, 1) << "the grid paints again at once";
}

}  // namespace
}  // namespace vx
