// The bank overview window's two bars as data: their tables, counts, the
// submenus each closed by a blank item, and which repeated shortcut is kept.
#include "editor/overview_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/app_menu_handlers.h"

namespace vx {
namespace {

using Lines = std::vector<std::string>;
using MenuBar::Item;
using MenuBar::Kind;

// Short tag for each Kind. Any kind not named here reads "item", the same as a plain item.
std::string kindOf(Kind k) {
    switch (k) {
        case Kind::Separator:
            return "sep";
        case Kind::Menu:
            return "menu";
        case Kind::AppMenu:
            return "app";
        default:
            return "item";
    }
}

// name|caption|shortcut|kind, menus before their items.
Lines rowsOf(const std::vector<Item>& items) {
    // Depth first: each item's row is followed at once by all rows of its children. A submenu's
    // items therefore sit between it and its next sibling, and the blank item closes the run.
    Lines out;
    for (const auto& i : items) {
        out.push_back(i.name + "|" + i.caption + "|" + i.shortcut + "|" + kindOf(i.kind));
        for (const auto& r : rowsOf(i.items)) out.push_back(r);
    }
    return out;
}

// The window answers these four itself; a blank item answers nothing.
bool windowItem(const std::string& name) {
    // The only names accepted in the counts test without an application handler.
    return name == "FileClose" || name == "ViewExpanded" || name == "ViewNameOnly" || name == "ViewNamesandCategories";
}

// One overview bar: its name, the function returning its table, the accessor for its built shared
// bar, the rows expected from the table, and the shortcuts the built bar drops.
struct Bar {
    const char* name;
    std::vector<Item> (*table)();
    MenuBar::Bar& (*shared)();
    Lines rows;
    // What the built bar changes: a later item that repeats a shortcut loses it.
    std::vector<std::pair<std::string, std::string>> keyless;
};

// Expected data for both bars. In MenuProg, ProgramWriteProgram repeats FileClose's Cmd+W and
// OptionsXYPad repeats OptionsDozarEzado's Cmd+Shift+P; in each pair the earlier item keeps the
// key. MenuCombo repeats only Cmd+W, on ComboWriteCombo.
std::vector<Bar> bars() {
    return {
        {"MenuProg",
         MenuProg::table,
         MenuProg::MenuProg,
         {
             "FileMenu|&File||menu",
             "FileLoadAllDurivEzov|Load All Doviz Data|Cmd+O|item",
             "FileSaveAllDurivEzov|Save All Doviz Data|Cmd+S|item",
             "UntitledSeparator|-||sep",
             "FileProgramPhantomBanks|Doviz Bank Manager/Librarian|Cmd+L|item",
             "FilePhantomBanks|Phantom Program Banks|Cmd+Shift+Option+L|item",
             "UntitledMenu19|-||sep",
             "FileLoadFactoryPresets|Load Factory Presets||menu",
             "LoadFactoryPresetsDoviz|Doviz||item",
             "UntitledMenu25|||item",
             "UntitledMenu18|-||sep",
             "FilePreferences|Preferences|Cmd+'|app",
             "UntitledSeparator1|-||sep",
             "FileClose|Close|Cmd+W|item",
             "EditMenu|&Edit||menu",
             "meuCopyP|Copy Program|Cmd+C|item",
             "meuPasteP|Paste/Write Program|Cmd+V|item",
             "UntitledMenu17|-||sep",
             "meuRenP|Rename Program|Cmd+N|item",
             "MIDImnu|MIDI||menu",
             "meuMIDISet|MIDI Setup|Cmd+M|item",
             "mueMainSet|Global Settings|Cmd+Option+G|item",
             "UntitledMenu14|-||sep",
             "meuReceiveALL|Receive All Data|Cmd+R|item",
             "mueTransmitALL|Transmit All Data|Cmd+T|item",
             "ProgramMenu|Program||menu",
             "ProgramEditProgram|Edit Program|Cmd+E|item",
             "ProgramWriteProgram|Write Program|Cmd+W|item",
             "UntitledMenu12|-||sep",
             "ProgramReceiveBank|Receive Bank||menu",
             "ReceiveBankProgramBankA|Program Bank A||item",
             "ReceiveBankProgramBankB|Program Bank B||item",
             "ReceiveBankProgramBankC|Program Bank C||item",
             "ReceiveBankProgramBankD|Program Bank D||item",
             "UntitledMenu11|-||sep",
             "ReceiveBankAllProgramBanks|All Program Banks ||item",
             "UntitledMenu21|||item",
             "ProgramTransmitBank|Transmit Bank||menu",
             "TransmitBankProgramBankA|Program Bank A||item",
             "TransmitBankProgramBankB|Program Bank B||item",
             "TransmitBankProgramBankC|Program Bank C||item",
             "TransmitBankProgramBankD|Program Bank D||item",
             "UntitledMenu10|-||sep",
             "TransmitBankAllProgramBanks|All Program Banks||item",
             "UntitledMenu16|||item",
             "UntitledMenu9|-||sep",
             "ProgramLoadProgramBankTo|Load Program Bank To||menu",
             "LoadProgramBankToProgramBankA|Program Bank A||item",
             "LoadProgramBankToProgramBankB|Program Bank B||item",
             "LoadProgramBankToProgramBankC|Program Bank C||item",
             "LoadProgramBankToProgramBankD|Program Bank D||item",
             "UntitledMenu15|||item",
             "ProgramSaveProgramBank|Save Program Bank||menu",
             "SaveProgramBankProgramBankA|Program Bank A||item",
             "SaveProgramBankProgramBankB|Program Bank B||item",
             "SaveProgramBankProgramBankC|Program Bank C||item",
             "SaveProgramBankProgramBankD|Program Bank D||item",
             "UntitledMenu13|||item",
             "UntitledMenu8|-||sep",
             "ProgramLoadSingleProgram|Load Single Program||item",
             "ProgramSaveSingleProgram|Save Single Program||item",
             "UntitledMenu7|-||sep",
             "ProgramInitialize|Initialize||menu",
             "InitializeProgramBankA|Program Bank A||item",
             "InitializeProgramBankB|Program Bank B||item",
             "InitializeProgramBankC|Program Bank C||item",
             "InitializeProgramBankD|Program Bank D||item",
             "UntitledMenu6|||item",
             "SnapShotMenu|Snap Shots||menu",
             "SnapShotAddSnapshot|Add Snapshot|Cmd+A|item",
             "SnapShotViewSnapShots|View Snap Shots|Cmd+Shift+Option+A|item",
             "SoundGeneratorsMenu|Sound Generators||menu",
             "OptionsGenetics|Sound Genetics|Cmd+Shift+G|item",
             "OptionsMorpher|Morpher|Cmd+Shift+M|item",
             "OptionsDozarEzado|Patch Maker|Cmd+Shift+P|item",
             "OptionMenu|Options||menu",
             "OptionsMixer|Mixer|Cmd+Shift+X|item",
             "OptionsXYPad|X-Y Pad|Cmd+Shift+P|item",
             "UntitledSeparator0|-||sep",
             "OptionsVPiano|D-Oduza|Cmd+P|item",
             "ViewMenu|View||menu",
             "ViewExpanded|Expanded||item",
             "ViewNameOnly|Name Only||item",
             "ViewNamesandCategories|Names and Categories||item",
             "HelpMenu|Help||menu",
             "HelpRedozarEzeHelp|Doviz Help||item",
             "AppleAbout|About||app",
         },
         {{"ProgramWriteProgram", "Cmd+W"}, {"OptionsXYPad", "Cmd+Shift+P"}}},
        {"MenuCombo",
         MenuCombo::table,
         MenuCombo::MenuCombo,
         {
             "FileMenu|&File||menu",
             "FileLoadAllDurivEzov|Load All Doviz Data|Cmd+O|item",
             "FileSaveAllDurivEzov|Save All Doviz Data|Cmd+S|item",
             "UntitledSeparator|-||sep",
             "FileProgramPhantomBanks|Doviz Bank Manager/Librarian|Cmd+L|item",
             "FilePhantomBanks|Phantom Combo Banks|Cmd+Shift+Option+L|item",
             "UntitledSeparator5|-||sep",
             "FileLoadFactoryPresets|Load Factory Presets||menu",
             "LoadFactoryPresetsDoviz|Doviz||item",
             "UntitledMenu9|||item",
             "UntitledMenu19|-||sep",
             "FilePreferences|Preferences|Cmd+'|app",
             "UntitledMenu18|-||sep",
             "FileClose|Close|Cmd+W|item",
             "EditMenu|&Edit||menu",
             "meuCopyC|Copy Combo|Cmd+C|item",
             "meuPasteC|Paste/Write Combo|Cmd+V|item",
             "UntitledMenu17|-||sep",
             "meuRenC|Rename Combo|Cmd+N|item",
             "MIDImnu|MIDI||menu",
             "meuMIDISet|MIDI Setup|Cmd+M|item",
             "mueMainSet|Global Settings|Cmd+Option+G|item",
             "UntitledMenu14|-||sep",
             "meuReceiveALL|Receive All Data|Cmd+R|item",
             "mueTransmitALL|Transmit All Data|Cmd+T|item",
             "OptionMenu|Options||menu",
             "OptionsMixer|Mixer|Cmd+Shift+X|item",
             "UntitledSeparator0|-||sep",
             "OptionsDozarEzado|Patch Maker|Cmd+Shift+P|item",
             "OptionsGenetics|Sound Genetics|Cmd+Shift+G|item",
             "OptionsMorpher|Morpher|Cmd+Shift+M|item",
             "UntitledMenu1|-||sep",
             "OptionsVPiano|D-Oduza|Cmd+P|item",
             "ComboMenu|Combo||menu",
             "ComboEditCombo|Edit Combo|Cmd+E|item",
             "ComboWriteCombo|Write Combo|Cmd+W|item",
             "UntitledSeparator1|-||sep",
             "ComboReceive|Receive Combo Bank||item",
             "ComboTransmitComboBank|Transmit Combo Bank||item",
             "UntitledSeparator2|-||sep",
             "ComboLoadComboBank|Load Combo Bank||item",
             "ComboSaveComboBank|Save Combo Bank||item",
             "UntitledSeparator3|-||sep",
             "ComboLoadSingleCombo|Load Single Combo||item",
             "ComboSaveSingleCombo|Save Single Combo||item",
             "UntitledSeparator4|-||sep",
             "ComboInitializeComboBank|Initialize Combo Bank||item",
             "SnapShotMenu|Snap Shots||menu",
             "SnapShotAddSnapshot|Add Snapshot|Cmd+A|item",
             "SnapShotViewSnapShots|View Snap Shots|Cmd+Shift+Option+A|item",
             "ViewMenu|View||menu",
             "ViewExpanded|Expanded||item",
             "ViewNameOnly|Name Only||item",
             "ViewNamesandCategories|Names and Categories||item",
             "HelpMenu|Help||menu",
             "HelpRedozarEzeHelp|Doviz Help||item",
             "AppleAbout|About||app",
         },
         {{"ComboWriteCombo", "Cmd+W"}}},
    };
}

TEST(OverviewMenuBars, TablesHoldTheMenusAndItemsInOrderAndTheBuiltBarsDropOnlyTheRepeatedKeys) {
    for (const Bar& b : bars()) {
        SCOPED_TRACE(b.name);
        // The table as declared still carries every repeated shortcut.
        EXPECT_EQ(rowsOf(b.table()), b.rows);
        // The built bar's expected rows: the same rows with each keyless item's shortcut field
        // emptied. For example, "ProgramWriteProgram|Write Program|Cmd+W|item" becomes
        // "ProgramWriteProgram|Write Program||item".
        Lines built = b.rows;
        for (auto& r : built)
            for (const auto& [name, keys] : b.keyless)
                if (r.rfind(name + "|", 0) == 0) {
                    const std::string was = "|" + keys + "|";
                    // Asserted first, because replacing at npos would throw. It also fails loudly
                    // if a listed item holds no such shortcut.
                    ASSERT_NE(r.find(was), std::string::npos) << r;
                    r.replace(r.find(was), was.size(), "||");
                }
        // Rows of the built bar must equal the table's rows with only the listed shortcuts
        // removed.
        EXPECT_EQ(rowsOf(b.shared().menus()), built);
        // Two calls return the same object, so the bar is built once and shared.
        EXPECT_EQ(&b.shared(), &b.shared()) << "built once";
        EXPECT_EQ(b.shared().name(), b.name);
    }
}

TEST(OverviewMenuBars, CountsOfMenusItemsHandlersSeparatorsSubmenusAndBlanks) {
    struct Counts {
        int menus, items, handled, separators, submenus, blanks;
        bool operator==(const Counts&) const = default;
    };
    // Top-level menus, then every nested entry split four ways: handled, separators, submenus and
    // blanks. For MenuCombo, 49 items = 35 handled + 12 separators + 1 submenu + 1 blank; for
    // MenuProg, 78 = 53 + 13 + 6 + 6.
    const std::vector<std::pair<MenuBar::Bar*, Counts>> rows{
        {&MenuProg::MenuProg(), {9, 78, 53, 13, 6, 6}},
        {&MenuCombo::MenuCombo(), {8, 49, 35, 12, 1, 1}},
    };
    const std::vector<std::string> appNames = App::menuHandlerNames();
    for (const auto& [bar, expected] : rows) {
        SCOPED_TRACE(bar->name());
        // Menus are counted from menus() alone; every other count starts at zero and grows in the
        // loop.
        Counts c{static_cast<int>(bar->menus().size()), 0, 0, 0, 0, 0};
        for (const Item* i : bar->all()) {
            // Only the top-level menus are skipped, matched by address. A nested submenu has the
            // same Menu kind but is not among them, so it is counted below.
            if (i->kind == Kind::Menu &&
                std::any_of(bar->menus().begin(), bar->menus().end(), [i](const Item& top) { return &top == i; }))
                continue;
            ++c.items;
            if (i->kind == Kind::Separator) {
                ++c.separators;
                EXPECT_EQ(i->caption, "-");
            } else if (i->kind == Kind::Menu) {
                ++c.submenus;
                // Each submenu ends with its blank item, and only there.
                ASSERT_FALSE(i->items.empty());
                EXPECT_EQ(i->items.back().caption, "") << i->name;
            } else if (i->caption.empty()) {
                ++c.blanks;
                EXPECT_EQ(i->shortcut, "");
                // A blank item must have no shortcut and no application handler of its name.
                EXPECT_EQ(std::count(appNames.begin(), appNames.end(), i->name), 0) << i->name;
            } else {
                ++c.handled;
                // Every other item is the window's or has an application handler of its name.
                EXPECT_TRUE(windowItem(i->name) || std::count(appNames.begin(), appNames.end(), i->name) == 1)
                    << i->name;
            }
        }
        EXPECT_EQ(c, expected);
    }
}

}  // namespace
}  // namespace vx
