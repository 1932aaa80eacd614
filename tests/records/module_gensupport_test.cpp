/*
 * Checks the label texts built from bank and item numbers. Banks 0 to 3 get the letters A to D and
 * a three-digit number counted from one. Any other bank, such as 4, 7 or -1, gets a bare number.
 * Combos always get three digits.
 */
#include "records/module_gensupport.h"

#include <gtest/gtest.h>

#include <climits>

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

TEST(BankLabels, TheLargestRowNumberDoesNotOverflow) {
    EXPECT_EQ(Module_GenSupport::RowNumber(-1), "0");
    // LLONG_MAX plus one does not fit in a long long, so the label must be made without adding one
    // to the value. The expected text is one above 9223372036854775807.
    EXPECT_EQ(Module_GenSupport::RowNumber(LLONG_MAX), "9223372036854775808");
    EXPECT_EQ(Module_GenSupport::FormatPrg(2, LLONG_MAX), "C: 9223372036854775808");
    EXPECT_EQ(Module_GenSupport::FormatPrg(7, LLONG_MAX), "9223372036854775808");
    EXPECT_EQ(Module_GenSupport::FormatCmb(LLONG_MAX), "9223372036854775808");
}

}  // namespace
}  // namespace vx
