#pragma once
// The start-up table of virtual parameters for tests that read it: build it,
// and afterwards put back every module the build fills.
#include "params/module_gen_support.h"
#include "params/par_module.h"
#include "params/parameter_module.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx::test {

inline void restoreVirtualParameters() {
    Parameter_Module::reset();
    Module_GenSupport::reset();
    Par_Module::reset();
    T4_Module::reset();
    Program_Module::reset();
    parameterRoute = nullptr;
}

inline void buildVirtualParameters() {
    restoreVirtualParameters();
    Parameter_Module::ContructPar();
}

}  // namespace vx::test
