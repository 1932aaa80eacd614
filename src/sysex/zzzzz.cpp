/*
 * Builds single-record dumps for the instrument. Numbered Program and Combo Data go through
 * Sysex::recordDump with its last argument true. Edit-buffer dumps of programs and combos go
 * through Sysex::recordEditDump.
 */
#include "sysex/zzzzz.h"

#include "sysex/dump_message.h"

namespace vx::ZZZZZ {

Bytes Format_Doviz_Program(const T4_Program& program, long long bank, long long number) {
    return Sysex::recordDump(program, bank, number, true);
}

Bytes Format_Doviz_Program_Edit(const T4_Program& program) { return Sysex::recordEditDump(program); }

Bytes Format_Doviz_Combo(const T4_Combo& combo, long long bank, long long number) {
    return Sysex::recordDump(combo, bank, number, true);
}

Bytes Format_Doviz_Combo_Edit(const T4_Combo& combo) { return Sysex::recordEditDump(combo); }

}  // namespace vx::ZZZZZ
