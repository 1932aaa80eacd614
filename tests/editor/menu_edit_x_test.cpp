// The main editor's menu bar as data: its table, the shortcut texts, the
// handlers reached through the registry, and the captions that follow the mode.
#include "editor/menu_edit_x.h"

#include <gtest/gtest.h>

#include <set>

#include "app/app_menu_handlers.h"
#include "app/menu_bar_app.h"
#include "base/menu_handlers.h"
#include "editor/overview_menus.h"
#include "midi/midi_module.h"
#include "params/program_module.h"
#include "phantom/phantom_menus.h"
#include "support/intake_fixture.h"

namespace vx {
namespace {

using Lines = std::vector<std::string>;
using MenuBar::Kind;

// Short tags for each Kind, used in the flattened rows; "?" comes back only for a value no case
// covers.
std::string kindOf(Kind k) {
    switch (k) {
        case Kind::Ordinary:
            return "item";
        case Kind::AppMenu:
            return "app";
        case Kind::Quit:
            return "quit";
        case Kind::Separator:
            return "sep";
        case Kind::Menu:
            return "menu";
    }
    return "?";
}

// name|caption|shortcut|kind, menus before their items.
Lines rowsOf(const std::vector<MenuBar::Item>& items) {
    // Flattens depth first with recursion, so each menu's row comes right before the rows of its
    // own items.
    Lines out;
    for (const auto& i : items) {
        out.push_back(i.name + "|" + i.caption + "|" + i.shortcut + "|" + kindOf(i.kind));
        for (const auto& r : rowsOf(i.items)) out.push_back(r);
    }
    return out;
}

// The bar comes back from Menu_Edit_X() by reference, and the caption test renames its items;
// resetting in both SetUp and TearDown means every test starts and ends with the table's captions.
class EditorMenuBar : public test::ResetStateFixture {
protected:
    void SetUp() override {
        ResetStateFixture::SetUp();
        Menu_Edit_X::Menu_Edit_X().resetCaptions();
    }
    void TearDown() override {
        Menu_Edit_X::Menu_Edit_X().resetCaptions();
        ResetStateFixture::TearDown();
    }
};

TEST_F(EditorMenuBar, TheTableHoldsTheEightMenusAndTheirItemsInOrder) {
    // Eight top-level menus with their items one level below; the items carry 26 shortcut texts,
    // and the 32 items that are neither separators nor menus all need handlers.
    const Lines expected{
        "FileMenu|&File||menu",
        "File_LoadSingle|Load Single Program|Cmd+0|item",
        "File_SaveSingle|Save Single Program|Cmd+S|item",
        "UntitledSeparator|-||sep",
        "File_showBanks|Program Banks|Cmd+B|item",
        "File_showLib|Doviz Bank Manager/Librarian|Cmd+L|item",
        "File_showPhantom|Phantom Banks|Cmd+Shift+L|item",
        "FilePatchView|Patch View||item",
        "UntitledSeparator1|-||sep",
        "File_Preferences|Preferences|Cmd+'|app",
        "UntitledSeparator4|-||sep",
        "FileQuit|Quit|Cmd+Q|quit",
        "EditMenu|&Edit||menu",
        "Edit_Controls|Voice|Option+C|item",
        "Edit_Sequencer|Sequencer|Option+S|item",
        "UntitledSeparator0|-||sep",
        "Edit_Copy|Copy|Cmd+C|item",
        "Edit_Paste|Paste|Cmd+V|item",
        "Edit_Write|Write|Cmd+W|item",
        "UntitledMenu17|-||sep",
        "Edit_Rename|Rename|Cmd+N|item",
        "Edit_Initial|Initialize|Cmd+I|item",
        "Layer_Menu|Layer||menu",
        "Layer_Copy|Copy||item",
        "Layer_Paste|Paste||item",
        "Layer_Import|Import||item",
        "UntitledSeparator3|-||sep",
        "Options_Mixer|Mixer|Cmd+X|item",
        "MIDImnu|MIDI||menu",
        "MIDI_Setup|MIDI Setup|Cmd+M|item",
        "MIDI_Global|Global Settings|Cmd+G|item",
        "UntitledMenu13|-||sep",
        "MIDI_ReceiveCur|Receive Current Program|Cmd+R|item",
        "MIDI_TransmitCur|Transmit Current Program|Cmd+T|item",
        "SoundGeneratorsMenu|Sound Generators||menu",
        "SG_Genetic|Sound Genetics|Cmd+Shift+G|item",
        "SG_Morpher|Morpher|Cmd+Shift+M|item",
        "SG_DozarEzado|Patch Maker|Cmd+Shift+P|item",
        "OptionMenu|Options||menu",
        "Options_XYPad|X-Y Pad|Cmd+Shift+P|item",
        "UntitledSeparator2|-||sep",
        "Options_VPiano|D-Oduza|Cmd+P|item",
        "SnapShotMenu|Snap Shots||menu",
        "Snap_Add|Add Snapshot|Cmd+A|item",
        "Snap_View|View Snap Shots|Cmd+Shift+Option+A|item",
        "HelpMenu|Help||menu",
        "AppleAbout|About||app",
        "HelpHelpOnLine|Help On Line||item",
    };
    EXPECT_EQ(rowsOf(Menu_Edit_X::table()), expected);
    // The bar as built: the later "Cmd+Shift+P" goes, the first item keeps it.
    Lines built = expected;
    // rfind with position 0 works as a starts-with test on the row's name.
    for (auto& r : built)
        if (r.rfind("Options_XYPad|", 0) == 0) r = "Options_XYPad|X-Y Pad||item";
    // The built bar differs from the table only in that shortcut, which "Cmd+Shift+P" already
    // gives to SG_DozarEzado.
    EXPECT_EQ(rowsOf(Menu_Edit_X::Menu_Edit_X().menus()), built);

    // Every item is found by name; the handlers are the items but separators and menus.
    std::set<std::string> withHandler(Menu_Edit_X::handlerNames().begin(), Menu_Edit_X::handlerNames().end());
    EXPECT_EQ(withHandler.size(), 32u);
    for (const auto* item : Menu_Edit_X::Menu_Edit_X().all()) {
        // find must return the very item all() yields, which also shows that no two items of this
        // bar share a name.
        EXPECT_EQ(Menu_Edit_X::Menu_Edit_X().find(item->name), item);
        const bool handled = item->kind != Kind::Separator && item->kind != Kind::Menu;
        EXPECT_EQ(withHandler.count(item->name), handled ? 1u : 0u) << item->name;
    }
    EXPECT_EQ(Menu_Edit_X::Menu_Edit_X().find("NoSuchItem"), nullptr);
}

// Shortcut fields run Cmd, Shift, Option, then the key, as "Option+C" giving {false, false, true,
// 'C'} shows.
TEST(MenuBarShortcuts, TextsParseIntoModifiersAndOneKey) {
    struct Case {
        const char* text;
        std::optional<MenuBar::Shortcut> parsed;
    };
    using S = MenuBar::Shortcut;
    const std::vector<Case> cases{
        {"Cmd+0", S{true, false, false, '0'}},
        {"Cmd+'", S{true, false, false, '\''}},
        {"Cmd+Shift+Option+A", S{true, true, true, 'A'}},
        {"Option+C", S{false, false, true, 'C'}},
        {"Cmd+Shift+P", S{true, true, false, 'P'}},
        {"", std::nullopt},
        {"A", std::nullopt},
        {"Cmd+", std::nullopt},
        {"Cmd+a", std::nullopt},
        {"Cmd+Cmd+A", std::nullopt},
        {"Ctrl+A", std::nullopt},
        {"Cmd+AB", std::nullopt},
        {"Cmd+,", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MenuBar::parseShortcut(c.text), c.parsed) << c.text;
}

TEST(MenuBarShortcuts, EveryRegisteredBarsShortcutsParseAndNoneStandsTwice) {
    // Each bar is built here so that the registry holds all six before the loop walks it.
    Menu_Edit_X::Menu_Edit_X();
    MenuProg::MenuProg();
    MenuCombo::MenuCombo();
    PhantomMenus::barOf(false);
    PhantomMenus::barOf(true);
    MenuBarApp::MenuBarApp();
    int given = 0;
    for (const auto* item : Menu_Edit_X::Menu_Edit_X().all()) given += !item->shortcut.empty();
    // 25 as built against 26 in the table: the difference is the repeated "Cmd+Shift+P" on
    // Options_XYPad, which the built bar drops.
    EXPECT_EQ(given, 25) << "as built";
    given = 0;
    for (const auto& top : Menu_Edit_X::table())
        for (const auto& item : top.items) given += !item.shortcut.empty();
    EXPECT_EQ(given, 26);
    ASSERT_FALSE(MenuBar::registry().empty());
    for (const MenuBar::Bar* bar : MenuBar::registry()) {
        SCOPED_TRACE(bar->name());
        std::set<std::string> names;
        std::vector<MenuBar::Shortcut> keys;
        for (const auto* item : bar->all()) {
            // A family's members share their name and differ by index.
            EXPECT_TRUE(names.insert(item->name + "#" + std::to_string(item->index)).second) << item->name;
            if (item->shortcut.empty()) continue;
            const auto s = MenuBar::parseShortcut(item->shortcut);
            // ASSERT stops the whole test at the first text that does not parse, because *s would
            // have nothing to read.
            ASSERT_TRUE(s) << item->shortcut;
            // Parsed shortcuts are compared, not texts, so two spellings of the same keys on one
            // bar would also fail.
            EXPECT_EQ(std::count(keys.begin(), keys.end(), *s), 0) << item->name;
            keys.push_back(*s);
        }
    }
}

TEST_F(EditorMenuBar, EachHandlerReachesItsCommandOrWindowAndAnswersTrue) {
    Lines calls;
    // Every command reaches the Access hook and is logged as "code param third", which is the form
    // the rows expect.
    MIDI_Module::hooks.Access = [&](long long code, long long param, long long third) {
        calls.push_back(std::to_string(code) + " " + std::to_string(param) + " " + std::to_string(third));
    };
    // The lambda captures calls by reference and `what`, a pointer to a string literal, by value,
    // so the pointer stays valid after line() returns.
    auto line = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
    App::menuCallees.PrefWin = line("PrefWin");
    App::menuCallees.TMAIN = line("TMAIN");
    App::menuCallees.SwitchPanels = line("SwitchPanels");
    App::menuCallees.VMixer = line("VMixer");
    App::menuCallees.About = line("About");
    App::menuCallees.PatchView = line("PatchView");
    App::menuCallees.openUrl = [&](const std::string& url) { calls.push_back("url " + url); };
    App::menuCallees.requestQuit = line("requestQuit");
    // The address of window is only a key: handlers are registered under it, and Dispatch and
    // HasWindowHandler look them up with the same address.
    const int window = 0;
    EditX::AddMenuHandlers(&window);
    // Each row is the single call its handler must make; Edit_Controls and Edit_Sequencer both go
    // to SwitchPanels.
    const std::vector<std::pair<const char*, const char*>> rows{
        {"File_LoadSingle", "304 0 0"},
        {"File_SaveSingle", "204 0 0"},
        {"File_Preferences", "PrefWin"},
        {"File_showBanks", "TMAIN"},
        {"File_showPhantom", "508 0 0"},
        {"File_showLib", "501 0 0"},
        {"FilePatchView", "PatchView"},
        {"Edit_Controls", "SwitchPanels"},
        {"Edit_Sequencer", "SwitchPanels"},
        {"Edit_Copy", "1100 0 0"},
        {"Edit_Paste", "1200 0 0"},
        {"Edit_Initial", "1300 0 0"},
        {"Edit_Rename", "1400 0 0"},
        {"Edit_Write", "701 0 0"},
        {"MIDI_Global", "507 0 0"},
        {"AppleAbout", "About"},
        {"MIDI_ReceiveCur", "402 0 0"},
        {"MIDI_Setup", "502 0 0"},
        {"MIDI_TransmitCur", "601 0 0"},
        {"SG_Genetic", "503 0 0"},
        {"SG_Morpher", "505 0 0"},
        {"SG_DozarEzado", "881 0 0"},
        {"Snap_Add", "800 0 0"},
        {"Snap_View", "506 0 0"},
        {"Options_Mixer", "VMixer"},
        {"Options_VPiano", "504 0 0"},
        {"Options_XYPad", "1507 0 0"},
        {"Layer_Copy", "1310 0 0"},
        {"Layer_Paste", "1311 0 0"},
        {"Layer_Import", "1312 0 0"},
        {"HelpHelpOnLine", "url https://vexaloom.org/support"},
    };
    // Each handler must make the same single call in every mode, since its expected call does not
    // depend on the mode.
    for (int mode : {Program_Module::kProgramMode, Program_Module::kComboMode, Program_Module::kMultiMode}) {
        Program_Module::Doviz_Mode = mode;
        for (const auto& [name, expected] : rows) {
            SCOPED_TRACE(std::string(name) + " in " + std::to_string(mode));
            calls.clear();
            EXPECT_TRUE(MenuHandlers::Dispatch(name, &window));
            EXPECT_EQ(calls, Lines{expected});
        }
        // Quit goes to the quit request, which asks for itself.
        calls.clear();
        EXPECT_TRUE(MenuHandlers::Dispatch("FileQuit", &window));
        EXPECT_EQ(calls, Lines{"requestQuit"});
        // The quit handler opens no dialog of its own; any confirmation belongs to requestQuit.
        EXPECT_TRUE(dialogs.asked().empty());
    }
    // Separators and menus have none.
    for (const char* name : {"UntitledSeparator", "FileMenu", "UntitledMenu17"})
        EXPECT_FALSE(MenuHandlers::HasWindowHandler(&window, name)) << name;
    // Resets the PatchView callee so that a later test does not call this test's logging lambda.
    App::menuCallees.PatchView = nullptr;
}

TEST_F(EditorMenuBar, TheModeSwitchSetsTheEightCaptionsAndMultiModeKeepsThem) {
    MenuBar::Bar& bar = Menu_Edit_X::Menu_Edit_X();
    const std::vector<std::string> names{"File_LoadSingle",  "File_SaveSingle", "File_showBanks", "MIDI_ReceiveCur",
                                         "MIDI_TransmitCur", "Layer_Copy",      "Layer_Paste",    "Layer_Import"};
    // An item that is absent shows up as "missing <name>", so a failure says which item went.
    auto captions = [&] {
        Lines out;
        for (const auto& n : names) {
            const auto* item = bar.find(n);
            out.push_back(item ? item->caption : "missing " + n);
        }
        return out;
    };
    const Lines program{"Load Single Program",      "Save Single Program", "Program Banks", "Receive Current Program",
                        "Transmit Current Program", "Copy Layer",          "Pate Layer",    "Import Layer"};
    const Lines combo{"Load Single Combo",      "Save Single Combo", "Combo Banks", "Receive Current Combo",
                      "Transmit Current Combo", "Copy Voice",        "Pate Voice",  "Import Voice"};
    // Multi mode follows combo mode, so keeping the captions means the combo captions stay; the
    // final program step checks that switching back still works.
    const std::vector<std::pair<int, Lines>> steps{{Program_Module::kProgramMode, program},
                                                   {Program_Module::kComboMode, combo},
                                                   {Program_Module::kMultiMode, combo},
                                                   {Program_Module::kProgramMode, program}};
    for (const auto& [mode, expected] : steps) {
        Program_Module::Doviz_Mode = mode;
        notices.clear();
        // The captions are rebuilt only through set_Menus, after the mode has changed.
        EditX::set_Menus();
        EXPECT_EQ(captions(), expected) << mode;
        if (mode == Program_Module::kMultiMode) {
            // Multi mode publishes no caption notice, because it leaves every caption as it was.
            EXPECT_TRUE(noticesOf(MenuBar::kCaptionTopic).empty());
        }
    }
    // A caption for a name no item has is ignored.
    bar.setCaption("NoSuchItem", "x");
    EXPECT_EQ(bar.find("NoSuchItem"), nullptr);
}

}  // namespace
}  // namespace vx
