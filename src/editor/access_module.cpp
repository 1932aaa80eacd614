/*
 * Dispatches editor command codes to the modules that carry them out. Most commands come as a
 * program and a combo pair, and byMode() runs the one that matches Program_Module::Doviz_Mode, so
 * neither runs in multi mode. Bank commands first check the parameter as a bank index (0-3 for
 * programs, 0 alone for combos) before they load or save. Receive commands set the receive kind
 * and open the receive window, and window commands send show notices. ShowGenerators picks the
 * sound-generator window of the mode and hides the other one when its flag is set.
 */
#include "editor/access_module.h"

#include "base/commands.h"
#include "base/windows.h"
#include "editor/import_v.h"
#include "editor/module_conf.h"
#include "files/files_module.h"
#include "librarian/mod_pop.h"
#include "librarian/module_list.h"
#include "librarian/renwin.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/parameter_module.h"
#include "params/part_channels.h"
#include "params/program_module.h"
#include "performance/vmixer.h"
#include "snapshots/snap_window.h"
#include "transfer/edit_send.h"
#include "transfer/m_rec.h"
#include "transfer/transmit_support.h"

namespace vx::Access_Module {
namespace {

using Program_Module::Doviz_Mode;

// Multi mode makes both tests false.
bool programMode() { return Doviz_Mode == Program_Module::kProgramMode; }
bool comboMode() { return Doviz_Mode == Program_Module::kComboMode; }

// A command with a program and a combo twin; neither runs in multi mode.
template <class Program, class Combo>
void byMode(Program program, Combo combo) {
    // Doviz_Mode equals at most one of the two modes, so at most one callable runs, and in multi
    // mode neither does.
    if (programMode()) program();
    if (comboMode()) combo();
}

// Accepts banks 0 to 3; a negative parameter or one such as 4 is rejected.
bool isBank(long long param) { return param >= 0 && param <= 3; }

void showReceive(int kind) {
    // A running series reads the kind as it goes: it keeps its own.
    if (!Program_Module::Receive_ON) MIDI_Module::Receive_TYPE = kind;
    // The receive window opens whether or not the kind was taken.
    M_REC::Show();
}

// Program bank 0-3 in program mode, the one combo bank (0) in combo mode.
void bankFile(long long param, int programKind, int comboKind, bool (*run)(int kind, int bank)) {
    // Example: SaveBank with param 2 in program mode runs save(kProgramBank, 2). In combo mode
    // only param 0 acts, as save(kComboBank, 0); param 2 there does nothing.
    if (programMode() && isBank(param)) run(programKind, static_cast<int>(param));
    if (comboMode() && param == 0) run(comboKind, 0);
}

// Shown where it last stood, or centred on its first showing.
void showOnce(Windows::Id id, bool openedBefore) {
    if (openedBefore)
        Windows::show(id);
    else
        Windows::showCentred(id);
}

// Can be null when the channel has no edit program, so callers test it before use.
T4_Program* partProgram() { return Declaration_Module::editProgram(Program_Module::CUR_CHANNEL); }

// The bytes of the layer or voice shown; none in multi mode.
bool layerShown(Bytes& out) {
    // Multi mode yields nothing, so CopyLayer leaves the clipboard as it is.
    if (!programMode() && !comboMode()) return false;
    out = ImportV::layerShown(programMode());
    // An empty layer counts as nothing shown, so an empty block never replaces the clipboard.
    return !out.empty();
}

void pasteLayer() {
    const Bytes& copied = Declaration_Module::COPY_Layer;
    // With an empty clipboard nothing is written and nothing is sent.
    if (copied.empty()) return;
    // The clipboard itself stays as it is: a block of its bytes is written.
    const Bytes block = copied;
    // Program mode writes the block into layer Layer_ID of the channel's edit program and then
    // sends that program. Combo mode writes the voice of T4_CMBE and sends the combo.
    if (programMode()) {
        T4_Program* edit = partProgram();
        // With no edit program for the channel the paste is dropped before anything is sent.
        if (!edit) return;
        edit->SetLayer(Program_Module::Layer_ID, block);
        ZZZZZ::Send_Edit_Program(*partProgram(), true);
    }
    if (comboMode()) {
        Declaration_Module::T4_CMBE.SetVoice(Program_Module::Layer_ID, block);
        ZZZZZ::Send_Edit_Combo(Declaration_Module::T4_CMBE, true);
    }
}

void requestEditBuffer() {
    // Asks the instrument for the program or combo edit buffer of the mode, with both further
    // arguments 0.
    byMode([] { VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0); },
           [] { VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestComboEdit, 0, 0); });
}

// Callers here discard the bool answer of both load and save.
bool load(int kind, int bank) { return Files_Module::F_LOAD(kind, "", bank, 0); }
bool save(int kind, int bank) { return Files_Module::F_SAVE(kind, "", bank, {}); }

}  // namespace

void ShowGenerators(bool morpher) {
    using Windows::Id;
    // In combo mode the program generator window is hidden when Win_GENE_P is set, then the combo
    // window shows the page chosen by morpher.
    if (comboMode()) {
        if (Declaration_Module::Win_GENE_P) Windows::hide(Id::SndGen_P);
        Windows::ShowGen(Id::SndGen_C, morpher);
        return;
    }
    // Every other mode, multi included, gets the program window.
    if (Declaration_Module::Win_GENE_C) Windows::hide(Id::SndGen_C);
    Windows::ShowGen(Id::SndGen_P, morpher);
}

void Access(long long code, long long param, long long) {
    namespace TS = Transmit_Support;
    using namespace Files_Module;
    using Windows::Id;
    switch (code) {
        case Cmd::SaveAllData:
            save(kAllData, 0);
            break;
        case Cmd::SaveSingle:
            // Starts the mode's dump request with a save purpose; multi mode sends nothing.
            byMode(TS::req_DUMP_P_toSAVE, TS::req_DUMP_C_toSAVE);
            break;
        case Cmd::SaveBank:
            bankFile(param, kProgramBank, kComboBank, save);
            break;
        case Cmd::LoadAllData:
            load(kAllData, 0);
            break;
        case Cmd::LoadBank:
            bankFile(param, kProgramBank, kComboBank, load);
            break;
        case Cmd::LoadSingle:
            byMode([] { load(kProgram, 0); }, [] { load(kCombo, 0); });
            break;
        case Cmd::ReceiveAll:
            showReceive(7);
            break;
        case Cmd::ReceiveComboBank:
            showReceive(9);
            break;
        case Cmd::ReceiveCurrent:
            requestEditBuffer();
            break;
        case Cmd::ReceiveProgramBank:
            // Maps bank 0-3 to kind 1-4, so param 2 asks for kind 3; any other param opens no
            // window.
            if (isBank(param)) showReceive(static_cast<int>(param) + 1);
            break;
        case Cmd::RequestGlobals:
            VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestGlobals, 0, 0);
            break;
        case Cmd::ShowLibrarian:
            // Opens the librarian of the mode: P_BANK for programs, C_BANK for combos.
            byMode([] { Windows::show(Id::P_BANK); }, [] { Windows::show(Id::C_BANK); });
            break;
        case Cmd::ShowMidiSetup:
            MIDI_IO::Show();
            break;
        case Cmd::ShowGenetics:
            ShowGenerators(false);
            break;
        case Cmd::ShowVirtualKeyboard:
            // VPiano_Win decides whether the keyboard reappears where it stood or centred.
            showOnce(Id::VPiano, Key_Piano_Module::VPiano_Win);
            break;
        case Cmd::ShowMorpher:
            ShowGenerators(true);
            break;
        case Cmd::ViewSnapshots:
            byMode([] { SNAP_P.Show(); }, [] { SNAP_C.Show(); });
            break;
        case Cmd::ShowGlobals:
            Windows::show(Id::Glb);
            break;
        case Cmd::ShowPhantomBanks:
            byMode([] { Windows::show(Id::Phan_PRG); }, [] { Windows::show(Id::Phan_CMB); });
            break;
        case Cmd::TransmitCurrent:
            byMode(
                [] {
                    // Skipped when the channel has no edit program.
                    if (T4_Program* edit = partProgram()) ZZZZZ::Send_Edit_Program(*edit, true);
                },
                [] { ZZZZZ::Send_Edit_Combo(Declaration_Module::T4_CMBE, true); });
            break;
        case Cmd::WriteCurrent:
            byMode(TS::req_DUMP_P_toWRITE, TS::req_DUMP_C_toWRITE);
            break;
        case Cmd::AddSnapshot:
            byMode(TS::req_DUMP_P_toSNAP, TS::req_DUMP_C_toSNAP);
            break;
        case Cmd::ShowPatchMaker:
            // Acts in program mode only; combo and multi modes do nothing.
            if (programMode()) Windows::show(Id::DozarEzado);
            break;
        case Cmd::SelectLayer:
            // Layer 0 or 1 becomes base 0 or 200, so param 1 switches to 200.
            if (param == 0 || param == 1) Module_Conf::Switch_Layers(static_cast<int>(param) * 200);
            break;
        case Cmd::SelectVoice:
            // Voice 0-3 becomes base 512 + 256 × param, so voice 3 gives 1280.
            if (isBank(param)) Module_Conf::Switch_Layers(512 + static_cast<int>(param) * 256);
            break;
        case Cmd::ShowMixer:
            VMixer::ShowMe();
            break;
        case Cmd::Copy:
            byMode(TS::req_DUMP_P_toCOPY, TS::req_DUMP_C_toCOPY);
            break;
        case Cmd::Paste:
            // Pastes the librarian copy of the mode into its edit buffer.
            byMode([] { Module_List::P_LIB.copy_PasteToEdit(); }, [] { Module_List::C_LIB.copy_PasteToEdit(); });
            break;
        case Cmd::Initialize:
            // Initialises the mode's edit buffer through the list menus' kInitializeEdit action.
            byMode([] { ModPop::ProgramListMenu(ModPop::kInitializeEdit, 0, 0); },
                   [] { ModPop::ComboListMenu(ModPop::kInitializeEdit, 0); });
            break;
        case Cmd::CopyLayer: {
            Bytes shown;
            // The clipboard changes only when a non-empty layer was shown.
            if (layerShown(shown)) Declaration_Module::COPY_Layer = std::move(shown);
            break;
        }
        case Cmd::PasteLayer:
            pasteLayer();
            break;
        case Cmd::ImportLayer:
            // Opens the import window for the current Layer_ID with that layer's bytes; multi mode
            // opens nothing.
            if (programMode() || comboMode())
                ImportV::ShowME(Program_Module::Layer_ID, ImportV::layerShown(programMode()));
            break;
        case Cmd::Rename:
            byMode(
                [] {
                    // The channel's edit program is renamed only when it exists; the combo edit
                    // buffer always is.
                    if (T4_Program* edit = partProgram()) renwin::Set_RenameP(*edit, 0, 0, "ED");
                },
                [] { renwin::Set_RenameC(Declaration_Module::T4_CMBE, 0, 0, "CD"); });
            break;
        case Cmd::ShowXYPad:
            // MousePad_ON decides between the last position and the centre.
            showOnce(Id::MousePad, Parameter_Module::MousePad_ON);
            break;
        default:  // 882-884, 1404 and every code outside the table
            break;
    }
}

}  // namespace vx::Access_Module
