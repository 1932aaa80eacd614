#include "records/module_gensupport.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(BankLabels, ProgramAndComboLabels) {
    struct Case {
        long long bank, number;
        const char* label;
    };
    const Case programs[] = {{0, 0, "A: 001"}, {1, 41, "B: 042"}, {3, 127, "D: 128"},
                             {4, 0, "1"},      {-1, 9, "10"},     {4, 127, "128"}};
    for (const auto& c : programs)
        EXPECT_EQ(Module_GenSupport::FormatPrg(c.bank, c.number), c.label) << c.bank << "/" << c.number;
    EXPECT_EQ(Module_GenSupport::FormatCmb(0), "001");
    EXPECT_EQ(Module_GenSupport::FormatCmb(21), "022");
    EXPECT_EQ(Module_GenSupport::FormatCmb(127), "128");
}

}  // namespace
}  // namespace vx
