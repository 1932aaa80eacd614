#pragma once
// Dump messages for bank files and bank transmissions: built without a length
// check (the file writers check). The editor's bank queue is in
// transfer/bank_queue.h.
#include <span>
#include <vector>

#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "sysex/bytes.h"

namespace vx::VUV_Format {

// Program Data: bank at 4, number at 5. Empty only when a number does not fit
// in 7 bits; a block of the wrong size gives a message of another length.
Bytes Format_Program_Set(const T4_Program& program, long long bank, long long number);
// Combo Data: number at 4; the bank is not carried.
Bytes Format_Combo_Set(const T4_Combo& combo, long long bank, long long number);

// A whole bank's messages: message k is slot k's, numbered k. A slot without a
// block raises MissingObjectError.
std::vector<Bytes> programBankDumps(std::span<const T4_Program> bank, long long bankNumber);
std::vector<Bytes> comboBankDumps(std::span<const T4_Combo> bank, long long bankNumber);

}  // namespace vx::VUV_Format
