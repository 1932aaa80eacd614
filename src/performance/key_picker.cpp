#include "performance/key_picker.h"

namespace vx {
namespace {

constexpr std::int64_t kEdge[12] = {0, 6, 9, 15, 18, 27, 33, 36, 42, 45, 51, 54};
constexpr std::int64_t kShape[12] = {0, 1, 2, 1, 3, 0, 1, 2, 1, 2, 1, 3};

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

void KeyPicker::locate(std::int64_t octave, int position) {
    CurK = kShape[position];
    CurX = kOctaveWidth * octave + kEdge[position];
}

std::int64_t KeyPicker::PianoZone(std::int64_t x, std::int64_t y) {
    if (x < 0 || x > kWidth) return -1;
    const std::int64_t octave = x / kOctaveWidth;
    const std::int64_t d = x - kOctaveWidth * octave;
    const Zone* hit = nullptr;
    if (y < kBlackRows)
        for (const Zone& z : kBlackZones)
            if (!hit && d >= z.from && d <= z.to) hit = &z;
    for (const Zone& z : kWhiteZones)
        if (!hit && d >= z.from && d <= z.to) hit = &z;
    if (!hit) return -1;
    locate(octave, hit->position);
    return 12 * octave + hit->position;
}

void KeyPicker::SetValue(std::int64_t v) {
    // A key outside the keyboard has no edge to locate.
    if (v == Value || !isKey(v)) return;
    Value = v;
    locate(v / 12, static_cast<int>(v % 12));
}

std::int64_t KeyPicker::press(std::int64_t x, std::int64_t y) {
    const std::int64_t key = PianoZone(x, y);
    if (!isKey(key)) return -1;
    Value = key;
    KON[static_cast<std::size_t>(key)] = true;
    return key;
}

}  // namespace vx
