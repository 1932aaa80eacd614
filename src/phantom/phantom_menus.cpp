/*
 * Builds the two phantom menu bars from one shared layout and wires each bar item to the command
 * runner. table(combo) lays out File, Edit and MIDI, and family expands each indexed item into its
 * bank members. AddMenuHandlers registers one handler per entry of PhantomCommands::Commands.
 * ShowView sets each bar item's visibility from PhantomCommands::Visible, so the menus and the
 * runner agree on what the factory view hides.
 */
#include "phantom/phantom_menus.h"

#include <memory>
#include <string>
#include <utility>

#include "base/menu_handlers.h"
#include "phantom/phantom_commands.h"

namespace vx {
namespace {

using MenuBar::item;
using MenuBar::Item;
using MenuBar::member;
using MenuBar::menu;
using MenuBar::separator;

// A family: banks A-D on the program bar, the combo bank alone on the combo bar.
std::vector<Item> family(const char* name, bool combo, const char* comboCaption) {
    // Member indexes match Run's range check: 0 alone on the combo bar, and 0-3 on the program
    // bar, where i = 2 yields the caption "Bank C".
    if (combo) return {member(name, comboCaption, 0)};
    std::vector<Item> out;
    for (int i = 0; i < 4; ++i) out.push_back(member(name, ("Bank " + std::string(1, char('A' + i))).c_str(), i));
    return out;
}

// Takes all three lists by value, then moves the members and the trailing items after the leading
// ones, keeping bar order.
std::vector<Item> withFamily(std::vector<Item> before, std::vector<Item> members, std::vector<Item> after) {
    for (Item& m : members) before.push_back(std::move(m));
    for (Item& a : after) before.push_back(std::move(a));
    return before;
}

std::vector<Item> table(bool combo) {
    return {
        menu("FileMenu", "&File",
             {
                 item("EditNewCollection", "New Collection"),
                 item("FileLoadBankCollectionFile", "Load Bank Collection File", "Cmd+L"),
                 item("FileSaveBankCollectionFile", "Save Bank Collection File As", "Cmd+S"),
                 separator("sepMenu0"),
                 menu("FileLoadBankFrom", "Load Banks From",
                      withFamily({item("LoadBankFromFromFile", "From File..."), separator("UntitledSeparator0")},
                                 family("UserBankBank", combo, "Zezu4 Combo Bank"),
                                 {separator("UntitledMenu1"),
                                  item("LoadFromGeneticsTopOffSpring", "Genetics Top OffSpring", "Cmd+G")})),
                 menu("FileExportBankasSysExFile", "Export Bank as SysEx File ",
                      family("ExportBankSyx", combo, "Zezu4 Combo Bank")),
                 separator("UntitledSeparator"),
                 item("FileClose", "Close", "Cmd+W"),
             }),
        menu("EditMenu", "&Edit",
             {
                 item("EditCopyX", "Copy Program", "Cmd+C"),
                 item("EditPaste", "Paste Program", "Cmd+V"),
                 item("EditAddCurrentProgram", "Add Current Program", "Cmd+A"),
                 item("EditInitialize", "Initialize", "Cmd+I"),
                 separator("UntitledSeparator1"),
                 item("EditWriteProgram", "Write Program", "Cmd+W"),
                 separator("sepMenu1"),
                 item("EditClearBank", "Remove Bank"),
                 item("EditAddIntializedbank", "Add Initialized bank"),
             }),
        menu("MIDIMenu", "MIDI", family("DumptoUserBank", combo, "Dump to Zezu4 Combo Bank")),
    };
}

}  // namespace

std::vector<Item> Menu_Phantom_P::table() { return vx::table(false); }

MenuBar::Bar& Menu_Phantom_P::Menu_Phantom_P() {
    static std::unique_ptr<MenuBar::Bar> bar;
    return MenuBar::shared(bar, "Menu_Phantom_P", [] { return table(); });
}

std::vector<Item> Menu_PhantomC::table() { return vx::table(true); }

MenuBar::Bar& Menu_PhantomC::Menu_PhantomC() {
    static std::unique_ptr<MenuBar::Bar> bar;
    return MenuBar::shared(bar, "Menu_PhantomC", [] { return table(); });
}

namespace PhantomMenus {

MenuBar::Bar& barOf(bool combo) { return combo ? Menu_PhantomC::Menu_PhantomC() : Menu_Phantom_P::Menu_Phantom_P(); }

void AddMenuHandlers(const void* window, bool combo, std::function<void()> hide) {
    // Chooses the runner once. Both runners share one signature, so run is a plain function
    // pointer captured by value.
    const auto run = combo ? PhantomCommands::RunCombo : PhantomCommands::RunProgram;
    for (const PhantomCommands::Command& c : PhantomCommands::Commands()) {
        // Copied into a string so each lambda owns the name it runs.
        const std::string name = c.name;
        // Close gets its own handler, and every other handler passes an empty hide, so Run's
        // FileClose branch is never reached from these menus.
        if (name == "FileClose") {
            // Hiding needs no collection.
            MenuHandlers::AddWindowHandler(window, name, [hide] {
                if (hide) hide();
                return true;
            });
        } else if (c.indexed) {
            // The family handler receives the chosen member's index, which Run checks against the
            // window's range.
            MenuHandlers::AddWindowFamilyHandler(window, name, [run, name](long long i) { return run(name, i, {}); });
        } else {
            MenuHandlers::AddWindowHandler(window, name, [run, name] { return run(name, 0, {}); });
        }
    }
}

void ShowView(bool combo, bool active) {
    MenuBar::Bar& bar = barOf(combo);
    // Every item goes through Visible, including menu titles and separators. Names not in the
    // command table show unless they are in Visible's hidden list.
    for (const MenuBar::Item* i : bar.all()) bar.setVisible(i->name, PhantomCommands::Visible(i->name, active));
}

}  // namespace PhantomMenus
}  // namespace vx
