#pragma once
// The key picker keyboard's keys: 128 keys over 676 pixels, 63 to the
// octave, black keys in rows 0-28. A press marks the key under it; the
// release hands back every marked key and clears the marks.
#include <array>
#include <cstdint>
#include <vector>

namespace vx {

class KeyPicker {
public:
    static constexpr int kKeys = 128;
    static constexpr std::int64_t kOctaveWidth = 63;
    static constexpr std::int64_t kWidth = 676;
    static constexpr std::int64_t kHeight = 48;
    static constexpr std::int64_t kBlackRows = 29;

    // The key under (x, y), or -1 left or right of the keyboard; may give a
    // number above 127 right of the last key.
    static std::int64_t PianoZone(std::int64_t x, std::int64_t y);

    std::int64_t Value = 0;         // the key picked last
    std::array<bool, kKeys> KON{};  // picked during the current press

    // Marks and answers the key under the press, or -1 when no key 0-127 lies there.
    std::int64_t press(std::int64_t x, std::int64_t y);
    // The keys picked during the press, ascending; the marks are cleared.
    std::vector<std::int64_t> release();
};

}  // namespace vx
