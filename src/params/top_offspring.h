#pragma once
// The genetics panels' top offspring stores: offspring kept from the
// offspring list, drops on the top list and the library's drag list.
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::SndMutCont {

// Raised on every keep and clear: index 0 programs, 1 combos; value the
// count; text kKept or kCleared.
inline constexpr const char* kTopTopic = "generators.top";
inline constexpr const char* kKept = "kept";
inline constexpr const char* kCleared = "cleared";

// A copy of a whole record goes to the end of the keeper list; a record of
// the wrong size is skipped and still answers true. False when the list is
// full, and nothing changes.
bool AddToTopOf_P(const T4_Program& record);
bool AddToTopOf_C(const T4_Combo& record);
// Empty a keeper list; the old records stay until keeps replace them.
void ClearTop_P();
void ClearTop_C();

}  // namespace vx::SndMutCont
