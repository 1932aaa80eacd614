#pragma once
// Dump messages for bank files: built without a length check (the file
// writers check), and the bank queue of a whole bank's 128 messages.
#include <optional>
#include <vector>

#include "midi/midi_backend.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::VUV_Format {

// Program Data: bank at 4, number at 5. Empty only when a number does not fit
// in 7 bits; a block of the wrong size gives a message of another length.
Bytes Format_Program_Set(const T4_Program& program, long long bank, long long number);
// Combo Data: number at 4; the bank is not carried.
Bytes Format_Combo_Set(const T4_Combo& combo, long long bank, long long number);

// The bank queue: absent until the first build; message k of the bank is
// element k (0-based here).
inline std::optional<std::vector<Bytes>> Q_BANK_Q;

// Adds the 128 Program Data messages of the editor's program bank to the
// queue, replacing it first when newQueue is true (or when there is none).
void Format_Program_Bank(long long bank, bool newQueue);
// The same for the editor's combo bank; bank is passed on and not carried.
void Format_Combo_Bank(long long bank, bool newQueue);

inline void reset() { Q_BANK_Q.reset(); }

}  // namespace vx::VUV_Format
