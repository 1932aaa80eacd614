/*
 * Builds the table of menu item names and handlers, then registers it or lists its names. Most
 * handlers either pass a command code and parameter to MIDI_Module::hooks.Access, or call a member
 * of the shared menuCallees, then answer the row's fixed bool. Both the hook and the callee are
 * looked up when the item is chosen, not when the table is built, so callees replaced after
 * registration are the ones reached. Each lookup goes through call(), which skips an empty
 * function, so an unset hook or callee makes the item do nothing while it still answers its
 * result. defaultMenuCallees fills the callees it names with core routines.
 */
#include "app/app_menu_handlers.h"

#include <utility>

#include "base/commands.h"
#include "base/menu_handlers.h"
#include "base/quit_request.h"
#include "base/services.h"
#include "base/version.h"
#include "editor/editx.h"
#include "files/os_update.h"
#include "files/vuv_filel_module.h"
#include "librarian/mod_pop.h"
#include "midi/dump_intake.h"
#include "midi/midi_module.h"
#include "params/program_module.h"
#include "performance/vmixer.h"
#include "transfer/list_module.h"
#include "transfer/m_tran.h"

namespace vx::App {
namespace {

// Passed as the bank argument to ShowMe_P by the transmit-all rows, alongside banks 0 to 3 for
// banks A to D.
constexpr long long kAllProgramBanks = 100;
// Action codes passed as the first argument to ProgramListMenu and ComboListMenu by the rename and
// edit rows.
constexpr int kRenameAction = 9;
constexpr int kEditAction = 11;

template <typename Fn, typename... Args>
void call(const Fn& fn, Args&&... args) {
    // Testing the std::function first turns an unset callee into a no-op instead of a
    // std::bad_function_call.
    if (fn) fn(std::forward<Args>(args)...);
}

// A row that passes a code to the dispatcher and answers result.
MenuHandlers::Handler code(long long c, bool result, long long param = 0) {
    // The lambda captures the code, result and parameter by value. The hook is read each time the
    // handler runs, and its third argument is always 0.
    return [c, result, param] {
        call(MIDI_Module::hooks.Access, c, param, 0);
        return result;
    };
}

MenuHandlers::Handler calls(std::function<void()> fn, bool result) {
    // fn is invoked without a check, so every function passed here does its own call() on the
    // callee it reaches.
    return [fn = std::move(fn), result] {
        fn();
        return result;
    };
}

// A pointer to a MenuCallees member picks the window routine. menuCallees.*window is evaluated at
// run time, so one helper serves every window row.
MenuHandlers::Handler show(std::function<void()> MenuCallees::*window, bool result) {
    return calls([window] { call(menuCallees.*window); }, result);
}

// Passes false as the second argument, which defaultMenuCallees names fromPhantom. Every transmit
// row answers true.
MenuHandlers::Handler transmitPrograms(long long bank) {
    return calls([bank] { call(menuCallees.ShowMe_P, bank, false); }, true);
}

// Passes true as the second argument. In the table only bank D's row answers true; banks A to C
// answer false.
MenuHandlers::Handler initialise(long long bank, bool result) {
    return calls([bank] { call(menuCallees.initial_PRG_bank, bank, true); }, result);
}

// Sends kSupportPage to openUrl. Its two rows differ only in the result they answer.
MenuHandlers::Handler supportPage(bool result) {
    return calls([] { call(menuCallees.openUrl, std::string(kSupportPage)); }, result);
}

using Row = std::pair<const char*, MenuHandlers::Handler>;

std::vector<Row> handlerTable() {
    using namespace Program_Module;
    // Cur_SBn, Cur_SPr and Cur_CPr are read inside the lambdas, not captured, so rename and edit
    // act on the bank and program current at the moment of the click.
    return {
        // File
        {"FileLoadAllDurivEzov", code(Cmd::LoadAllData, true)},
        {"FileSaveAllDurivEzov", code(Cmd::SaveAllData, true)},
        {"FileProgramPhantomBanks", code(Cmd::ShowLibrarian, true)},
        {"FilePhantomBanks", code(Cmd::ShowPhantomBanks, false)},
        {"LoadFactoryPresetsDoviz", calls(
                                        [] {
                                            // DisplayAll runs after PreLoad_App, so the lists are
                                            // redrawn once the preload has finished.
                                            call(menuCallees.PreLoad_App, std::string());
                                            call(menuCallees.DisplayAll);
                                        },
                                        true)},
        {"FilePreferences", show(&MenuCallees::PrefWin, true)},
        // Edit: the overview's copy and paste do what the editor's own do.
        {"meuCopyP", code(Cmd::Copy, true)},
        {"meuPasteP", code(Cmd::Paste, true)},
        {"meuRenP", calls([] { call(menuCallees.ProgramListMenu, kRenameAction, Cur_SBn, Cur_SPr); }, false)},
        {"meuCopyC", code(Cmd::Copy, true)},
        {"meuPasteC", code(Cmd::Paste, true)},
        {"meuRenC", calls([] { call(menuCallees.ComboListMenu, kRenameAction, Cur_CPr); }, true)},
        // MIDI
        {"meuMIDISet", code(Cmd::ShowMidiSetup, true)},
        {"mueMainSet", code(Cmd::ShowGlobals, true)},
        {"meuReceiveALL", code(Cmd::ReceiveAll, true)},
        {"mueTransmitALL", transmitPrograms(kAllProgramBanks)},
        // Program
        {"ProgramEditProgram", calls([] { call(menuCallees.ProgramListMenu, kEditAction, Cur_SBn, Cur_SPr); }, false)},
        {"ProgramWriteProgram", code(Cmd::WriteCurrent, true)},
        {"ReceiveBankProgramBankA", code(Cmd::ReceiveProgramBank, true, 0)},
        {"ReceiveBankProgramBankB", code(Cmd::ReceiveProgramBank, true, 1)},
        {"ReceiveBankProgramBankC", code(Cmd::ReceiveProgramBank, true, 2)},
        {"ReceiveBankProgramBankD", code(Cmd::ReceiveProgramBank, true, 3)},
        {"ReceiveBankAllProgramBanks", code(Cmd::ReceiveAll, true)},
        {"TransmitBankProgramBankA", transmitPrograms(0)},
        {"TransmitBankProgramBankB", transmitPrograms(1)},
        {"TransmitBankProgramBankC", transmitPrograms(2)},
        {"TransmitBankProgramBankD", transmitPrograms(3)},
        {"TransmitBankAllProgramBanks", transmitPrograms(kAllProgramBanks)},
        {"LoadProgramBankToProgramBankA", code(Cmd::LoadBank, true, 0)},
        {"LoadProgramBankToProgramBankB", code(Cmd::LoadBank, true, 1)},
        {"LoadProgramBankToProgramBankC", code(Cmd::LoadBank, true, 2)},
        {"LoadProgramBankToProgramBankD", code(Cmd::LoadBank, true, 3)},
        {"SaveProgramBankProgramBankA", code(Cmd::SaveBank, true, 0)},
        {"SaveProgramBankProgramBankB", code(Cmd::SaveBank, true, 1)},
        {"SaveProgramBankProgramBankC", code(Cmd::SaveBank, true, 2)},
        {"SaveProgramBankProgramBankD", code(Cmd::SaveBank, true, 3)},
        {"ProgramLoadSingleProgram", code(Cmd::LoadSingle, true)},
        {"ProgramSaveSingleProgram", code(Cmd::SaveSingle, true)},
        {"InitializeProgramBankA", initialise(0, false)},
        {"InitializeProgramBankB", initialise(1, false)},
        {"InitializeProgramBankC", initialise(2, false)},
        {"InitializeProgramBankD", initialise(3, true)},
        // Combo
        {"ComboEditCombo", calls([] { call(menuCallees.ComboListMenu, kEditAction, Cur_CPr); }, true)},
        {"ComboWriteCombo", code(Cmd::WriteCurrent, true)},
        {"ComboReceive", code(Cmd::ReceiveComboBank, true)},
        {"ComboTransmitComboBank", calls([] { call(menuCallees.ShowMe_C, false); }, true)},
        {"ComboLoadComboBank", code(Cmd::LoadBank, true)},
        {"ComboSaveComboBank", code(Cmd::SaveBank, true)},
        {"ComboLoadSingleCombo", code(Cmd::LoadSingle, true)},
        {"ComboSaveSingleCombo", code(Cmd::SaveSingle, true)},
        {"ComboInitializeComboBank", calls([] { call(menuCallees.initial_CMB_bank, 0, true); }, true)},
        // Snap Shots
        {"SnapShotAddSnapshot", code(Cmd::AddSnapshot, false)},
        {"SnapShotViewSnapShots", code(Cmd::ViewSnapshots, true)},
        // Sound generators and options
        {"OptionsGenetics", code(Cmd::ShowGenetics, true)},
        {"OptionsMorpher", code(Cmd::ShowMorpher, true)},
        {"OptionsDozarEzado", code(Cmd::ShowPatchMaker, true)},
        {"OptionsMixer", show(&MenuCallees::VMixer, true)},
        {"OptionsXYPad", code(Cmd::ShowXYPad, true)},
        {"OptionsVPiano", code(Cmd::ShowVirtualKeyboard, true)},
        // Help, application and quit
        {"HelpRedozarEzeHelp", supportPage(false)},
        {"AppleAbout", show(&MenuCallees::About, false)},
        {"HelpHelpOnLine", supportPage(true)},
        {"FileQuit", FileQuit},
        {"VoiceMenu", show(&MenuCallees::EditX, true)},
        // Carried by no bar
        {"FilePatchView", show(&MenuCallees::PatchView, false)},
        {"FileProgramBanks", show(&MenuCallees::TMAIN, true)},
        {"FileDovizOSUpdate", show(&MenuCallees::OSUPDATER, false)},
        {"HelpRuzarurOSUpdate", show(&MenuCallees::OSUPDATER, true)},
        {"EditControls", show(&MenuCallees::SwitchPanels, true)},
        {"EditSequencer", show(&MenuCallees::SwitchPanels, true)},
        {"MIDIReceiveCurrentProgram", code(Cmd::ReceiveCurrent, true)},
        {"MIDITransmitCurrentProgram", code(Cmd::TransmitCurrent, true)},
        {"EditCopyProgram", code(Cmd::Copy, true)},
        {"EditPasteProgram", code(Cmd::Paste, true)},
        {"EditInitialProgram", code(Cmd::Initialize, true)},
        {"EditRenameProgram", code(Cmd::Rename, true)},
    };
}

}  // namespace

// Sets only the members assigned here. Any other member, such as PrefWin or About, keeps its
// default and is skipped by call() until it is set elsewhere.
MenuCallees defaultMenuCallees() {
    MenuCallees c;
    c.SwitchPanels = EditX::SwitchPanels;
    c.VMixer = VMixer::ShowMe;
    c.OSUPDATER = VUV_FileL_Module::OSUPDATER;
    c.ShowMe_P = [](long long bank, bool fromPhantom) { M_TRAN::ShowMe_P(bank, fromPhantom); };
    c.ShowMe_C = [](bool fromPhantom) { M_TRAN::ShowMe_C(fromPhantom); };
    c.ProgramListMenu = ModPop::ProgramListMenu;
    c.ComboListMenu = ModPop::ComboListMenu;
    c.initial_PRG_bank = Program_Module::initial_PRG_bank;
    c.initial_CMB_bank = Program_Module::initial_CMB_bank;
    c.PreLoad_App = [](const std::string& content) { VUV_FileL_Module::PreLoad_App(content); };
    c.DisplayAll = List_Module::DisplayAll;
    c.requestQuit = requestQuit;
    // dialogs() is looked up each time a URL is opened, so the link goes to whatever dialogs the
    // services hold at that moment.
    c.openUrl = [](const std::string& url) { dialogs().openUrl(url); };
    return c;
}

// Builds the whole table only to read its names; the handlers are discarded.
std::vector<std::string> menuHandlerNames() {
    std::vector<std::string> names;
    for (const auto& row : handlerTable()) names.emplace_back(row.first);
    return names;
}

void _ApplicationAddMenuHandlers() {
    // handlerTable returns a temporary vector that lives for the whole loop, so moving each
    // handler out of its row is valid.
    for (auto& [name, handler] : handlerTable()) MenuHandlers::AddApplicationHandler(name, std::move(handler));
}

}  // namespace vx::App
