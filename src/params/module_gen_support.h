#pragma once
// The generators' offspring and morph-step stores; their table of virtual parameters is
// params/virtual_parameters.h.
#include <array>

#include "params/virtual_parameters.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::Module_GenSupport {

// The offspring of the last breeding run, empty records before any run.
inline std::array<T4_Program, 128> MW_Kid_P;
inline std::array<T4_Combo, 128> MW_Kid_C;
// The steps 0-100 of the last morph; 101-127 stay empty.
inline std::array<T4_Program, 128> Morphers_P;
inline std::array<T4_Combo, 128> Morphers_C;

inline void resetOffspring() {
    MW_Kid_P = {};
    MW_Kid_C = {};
    Morphers_P = {};
    Morphers_C = {};
}

inline void reset() {
    ParV = {};
    resetOffspring();
}

}  // namespace vx::Module_GenSupport
