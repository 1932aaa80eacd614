// The application's menu commands reached by item name through the registry:
// each makes its row's call with its fixed arguments and answers its result.
#include "app/app_menu_handlers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/menu_handlers.h"
#include "base/quit_request.h"
#include "base/version.h"
#include "base/window_stand_ins.h"
#include "base/windows.h"
#include "editor/access_module.h"
#include "midi/dump_intake.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "records/t4_program.h"
#include "support/start_up_fixture.h"
#include "transfer/list_module.h"
#include "transfer/m_tran.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Runs the fixture's own start-up first, then registers the application's menu handlers, so every
// test dispatches against the full registered set; the dialogs, midi and noticesOf used by the
// tests come with the fixture.
class MenuCommands : public test::StartUpFixture {
protected:
    void SetUp() override {
        StartUpFixture::SetUp();
        App::_ApplicationAddMenuHandlers();
    }
    // Every callee and the dispatcher hook write one line here.
    void recordEveryCallee() {
        // Every recorder below captures line by value, and through it this fixture's calls vector;
        // the lambdas are installed in shared callee and hook tables, so they write into the calls
        // of whichever test last called this.
        auto line = [this](std::string s) { calls.push_back(std::move(s)); };
        auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
        auto n = [](long long v) { return std::to_string(v); };
        // The dispatcher hook is recorded as "Access c p z", which is the form of most rows:
        // receiving program bank C, for example, expects "Access 403 2 0".
        MIDI_Module::hooks.Access = [=](int c, int p, int z) { line("Access " + n(c) + " " + n(p) + " " + n(z)); };
        auto& c = App::menuCallees;
        c.PrefWin = [=] { line("PrefWin"); };
        c.EditX = [=] { line("EditX"); };
        c.TMAIN = [=] { line("TMAIN"); };
        c.SwitchPanels = [=] { line("EditX.SwitchPanels"); };
        c.About = [=] { line("About"); };
        c.PatchView = [=] { line("PatchView"); };
        c.VMixer = [=] { line("VMixer.ShowMe"); };
        c.OSUPDATER = [=] { line("OSUPDATER"); };
        // Booleans are recorded as the words true and false, so transmitting all banks shows up as
        // "M_TRAN.ShowMe_P 100 false".
        c.ShowMe_P = [=](long long b, bool f) { line("M_TRAN.ShowMe_P " + n(b) + " " + flag(f)); };
        c.ShowMe_C = [=](bool f) { line("M_TRAN.ShowMe_C " + flag(f)); };
        c.ProgramListMenu = [=](int a, long long b, long long s) {
            line("ProgramListMenu " + n(a) + " " + n(b) + " " + n(s));
        };
        c.ComboListMenu = [=](int a, long long s) { line("ComboListMenu " + n(a) + " " + n(s)); };
        c.initial_PRG_bank = [=](long long b, bool r) { line("initial_PRG_bank " + n(b) + " " + flag(r)); };
        c.initial_CMB_bank = [=](long long b, bool r) { line("initial_CMB_bank " + n(b) + " " + flag(r)); };
        // The argument is quoted so that its exact value, including none at all, can be compared
        // in a row.
        c.PreLoad_App = [=](const std::string& s) { line("PreLoad_App '" + s + "'"); };
        c.DisplayAll = [=] { line("DisplayAll"); };
        c.requestQuit = [=] { line("requestQuit"); };
        c.openUrl = [=](const std::string& url) { line("openUrl " + url); };
    }
    std::vector<std::string> calls;
};

// One menu item: its registered name, the call lines that dispatching it must produce, exactly and
// in order, and the answer Dispatch must give.
struct Row {
    const char* item;
    std::vector<std::string> expected;
    bool result;
};

// Both help rows expect this single line, so their opened address must equal App::kSupportPage
// exactly.
const std::string kPage = std::string("openUrl ") + App::kSupportPage;

// Current bank C (2), program 5, combo 17.
const std::vector<Row> kRows = {
    {"FileLoadAllDurivEzov", {"Access 300 0 0"}, true},
    {"FileSaveAllDurivEzov", {"Access 200 0 0"}, true},
    {"FileProgramPhantomBanks", {"Access 501 0 0"}, true},
    {"FilePhantomBanks", {"Access 508 0 0"}, false},
    {"LoadFactoryPresetsDoviz", {"PreLoad_App ''", "DisplayAll"}, true},
    {"FilePreferences", {"PrefWin"}, true},
    {"meuCopyP", {"Access 1100 0 0"}, true},
    {"meuPasteP", {"Access 1200 0 0"}, true},
    {"meuRenP", {"ProgramListMenu 9 2 5"}, false},
    {"meuCopyC", {"Access 1100 0 0"}, true},
    {"meuPasteC", {"Access 1200 0 0"}, true},
    {"meuRenC", {"ComboListMenu 9 17"}, true},
    {"meuMIDISet", {"Access 502 0 0"}, true},
    {"mueMainSet", {"Access 507 0 0"}, true},
    {"meuReceiveALL", {"Access 400 0 0"}, true},
    {"mueTransmitALL", {"M_TRAN.ShowMe_P 100 false"}, true},
    {"ProgramEditProgram", {"ProgramListMenu 11 2 5"}, false},
    {"ProgramWriteProgram", {"Access 701 0 0"}, true},
    {"ReceiveBankProgramBankA", {"Access 403 0 0"}, true},
    {"ReceiveBankProgramBankB", {"Access 403 1 0"}, true},
    {"ReceiveBankProgramBankC", {"Access 403 2 0"}, true},
    {"ReceiveBankProgramBankD", {"Access 403 3 0"}, true},
    {"ReceiveBankAllProgramBanks", {"Access 400 0 0"}, true},
    {"TransmitBankProgramBankA", {"M_TRAN.ShowMe_P 0 false"}, true},
    {"TransmitBankProgramBankB", {"M_TRAN.ShowMe_P 1 false"}, true},
    {"TransmitBankProgramBankC", {"M_TRAN.ShowMe_P 2 false"}, true},
    {"TransmitBankProgramBankD", {"M_TRAN.ShowMe_P 3 false"}, true},
    {"TransmitBankAllProgramBanks", {"M_TRAN.ShowMe_P 100 false"}, true},
    {"LoadProgramBankToProgramBankA", {"Access 301 0 0"}, true},
    {"LoadProgramBankToProgramBankB", {"Access 301 1 0"}, true},
    {"LoadProgramBankToProgramBankC", {"Access 301 2 0"}, true},
    {"LoadProgramBankToProgramBankD", {"Access 301 3 0"}, true},
    {"SaveProgramBankProgramBankA", {"Access 205 0 0"}, true},
    {"SaveProgramBankProgramBankB", {"Access 205 1 0"}, true},
    {"SaveProgramBankProgramBankC", {"Access 205 2 0"}, true},
    {"SaveProgramBankProgramBankD", {"Access 205 3 0"}, true},
    {"ProgramLoadSingleProgram", {"Access 304 0 0"}, true},
    {"ProgramSaveSingleProgram", {"Access 204 0 0"}, true},
    {"InitializeProgramBankA", {"initial_PRG_bank 0 true"}, false},
    {"InitializeProgramBankB", {"initial_PRG_bank 1 true"}, false},
    {"InitializeProgramBankC", {"initial_PRG_bank 2 true"}, false},
    {"InitializeProgramBankD", {"initial_PRG_bank 3 true"}, true},
    {"ComboEditCombo", {"ComboListMenu 11 17"}, true},
    {"ComboWriteCombo", {"Access 701 0 0"}, true},
    {"ComboReceive", {"Access 401 0 0"}, true},
    {"ComboTransmitComboBank", {"M_TRAN.ShowMe_C false"}, true},
    {"ComboLoadComboBank", {"Access 301 0 0"}, true},
    {"ComboSaveComboBank", {"Access 205 0 0"}, true},
    {"ComboLoadSingleCombo", {"Access 304 0 0"}, true},
    {"ComboSaveSingleCombo", {"Access 204 0 0"}, true},
    {"ComboInitializeComboBank", {"initial_CMB_bank 0 true"}, true},
    {"SnapShotAddSnapshot", {"Access 800 0 0"}, false},
    {"SnapShotViewSnapShots", {"Access 506 0 0"}, true},
    {"OptionsGenetics", {"Access 503 0 0"}, true},
    {"OptionsMorpher", {"Access 505 0 0"}, true},
    {"OptionsDozarEzado", {"Access 881 0 0"}, true},
    {"OptionsMixer", {"VMixer.ShowMe"}, true},
    {"OptionsXYPad", {"Access 1507 0 0"}, true},
    {"OptionsVPiano", {"Access 504 0 0"}, true},
    {"HelpRedozarEzeHelp", {kPage}, false},
    {"AppleAbout", {"About"}, false},
    {"HelpHelpOnLine", {kPage}, true},
    {"FileQuit", {"requestQuit"}, true},
    {"VoiceMenu", {"EditX"}, true},
    {"FilePatchView", {"PatchView"}, false},
    {"FileProgramBanks", {"TMAIN"}, true},
    {"FileDovizOSUpdate", {"OSUPDATER"}, false},
    {"HelpRuzarurOSUpdate", {"OSUPDATER"}, true},
    {"EditControls", {"EditX.SwitchPanels"}, true},
    {"EditSequencer", {"EditX.SwitchPanels"}, true},
    {"MIDIReceiveCurrentProgram", {"Access 402 0 0"}, true},
    {"MIDITransmitCurrentProgram", {"Access 601 0 0"}, true},
    {"EditCopyProgram", {"Access 1100 0 0"}, true},
    {"EditPasteProgram", {"Access 1200 0 0"}, true},
    {"EditInitialProgram", {"Access 1300 0 0"}, true},
    {"EditRenameProgram", {"Access 1400 0 0"}, true},
};

// First proves that the table and the registry name the same 76 items, then dispatches every row
// with every callee recorded. The current bank 2, program 5 and combo 17 are set first because the
// rename and edit rows pass them on, as in "ProgramListMenu 9 2 5" and "ComboListMenu 11 17".
TEST_F(MenuCommands, EveryItemMakesItsRowsCallAndAnswersItsResult) {
    // The set comparison alone would not catch a duplicated row, since a set drops it; the fixed
    // count of 76 rows does.
    ASSERT_EQ(kRows.size(), 76u);
    std::set<std::string> tableNames;
    for (const auto& row : kRows) tableNames.insert(row.item);
    const auto registered = App::menuHandlerNames();
    EXPECT_EQ(registered.size(), 76u);
    // Set equality means that no registered handler is missing from the table and that no row
    // names an item that is not registered.
    EXPECT_EQ(std::set<std::string>(registered.begin(), registered.end()), tableNames);

    // The real callees are replaced only after the name check, which needs none of them.
    recordEveryCallee();
    Program_Module::Cur_SBn = 2;
    Program_Module::Cur_SPr = 5;
    Program_Module::Cur_CPr = 17;
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.item);
        // Clearing before each row means that the comparison covers only the lines produced by
        // this one dispatch.
        calls.clear();
        ASSERT_TRUE(MenuHandlers::HasApplicationHandler(row.item));
        // A null front window means that only the application's handler can answer, so the result
        // is that handler's own.
        EXPECT_EQ(MenuHandlers::Dispatch(row.item, nullptr), row.result);
        EXPECT_EQ(calls, row.expected);
    }
    // None asks (the quit request asks for itself); nothing went out on the wire.
    EXPECT_TRUE(dialogs.asked().empty());
    // Because every callee is recorded, any dialog or MIDI traffic here would have to come from
    // the dispatch path itself.
    EXPECT_TRUE(midi.sent().empty());
}

// Without recordEveryCallee the real callees run: the mixer item posts exactly one window notice
// whose index is the VMixer id and whose text is kShow, and the sequencer item sets Panel_Mode to
// 1 without sending anything.
TEST_F(MenuCommands, WindowsNotBuiltYetRecordTheirCalls) {
    MenuHandlers::Dispatch("OptionsMixer", nullptr);
    // The mixer is asked for by its window notice.
    const auto shown = noticesOf(Windows::kTopic);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].index, static_cast<int>(Windows::Id::VMixer));
    EXPECT_EQ(shown[0].text, Windows::kShow);
    // The panel switch is built: the sequencer item puts the sequencer panel in place.
    MenuHandlers::Dispatch("EditSequencer", nullptr);
    EXPECT_EQ(Declarations::Panel_Mode, 1);
    EXPECT_TRUE(midi.sent().empty());
}

// With the real callees, each transmit item leaves M_TRAN::window holding the expected caption,
// compared exactly, including the trailing space of the combo caption, and with PHAN false.
// PushButton1_Action is run on each window before the next item is dispatched.
TEST_F(MenuCommands, TheTransmitItemsPrepareTheBankSendWindow) {
    const struct {
        const char* item;
        const char* caption;
    } cases[] = {{"TransmitBankProgramBankA", "Send Bank A"},
                 {"TransmitBankProgramBankD", "Send Bank D"},
                 {"TransmitBankAllProgramBanks", "Send All Banks"},
                 {"mueTransmitALL", "Send All Banks"},
                 {"ComboTransmitComboBank", "Send Combo Bank "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        MenuHandlers::Dispatch(c.item, nullptr);
        ASSERT_TRUE(M_TRAN::window);
        EXPECT_EQ(M_TRAN::window->SendCap, c.caption);
        EXPECT_FALSE(M_TRAN::window->PHAN);
        M_TRAN::window->PushButton1_Action();
    }
    EXPECT_TRUE(midi.sent().empty()) << "nothing before Start";
}

TEST_F(MenuCommands, TheHelpItemsOpenTheSupportPageThroughTheDialogService) {
    MenuHandlers::Dispatch("HelpRedozarEzeHelp", nullptr);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, "url");
    EXPECT_EQ(dialogs.asked()[0].text, App::kSupportPage);
    EXPECT_EQ(std::string(App::kSupportPage).rfind("https://", 0), 0u);
}

// A handler registered for a window takes precedence only while that window is the one passed in.
// A true answer stops the dispatch there. A false answer falls through to the application's
// handler. Another window leaves the handler out entirely, and RemoveWindowHandlers drops it for
// good.
TEST_F(MenuCommands, AFrontWindowsTrueAnswerHidesTheApplicationsHandler) {
    recordEveryCallee();
    int window = 0;
    int own = 0;
    bool answer = true;
    // The window key is only the address of a local int; the registry compares it by identity.
    MenuHandlers::AddWindowHandler(&window, "meuMIDISet", [&] {
        ++own;
        return answer;
    });
    EXPECT_TRUE(MenuHandlers::Dispatch("meuMIDISet", &window));
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(calls.empty());

    answer = false;  // falls through to the application's
    // The answer is still true because it is now the application's handler for meuMIDISet
    // answering, as its row expects.
    EXPECT_TRUE(MenuHandlers::Dispatch("meuMIDISet", &window));
    EXPECT_EQ(own, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"Access 502 0 0"}));

    // Another window in front, or none: the application's alone.
    calls.clear();
    int other = 0;
    MenuHandlers::Dispatch("meuMIDISet", &other);
    EXPECT_EQ(own, 2);
    EXPECT_EQ(calls.size(), 1u);

    // Gone with its window.
    MenuHandlers::RemoveWindowHandlers(&window);
    EXPECT_FALSE(MenuHandlers::HasWindowHandler(&window, "meuMIDISet"));
}

// Unknown names, and an empty name, answer false with or without a front window, and they reach no
// callee and no dialog.
TEST_F(MenuCommands, AnItemWithoutAHandlerDoesNothing) {
    recordEveryCallee();
    int window = 0;
    EXPECT_FALSE(MenuHandlers::Dispatch("ProgramInitialize", &window));
    EXPECT_FALSE(MenuHandlers::Dispatch("FileClose", nullptr));
    EXPECT_FALSE(MenuHandlers::Dispatch("", nullptr));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(MenuCommands, InitializeProgramBankBReplacesItRefreshesItsViewsAndSendsNothing) {
    // Filling entry 7 of bank B with 0x44 bytes first proves that the initialisation below
    // overwrites existing data and does not just fill empty slots.
    DM::T4_PROG[1][7].SetData(Bytes(400, 0x44));
    // The false answer matches the row for InitializeProgramBankB.
    EXPECT_FALSE(MenuHandlers::Dispatch("InitializeProgramBankB", nullptr));
    T4_Program init;
    init.INITIALIZE();
    for (int n = 0; n < 128; ++n) {
        ASSERT_TRUE(DM::T4_PROG[1][n].Data);
        // All 128 entries must equal a freshly INITIALIZE()d T4_Program, and one program-display
        // notice, for bank index 1, must follow.
        EXPECT_EQ(*DM::T4_PROG[1][n].Data, *init.Data);
    }
    ASSERT_EQ(noticesOf(List_Module::kDisplayPrgTopic).size(), 1u);
    EXPECT_EQ(noticesOf(List_Module::kDisplayPrgTopic)[0].index, 1);
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(MenuCommands, LoadFactoryPresetsGivesEveryBankTheFactoryDataAndRefreshesEachViewOnce) {
    // Every bank is first initialised with false as the second argument, so the factory load below
    // starts from the same contents each run.
    for (long long bank = 0; bank < 4; ++bank) Program_Module::initial_PRG_bank(bank, false);
    Program_Module::initial_CMB_bank(0, false);
    EXPECT_TRUE(MenuHandlers::Dispatch("LoadFactoryPresetsDoviz", nullptr));
    for (int bank = 0; bank < 4; ++bank)
        for (int n = 0; n < 128; ++n) {
            ASSERT_TRUE(DM::T4_PROG[bank][n].Data);
            // Each bank and entry pair gets its own distinct 400-byte block, so data landing in
            // the wrong bank or slot would fail here.
            EXPECT_EQ(*DM::T4_PROG[bank][n].Data, test::distinctBlock(400, bank, n));
        }
    for (int n = 0; n < 128; ++n) {
        ASSERT_TRUE(DM::T4_COMB[0][n].Data);
        // The second byte of combo n must equal n, so each combo entry is checked to come from its
        // own slot.
        EXPECT_EQ(DM::T4_COMB[0][n].Data->at(1), n);
    }
    const auto programs = noticesOf(List_Module::kDisplayPrgTopic);
    ASSERT_EQ(programs.size(), 4u);
    // Exactly four program notices, in bank order 0 to 3, plus a single combo notice: each view is
    // refreshed once.
    for (int bank = 0; bank < 4; ++bank) EXPECT_EQ(programs[bank].index, bank);
    EXPECT_EQ(noticesOf(List_Module::kDisplayCmbTopic).size(), 1u);
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(MenuCommands, QuitAnsweredNoKeepsRunningAndStillAnswersTrue) {
    int quits = 0;
    App::hooks.Quit = [&] { ++quits; };
    // Index 1 picks the second of the options {"Yes", "No"}, that is "No", so the quit hook must
    // not run and QUITED stays false, while Dispatch still answers true.
    dialogs.answer(1);
    EXPECT_TRUE(MenuHandlers::Dispatch("FileQuit", nullptr));
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(Additions_Module::QUITED);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].options, (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(MenuCommands, EveryCallerOfTheDispatcherHookReachesTheOneCommandEntry) {
    const auto hooks = MIDI_Module::defaultHooks();
    // target<T>() answers null unless the stored callable is exactly a pointer to a function of
    // this signature, so a lambda or any other wrapper around Access_Module::Access fails this
    // test.
    auto* target = hooks.Access.target<void (*)(long long, long long, long long)>();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(*target, &Access_Module::Access);
}

}  // namespace
}  // namespace vx
