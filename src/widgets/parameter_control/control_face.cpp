/*
 * Works out the knob film frame for a value, and the value text a control shows, chosen by control
 * kind and caption code. Note codes look their names up in the piano key list, offset codes shift
 * the number down, and the rest defer to Module_ValCaps.
 */
#include "widgets/parameter_control/control_face.h"

#include <cmath>
#include <limits>

#include "params/module_val_caps.h"
#include "params/part_channels.h"
#include "params/table_lookup.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

std::string number(std::int64_t v) { return std::to_string(v); }

// The note name of a MIDI note number; outside the named notes, the number.
std::string noteOr(std::int64_t note, std::int64_t shown) {
    // An empty entry counts as no name; shown lets the caller display a number other than the
    // looked-up note.
    const std::string& name = entryAt(Key_Piano_Module::KeyListCol, note);
    return name.empty() ? number(shown) : name;
}

// v - k without overflow at the bottom of the range.
std::int64_t lessBy(std::int64_t v, std::int64_t k) {
    return v < std::numeric_limits<std::int64_t>::min() + k ? std::numeric_limits<std::int64_t>::min() : v - k;
}

}  // namespace

int knobFrameIndex(int value, int min, float range) {
    if (range == 0.0f || !std::isfinite(range)) return 0;
    const float turn = 290.0f;
    const float perUnit = turn / range;  // rounded to single precision before the product
    // Subtracted in 64 bits, so value - min cannot overflow int.
    const float offset = static_cast<float>(static_cast<std::int64_t>(value) - min);
    // Example: value 60, min 0 and range 127 give perUnit 2.2835, t 137.0 and a frame of 25.85, so
    // frame 25.
    const float t = turn - (range - offset) * perUnit;
    const float frame = t / 5.3f;
    // Clamped while still a float: NaN and values past any integer never reach the conversion.
    if (!(frame > 0.0f)) return 0;
    if (frame >= static_cast<float>(kLastKnobFrame)) return kLastKnobFrame;
    return static_cast<int>(frame);
}

std::string knobValueCaption(std::int64_t param, std::int64_t value) {
    switch (param) {
        case 0:
        case 5:
        case 200:
        case 505:
            // Shows the name of note value + 24, guarded so that the addition cannot overflow.
            return value > std::numeric_limits<std::int64_t>::max() - 24 ? number(value) : noteOr(value + 24, value);
        case 118:
            return noteOr(value, value);
        case 1:
        case 6:
            // Value 50 reads "0" here.
            return number(lessBy(value, 50));
        case 20:
        case 58:
        case 66:
        case 69:
        case 72:
        case 75:
        case 81:
        case 83:
        case 85:
        case 87:
        case 89:
            // Value 127 reads "0"; lessBy keeps very low values at the bottom of the range.
            return number(lessBy(value, 127));
        case 91:
            return number(value) + " bpm";
        case 2:
        case 7:
            return Module_ValCaps::PARAM_LAB(2, value);
        case 37:
        case 42:
        case 47:
        case 52:
            return Module_ValCaps::PARAM_LAB(37, value);
        default:
            // Codes 120 to 183 all share the labels of code 120.
            if (param >= 120 && param <= 183) return Module_ValCaps::PARAM_LAB(120, value);
            return number(value);
    }
}

std::string valueCaption(const ZvkCon& control) {
    switch (control.CntType) {
        case ZvkCon::kValueField:
            return Module_ValCaps::PARAM_LAB(control.Param, control.Value);
        case ZvkCon::kKnob:
            return knobValueCaption(control.Param, control.Value);
        default:
            return {};
    }
}

}  // namespace vx
