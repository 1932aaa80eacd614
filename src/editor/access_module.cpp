#include "editor/access_module.h"

#include "files/files_module.h"
#include "librarian/mod_pop.h"
#include "librarian/renwin.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "snapshots/snap_window.h"
#include "transfer/m_rec.h"
#include "transfer/transmit_support.h"

namespace vx::Access_Module {
namespace {

// A command that has a program and a combo form and does nothing in multi mode.
void byMode(void (*program)(), void (*combo)()) {
    if (Program_Module::Doviz_Mode == Program_Module::kProgramMode) program();
    if (Program_Module::Doviz_Mode == Program_Module::kComboMode) combo();
}

void requestEditBuffer() {
    if (Program_Module::Doviz_Mode == Program_Module::kProgramMode)
        VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
    if (Program_Module::Doviz_Mode == Program_Module::kComboMode)
        VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestComboEdit, 0, 0);
}

void renameProgramEdit() {
    if (const T4_Program* edit = Declaration_Module::editProgram(Program_Module::CUR_CHANNEL))
        renwin::Set_RenameP(*edit, 0, 0, "ED");
}

void renameComboEdit() { renwin::Set_RenameC(Declaration_Module::T4_CMBE, 0, 0, "CD"); }

void showReceive(int kind) {
    MIDI_Module::Receive_TYPE = kind;
    M_REC::Show();
}

// The program or combo code of a file command, by the editor's mode; none
// in multi mode.
int byMode(int programCode, int comboCode) {
    switch (Program_Module::Doviz_Mode) {
        case Program_Module::kProgramMode:
            return programCode;
        case Program_Module::kComboMode:
            return comboCode;
        default:
            return 0;
    }
}

}  // namespace

void Access(int code, int param, int) {
    namespace TS = Transmit_Support;
    using namespace Files_Module;
    switch (code) {
        case kSaveCurrentSound:
            byMode(TS::req_DUMP_P_toSAVE, TS::req_DUMP_C_toSAVE);
            break;
        case kReceiveAll:
            showReceive(7);
            break;
        case kReceiveComboBank:
            showReceive(9);
            break;
        case kReceiveProgramBank:
            if (param >= 0 && param <= 3) showReceive(param + 1);  // no such bank: nothing
            break;
        case kReceiveCurrentSound:
            requestEditBuffer();
            break;
        case kSaveAllData:
            F_SAVE(kAllData);
            break;
        case kSaveBank:
            if (int c = byMode(kProgramBank, kComboBank)) F_SAVE(c, "", param);
            break;
        case kLoadAllData:
            F_LOAD(kAllData);
            break;
        case kLoadBank:
            if (int c = byMode(kProgramBank, kComboBank)) F_LOAD(c, "", param);
            break;
        case kLoadSingle:
            if (int c = byMode(kProgram, kCombo)) F_LOAD(c);
            break;
        case kRequestGlobals:
            VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestGlobals, 0, 0);
            break;
        case kShowMidiSetup:
            MIDI_IO::Show();
            break;
        case kViewSnapshots:
            byMode(
                +[] { SNAP_P.Show(); }, +[] { SNAP_C.Show(); });
            break;
        case kWriteCurrentSound:
            byMode(TS::req_DUMP_P_toWRITE, TS::req_DUMP_C_toWRITE);
            break;
        case kSnapshotCurrentSound:
            byMode(TS::req_DUMP_P_toSNAP, TS::req_DUMP_C_toSNAP);
            break;
        case kCopyCurrentSound:
            byMode(TS::req_DUMP_P_toCOPY, TS::req_DUMP_C_toCOPY);
            break;
        case kInitializeEditBuffer:
            byMode(
                +[] { ModPop::ProgramListMenu(ModPop::kInitializeEdit, 0, 0); },
                +[] { ModPop::ComboListMenu(ModPop::kInitializeEdit, 0); });
            break;
        case kRenameEditBuffer:
            byMode(renameProgramEdit, renameComboEdit);
            break;
        default:
            break;
    }
}

}  // namespace vx::Access_Module
