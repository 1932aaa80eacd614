/*
 * Describes the two overview menu bars as MenuBar item tables: MenuProg for program mode and
 * MenuCombo for combo mode. Menus that both bars hold alike come from helper functions that build
 * a new Item on each call, so each table gets its own equal copy. Each bar turns its table into a
 * MenuBar::Bar once, on first use, through a function-local static. Many item names repeat in both
 * tables, such as FileLoadAllDurivEzov, FilePreferences and OptionsMixer, while items that depend
 * on the mode use separate names, such as meuCopyP and meuCopyC.
 */
#include "editor/overview_menus.h"

namespace vx {

using MenuBar::item;
using MenuBar::Kind;
using MenuBar::menu;
using MenuBar::separator;

// The menus both bars hold alike.
namespace {

// Shared MIDI menu. Its item names, such as meuMIDISet and meuReceiveALL, appear in no row of
// Menu_Edit_X::handlers, so the main editor's bindings by name do not reach these items. Its
// receive and transmit items cover all data, not the current program.
MenuBar::Item midiMenu() {
    return menu("MIDImnu", "MIDI",
                {
                    item("meuMIDISet", "MIDI Setup", "Cmd+M"),
                    item("mueMainSet", "Global Settings", "Cmd+Option+G"),
                    separator("UntitledMenu14"),
                    item("meuReceiveALL", "Receive All Data", "Cmd+R"),
                    item("mueTransmitALL", "Transmit All Data", "Cmd+T"),
                });
}

// Same captions and shortcuts as the main editor bar's Snap Shots menu, but the item names are
// SnapShotAddSnapshot and SnapShotViewSnapShots instead of Snap_Add and Snap_View.
MenuBar::Item snapShotMenu() {
    return menu("SnapShotMenu", "Snap Shots",
                {
                    item("SnapShotAddSnapshot", "Add Snapshot", "Cmd+A"),
                    item("SnapShotViewSnapShots", "View Snap Shots", "Cmd+Shift+Option+A"),
                });
}

// Three items without shortcuts. Both bars use the same names, so anything bound to ViewExpanded,
// ViewNameOnly or ViewNamesandCategories acts the same in either mode.
MenuBar::Item viewMenu() {
    return menu("ViewMenu", "View",
                {
                    item("ViewExpanded", "Expanded"),
                    item("ViewNameOnly", "Name Only"),
                    item("ViewNamesandCategories", "Names and Categories"),
                });
}

// Lists Doviz Help before About, whereas the main editor bar puts About first. About has an empty
// shortcut text and the AppMenu kind, as it does there.
MenuBar::Item helpMenu() {
    return menu("HelpMenu", "Help",
                {
                    item("HelpRedozarEzeHelp", "Doviz Help"),
                    item("AppleAbout", "About", "", Kind::AppMenu),
                });
}

}  // namespace

// Menu order is File, Edit, MIDI, Program, Snap Shots, Sound Generators, Options, View, Help. The
// Program menu nests submenus for receiving, transmitting, loading, saving and initializing banks
// A to D. The receive and transmit submenus add an all-banks item after a separator, and each
// submenu ends with an item whose caption is empty.
std::vector<MenuBar::Item> MenuProg::table() {
    // The Edit items copy, paste/write and rename the program; the combo bar uses the same layout
    // with Combo in the captions and names ending in C.
    return {
        menu("FileMenu", "&File",
             {
                 item("FileLoadAllDurivEzov", "Load All Doviz Data", "Cmd+O"),
                 item("FileSaveAllDurivEzov", "Save All Doviz Data", "Cmd+S"),
                 separator("UntitledSeparator"),
                 item("FileProgramPhantomBanks", "Doviz Bank Manager/Librarian", "Cmd+L"),
                 item("FilePhantomBanks", "Phantom Program Banks", "Cmd+Shift+Option+L"),
                 separator("UntitledMenu19"),
                 menu("FileLoadFactoryPresets", "Load Factory Presets",
                      {
                          item("LoadFactoryPresetsDoviz", "Doviz"),
                          item("UntitledMenu25", ""),
                      }),
                 separator("UntitledMenu18"),
                 item("FilePreferences", "Preferences", "Cmd+'", Kind::AppMenu),
                 separator("UntitledSeparator1"),
                 item("FileClose", "Close", "Cmd+W"),
             }),
        menu("EditMenu", "&Edit",
             {
                 item("meuCopyP", "Copy Program", "Cmd+C"),
                 item("meuPasteP", "Paste/Write Program", "Cmd+V"),
                 separator("UntitledMenu17"),
                 item("meuRenP", "Rename Program", "Cmd+N"),
             }),
        midiMenu(),
        menu("ProgramMenu", "Program",
             {
                 item("ProgramEditProgram", "Edit Program", "Cmd+E"),
                 item("ProgramWriteProgram", "Write Program", "Cmd+W"),
                 separator("UntitledMenu12"),
                 menu("ProgramReceiveBank", "Receive Bank",
                      {
                          item("ReceiveBankProgramBankA", "Program Bank A"),
                          item("ReceiveBankProgramBankB", "Program Bank B"),
                          item("ReceiveBankProgramBankC", "Program Bank C"),
                          item("ReceiveBankProgramBankD", "Program Bank D"),
                          separator("UntitledMenu11"),
                          item("ReceiveBankAllProgramBanks", "All Program Banks "),
                          item("UntitledMenu21", ""),
                      }),
                 menu("ProgramTransmitBank", "Transmit Bank",
                      {
                          item("TransmitBankProgramBankA", "Program Bank A"),
                          item("TransmitBankProgramBankB", "Program Bank B"),
                          item("TransmitBankProgramBankC", "Program Bank C"),
                          item("TransmitBankProgramBankD", "Program Bank D"),
                          separator("UntitledMenu10"),
                          item("TransmitBankAllProgramBanks", "All Program Banks"),
                          item("UntitledMenu16", ""),
                      }),
                 separator("UntitledMenu9"),
                 menu("ProgramLoadProgramBankTo", "Load Program Bank To",
                      {
                          item("LoadProgramBankToProgramBankA", "Program Bank A"),
                          item("LoadProgramBankToProgramBankB", "Program Bank B"),
                          item("LoadProgramBankToProgramBankC", "Program Bank C"),
                          item("LoadProgramBankToProgramBankD", "Program Bank D"),
                          item("UntitledMenu15", ""),
                      }),
                 menu("ProgramSaveProgramBank", "Save Program Bank",
                      {
                          item("SaveProgramBankProgramBankA", "Program Bank A"),
                          item("SaveProgramBankProgramBankB", "Program Bank B"),
                          item("SaveProgramBankProgramBankC", "Program Bank C"),
                          item("SaveProgramBankProgramBankD", "Program Bank D"),
                          item("UntitledMenu13", ""),
                      }),
                 separator("UntitledMenu8"),
                 item("ProgramLoadSingleProgram", "Load Single Program"),
                 item("ProgramSaveSingleProgram", "Save Single Program"),
                 separator("UntitledMenu7"),
                 menu("ProgramInitialize", "Initialize",
                      {
                          item("InitializeProgramBankA", "Program Bank A"),
                          item("InitializeProgramBankB", "Program Bank B"),
                          item("InitializeProgramBankC", "Program Bank C"),
                          item("InitializeProgramBankD", "Program Bank D"),
                          item("UntitledMenu6", ""),
                      }),
             }),
        snapShotMenu(),
        menu("SoundGeneratorsMenu", "Sound Generators",
             {
                 item("OptionsGenetics", "Sound Genetics", "Cmd+Shift+G"),
                 item("OptionsMorpher", "Morpher", "Cmd+Shift+M"),
                 item("OptionsDozarEzado", "Patch Maker", "Cmd+Shift+P"),
             }),
        menu("OptionMenu", "Options",
             {
                 item("OptionsMixer", "Mixer", "Cmd+Shift+X"),
                 item("OptionsXYPad", "X-Y Pad", "Cmd+Shift+P"),
                 separator("UntitledSeparator0"),
                 item("OptionsVPiano", "D-Oduza", "Cmd+P"),
             }),
        viewMenu(),
        helpMenu(),
    };
}

// The string names the bar; the bar is built on the first call and the same one is returned on
// every later call.
MenuBar::Bar& MenuProg::MenuProg() {
    static MenuBar::Bar bar("MenuProg", table());
    return bar;
}

// Menu order is File, Edit, MIDI, Options, Combo, Snap Shots, View, Help. There is no Sound
// Generators menu: its three items sit in Options under the same names and shortcuts as in the
// program bar. The Combo menu lists single-bank items with no bank submenus.
std::vector<MenuBar::Item> MenuCombo::table() {
    // The File menu matches the program bar's, apart from the phantom banks caption and some
    // separator names.
    return {
        menu("FileMenu", "&File",
             {
                 item("FileLoadAllDurivEzov", "Load All Doviz Data", "Cmd+O"),
                 item("FileSaveAllDurivEzov", "Save All Doviz Data", "Cmd+S"),
                 separator("UntitledSeparator"),
                 item("FileProgramPhantomBanks", "Doviz Bank Manager/Librarian", "Cmd+L"),
                 item("FilePhantomBanks", "Phantom Combo Banks", "Cmd+Shift+Option+L"),
                 separator("UntitledSeparator5"),
                 menu("FileLoadFactoryPresets", "Load Factory Presets",
                      {
                          item("LoadFactoryPresetsDoviz", "Doviz"),
                          item("UntitledMenu9", ""),
                      }),
                 separator("UntitledMenu19"),
                 item("FilePreferences", "Preferences", "Cmd+'", Kind::AppMenu),
                 separator("UntitledMenu18"),
                 item("FileClose", "Close", "Cmd+W"),
             }),
        menu("EditMenu", "&Edit",
             {
                 item("meuCopyC", "Copy Combo", "Cmd+C"),
                 item("meuPasteC", "Paste/Write Combo", "Cmd+V"),
                 separator("UntitledMenu17"),
                 item("meuRenC", "Rename Combo", "Cmd+N"),
             }),
        midiMenu(),
        menu("OptionMenu", "Options",
             {
                 item("OptionsMixer", "Mixer", "Cmd+Shift+X"),
                 separator("UntitledSeparator0"),
                 item("OptionsDozarEzado", "Patch Maker", "Cmd+Shift+P"),
                 item("OptionsGenetics", "Sound Genetics", "Cmd+Shift+G"),
                 item("OptionsMorpher", "Morpher", "Cmd+Shift+M"),
                 separator("UntitledMenu1"),
                 item("OptionsVPiano", "D-Oduza", "Cmd+P"),
             }),
        menu("ComboMenu", "Combo",
             {
                 item("ComboEditCombo", "Edit Combo", "Cmd+E"),
                 item("ComboWriteCombo", "Write Combo", "Cmd+W"),
                 separator("UntitledSeparator1"),
                 item("ComboReceive", "Receive Combo Bank"),
                 item("ComboTransmitComboBank", "Transmit Combo Bank"),
                 separator("UntitledSeparator2"),
                 item("ComboLoadComboBank", "Load Combo Bank"),
                 item("ComboSaveComboBank", "Save Combo Bank"),
                 separator("UntitledSeparator3"),
                 item("ComboLoadSingleCombo", "Load Single Combo"),
                 item("ComboSaveSingleCombo", "Save Single Combo"),
                 separator("UntitledSeparator4"),
                 item("ComboInitializeComboBank", "Initialize Combo Bank"),
             }),
        snapShotMenu(),
        viewMenu(),
        helpMenu(),
    };
}

// Separate from the MenuProg bar: each has its own static, so building or changing one leaves the
// other as it is.
MenuBar::Bar& MenuCombo::MenuCombo() {
    static MenuBar::Bar bar("MenuCombo", table());
    return bar;
}

}  // namespace vx
