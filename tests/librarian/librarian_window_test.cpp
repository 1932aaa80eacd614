// The librarian window's logic behind a recording view, without Qt: what
// the grids are told, what its displays show, the re-layout, the arrow to
// the library with its question, the tiles, the bank buttons, the close
// that only hides, and the menu items it answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/menu_handlers.h"
#include "app/quit_request.h"
#include "app/window_stand_ins.h"
#include "app/windows.h"
#include "files/files_module.h"
#include "librarian/librarian_window.h"
#include "librarian/librarian_windows.h"
#include "librarian/list_module.h"
#include "midi/midi_intake.h"
#include "performance/key_play_module.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/recording_renames.h"
#include "support/temp_folder.h"
#include "transfer/bank_objects.h"
#include "transfer/m_rec.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

constexpr int kCancel = 0, kOK = 1, kNO = 2;  // the three-answer box

class RecordingLibrarianView : public LibrarianView {
public:
    void setMenuCaption(const std::string& item, const std::string& text) override {
        menu[item] = text;
        log.push_back("menu " + item);
    }
    void setToolTip(const std::string& control, const std::string& text) override { tips[control] = text; }
    void setCategoryLabel(const std::string& text) override {
        categoryLabel = text;
        log.push_back("label");
    }
    void refreshTiles() override { ++tileRefreshes; }
    void setNotice(const std::string& text) override { notice = text; }
    bool useLoadedData() const override { return loadedData; }
    bool autoAudition() const override { return audition; }
    long long windowLeft() const override { return 40; }
    long long windowTop() const override { return 30; }
    long long contentHeight() const override {
        log.push_back("height");
        return height;
    }
    void repaintLibraryGrid() override { ++reshows; }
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
    std::string categoryLabel;
    std::string notice;
    int tileRefreshes = 0;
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
    EXPECT_EQ(view.categoryLabel, "Pads");
    EXPECT_EQ(view.tileRefreshes, 1);

    addRecords(6, 2);
    P_BANK::DISPLAY_CATS();
    EXPECT_EQ(libList.rowCount(), 5) << "the core's DISPLAY_CATS reaches the window";
    EXPECT_EQ(view.tileRefreshes, 2);

    logic.reset();
    P_BANK::DISPLAY_CATS();
    EXPECT_EQ(view.tileRefreshes, 2) << "a window that is gone is not reached";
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
    addRecords(17, 4);
    Module_List::P_LIB.Cat_Label[17] = "Bells";
    EXPECT_EQ(logic->CatBox_GetCaption(17), "Bells");
    EXPECT_EQ(logic->CatBox_getNumOfItems(17), "(4)");
    EXPECT_EQ(logic->CatBox_getNumOfItems(3), "-");

    logic->Event_Deactivate();
    logic->CatBox_MouseDown_Name(17);
    logic->CatBox_MouseDown_NUM(9);
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 0) << "an inactive window's tiles do nothing";
    EXPECT_EQ(libGrid->Cur_MoveTo, 0);

    logic->Event_Activate();
    logic->CatBox_MouseDown_Name(17);
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 17);
    EXPECT_EQ(logic->CatBox_getCurCat(), 17);
    EXPECT_EQ(libList.rowCount(), 4);
    EXPECT_EQ(view.categoryLabel, "Bells");
    logic->CatBox_MouseDown_NUM(9);
    EXPECT_EQ(libGrid->Cur_MoveTo, 9);
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 17) << "the number area only marks the move target";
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
    EXPECT_TRUE(std::filesystem::exists(written));
}

TEST_F(LibrarianLogic, TheBankShownIsRedrawnOnlyForItsOwnRefresh) {
    logic->ButB_Changed(2);
    view.menu.clear();
    List_Module::DisplayPRG(1);
    EXPECT_TRUE(view.menu.empty());
    List_Module::DisplayPRG(2);
    EXPECT_EQ(view.menu["Bank_LoadUserBank"], "Load to Bank C ");
}

TEST_F(LibrarianLogic, DisplayBankNamesTheCurrentBankInFiveItemsAndFourTooltipsAndTouchesNothingElse) {
    struct Case {
        int bank;
        const char* n;  // the bank's short name as it appears in every text
    };
    for (const Case& c : std::vector<Case>{{0, "A "}, {1, "B "}, {2, "C "}, {3, "D "}, {7, ""}}) {
        SCOPED_TRACE(c.bank);
        PM::Cur_SBn = c.bank;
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
    EXPECT_EQ(view.tips["but_Bank_SAVE"], "Save  Bank") << "no bank: two blanks";
    PM::Cur_SBn = 0;
    logic->DISPLAY_BANK();
    EXPECT_EQ(view.tips["but_Bank_SAVE"], "Save A  Bank");
}

TEST_F(LibrarianLogic, EveryChangeOfTheCurrentBankRenamesItInTheWindow) {
    MIDI_Module::installIntake();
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
        EXPECT_EQ(view.menu["MIDI_TransmitUserBank"], c.transmit);
        if (*c.transmit) EXPECT_EQ(view.menu.size(), 5u);
        EXPECT_EQ(bankNotices(), c.bankNotices);
        EXPECT_TRUE(wire().empty()) << "a bank change sends nothing";
    }
}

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
        const Bytes before = test::counting(400, 77);
        edit.SetData(before);
        view.loadedData = c.led;
        bankList.selectRows({});
        midi.clearSent();
        bankList.press(c.row);
        EXPECT_EQ(PM::Cur_SPr, c.row);
        EXPECT_EQ(wire(), c.wire);
        EXPECT_EQ(*edit.Data, c.editTakesTheSlot ? *DM::T4_PROG[1][static_cast<std::size_t>(c.row)].Data : before);
    }
    EXPECT_EQ(test::dumpMessage(0x03, {}, whole).size(), 444u);
}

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

TEST_F(LibrarianLogic, BankCommandsActOnTheBankShown) {
    MIDI_Module::installIntake();
    for (std::size_t s = 0; s < 128; ++s) DM::T4_PROG[2][s].SetData(test::counting(400, static_cast<std::uint8_t>(s)));
    logic->ButB_Changed(2);
    std::vector<std::string> calls;
    Files_Module::handlers.loadProgramBank = [&](const Bytes&, int bank) {
        calls.push_back("load 3 bank " + std::to_string(bank));
        return true;
    };
    test::TempFolder folder;
    const auto source = folder / "bank.t4b";
    {
        std::ofstream out(source, std::ios::binary);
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
    clock.advance(128 * 200);
    for (std::size_t s = 0; s < 128; ++s) ASSERT_EQ(*DM::T4_PROG[2][s].Data, instrument->programs[2][s]) << s;
    EXPECT_FALSE(noticesOf(M_REC::kProgressTopic).empty());
    EXPECT_GT(bankList.repaints, repaints);

    // Transmit: a bank object of copies, which later changes of the bank leave alone.
    logic->but_Bank_TRAN_Changed();
    const auto object = Module_List::P5P_Bank[2];
    ASSERT_TRUE(object);
    const Bytes sent = *DM::T4_PROG[2][0].Data;
    DM::T4_PROG[2][0].SetData(test::counting(400, 3));
    ASSERT_TRUE(object->PRG[0].Data);
    EXPECT_EQ(*object->PRG[0].Data, sent);
    EXPECT_FALSE(Module_List::P5P_Bank[1]);
}

// The library as category sizes and the blocks of one category.
std::map<long long, long long> categorySizes() {
    std::map<long long, long long> sizes;
    for (long long cat = 0; cat < kLibraryCategories; ++cat)
        if (Module_List::P_LIB.getCatSize(cat) > 0) sizes[cat] = Module_List::P_LIB.getCatSize(cat);
    return sizes;
}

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
    dialogs.whileOpen([this] { instrument->send({0xB0, 0x20, 0x02}); });
    dialogs.answer(kNO);
    logic->but_ARROW_toLib_Action();
    ASSERT_EQ(PM::Cur_SBn, 2) << "the bank moved meanwhile";
    ASSERT_EQ(Module_List::P_LIB.getCatSize(0), 2);
    Bytes first = *bank[3].Data;
    first[117] = 0;
    EXPECT_EQ(blockOf(0, 0), first) << "bank B's slot, not bank C's";
}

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
    clock.advance(5000);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(*DM::T4_PROG[0][125 + i].Data, Module_List::P_LIB.getItem(static_cast<long long>(i), 0)) << i;
    EXPECT_EQ(DM::T4_PROG[1][125].trimName(), "S125");
    WriteSpool::reset();

    // Bank B row 0 and one row: the singular, with the name there now.
    bankList.selectRows({0});
    libList.selectRows({3});
    logic->but_ARROW_toBank_Action();
    ASSERT_TRUE(WriteSpool::window);
    EXPECT_EQ(WriteSpool::window->job.lineA, "Write/Replace Program: ");
    EXPECT_EQ(WriteSpool::window->job.lineB, "B-1 S0 in the Bank?");
    EXPECT_EQ(WriteSpool::window->job.items.size(), 1u);
}

TEST_F(LibrarianLogic, TopOffspringAreAppendedToTheCurrentCategoryOnceTheGeneratorHasOpened) {
    const auto librarianShown = [this] {
        std::size_t n = 0;
        for (const Notice& notice : noticesOf(Windows::kTopic))
            n += notice.index == static_cast<int>(Windows::Id::P_BANK) && notice.text == Windows::kShow;
        return n;
    };
    for (std::size_t i = 0; i < 128; ++i)
        DM::T4_PROG[5][i].SetData(test::counting(400, static_cast<std::uint8_t>(i + 11)));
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
                                           {"a count beyond the list", true, 200, 128, false}}) {
        SCOPED_TRACE(c.name);
        Module_List::P_LIB.ClearAll();
        Module_List::P_LIB.Current_Cat = 7;
        DM::Win_GENE_P = c.opened;
        DM::TOP_P_KidsCount = c.kids;
        dialogs.clear();
        const std::size_t shows = librarianShown();
        const int refreshes = view.tileRefreshes;
        logic->CopyFromTopToLib();
        EXPECT_EQ(librarianShown(), shows + (c.message ? 0 : 1)) << "code 501";
        EXPECT_EQ(Module_List::P_LIB.getCatSize(7), c.added);
        EXPECT_EQ(dialogs.messages(),
                  c.message ? std::vector<std::string>{"Nothing to paste!"} : std::vector<std::string>{});
        EXPECT_EQ(view.tileRefreshes > refreshes, !c.message) << "DISPLAY_CATS";
        EXPECT_EQ(Module_List::P_LIB.Current_Cat, 7);
    }
    // The four, in list order, each now carrying category 7; the library
    // holds blocks of its own.
    Module_List::P_LIB.ClearAll();
    DM::TOP_P_KidsCount = 4;
    logic->CopyFromTopToLib();
    for (std::size_t i = 0; i < 4; ++i) {
        const T4_Program& kid = DM::T4_PROG[5][i];
        EXPECT_EQ((*kid.Data)[117], 7);
        EXPECT_EQ(Module_List::P_LIB.getItem(static_cast<long long>(i), 7), *kid.Data);
        (*kid.Data)[0] ^= 0xFF;
        EXPECT_NE(Module_List::P_LIB.getItem(static_cast<long long>(i), 7), *kid.Data) << "a copy";
    }
}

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
    EXPECT_EQ(wire(), (Bytes{0xF0, 0x01, 0x26, 0x06, 0xF7})) << "the request, and the handler returns";
    EXPECT_EQ(Module_List::P_LIB.getCatSize(5), 2);
    clock.advance(500);
    EXPECT_EQ(Module_List::P_LIB.getCatSize(5), 3);
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 5);
    EXPECT_EQ(libList.rowCount(), 3);
    EXPECT_EQ(Module_List::P_LIB.getItem(2, 5), instrument->programEdit) << "the last row";
    EXPECT_EQ(logic->CatBox_getNumOfItems(5), "(3)");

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

TEST_F(LibrarianLogic, AutoAuditionSendsEachChosenRowElseOnlyTheSendIconDoes) {
    addRecords(0, 3);
    logic->DISPLAY_CATS();
    view.audition = true;
    midi.clearSent();
    libList.press(1);
    libList.press(2);
    Bytes both = test::dumpMessage(0x03, {}, Module_List::P_LIB.getItem(1, 0));
    const Bytes second = test::dumpMessage(0x03, {}, Module_List::P_LIB.getItem(2, 0));
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(wire(), both) << "one dump per chosen row";

    view.audition = false;
    midi.clearSent();
    libList.press(0);
    EXPECT_TRUE(wire().empty()) << "choosing sends nothing";
    const SendIconPlace icon = sendIconPlace(libList.height, libList.widthPx);
    libList.click(0, static_cast<int>(icon.x) + 4, static_cast<int>(icon.y) + 4);
    EXPECT_EQ(wire(), test::dumpMessage(0x03, {}, Module_List::P_LIB.getItem(0, 0)));

    logic->AutoLAA_Clicked();
    EXPECT_EQ(view.reshows, 1) << "the grid paints again at once";
}

}  // namespace
}  // namespace vx
