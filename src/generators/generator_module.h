#pragma once
// Generator state shared beyond the pages. The DozarEzado copies read one
// exclusion mask per target column (0 layer A or voice 1, 1 layer B or
// voice 2, 2 voice 3, 3 voice 4): entry k true keeps layer offset k out of
// copies into that column.
#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vx::Generator_Module {

inline constexpr std::size_t kExclusionEntries = 201;  // layer offsets 0-199; 200 unused
using ExclusionMask = std::array<bool, kExclusionEntries>;

inline ExclusionMask FLT_Exc_A{};
inline ExclusionMask FLT_Exc_B{};
inline ExclusionMask FLT_Exc_C{};
inline ExclusionMask FLT_Exc_D{};

// The mask of a target column 0-3, or null for any other column.
inline ExclusionMask* exclusionMask(long long column) {
    switch (column) {
        case 0:
            return &FLT_Exc_A;
        case 1:
            return &FLT_Exc_B;
        case 2:
            return &FLT_Exc_C;
        case 3:
            return &FLT_Exc_D;
        default:
            return nullptr;
    }
}

// Set by the sound-generator windows as they are made: writes the shown
// page's settings of each window that exists and answers each failure's
// message. Safe with no window left, so it is never reset.
inline std::function<std::vector<std::string>()> saveWindowSettings;

// The quit's step: a failed write throws its message (each once), so the quit
// names it with the others.
inline void saveSettingsAtQuit() {
    if (!saveWindowSettings) return;
    std::string failed;
    for (const std::string& message : saveWindowSettings()) {
        if (failed.find(message) != std::string::npos) continue;
        failed += (failed.empty() ? "" : " ") + message;
    }
    if (!failed.empty()) throw std::runtime_error(failed);
}

inline void reset() {
    FLT_Exc_A = {};
    FLT_Exc_B = {};
    FLT_Exc_C = {};
    FLT_Exc_D = {};
}

}  // namespace vx::Generator_Module
