#pragma once
// Dump messages of single records, checked against their catalogue length:
// each gives the empty text when the record's block has the wrong size (or a
// number does not fit in 7 bits). Auditions through the instrument's edit
// buffer, the combo bank push and the three-button question.
#include <string>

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

// Auditions a record: keeps its edit-buffer dump as the last message; with
// toEdit the editor's edit buffer (the current part's, or the combo's) takes a
// copy and shows it, else only the name shows on the overview; then the dump
// goes out. No on-line test, no reply awaited. A record whose dump cannot be
// built (block of the wrong size) changes and sends nothing.
void Send_Edit_Program(const T4_Program& program, bool toEdit);
void Send_Edit_Combo(const T4_Combo& combo, bool toEdit);

// A program reaches the editor's bank through the loop-back: nothing to do.
void PUSHpr(const T4_Program& program, long long bank, long long number);
// Combo slot `number` becomes a new record holding a copy of the combo's
// block; the bank is not used. Nothing is shown or sent. A slot outside the
// bank is left alone.
void PUSHcb(const T4_Combo& combo, long long bank, long long number);

// Buttons of the question box, by the index the answer holds.
inline constexpr const char* kCancelButton = "&Cancel";
inline constexpr const char* kOKButton = "&OK";
inline constexpr const char* kNOButton = "&NO";
// Asks the text, unchanged, in the three-answer box (Cancel, NO, OK from left
// to right), and leaves the pressed button's index (0, 1, 2) in
// Declaration_Module::OKSelect. A box closed without a button counts as Cancel.
void MOKBox(const std::string& text);

}  // namespace vx::ZZZZZ
