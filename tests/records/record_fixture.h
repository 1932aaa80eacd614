#pragma once
// Module state the records read, restored around each test.
#include <gtest/gtest.h>

#include "base/factory_bank.h"
#include "librarian/module_list.h"
#include "params/parameter_module.h"
#include "support/record_blocks.h"

namespace vx::test {

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { resetAll(); }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        Module_List::reset();
        Parameter_Module::reset();
        _x_zevevurazu::reset();
    }
};

}  // namespace vx::test
