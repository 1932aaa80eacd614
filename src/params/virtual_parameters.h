#pragma once
// The table of virtual parameters, one row per layer parameter number, built
// by Parameter_Module::ContructPar and read by the generators.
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

}  // namespace vx::Module_GenSupport
