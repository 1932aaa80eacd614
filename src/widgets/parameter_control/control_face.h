#pragma once
// What a parameter control shows for its value, worked out without a toolkit:
// the knob film frame and the value texts of knobs and value fields.
#include <cstdint>
#include <string>

namespace vx {

class ZvkCon;

// The knob film: frames of 56 x 50 pixels side by side, frame k at x = 56k.
inline constexpr int kKnobFrameWidth = 56;
inline constexpr int kKnobFrameHeight = 50;
inline constexpr int kLastKnobFrame = 54;

// The film frame 0-54 of a knob over min..min + range: the sweep angle over a
// 290-degree turn, in steps of 5.3 degrees, worked in single precision. Values
// outside the range give the end frames; a range of 0 (or none at all) frame 0.
int knobFrameIndex(int value, int min, float range);

// The text under a knob for value, chosen by its caption code. A note name
// that the note list does not hold shows as the plain number.
std::string knobValueCaption(std::int64_t param, std::int64_t value);

// The value text the control draws for its kind: the caption-code text in a
// value field, the knob's caption under a knob, nothing for a switch.
std::string valueCaption(const ZvkCon& control);

}  // namespace vx
