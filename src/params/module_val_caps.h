#pragma once
// The text a parameter control shows for a value, chosen by its caption code.
#include <cstdint>
#include <string>

namespace vx::Module_ValCaps {

// The caption of value under caption code `code`. Codes with a list of their
// own answer "" for a value the list does not hold (value menus rely on that
// to skip it); every other code answers the value as a decimal number.
std::string PARAM_LAB(std::int64_t code, std::int64_t value);

}  // namespace vx::Module_ValCaps
