/*
 * Builds the menu bar of the two librarian windows and wires their commands. Eight builder
 * functions each make one top menu, and builders lists them in bar order. shared builds a bar once
 * into a slot it is given; Menu_Bank_P and Menu_Bank_C each hold their own slot, so each window
 * kind gets its own bar object with the same items. barOf picks the bar by window kind.
 * AddMenuHandlers registers the window logic's handler table under the window's key.
 */
#include "librarian/menu_bank.h"

#include "base/menu_handlers.h"
#include "base/version.h"

namespace vx {
namespace Menu_Bank {
namespace {

using MenuBar::Item;
using MenuBar::item;
using MenuBar::Kind;
using MenuBar::menu;
using MenuBar::separator;

// Item ids are the names handlers are looked up by; the third argument is the item's shortcut.
Item Untitled0() {
    return menu("UntitledMenu8", "&File",
                {
                    item("File_LoadAll", "Load All Data", "Cmd+O"),
                    item("File_SaveAll", "Save All Data", "Cmd+S"),
                    separator("UntitledSeparator"),
                    item("File_LoadSysexFile", "Load Sysex File"),
                    item("File_SaveAllBanksasSysexFile", "Save All Banks as Sysex File"),
                    separator("UntitledSeparator3"),
                    item("File_LoadFactoryPresets", "Load Factory Presets (1st Release)"),
                    separator("UntitledSeparator0"),
                    item("File_ProgramBanks", "Program Banks", "Cmd+B"),
                    item("File_PhantomProgramBanks", "Phantom Program Banks", "Cmd+Shift+L"),
                    separator("UntitledSeparator1"),
                    item("File_Quit", "Quit"),
                });
}

// The bank commands use plain Cmd shortcuts such as Cmd+C and Cmd+V.
Item Untitled1() {
    return menu("FileMenu", "&Bank",
                {
                    item("Bank_Copy", "Copy", "Cmd+C"),
                    item("Bank_Paste", "Paste", "Cmd+V"),
                    item("Bank_Rename", "Rename", "Cmd+N"),
                    item("Bank_Initialize", "Initialize", "Cmd+I"),
                    item("Bank_EditProgramFromBank", "Edit Program From Bank", "Cmd+E"),
                    separator("UntitledMenu6"),
                    item("Bank_NewBank", "New Bank"),
                    separator("UntitledMenu5"),
                    item("Bank_LoadUserBank", "Load User Bank Data", "Cmd+Shift+O"),
                    item("Bank_SaveUserBank", "Save User Bank Data As", "Cmd+Shift+S"),
                    separator("UntitledSeparator4"),
                    item("Bank_Search", "Search", "Cmd+F"),
                });
}

// The Librarian menu's copy, paste and other edit commands use Cmd+Shift+Option, so they never
// share keys with the Bank menu's Cmd+C, Cmd+V, Cmd+N and Cmd+E.
Item Untitled2() {
    return menu("LibrarianMenu", "&Librarian",
                {
                    item("Librarian_Copy", "Copy", "Cmd+Shift+Option+C"),
                    item("Librarian_Paste", "Paste", "Cmd+Shift+Option+V"),
                    item("Librarian_Cut", "Cut", "Cmd+Shift+Option+X"),
                    item("Librarian_Delete", "Delete", "Cmd+Shift+Option+D"),
                    item("Librarian_EditProgramFromLib", "Edit Program From Lib", "Cmd+Shift+Option+E"),
                    item("Librarian_Rename", "Rename Program", "Cmd+Shift+Option+N"),
                    separator("UntitledMenu3"),
                    item("Librarian_New", "New Library"),
                    separator("UntitledMenu2"),
                    item("Librarian_ClearCategory", "Clear Category"),
                    separator("UntitledMenu1"),
                    item("Librarian_LoadFile", "Load File"),
                    item("Librarian_Save", "Save Library As"),
                    item("Librarian_LoadSingleProgram", "Load Single Program"),
                    separator("UntitledMenu0"),
                    item("Librarian_LoadFromUserBank", "Load From User Bank Data"),
                    item("Librarian_AddTopOffspring", "Add From Top Offspring"),
                });
}

// Setup and user-bank transfer commands; receive and transmit have Cmd+R and Cmd+T.
Item Untitled3() {
    return menu("MIDIMenu", "&MIDI",
                {
                    item("MIDI_MidiSetup", "MIDI Setup", "Cmd+M"),
                    item("MIDI_GlobalSettings", "Global Settings", "Cmd+G"),
                    separator("UntitledSeparator2"),
                    item("MIDI_ReceiveUserBank", "Receive User Bank", "Cmd+R"),
                    item("MIDI_TransmitUserBank", "Transmit User Bank", "Cmd+T"),
                });
}

Item Untitled4() {
    return menu("SoundGeneratorsMenu", "Sound &Generators",
                {
                    item("Generator_Genetics", "Program Genetics", "Cmd+Shift+G"),
                    item("Generator_Morpher", "Morpher", "Cmd+Shift+M"),
                });
}

Item Untitled5() {
    return menu("Options", "&Options",
                {
                    item("Options_Piano", "D-Oduza", "Cmd+P"),
                    item("Options_XYPad", "X-Y Pad", "Cmd+Shift+P"),
                });
}

// The three View items name the three row styles of the library list (expanded, names only, names
// and category); none carries a shortcut.
Item Untitled6() {
    return menu("ViewMenu", "&View",
                {
                    item("ViewExpanded", "Expanded"),
                    item("ViewNameOnly", "Names Only"),
                    item("ViewNamesandCategory", "Names and Category"),
                });
}

// About is the only item here tagged Kind::AppMenu; it is passed with an empty shortcut so that
// the kind can be given.
Item Untitled7() {
    return menu("HelpMenu", "&Help",
                {
                    item("Help_About", "About", "", Kind::AppMenu),
                    item("Help_HelpOnLine", "User Guide"),
                    item("HelpEditorHomePage", "Editor Home Page"),
                    separator("UntitledSeparator5"),
                    item("Help_OSUpdate", "OS Updater"),
                });
}

}  // namespace

// A function-local static: the list is built on the first call and the same vector is answered
// from then on. Its order is the order of the menus in the bar.
const std::vector<Builder>& builders() {
    static const std::vector<Builder> all{Untitled0, Untitled1, Untitled2, Untitled3,
                                          Untitled4, Untitled5, Untitled6, Untitled7};
    return all;
}

// A bar already held is answered as it is, and the builders are not run again.
MenuBar::Bar& shared(std::unique_ptr<MenuBar::Bar>& slot, const std::string& name, const std::vector<Builder>& build) {
    if (!slot) {
        std::vector<Item> menus;
        for (const Builder& b : build) menus.push_back(b());
        // The slot is filled only after every builder has returned. If one throws, the slot stays
        // empty and the next call tries the whole build again.
        slot = std::make_unique<MenuBar::Bar>(name, std::move(menus));
    }
    return *slot;
}

// The program librarian window's bar, from the Menu_Bank_P slot.
template <>
MenuBar::Bar& barOf<ProgramLibrarian>() {
    return Menu_Bank_P::Menu_Bank_P();
}
// The combo librarian window's bar, from the Menu_Bank_C slot.
template <>
MenuBar::Bar& barOf<ComboLibrarian>() {
    return Menu_Bank_C::Menu_Bank_C();
}

// Both pages are built on each call from the project host constant.
std::string userGuidePage() { return std::string("https://") + App::kProjectHost + "/zovav/manual"; }
std::string homePage() { return std::string("https://") + App::kProjectHost + "/zovav/"; }

// A thin forward to the window logic's own command table, answered by value.
template <class K>
Handlers handlers(LibrarianWindowLogic<K>& w) {
    return w.menuHandlers();
}

template <class K>
void AddMenuHandlers(const void* window, LibrarianWindowLogic<K>& logic) {
    // The table is a vector that handlers returned by value, so moving each handler into the
    // registry takes nothing away from the window logic. Each handler is registered under the
    // window key and its item name.
    for (auto& [name, handler] : handlers(logic)) MenuHandlers::AddWindowHandler(window, name, std::move(handler));
}

// Explicit instantiations for both window kinds, so other files can call these templates without
// seeing their bodies.
template Handlers handlers(LibrarianWindowLogic<ProgramLibrarian>&);
template Handlers handlers(LibrarianWindowLogic<ComboLibrarian>&);
template void AddMenuHandlers(const void*, LibrarianWindowLogic<ProgramLibrarian>&);
template void AddMenuHandlers(const void*, LibrarianWindowLogic<ComboLibrarian>&);

}  // namespace Menu_Bank

namespace Menu_Bank_P {
// Both bars are built from the same builders; only the slot and the bar name differ, so the
// program and combo windows never share one bar object.
MenuBar::Bar& Menu_Bank_P() {
    // Lives for the run: never destroyed after the bar registry at exit.
    static auto& bar = *new std::unique_ptr<MenuBar::Bar>();
    // The first call builds the bar; later calls answer the one already in the slot.
    return Menu_Bank::shared(bar, "Menu_Bank_P", Menu_Bank::builders());
}
}  // namespace Menu_Bank_P

namespace Menu_Bank_C {
MenuBar::Bar& Menu_Bank_C() {
    // Lives for the run: never destroyed after the bar registry at exit.
    static auto& bar = *new std::unique_ptr<MenuBar::Bar>();
    return Menu_Bank::shared(bar, "Menu_Bank_C", Menu_Bank::builders());
}
}  // namespace Menu_Bank_C

}  // namespace vx
