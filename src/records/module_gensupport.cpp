#include "records/module_gensupport.h"

#include <cstdio>

namespace vx::Module_GenSupport {
namespace {
std::string threeDigits(long long n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%03lld", n);
    return buf;
}
}  // namespace

std::string FormatPrg(long long bank, long long program) {
    if (bank >= 0 && bank <= 3) return std::string(1, static_cast<char>('A' + bank)) + ": " + threeDigits(program + 1);
    return std::to_string(program + 1);
}

std::string FormatCmb(long long combo) { return threeDigits(combo + 1); }

}  // namespace vx::Module_GenSupport
