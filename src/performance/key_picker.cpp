#include "performance/key_picker.h"

namespace vx {
namespace {

// Where each key of an octave is tested, in the order tested: a shared end
// point belongs to the key tested first.
struct Zone {
    int position;
    std::int64_t from, to;
};
constexpr Zone kBlackZones[] = {{1, 6, 13}, {3, 15, 22}, {6, 33, 40}, {8, 42, 49}, {10, 51, 58}};
constexpr Zone kWhiteZones[] = {{0, 0, 9},   {2, 9, 18},  {4, 18, 27}, {5, 27, 36},
                                {7, 36, 45}, {9, 45, 54}, {11, 54, 63}};

}  // namespace

std::int64_t KeyPicker::PianoZone(std::int64_t x, std::int64_t y) {
    if (x < 0 || x > kWidth) return -1;
    const std::int64_t octave = x / kOctaveWidth;
    const std::int64_t d = x - kOctaveWidth * octave;
    if (y < kBlackRows)
        for (const Zone& z : kBlackZones)
            if (d >= z.from && d <= z.to) return 12 * octave + z.position;
    for (const Zone& z : kWhiteZones)
        if (d >= z.from && d <= z.to) return 12 * octave + z.position;
    return -1;
}

std::int64_t KeyPicker::press(std::int64_t x, std::int64_t y) {
    const std::int64_t key = PianoZone(x, y);
    if (key < 0 || key >= kKeys) return -1;
    Value = key;
    KON[static_cast<std::size_t>(key)] = true;
    return key;
}

std::vector<std::int64_t> KeyPicker::release() {
    std::vector<std::int64_t> keys;
    for (int key = 0; key < kKeys; ++key)
        if (KON[static_cast<std::size_t>(key)]) {
            keys.push_back(key);
            KON[static_cast<std::size_t>(key)] = false;
        }
    return keys;
}

}  // namespace vx
