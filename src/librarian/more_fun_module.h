#pragma once
// The bank letter many windows show.
#include <string>

namespace vx::more_fun_Module {

// "A" to "D" for banks 0-3; empty for any other number.
inline std::string FormatBank(long long bank) {
    return bank >= 0 && bank <= 3 ? std::string(1, static_cast<char>('A' + bank)) : std::string();
}

}  // namespace vx::more_fun_Module
