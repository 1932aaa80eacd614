#include "editor/access_module.h"

#include "files/files_module.h"
#include "midi/midi_io.h"
#include "midi/vuv_midi_module.h"
#include "params/program_module.h"

namespace vx::Access_Module {
namespace {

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
    using namespace Files_Module;
    switch (code) {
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
        default:
            break;
    }
}

}  // namespace vx::Access_Module
