#pragma once
// Until the add-to-library dialogs exist: "Add to Lib" hands its record to
// these links, which do nothing while unset.
#include <functional>

#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::AddToWin {

struct Links {
    std::function<void(const T4_Program&)> AddToLib_P;
    std::function<void(const T4_Combo&)> AddToLib_C;
};

inline Links links;

inline void reset() { links = {}; }

}  // namespace vx::AddToWin
