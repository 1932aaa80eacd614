/*
 * Builds decimal texts and the rule-made names of the step and name-character parameters.
 */
#include "params/parameter_text.h"

namespace vx {

// Example: -7 with 3 digits gives "-007". The padding never counts the minus sign.
std::string zeroPadded(std::int64_t n, std::size_t digits) {
    // Magnitude as unsigned, so the most negative value has one too.
    const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
    std::string s = std::to_string(magnitude);
    if (s.size() < digits) s.insert(0, digits - s.size(), '0');
    return n < 0 ? "-" + s : s;
}

std::string numberedParameterName(std::int64_t number) {
    if (number >= 120 && number <= 183) {
        const std::int64_t step = number - 120;
        // Example: 150 is step 30, which gives "Seq 2 Step 15".
        return "Seq " + std::to_string(1 + step / 16) + " Step " + std::to_string(1 + step % 16);
    }
    // 184 gives "Name Character 1" and 199 gives "Name Character 16".
    if (number >= 184 && number <= 199) return "Name Character " + std::to_string(number - 183);
    return {};
}

}  // namespace vx
