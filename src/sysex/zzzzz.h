#pragma once
// Dump messages of single records, checked against their catalogue length:
// each gives the empty text when the record's block has the wrong size (or a
// number does not fit in 7 bits). Auditions, the combo bank push and the
// three-button question are the editor's side (transfer/edit_send.h).
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "sysex/bytes.h"
#include "sysex/dump_message.h"

namespace vx::ZZZZZ {

// Program Data (446 bytes): bank at 4, number at 5.
inline Bytes Format_Doviz_Program(const T4_Program& program, long long bank, long long number) {
    return Sysex::recordDump(program, bank, number, true);
}
// Program Edit Buffer Data (444 bytes).
inline Bytes Format_Doviz_Program_Edit(const T4_Program& program) { return Sysex::recordEditDump(program); }
// Combo Data (1177 bytes): number at 4; the bank is not carried.
inline Bytes Format_Doviz_Combo(const T4_Combo& combo, long long bank, long long number) {
    return Sysex::recordDump(combo, bank, number, true);
}
// Combo Edit Buffer Data (1176 bytes).
inline Bytes Format_Doviz_Combo_Edit(const T4_Combo& combo) { return Sysex::recordEditDump(combo); }

}  // namespace vx::ZZZZZ
