#pragma once
// The genetics panels' top offspring stores, as the library's drag list
// drops into them.
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::SndMutCont {

// Until the genetics panels exist: a copy of a whole record goes to the end
// of the keeper row (T4_PROG row 5, T4_COMB row 2); a record of the wrong
// size is skipped and still answers true. False when the row is full, and
// nothing changes.
bool AddToTopOf_P(const T4_Program& record);
bool AddToTopOf_C(const T4_Combo& record);

}  // namespace vx::SndMutCont
