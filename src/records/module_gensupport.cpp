/*
 * Turns zero-based row, program and combo numbers into one-based labels. Where a bank or combo is
 * shown, the number is padded to three digits. RowNumber takes over wherever adding one would
 * overflow.
 */
#include "records/module_gensupport.h"

#include <climits>
#include <cstdio>

namespace vx::Module_GenSupport {
namespace {
std::string threeDigits(long long n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%03lld", n);
    return buf;
}
}  // namespace

std::string RowNumber(long long row) {
    // row + 1 would overflow for the largest row; its text is still well defined.
    if (row == LLONG_MAX) return "9223372036854775808";
    return std::to_string(row + 1);
}

std::string FormatPrg(long long bank, long long program) {
    // Bank 2, program 4 gives "C: 005"; bank -1, program 4 gives "5".
    if (bank < 0 || bank > 3) return RowNumber(program);
    const std::string number = program == LLONG_MAX ? RowNumber(program) : threeDigits(program + 1);
    return std::string(1, static_cast<char>('A' + bank)) + ": " + number;
}

std::string FormatCmb(long long combo) { return combo == LLONG_MAX ? RowNumber(combo) : threeDigits(combo + 1); }

}  // namespace vx::Module_GenSupport
