#pragma once
// The generators' table of virtual parameters, one row per layer parameter number.
#include <array>
#include <cstdint>
#include <memory>

#include "params/zvk_vir_cont.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::Module_GenSupport {

// Positions 0-199 hold a row once the table is built; 200 stays empty.
inline std::array<std::shared_ptr<ZvKVirCont>, 201> ParV;

// The row of a parameter number, or null outside 0-199 or before the build.
inline ZvKVirCont* row(std::int64_t number) {
    if (number < 0 || number >= 200) return nullptr;
    return ParV[static_cast<std::size_t>(number)].get();
}

// Until the genetics exist: the offspring of the last breeding run, empty
// records before any run.
inline std::array<T4_Program, 128> MW_Kid_P;
inline std::array<T4_Combo, 128> MW_Kid_C;

inline void resetOffspring() {
    MW_Kid_P = {};
    MW_Kid_C = {};
}

inline void reset() {
    ParV = {};
    resetOffspring();
}

}  // namespace vx::Module_GenSupport
