#pragma once
// The generators' table of virtual parameters, one row per layer parameter number.
#include <array>
#include <cstdint>
#include <memory>

#include "params/zvk_vir_cont.h"

namespace vx::Module_GenSupport {

// Positions 0-199 hold a row once the table is built; 200 stays empty.
inline std::array<std::shared_ptr<ZvKVirCont>, 201> ParV;

// The row of a parameter number, or null outside 0-199 or before the build.
inline ZvKVirCont* row(std::int64_t number) {
    if (number < 0 || number >= 200) return nullptr;
    return ParV[static_cast<std::size_t>(number)].get();
}

inline void reset() { ParV = {}; }

}  // namespace vx::Module_GenSupport
