#pragma once
// Dump messages of single records, checked against their catalogue length:
// each gives the empty text when the record's block has the wrong size (or a
// number does not fit in 7 bits).
#include "midi/midi_backend.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::ZZZZZ {

// Program Data (446 bytes): bank at 4, number at 5.
Bytes Format_Doviz_Program(const T4_Program& program, long long bank, long long number);
// Program Edit Buffer Data (444 bytes).
Bytes Format_Doviz_Program_Edit(const T4_Program& program);
// Combo Data (1177 bytes): number at 4; the bank is not carried.
Bytes Format_Doviz_Combo(const T4_Combo& combo, long long bank, long long number);
// Combo Edit Buffer Data (1176 bytes).
Bytes Format_Doviz_Combo_Edit(const T4_Combo& combo);

}  // namespace vx::ZZZZZ
