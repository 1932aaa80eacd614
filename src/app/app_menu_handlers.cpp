#include "app/app_menu_handlers.h"

#include <utility>

#include "app/menu_handlers.h"
#include "app/quit_request.h"
#include "app/services.h"
#include "app/version.h"
#include "app/window_stand_ins.h"
#include "files/vuv_filel_module.h"
#include "librarian/list_module.h"
#include "librarian/mod_pop.h"
#include "midi/midi_module.h"
#include "params/dump_intake.h"
#include "params/program_module.h"
#include "transfer/m_tran.h"
#include "transfer/os_update.h"

namespace vx::App {
namespace {

// Dispatcher codes of the items.
constexpr int kSaveAll = 200;
constexpr int kSaveSingle = 204;
constexpr int kSaveBank = 205;
constexpr int kLoadAll = 300;
constexpr int kLoadBank = 301;
constexpr int kLoadSingle = 304;
constexpr int kReceiveAll = 400;
constexpr int kReceiveCombos = 401;
constexpr int kReceiveCurrent = 402;
constexpr int kReceiveBank = 403;
constexpr int kLibrarian = 501;
constexpr int kMidiSetup = 502;
constexpr int kGenetics = 503;
constexpr int kVirtualPiano = 504;
constexpr int kMorpher = 505;
constexpr int kSnapshots = 506;
constexpr int kGlobalSettings = 507;
constexpr int kPhantomBanks = 508;
constexpr int kTransmitCurrent = 601;
constexpr int kWrite = 701;
constexpr int kAddSnapshot = 800;
constexpr int kPatchMaker = 881;
constexpr int kCopy = 1100;
constexpr int kPaste = 1200;
constexpr int kInitial = 1300;
constexpr int kRename = 1400;
constexpr int kXYPad = 1507;

constexpr long long kAllProgramBanks = 100;
constexpr int kRenameAction = 9;
constexpr int kEditAction = 11;

template <typename Fn, typename... Args>
void call(const Fn& fn, Args&&... args) {
    if (fn) fn(std::forward<Args>(args)...);
}

// A row that passes a code to the dispatcher and answers result.
MenuHandlers::Handler code(int c, bool result, int param = 0) {
    return [c, result, param] {
        call(MIDI_Module::hooks.Access, c, param, 0);
        return result;
    };
}

MenuHandlers::Handler calls(std::function<void()> fn, bool result) {
    return [fn = std::move(fn), result] {
        fn();
        return result;
    };
}

MenuHandlers::Handler show(std::function<void()> MenuCallees::*window, bool result) {
    return calls([window] { call(menuCallees.*window); }, result);
}

MenuHandlers::Handler transmitPrograms(long long bank) {
    return calls([bank] { call(menuCallees.ShowMe_P, bank, false); }, true);
}

MenuHandlers::Handler initialise(long long bank, bool result) {
    return calls([bank] { call(menuCallees.initial_PRG_bank, bank, true); }, result);
}

MenuHandlers::Handler supportPage(bool result) {
    return calls([] { call(menuCallees.openUrl, std::string(kSupportPage)); }, result);
}

using Row = std::pair<const char*, MenuHandlers::Handler>;

std::vector<Row> handlerTable() {
    using namespace Program_Module;
    return {
        // File
        {"FileLoadAllDurivEzov", code(kLoadAll, true)},
        {"FileSaveAllDurivEzov", code(kSaveAll, true)},
        {"FileProgramPhantomBanks", code(kLibrarian, true)},
        {"FilePhantomBanks", code(kPhantomBanks, false)},
        {"LoadFactoryPresetsDoviz", calls(
                                        [] {
                                            call(menuCallees.PreLoad_App, std::string());
                                            call(menuCallees.DisplayAll);
                                        },
                                        true)},
        {"FilePreferences", show(&MenuCallees::PrefWin, true)},
        // Edit: the overview's copy and paste do what the editor's own do.
        {"meuCopyP", code(kCopy, true)},
        {"meuPasteP", code(kPaste, true)},
        {"meuRenP", calls([] { call(menuCallees.ProgramListMenu, kRenameAction, Cur_SBn, Cur_SPr); }, false)},
        {"meuCopyC", code(kCopy, true)},
        {"meuPasteC", code(kPaste, true)},
        {"meuRenC", calls([] { call(menuCallees.ComboListMenu, kRenameAction, Cur_CPr); }, true)},
        // MIDI
        {"meuMIDISet", code(kMidiSetup, true)},
        {"mueMainSet", code(kGlobalSettings, true)},
        {"meuReceiveALL", code(kReceiveAll, true)},
        {"mueTransmitALL", transmitPrograms(kAllProgramBanks)},
        // Program
        {"ProgramEditProgram", calls([] { call(menuCallees.ProgramListMenu, kEditAction, Cur_SBn, Cur_SPr); }, false)},
        {"ProgramWriteProgram", code(kWrite, true)},
        {"ReceiveBankProgramBankA", code(kReceiveBank, true, 0)},
        {"ReceiveBankProgramBankB", code(kReceiveBank, true, 1)},
        {"ReceiveBankProgramBankC", code(kReceiveBank, true, 2)},
        {"ReceiveBankProgramBankD", code(kReceiveBank, true, 3)},
        {"ReceiveBankAllProgramBanks", code(kReceiveAll, true)},
        {"TransmitBankProgramBankA", transmitPrograms(0)},
        {"TransmitBankProgramBankB", transmitPrograms(1)},
        {"TransmitBankProgramBankC", transmitPrograms(2)},
        {"TransmitBankProgramBankD", transmitPrograms(3)},
        {"TransmitBankAllProgramBanks", transmitPrograms(kAllProgramBanks)},
        {"LoadProgramBankToProgramBankA", code(kLoadBank, true, 0)},
        {"LoadProgramBankToProgramBankB", code(kLoadBank, true, 1)},
        {"LoadProgramBankToProgramBankC", code(kLoadBank, true, 2)},
        {"LoadProgramBankToProgramBankD", code(kLoadBank, true, 3)},
        {"SaveProgramBankProgramBankA", code(kSaveBank, true, 0)},
        {"SaveProgramBankProgramBankB", code(kSaveBank, true, 1)},
        {"SaveProgramBankProgramBankC", code(kSaveBank, true, 2)},
        {"SaveProgramBankProgramBankD", code(kSaveBank, true, 3)},
        {"ProgramLoadSingleProgram", code(kLoadSingle, true)},
        {"ProgramSaveSingleProgram", code(kSaveSingle, true)},
        {"InitializeProgramBankA", initialise(0, false)},
        {"InitializeProgramBankB", initialise(1, false)},
        {"InitializeProgramBankC", initialise(2, false)},
        {"InitializeProgramBankD", initialise(3, true)},
        // Combo
        {"ComboEditCombo", calls([] { call(menuCallees.ComboListMenu, kEditAction, Cur_CPr); }, true)},
        {"ComboWriteCombo", code(kWrite, true)},
        {"ComboReceive", code(kReceiveCombos, true)},
        {"ComboTransmitComboBank", calls([] { call(menuCallees.ShowMe_C, false); }, true)},
        {"ComboLoadComboBank", code(kLoadBank, true)},
        {"ComboSaveComboBank", code(kSaveBank, true)},
        {"ComboLoadSingleCombo", code(kLoadSingle, true)},
        {"ComboSaveSingleCombo", code(kSaveSingle, true)},
        {"ComboInitializeComboBank", calls([] { call(menuCallees.initial_CMB_bank, 0, true); }, true)},
        // Snap Shots
        {"SnapShotAddSnapshot", code(kAddSnapshot, false)},
        {"SnapShotViewSnapShots", code(kSnapshots, true)},
        // Sound generators and options
        {"OptionsGenetics", code(kGenetics, true)},
        {"OptionsMorpher", code(kMorpher, true)},
        {"OptionsDozarEzado", code(kPatchMaker, true)},
        {"OptionsMixer", show(&MenuCallees::VMixer, true)},
        {"OptionsXYPad", code(kXYPad, true)},
        {"OptionsVPiano", code(kVirtualPiano, true)},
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
        {"MIDIReceiveCurrentProgram", code(kReceiveCurrent, true)},
        {"MIDITransmitCurrentProgram", code(kTransmitCurrent, true)},
        {"EditCopyProgram", code(kCopy, true)},
        {"EditPasteProgram", code(kPaste, true)},
        {"EditInitialProgram", code(kInitial, true)},
        {"EditRenameProgram", code(kRename, true)},
    };
}

}  // namespace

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
    c.openUrl = [](const std::string& url) { dialogs().openUrl(url); };
    return c;
}

std::vector<std::string> menuHandlerNames() {
    std::vector<std::string> names;
    for (const auto& row : handlerTable()) names.emplace_back(row.first);
    return names;
}

void _ApplicationAddMenuHandlers() {
    for (auto& [name, handler] : handlerTable()) MenuHandlers::AddApplicationHandler(name, std::move(handler));
}

bool FileQuit() {
    constexpr int kNo = 1;
    if (dialogs().ask(Additions_Module::kQuitQuestion, {"Yes", "No"}, AskStyle::Question) != kNo)
        call(menuCallees.requestQuit);
    return true;
}

}  // namespace vx::App
