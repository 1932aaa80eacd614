/*
 * Maps pixels of the on-screen piano to key numbers and tracks which keys are shown down. The
 * constructor fills each placed key's left edge and octave position. PianoZone tests black zones
 * first in the upper rows, then white ones. press and drag turn a point into the key to enter,
 * using LastN and xqx, which keyDown, keyUp and the moves keep up to date.
 */
#include "performance/grand_piano_keys.h"

namespace vx {
namespace {

// The left edge in pixels of each octave position, 0 C to 11 B, measured from the octave's start.
constexpr std::int64_t kEdge[12] = {0, 11, 18, 32, 36, 54, 65, 72, 84, 90, 104, 108};
constexpr int kBlack[] = {1, 3, 6, 8, 10};
constexpr int kWhite[] = {0, 2, 4, 5, 7, 9, 11};

}  // namespace

GrandPianoKeys::GrandPianoKeys() {
    for (int key = 0; key < kPlaced; ++key) {
        // Example: key 13 is octave 1, position 1, so its left edge is 126 + 11 = 137.
        kLeft[static_cast<std::size_t>(key)] = kOctaveWidth * (key / 12) + kEdge[key % 12];
        kIndex[static_cast<std::size_t>(key)] = key % 12;
    }
}

bool GrandPianoKeys::isBlack(std::int64_t position) {
    return position == 1 || position == 3 || position == 6 || position == 8 || position == 10;
}

std::int64_t GrandPianoKeys::PianoZone(std::int64_t x, std::int64_t y) const {
    // Example: x 140, y 20 gives octave 1 and r 14; C sharp's zone runs 10 to 21, so the key is
    // 13.
    const std::int64_t octave = x / kOctaveWidth;
    const std::int64_t r = x - kOctaveWidth * octave;
    if (y < kBlackRows) {
        for (int p : kBlack) {
            // C sharp's zone starts a pixel left of its edge.
            const std::int64_t from = kEdge[p] - (p == 1 ? 1 : 0);
            if (r >= from && r < kEdge[p] + kBlackWidth) return 12 * octave + p;
        }
    }
    // Black keys were tested first, so in rows 0-62 they win over the white key beneath them.
    for (int p : kWhite)
        if (r >= kEdge[p] && r < kEdge[p] + kWhiteWidth) return 12 * octave + p;
    return -1;
}

bool GrandPianoKeys::inside(std::int64_t x, std::int64_t y, std::int64_t width) const {
    return x >= 0 && x <= width - 1 && y >= 0 && y < kRows;
}

GrandPianoKeys::Press GrandPianoKeys::press(std::int64_t x, std::int64_t y, std::int64_t width, bool contextual) {
    if (contextual || !inside(x, y, width)) return {};
    xqx = x;
    const std::int64_t key = PianoZone(x, y);
    if (!isKey(key)) return {};
    // Accepted but entering nothing, so the press is consumed without raising the key shown down
    // again.
    if (key == LastN && !PressEntersLastN) return {true, -1};
    return {true, key};
}

std::int64_t GrandPianoKeys::drag(std::int64_t x, std::int64_t y, std::int64_t width) {
    // xqx is updated only after this check, so motion with an unchanged x never re-evaluates the
    // key.
    if (!DragMe || x == xqx || !inside(x, y, width)) return -1;
    xqx = x;
    const std::int64_t key = PianoZone(x, y);
    // Staying on LastN gives -1, so a drag enters each key only once while it stays on it.
    if (key == LastN || !isKey(key)) return -1;
    return key;
}

bool GrandPianoKeys::keyDown(std::int64_t key) {
    if (!isKey(key)) return false;
    LastN = key;
    KON[static_cast<std::size_t>(key)] = true;
    return true;
}

bool GrandPianoKeys::keyUp(std::int64_t key) {
    if (!isKey(key)) return false;
    LastN = -1;
    KON[static_cast<std::size_t>(key)] = false;
    return true;
}

}  // namespace vx
