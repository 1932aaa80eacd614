#pragma once
// The editor's side of the single-record dumps (sysex/zzzzz.h): auditions
// through the instrument's edit buffer, the combo bank push and the
// three-button question.
#include <string>

#include "sysex/zzzzz.h"

namespace vx::ZZZZZ {

// Auditions a record: keeps its edit-buffer dump as the last message; with
// toEdit the editor's edit buffer (the current part's, or the combo's) takes a
// copy and shows it, else only the name shows on the overview; then the dump
// goes out. No on-line test, no reply awaited. A record whose dump cannot be
// built (block of the wrong size) changes and sends nothing.
void Send_Edit_Program(const T4_Program& program, bool toEdit);
void Send_Edit_Combo(const T4_Combo& combo, bool toEdit);
// The same with toEdit, for requests at user speed: the editor's side at
// once, the dump through the record kind's latest-only slot, so only the
// latest of a quick series goes out after the one on the wire.
void Send_Edit_Program_Latest(const T4_Program& program);
void Send_Edit_Combo_Latest(const T4_Combo& combo);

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
