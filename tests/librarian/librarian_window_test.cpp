// The librarian window's logic behind a recording view, without Qt: what
// the grids are told, what its displays show, the re-layout, the arrow to
// the library with its question, the tiles, the bank buttons, the close
// that only hides, and the menu items it answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/menu_handlers.h"
#include "app/quit_request.h"
#include "app/window_stand_ins.h"
#include "librarian/librarian_window.h"
#include "librarian/librarian_windows.h"
#include "librarian/list_module.h"
#include "performance/key_play_module.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/recording_renames.h"
#include "support/recording_tiles_view.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

constexpr int kCancel = 0, kOK = 1, kNO = 2;  // the three-answer box

class RecordingLibrarianView : public LibrarianView, public test::RecordingTilesView {
public:
    CategoryTilesView& tilesView() override { return *this; }
    void setMenuCaption(const std::string& item, const std::string& text) override {
        menu[item] = text;
        log.push_back("menu " + item);
    }
    void setToolTip(const std::string& control, const std::string& text) override { tips[control] = text; }
    void setCurrentLabel(const std::string& text) override {
        RecordingTilesView::setCurrentLabel(text);
        log.push_back("label");
    }
    bool useLoadedData() const override { return loadedData; }
    bool autoAudition() const override { return audition; }
    long long windowLeft() const override { return 40; }
    long long windowTop() const override { return 30; }
    long long contentHeight() const override {
        log.push_back("height");
        return height;
    }
    void reshowLibraryGrid() override { ++reshows; }
    void hideWindow() override { hidden = true; }
    Box place(const std::string& control, int index) const override {
        auto it = boxes.find(key(control, index));
        return it == boxes.end() ? Box{} : it->second;
    }
    void moveControl(const std::string& control, int index, int left, int top) override {
        Box& b = boxes[key(control, index)];
        b.left = left;
        b.top = top;
    }
    void setBackground(unsigned rgb) override { background = rgb; }
    void focusWindow() override { ++focused; }
    static std::string key(const std::string& control, int index) { return control + "#" + std::to_string(index); }

    std::map<std::string, Box> boxes;
    unsigned background = 0x0F0F0F;
    int focused = 0;

    mutable std::vector<std::string> log;
    std::map<std::string, std::string> menu;
    std::map<std::string, std::string> tips;
    int reshows = 0;
    bool loadedData = false;
    bool audition = false;
    long long height = 760;
    bool hidden = false;
};

// The program librarian's logic on fake lists placed where the window puts them.
class LibrarianLogic : public test::EditorTest {
protected:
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
        PM::Cur_SBn = 1;
    }
    void TearDown() override {
        logic.reset();
        libGrid.reset();
        bankGrid.reset();
        test::EditorTest::TearDown();
    }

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

TEST_F(LibrarianLogic, OpeningSetsTheFlagAndShowsTheCurrentCategoryWhichTheCoreCanAskForAgain) {
    addRecords(6, 3);
    Module_List::P_LIB.Current_Cat = 6;
    Module_List::P_LIB.Cat_Label[6] = "Pads";
    logic->Event_Open();
    EXPECT_TRUE(DM::Win_P_Lib);
    EXPECT_EQ(libList.rowCount(), 3);
    EXPECT_EQ(view.current, "Pads");
    EXPECT_EQ(view.refreshed.size(), 24u);

    addRecords(6, 2);
    P_BANK::DISPLAY_CATS();
    EXPECT_EQ(libList.rowCount(), 5) << "the core's DISPLAY_CATS reaches the window";
    EXPECT_EQ(view.refreshed.size(), 48u);

    logic.reset();
    P_BANK::DISPLAY_CATS();
    EXPECT_EQ(view.refreshed.size(), 48u) << "a window that is gone is not reached";
}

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
        PM::Cur_SPr = 17;
        logic->ButB_Changed(c.button);
        EXPECT_EQ(PM::Cur_SBn, c.button);
        EXPECT_EQ(PM::Cur_SPr, 17) << "the program number stays";
        EXPECT_EQ(view.menu["Bank_LoadUserBank"], c.menuLoad);
        EXPECT_EQ(view.tips["but_Bank_SAVE"], c.tipSave);
        EXPECT_EQ(view.tips["but_Bank_TRAN"], c.tipSend);
        EXPECT_EQ(view.tips["but_Bank_LOAD"], "Load Bank");
    }
    EXPECT_EQ(view.menu.size(), 5u);
    EXPECT_TRUE(wire().empty());
}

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
        Module_List::P_LIB.ClearAll();
        dialogs.clear();
        if (c.answer >= 0) dialogs.answer(c.answer);
        bankList.selectRows(c.rows);
        logic->but_ARROW_toLib_Action();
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

TEST_F(LibrarianLogic, TilesChooseTheCategoryAndTheMoveTargetOnlyWhileTheLibraryTakesInput) {
    auto& tiles = logic->Tiles();
    addRecords(17, 4);
    Module_List::P_LIB.Cat_Label[17] = "Bells";
    EXPECT_EQ(tiles.GetCaption(17), "Bells");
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

TEST_F(LibrarianLogic, ARenameEndsWithDeactivationAndShowsInTheBankGridAndEveryLabel) {
    auto& tiles = logic->Tiles();
    logic->Event_Open();
    EXPECT_EQ(tiles.getBackColor(), 0x282828u) << "the open window's colour";
    Module_List::P_LIB.Current_Cat = 5;
    tiles.CatToChange = 5;
    tiles.CatText_Show();
    ASSERT_TRUE(view.visible);
    view.text = "Mine";
    view.log.clear();
    const int repaints = bankList.repaints;

    logic->Event_Deactivate();
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(Module_List::P_LIB.Cat_Label[5], "Mine");
    EXPECT_EQ(view.current, "Mine");
    EXPECT_GT(bankList.repaints, repaints) << "the bank grid's category rows";
    const auto at = [&](const std::string& entry) {
        return std::find(view.log.begin(), view.log.end(), entry) - view.log.begin();
    };
    EXPECT_LT(at("menu Bank_LoadUserBank"), at("label")) << "the bank, then the categories";
    EXPECT_LT(at("label"), static_cast<std::ptrdiff_t>(view.log.size()));

    // The same from the grids' side: the core's category change reaches the tiles.
    view.refreshed.clear();
    libGrid->Select_CurCat(7);
    EXPECT_EQ(view.current, Module_List::P_LIB.Cat_Label[7]);
    EXPECT_EQ(view.refreshed.size(), 24u);
}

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

TEST_F(LibrarianLogic, MenuItemsReachTheGridsByTheirNames) {
    std::map<std::string, std::function<bool()>> items;
    for (auto& [name, fn] : logic->menuHandlers()) items[name] = fn;
    addRecords(0, 3);
    logic->DISPLAY_CATS();
    libList.selectRows({0, 2});

    ASSERT_TRUE(items["Librarian_Cut"]());
    EXPECT_EQ(Module_List::P_LIB.getCatSize(0), 1);
    EXPECT_EQ(Module_List::P_LIB.COPY_COUNT, 2);
    ASSERT_TRUE(items["Librarian_Paste"]());
    EXPECT_EQ(Module_List::P_LIB.getCatSize(0), 3);

    test::RecordingRenames renames;
    ASSERT_TRUE(items["Bank_Rename"]());
    EXPECT_TRUE(renames.opened.empty()) << "no bank row selected: no rename";
    bankList.selectRows({4});
    ASSERT_TRUE(items["Bank_Rename"]());
    ASSERT_EQ(renames.opened.size(), 1u);
    EXPECT_EQ(renames.opened[0].bank, 1);
    EXPECT_EQ(renames.opened[0].slot, PM::Cur_SPr);
    const std::size_t asked = dialogs.asked().size();
    dialogs.answerFile(std::nullopt);
    ASSERT_TRUE(items["Librarian_LoadSingleProgram"]());
    ASSERT_EQ(dialogs.asked().size(), asked + 1);
    EXPECT_EQ(dialogs.asked().back().kind, "open");

    ASSERT_TRUE(items["Librarian_ClearCategory"]());
    EXPECT_EQ(Module_List::P_LIB.getCatSize(0), 0);
}

TEST_F(LibrarianLogic, OpeningPlacesTheMiddleColumnFromTheBankGridThenShowsBankCategoriesAndHeights) {
    struct Case {
        int gridWidth;
        int arrows, tiles, add, library;
    };
    for (const Case& c : std::vector<Case>{{332, 354, 404, 419, 630}, {401, 423, 473, 488, 699}}) {
        SCOPED_TRACE(c.gridWidth);
        view.boxes.clear();
        view.log.clear();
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
        const auto lastHeight = view.log.rend() - std::find(view.log.rbegin(), view.log.rend(), "height") - 1;
        EXPECT_LT(at("menu Bank_LoadUserBank"), at("label"));
        EXPECT_LT(at("label"), lastHeight);
        EXPECT_EQ(bankList.heightPx, 670);
    }
    EXPECT_EQ(view.menu["File_LoadAll"], "Load All Zezu4 Data");
    EXPECT_EQ(view.menu["File_SaveAll"], "Save All Zezu4 Data");
    EXPECT_EQ(view.menu["Librarian_LoadFile"], "Load Zezu4 File");
    EXPECT_EQ(view.tips["but_Lib_AddCur"], "Add current program to Library");
    EXPECT_EQ(view.tips["but_Lib_NEW"], "New Library");
    EXPECT_EQ(view.tips["but_Lib_LOAD"], "Load Library File");
    EXPECT_EQ(view.tips["but_Lib_SAVE"], "Save Library File");
    EXPECT_EQ(view.tips["but_Lib_IMPORT"], "Import/Add programs from files");
}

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

TEST_F(LibrarianLogic, EveryTypedKeyGoesToTheNotePlayerAndCountsAsHandled) {
    std::vector<std::string> keys;
    Key_Play_Module::hooks.PlayNoteON = [&keys](const std::string& k) {
        keys.push_back(k);
        return k == "z";
    };
    for (const char* k : {"z", "%", "\x01", ""}) EXPECT_TRUE(logic->Event_KeyDown(k)) << k;
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "%", "\x01", ""}));
    Key_Play_Module::hooks = {};
}

TEST_F(LibrarianLogic, BankWarningLetsTheBankGoOnlyAfterNoOrAWrittenSave) {
    struct Case {
        const char* name;
        int answer;
        bool writes;
        bool result;
        bool saved;
    };
    for (const Case& c : std::vector<Case>{{"Cancel", kCancel, true, false, false},
                                           {"NO", kNO, true, true, false},
                                           {"OK, written", kOK, true, true, true},
                                           {"OK, cancelled or failed", kOK, false, false, true}}) {
        SCOPED_TRACE(c.name);
        StandIns::calls.clear();
        DM::OKSelect = c.answer;
        LibrarianStandIns::bankSaveWrites = c.writes;
        EXPECT_EQ(logic->Bank_Warning(), c.result);
        EXPECT_EQ(!StandIns::calls.empty(), c.saved);
    }
    LibrarianStandIns::reset();
}

TEST_F(LibrarianLogic, TheBankShownIsRedrawnOnlyForItsOwnRefresh) {
    logic->ButB_Changed(2);
    view.menu.clear();
    List_Module::DisplayPRG(1);
    EXPECT_TRUE(view.menu.empty());
    List_Module::DisplayPRG(2);
    EXPECT_EQ(view.menu["Bank_LoadUserBank"], "Load to Bank C ");
}

}  // namespace
}  // namespace vx
