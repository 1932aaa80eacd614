/*
 * Builds the main editor's menu bar once from a fixed table, binds each item name to a closure,
 * and relabels eight items by mode. A closure either forwards a command code to the MIDI module's
 * Access hook or calls one std::function member of App::menuCallees. The hook or member is looked
 * up when the item is chosen, and every closure returns true even when it is unset.
 * AddMenuHandlers hands the bindings to a window, and set_Menus edits captions on the single bar
 * that Menu_Edit_X builds.
 */
#include "editor/menu_edit_x.h"

#include <functional>
#include <utility>

#include "base/commands.h"
#include "base/menu_callees.h"
#include "base/menu_handlers.h"
#include "base/version.h"
#include "midi/midi_module.h"
#include "params/program_module.h"

namespace vx::Menu_Edit_X {

using MenuBar::item;
using MenuBar::Kind;
using MenuBar::menu;
using MenuBar::separator;

// Returns a fresh vector on each call; only the first call of Menu_Edit_X turns it into the bar,
// so later calls do not change the shown menus.
std::vector<MenuBar::Item> table() {
    return {
        menu("FileMenu", "&File",
             {
                 item("File_LoadSingle", "Load Single Program", "Cmd+0"),
                 item("File_SaveSingle", "Save Single Program", "Cmd+S"),
                 separator("UntitledSeparator"),
                 item("File_showBanks", "Program Banks", "Cmd+B"),
                 item("File_showLib", "Doviz Bank Manager/Librarian", "Cmd+L"),
                 item("File_showPhantom", "Phantom Banks", "Cmd+Shift+L"),
                 item("FilePatchView", "Patch View"),
                 separator("UntitledSeparator1"),
                 item("File_Preferences", "Preferences", "Cmd+'", Kind::AppMenu),
                 separator("UntitledSeparator4"),
                 item("FileQuit", "Quit", "Cmd+Q", Kind::Quit),
             }),
        menu("EditMenu", "&Edit",
             {
                 item("Edit_Controls", "Voice", "Option+C"),
                 item("Edit_Sequencer", "Sequencer", "Option+S"),
                 separator("UntitledSeparator0"),
                 item("Edit_Copy", "Copy", "Cmd+C"),
                 item("Edit_Paste", "Paste", "Cmd+V"),
                 item("Edit_Write", "Write", "Cmd+W"),
                 separator("UntitledMenu17"),
                 item("Edit_Rename", "Rename", "Cmd+N"),
                 item("Edit_Initial", "Initialize", "Cmd+I"),
             }),
        menu("Layer_Menu", "Layer",
             {
                 item("Layer_Copy", "Copy"),
                 item("Layer_Paste", "Paste"),
                 item("Layer_Import", "Import"),
                 separator("UntitledSeparator3"),
                 item("Options_Mixer", "Mixer", "Cmd+X"),
             }),
        menu("MIDImnu", "MIDI",
             {
                 item("MIDI_Setup", "MIDI Setup", "Cmd+M"),
                 item("MIDI_Global", "Global Settings", "Cmd+G"),
                 separator("UntitledMenu13"),
                 item("MIDI_ReceiveCur", "Receive Current Program", "Cmd+R"),
                 item("MIDI_TransmitCur", "Transmit Current Program", "Cmd+T"),
             }),
        menu("SoundGeneratorsMenu", "Sound Generators",
             {
                 item("SG_Genetic", "Sound Genetics", "Cmd+Shift+G"),
                 item("SG_Morpher", "Morpher", "Cmd+Shift+M"),
                 item("SG_DozarEzado", "Patch Maker", "Cmd+Shift+P"),
             }),
        menu("OptionMenu", "Options",
             {
                 item("Options_XYPad", "X-Y Pad", "Cmd+Shift+P"),
                 separator("UntitledSeparator2"),
                 item("Options_VPiano", "D-Oduza", "Cmd+P"),
             }),
        menu("SnapShotMenu", "Snap Shots",
             {
                 item("Snap_Add", "Add Snapshot", "Cmd+A"),
                 item("Snap_View", "View Snap Shots", "Cmd+Shift+Option+A"),
             }),
        menu("HelpMenu", "Help",
             {
                 item("AppleAbout", "About", "", Kind::AppMenu),
                 item("HelpHelpOnLine", "Help On Line"),
             }),
    };
}

MenuBar::Bar& Menu_Edit_X() {
    // Built on first use and then shared; set_Menus changes captions on this same instance, so
    // they last until the next set_Menus.
    static MenuBar::Bar bar("Menu_Edit_X", table());
    return bar;
}

namespace {

using Handler = std::function<bool()>;

Handler command(long long code) {
    // The code is captured by value, while the hook is read on each call, so a hook installed
    // after the handlers were built is still used.
    return [code] {
        // Every menu command passes the two trailing arguments as zero.
        if (MIDI_Module::hooks.Access) MIDI_Module::hooks.Access(code, 0, 0);
        return true;
    };
}

// which names a std::function member of MenuCallees; that member is read through App::menuCallees
// each time the item fires, not when the handler is made.
Handler callee(std::function<void()> App::MenuCallees::*which) {
    return [which] {
        if (App::menuCallees.*which) (App::menuCallees.*which)();
        return true;
    };
}

}  // namespace

const std::vector<std::pair<std::string, Handler>>& handlers() {
    // Built once. Edit_Controls and Edit_Sequencer both bind SwitchPanels, and FileQuit binds
    // App::FileQuit directly instead of a wrapper.
    static const std::vector<std::pair<std::string, Handler>> rows{
        {"File_LoadSingle", command(Cmd::LoadSingle)},
        {"File_SaveSingle", command(Cmd::SaveSingle)},
        {"File_Preferences", callee(&App::MenuCallees::PrefWin)},
        {"FileQuit", App::FileQuit},
        {"File_showBanks", callee(&App::MenuCallees::TMAIN)},
        {"File_showPhantom", command(Cmd::ShowPhantomBanks)},
        {"File_showLib", command(Cmd::ShowLibrarian)},
        {"FilePatchView", callee(&App::MenuCallees::PatchView)},
        {"Edit_Controls", callee(&App::MenuCallees::SwitchPanels)},
        {"Edit_Sequencer", callee(&App::MenuCallees::SwitchPanels)},
        {"Edit_Copy", command(Cmd::Copy)},
        {"Edit_Paste", command(Cmd::Paste)},
        {"Edit_Initial", command(Cmd::Initialize)},
        {"Edit_Rename", command(Cmd::Rename)},
        {"Edit_Write", command(Cmd::WriteCurrent)},
        {"MIDI_Global", command(Cmd::ShowGlobals)},
        {"AppleAbout", callee(&App::MenuCallees::About)},
        {"MIDI_ReceiveCur", command(Cmd::ReceiveCurrent)},
        {"MIDI_Setup", command(Cmd::ShowMidiSetup)},
        {"MIDI_TransmitCur", command(Cmd::TransmitCurrent)},
        {"SG_Genetic", command(Cmd::ShowGenetics)},
        {"SG_Morpher", command(Cmd::ShowMorpher)},
        {"SG_DozarEzado", command(Cmd::ShowPatchMaker)},
        {"Snap_Add", command(Cmd::AddSnapshot)},
        {"Snap_View", command(Cmd::ViewSnapshots)},
        {"HelpHelpOnLine",
         [] {
             // Opens the support page only when an openUrl callee is set; the item counts as
             // handled either way.
             if (App::menuCallees.openUrl) App::menuCallees.openUrl(App::kSupportPage);
             return true;
         }},
        {"Options_Mixer", callee(&App::MenuCallees::VMixer)},
        {"Options_VPiano", command(Cmd::ShowVirtualKeyboard)},
        {"Options_XYPad", command(Cmd::ShowXYPad)},
        {"Layer_Copy", command(Cmd::CopyLayer)},
        {"Layer_Paste", command(Cmd::PasteLayer)},
        {"Layer_Import", command(Cmd::ImportLayer)},
    };
    return rows;
}

const std::vector<std::string>& handlerNames() {
    // Copies the names out of handlers() once, so their order matches registration order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& row : handlers()) out.push_back(row.first);
        return out;
    }();
    return names;
}

}  // namespace vx::Menu_Edit_X

namespace vx::EditX {

void AddMenuHandlers(const void* window) {
    // Registers in handlers() order, keyed by the window pointer, which is only passed on here.
    for (const auto& [name, handler] : Menu_Edit_X::handlers()) MenuHandlers::AddWindowHandler(window, name, handler);
}

void set_Menus() {
    // Both flags compare the same mode value, so at most one of them can be true.
    const bool program = Program_Module::Doviz_Mode == Program_Module::kProgramMode;
    const bool combo = Program_Module::Doviz_Mode == Program_Module::kComboMode;
    // Multi mode, or any other code, leaves the captions as the last program or combo switch set
    // them, or as the table wrote them.
    if (!program && !combo) return;
    MenuBar::Bar& bar = Menu_Edit_X::Menu_Edit_X();
    // In combo mode, for example, File_showBanks becomes "Combo Banks" and Layer_Import becomes
    // "Import Voice".
    const std::string kind = program ? "Program" : "Combo";
    const std::string part = program ? "Layer" : "Voice";
    bar.setCaption("File_LoadSingle", "Load Single " + kind);
    bar.setCaption("File_SaveSingle", "Save Single " + kind);
    bar.setCaption("File_showBanks", kind + " Banks");
    bar.setCaption("MIDI_ReceiveCur", "Receive Current " + kind);
    bar.setCaption("MIDI_TransmitCur", "Transmit Current " + kind);
    bar.setCaption("Layer_Copy", "Copy " + part);
    bar.setCaption("Layer_Paste", "Pate " + part);
    bar.setCaption("Layer_Import", "Import " + part);
}

}  // namespace vx::EditX
