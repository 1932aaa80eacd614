#pragma once
// The split-key picker's keys: every key pressed sets, at once, the
// parameter the picker was opened for; a second click on the key released
// last closes the picker. The window holds one of these per instance.
#include <cstdint>
#include <functional>

namespace vx {

class SplitPick {
public:
    static constexpr std::int64_t kSplitPoint = 99;
    static constexpr std::int64_t kHighestSplit = 120;

    std::int64_t ParAdj = 0;  // the parameter a key press sets
    std::int64_t mValue = 0;  // the key released last

    // Sends the key (the split point no higher than 120) for ParAdj in the current part.
    void KeyON(std::int64_t key) const;
    // Remembers the key; true when it was the key released last while the
    // picker is open, so that the picker closes.
    bool KeyOFF(std::int64_t key);

    // How the core opens the picker window at a screen position; the
    // application sets it. While it is empty nothing opens.
    struct Hooks {
        std::function<void(std::int64_t parameter, std::int64_t left, std::int64_t top)> ShowMe;
    };
    static inline Hooks hooks;
};

}  // namespace vx
