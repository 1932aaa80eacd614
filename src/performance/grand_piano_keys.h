#pragma once
// The on-screen piano's keys: where each key lies (126 pixels to the octave,
// white keys 18 wide, black keys 11 wide in rows 0-62), which key a point
// hits, and which keys are down. The canvas draws; this decides what a
// press, a drag and a release do.
#include <array>
#include <cstdint>

namespace vx {

class GrandPianoKeys {
public:
    static constexpr int kKeys = 128;
    static constexpr int kPlaced = 156;  // 13 octaves have edges
    static constexpr std::int64_t kOctaveWidth = 126;
    static constexpr std::int64_t kWhiteWidth = 18;
    static constexpr std::int64_t kBlackWidth = 11;
    static constexpr std::int64_t kBlackRows = 63;
    static constexpr std::int64_t kRows = 96;  // a press below these hits nothing

    GrandPianoKeys();

    bool DragMe = false;  // a drag plays the keys it enters
    // When set, a press on the key shown down last enters it again; the
    // suppression of the same key then holds for drags only.
    bool PressEntersLastN = false;
    std::int64_t xqx = -1;    // x of the press or of the last drag step taken; -1 after a release
    std::int64_t LastN = -1;  // the key shown down last; -1 after a key went up
    std::array<bool, 228> KON{};
    std::array<std::int64_t, 201> kLeft{};
    std::array<std::int64_t, 201> kIndex{};  // position in the octave, 0 C to 11 B

    static bool isKey(std::int64_t key) { return key >= 0 && key < kKeys; }
    static bool isBlack(std::int64_t position);

    // The key under (x, y), x >= 0, or -1; it may be above 127.
    std::int64_t PianoZone(std::int64_t x, std::int64_t y) const;

    struct Press {
        bool accepted = false;
        std::int64_t enter = -1;  // the key to raise and show down, or -1
    };
    // A press at (x, y) on a control `width` wide.
    Press press(std::int64_t x, std::int64_t y, std::int64_t width, bool contextual);
    // A drag to (x, y): the key to raise and show down, or -1.
    std::int64_t drag(std::int64_t x, std::int64_t y, std::int64_t width);

    // Shows a key down or up: false, and nothing changed, for a key outside 0-127.
    bool keyDown(std::int64_t key);
    bool keyUp(std::int64_t key);

private:
    bool inside(std::int64_t x, std::int64_t y, std::int64_t width) const;
};

}  // namespace vx
