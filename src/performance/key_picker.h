#pragma once
// The key picker keyboard's keys: 128 keys over 676 pixels, 63 to the
// octave, black keys in rows 0-28. Every locate remembers the key's left
// edge and shape; a press marks the key under it until the release.
#include <array>
#include <cstdint>

namespace vx {

class KeyPicker {
public:
    static constexpr int kKeys = 128;
    static constexpr std::int64_t kOctaveWidth = 63;
    static constexpr std::int64_t kWidth = 676;
    static constexpr std::int64_t kHeight = 48;
    static constexpr std::int64_t kBlackRows = 29;

    // Shape kinds, one highlight picture each.
    static constexpr std::int64_t kShapeC = 0;      // C and F
    static constexpr std::int64_t kShapeBlack = 1;  // the five black keys
    static constexpr std::int64_t kShapeD = 2;      // D, G and A
    static constexpr std::int64_t kShapeE = 3;      // E and B

    static bool isKey(std::int64_t key) { return key >= 0 && key < kKeys; }

    std::int64_t Value = 0;  // the key picked or set last
    std::int64_t CurX = 0;   // left edge of the key located last
    std::int64_t CurK = 0;   // its shape kind
    std::array<bool, kKeys> KON{};

    // The key under (x, y), located, or -1 left or right of x 0-676
    // (nothing located then); right of the last key it gives 128 or more.
    std::int64_t PianoZone(std::int64_t x, std::int64_t y);
    // Takes and locates a key 0-127 other than Value; anything else changes nothing.
    void SetValue(std::int64_t v);
    // Picks and marks the key under the press: the key, or -1 when no key 0-127 lies there.
    std::int64_t press(std::int64_t x, std::int64_t y);

private:
    void locate(std::int64_t octave, int position);
};

}  // namespace vx
