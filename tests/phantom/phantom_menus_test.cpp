// The phantom bank windows' bars as data and their handlers through the
// registry: the tables with their families, what each name reaches on the
// window's collection, and the items the factory view hides.
#include "phantom/phantom_menus.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/menu_handlers.h"
#include "params/declaration_module.h"
#include "phantom/phantom_collection.h"
#include "support/fake_phantom_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/wire_messages.h"

namespace vx {
namespace {

using Lines = std::vector<std::string>;
using MenuBar::Item;
using MenuBar::Kind;

// parent/name|caption|shortcut|kind|index, menus before their items.
Lines rowsOf(const std::vector<Item>& items, const std::string& parent = "") {
    // Walks the tree depth first and writes one row per item: the full path of the item, then
    // caption, shortcut and kind, separated by bars. The index is added only when it is zero or
    // more. So a menu such as "FileMenu|&File||menu" has four fields, while a family member such
    // as "FileMenu/FileLoadBankFrom/UserBankBank|Bank A||item|0" has five.
    Lines out;
    for (const auto& i : items) {
        // Only Menu and Separator get their own words; every other kind is written as "item".
        const char* kind = i.kind == Kind::Menu ? "menu" : i.kind == Kind::Separator ? "sep" : "item";
        out.push_back(parent + i.name + "|" + i.caption + "|" + i.shortcut + "|" + kind +
                      (i.index >= 0 ? "|" + std::to_string(i.index) : ""));
        // The children come right after their parent, with the parent's path and a slash as their
        // prefix, so each menu's row comes before its items.
        for (const auto& r : rowsOf(i.items, parent + i.name + "/")) out.push_back(r);
    }
    return out;
}

// Builds the expected rows of one table. The combo table has one family member, with index 0 and
// caption "Zezu4 Combo Bank", in each of three places: load, export and dump. The program table
// has four members in each place, Bank A to Bank D, with indices 0 to 3.
Lines tableRows(bool combo) {
    Lines users, exports, dumps;
    if (combo) {
        users = {"FileMenu/FileLoadBankFrom/UserBankBank|Zezu4 Combo Bank||item|0"};
        exports = {"FileMenu/FileExportBankasSysExFile/ExportBankSyx|Zezu4 Combo Bank||item|0"};
        dumps = {"MIDIMenu/DumptoUserBank|Dump to Zezu4 Combo Bank||item|0"};
    } else {
        // char('A' + i) gives the letter of each bank; for i = 2 the tail is "|Bank C||item|2".
        for (int i = 0; i < 4; ++i) {
            const std::string tail = "|Bank " + std::string(1, char('A' + i)) + "||item|" + std::to_string(i);
            users.push_back("FileMenu/FileLoadBankFrom/UserBankBank" + tail);
            exports.push_back("FileMenu/FileExportBankasSysExFile/ExportBankSyx" + tail);
            dumps.push_back("MIDIMenu/DumptoUserBank" + tail);
        }
    }
    Lines rows{
        "FileMenu|&File||menu",
        "FileMenu/EditNewCollection|New Collection||item",
        "FileMenu/FileLoadBankCollectionFile|Load Bank Collection File|Cmd+L|item",
        "FileMenu/FileSaveBankCollectionFile|Save Bank Collection File As|Cmd+S|item",
        "FileMenu/sepMenu0|-||sep",
        "FileMenu/FileLoadBankFrom|Load Banks From||menu",
        "FileMenu/FileLoadBankFrom/LoadBankFromFromFile|From File...||item",
        "FileMenu/FileLoadBankFrom/UntitledSeparator0|-||sep",
    };
    // The user family goes between UntitledSeparator0 and UntitledMenu1, inside Load Banks From.
    rows.insert(rows.end(), users.begin(), users.end());
    rows.insert(rows.end(),
                {
                    "FileMenu/FileLoadBankFrom/UntitledMenu1|-||sep",
                    "FileMenu/FileLoadBankFrom/LoadFromGeneticsTopOffSpring|Genetics Top OffSpring|Cmd+G|item",
                    "FileMenu/FileExportBankasSysExFile|Export Bank as SysEx File ||menu",
                });
    // The export family fills the Export Bank as SysEx File submenu, after its own menu row.
    rows.insert(rows.end(), exports.begin(), exports.end());
    rows.insert(rows.end(), {
                                "FileMenu/UntitledSeparator|-||sep",
                                "FileMenu/FileClose|Close|Cmd+W|item",
                                "EditMenu|&Edit||menu",
                                "EditMenu/EditCopyX|Copy Program|Cmd+C|item",
                                "EditMenu/EditPaste|Paste Program|Cmd+V|item",
                                "EditMenu/EditAddCurrentProgram|Add Current Program|Cmd+A|item",
                                "EditMenu/EditInitialize|Initialize|Cmd+I|item",
                                "EditMenu/UntitledSeparator1|-||sep",
                                "EditMenu/EditWriteProgram|Write Program|Cmd+W|item",
                                "EditMenu/sepMenu1|-||sep",
                                "EditMenu/EditClearBank|Remove Bank||item",
                                "EditMenu/EditAddIntializedbank|Add Initialized bank||item",
                                "MIDIMenu|MIDI||menu",
                            });
    // The dump family comes last, as the only items of the MIDI menu.
    rows.insert(rows.end(), dumps.begin(), dumps.end());
    return rows;
}

// The rows each view shows, hidden rows and a hidden menu's rows left out.
Lines visibleRows(const std::vector<Item>& items, const std::string& parent = "") {
    Lines out;
    for (const auto& i : items) {
        if (!i.visible) continue;
        out.push_back(parent + i.name + (i.index >= 0 ? std::to_string(i.index) : ""));
        for (const auto& r : visibleRows(i.items, parent + i.name + "/")) out.push_back(r);
    }
    return out;
}

// barOf hands back one shared bar per flavour. TearDown resets the captions of both bars so that
// no change made here carries over into the next test.
class PhantomMenuBar : public test::IntakeFixture {
protected:
    void TearDown() override {
        for (bool combo : {false, true}) vx::PhantomMenus::barOf(combo).resetCaptions();
        IntakeFixture::TearDown();
    }
};

// Both flavours are checked in turn: the table each menu class holds, and the bar built from it.
// The bar matches the table except that Write Program loses its Cmd+W, which leaves that key to
// Close in the File menu.
TEST(PhantomMenuBars, BothTablesHoldTheirMenusItemsAndFamiliesAndWriteLosesTheCloseKey) {
    for (bool combo : {false, true}) {
        SCOPED_TRACE(combo ? "combo" : "program");
        MenuBar::Bar& bar = vx::PhantomMenus::barOf(combo);
        // Two calls must give the same object, since the view and handler tests work on that
        // single bar.
        EXPECT_EQ(&bar, &vx::PhantomMenus::barOf(combo)) << "one bar";
        EXPECT_EQ(rowsOf(combo ? Menu_PhantomC::table() : Menu_Phantom_P::table()), tableRows(combo));
        // A copy of the table rows with Write Program's shortcut cleared; that copy is what the
        // bar must show.
        Lines built = tableRows(combo);
        for (auto& r : built)
            if (r == "EditMenu/EditWriteProgram|Write Program|Cmd+W|item")
                r = "EditMenu/EditWriteProgram|Write Program||item";
        EXPECT_EQ(rowsOf(bar.menus()), built);
    }
}

// ShowView(combo, false) is the factory view. It must leave visible exactly the rows listed below,
// in order, with the family members following their menus.
TEST_F(PhantomMenuBar, TheFactoryViewShowsOnlyWhatItCanUseAndTheListSwitchRestoresEverything) {
    for (bool combo : {false, true}) {
        SCOPED_TRACE(combo ? "combo" : "program");
        MenuBar::Bar& bar = vx::PhantomMenus::barOf(combo);
        const Lines all = visibleRows(bar.menus());
        // One digit per family index, in the same form visibleRows writes them: a single 0 for
        // combo, and 0 to 3 for program.
        const std::string members = combo ? "0" : "0123";
        Lines factory{"FileMenu", "FileMenu/FileExportBankasSysExFile"};
        for (char m : members)
            factory.push_back("FileMenu/FileExportBankasSysExFile/ExportBankSyx" + std::string(1, m));
        for (const char* r :
             {"FileMenu/UntitledSeparator", "FileMenu/FileClose", "EditMenu", "EditMenu/EditCopyX",
              "EditMenu/EditInitialize", "EditMenu/UntitledSeparator1", "EditMenu/EditWriteProgram", "MIDIMenu"})
            factory.push_back(r);
        for (char m : members) factory.push_back("MIDIMenu/DumptoUserBank" + std::string(1, m));

        notices.clear();
        // Switching to the factory view must post at least one notice on the bar's visibility
        // topic.
        vx::PhantomMenus::ShowView(combo, false);
        EXPECT_EQ(visibleRows(bar.menus()), factory);
        EXPECT_FALSE(noticesOf(MenuBar::kVisibleTopic).empty());
        // A second factory call, then the phantom call, must bring back every row that was visible
        // at the start.
        vx::PhantomMenus::ShowView(combo, false);
        vx::PhantomMenus::ShowView(combo, true);
        EXPECT_EQ(visibleRows(bar.menus()), all);
        // The phantom view hides nothing: the visible count equals the count of all rows in the
        // tree.
        EXPECT_EQ(all.size(), rowsOf(bar.menus()).size()) << "the phantom view shows everything";

        // A name the bar does not hold changes nothing.
        notices.clear();
        // The notices were cleared just before, so any notice at all would come from this call.
        bar.setVisible("NoSuchItem", false);
        EXPECT_TRUE(notices.empty());
        EXPECT_EQ(visibleRows(bar.menus()), all);
    }
}

// Every command item gets a handler for this window, and each handler acts only on the collection
// that matches its flavour.
TEST_F(PhantomMenuBar, EachItemReachesTheWindowsCollectionAFamilyMemberWithItsIndex) {
    for (bool combo : {false, true}) {
        SCOPED_TRACE(combo ? "combo" : "program");
        const int window = 0;
        int hidden = 0;
        // The callback counts hides; FileClose is the only command that calls it here.
        vx::PhantomMenus::AddMenuHandlers(&window, combo, [&hidden] { ++hidden; });
        MenuBar::Bar& bar = vx::PhantomMenus::barOf(combo);
        // Menus and separators must have no handler for the window, and every other item must have
        // one.
        for (const Item* i : bar.all()) {
            const bool handled = i->kind != Kind::Menu && i->kind != Kind::Separator;
            EXPECT_EQ(MenuHandlers::HasWindowHandler(&window, i->name), handled) << i->name;
        }
        // Items with no family index are dispatched with index 0.
        const auto dispatch = [&window](const char* name, long long index = 0) {
            return MenuHandlers::Dispatch(name, &window, index);
        };

        // Without a collection nothing happens and the handlers answer false; Close still hides.
        FileH::reset();
        midi.clearLog();
        for (const Item* i : bar.all()) {
            if (i->kind == Kind::Menu || i->kind == Kind::Separator || i->name == "FileClose") continue;
            // std::max turns a negative index into 0, so every handler gets an index it can use.
            EXPECT_FALSE(dispatch(i->name.c_str(), std::max(i->index, 0))) << i->name;
        }
        // With no collection, no handler may open a dialog or put MIDI on the wire.
        EXPECT_TRUE(dialogs.asked().empty());
        EXPECT_TRUE(test::sentMessages(midi).empty());
        EXPECT_TRUE(dispatch("FileClose"));
        EXPECT_EQ(hidden, 1);

        // Installs the targets again after the reset above, before any collection exists.
        FileH::installTargets();
        // Full banks on the instrument's side to copy from.
        for (std::size_t i = 0; i < 128; ++i) {
            for (std::size_t b = 0; b < 4; ++b)
                Declaration_Module::T4_PROG[b][i].SetData(test::counting(400, static_cast<std::uint8_t>(i + b)));
            Declaration_Module::T4_COMB[0][i].SetData(test::counting(1024, static_cast<std::uint8_t>(i)));
        }
        // Points at the name list of whichever collection this pass creates, so the rows below
        // work for both flavours.
        std::vector<std::string>* names = nullptr;
        // The collection on a window, as the phantom windows hold it.
        std::optional<test::FakePhantomHost<Phantom_P_Class>> programHost;
        std::optional<test::FakePhantomHost<Phantom_C_Class>> comboHost;
        if (combo) {
            FileH::Ph_C = std::make_unique<Phantom_C_Class>();
            FileH::Ph_C->ACTIVE = true;
            comboHost.emplace(*FileH::Ph_C);
            comboHost->open(*FileH::Ph_C);
            names = &FileH::Ph_C->BANK_NAME;
        } else {
            FileH::Ph_P = std::make_unique<Phantom_P_Class>();
            FileH::Ph_P->ACTIVE = true;
            programHost.emplace(*FileH::Ph_P);
            programHost->open(*FileH::Ph_P);
            names = &FileH::Ph_P->BANK_NAME;
        }
        // One dispatch of UserBankBank: the index sent, the expected return value, and the bank
        // name expected to be appended, or null if nothing is appended.
        struct Row {
            long long index;
            bool handled;
            const char* added;
        };
        // Combo accepts only index 0. Program maps 3 to Bank D and 0 to Bank A, and turns down 4,
        // which is past the four banks, and -1.
        const std::vector<Row> rows = combo ? std::vector<Row>{{0, true, "Zezu4 Bank A"}, {1, false, nullptr}}
                                            : std::vector<Row>{{3, true, "Zezu4 Bank D"},
                                                               {0, true, "Zezu4 Bank A"},
                                                               {4, false, nullptr},
                                                               {-1, false, nullptr}};
        for (const Row& r : rows) {
            SCOPED_TRACE(r.index);
            // The size is taken first, so the checks below can tell one new name from none.
            const std::size_t before = names->size();
            EXPECT_EQ(dispatch("UserBankBank", r.index), r.handled);
            if (r.added) {
                ASSERT_EQ(names->size(), before + 1);
                EXPECT_EQ(names->back(), r.added);
            } else {
                EXPECT_EQ(names->size(), before);
            }
        }
        // EditAddIntializedbank appends a bank under the name INITIAL PROGRAMS.
        EXPECT_TRUE(dispatch("EditAddIntializedbank"));
        EXPECT_EQ(names->back(), "INITIAL PROGRAMS");

        // Write asks the instrument for its edit buffer, for the write dialog.
        midi.clearLog();
        EXPECT_TRUE(dispatch("EditWriteProgram"));
        const auto sent = test::sentMessages(midi);
        // Exactly one message goes out. The two flavours differ only in the fourth byte.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].bytes, (Bytes{0xF0, 0x01, 0x26, static_cast<std::uint8_t>(combo ? 0x38 : 0x06), 0xF7}));
        // Write does not hide the window; the count still holds only the earlier Close.
        EXPECT_EQ(hidden, 1);
        // The hosts are dropped before FileH::reset, and the window's handlers are removed, so the
        // next pass registers them afresh.
        programHost.reset();
        comboHost.reset();
        FileH::reset();
        MenuHandlers::RemoveWindowHandlers(&window);
    }
}

}  // namespace
}  // namespace vx
