/*
 * Turns a parameter's raw value into the caption text its control shows. PARAM_LAB switches on the
 * caption code and picks one of three answers: a fixed name list read through listed, a small
 * helper that mixes list entries, fixed words and numbers, or the plain decimal value. The name
 * lists are constant tables in the anonymous namespace, each commented with the value range it
 * covers. Note captions come from Key_Piano_Module::KeyListCol, and parameter numbers beyond the
 * local name list come from numberedParameterName. Nothing here holds state, so calls may come in
 * any order.
 */
#include "params/module_val_caps.h"

#include <array>
#include <limits>
#include <string_view>

#include "params/parameter_text.h"
#include "params/part_channels.h"
#include "params/table_lookup.h"

namespace vx::Module_ValCaps {
namespace {

// 0-3
constexpr std::array<std::string_view, 4> kOscShapes{
    "OFF",      // 0
    "SAW",      // 1
    "TRI",      // 2
    "SAW/TRI",  // 3
};
// 0-3
constexpr std::array<std::string_view, 4> kGlideModes{
    "Fixed Rate",       // 0
    "Fixed Rate Auto",  // 1
    "Fixed Time",       // 2
    "Fixed Time Auto",  // 3
};
// 151-166
constexpr std::array<std::string_view, 16> kLfoSyncedRates{
    "32 st",    // 151
    "16 st",    // 152
    "8 st",     // 153
    "6 st",     // 154
    "4 st",     // 155
    "3 st",     // 156
    "2 st",     // 157
    "1.5 st",   // 158
    "1 st",     // 159
    "2/3 st",   // 160
    "1/2 st",   // 161
    "1/3 st",   // 162
    "1/4 st",   // 163
    "1/6 st",   // 164
    "1/8 st",   // 165
    "1/16 st",  // 166
};
// 0-4
constexpr std::array<std::string_view, 5> kLfoShapes{
    "Triangle",          // 0
    "Reverse Sawtooth",  // 1
    "Sawtooth",          // 2
    "Pulse (square)",    // 3
    "Random",            // 4
};
// 0-47
constexpr std::array<std::string_view, 48> kDestinations{
    "Off",                // 0
    "Osc 1 Freq",         // 1
    "Osc 2 Freq",         // 2
    "Osc All Freq",       // 3
    "Osc Mix",            // 4
    "Noise Level",        // 5
    "Osc 1 Pulse Width",  // 6
    "Osc 2 Pulse Width",  // 7
    "Osc All PW",         // 8
    "Low Pass",           // 9
    "Resonance",          // 10
    "Audio Mod",          // 11
    "VCA Level",          // 12
    "Output Pan",         // 13
    "LFO 1 Freq",         // 14
    "LFO 2 Freq",         // 15
    "LFO 3 Freq",         // 16
    "LFO 4 Freq",         // 17
    "LFO All Freq",       // 18
    "LFO 1 Amt",          // 19
    "LFO 2 Amt",          // 20
    "LFO 3 Amt",          // 21
    "LFO 4 Amt",          // 22
    "LFO All Amt",        // 23
    "Env 1 Amt",          // 24
    "Env 2 Amt",          // 25
    "Env 3 Amt",          // 26
    "Env All Amounts",    // 27
    "Env 1 Attack",       // 28
    "Env 2 Attack",       // 29
    "Env 3 Attack",       // 30
    "Env All Attacks",    // 31
    "Env 1 Decay",        // 32
    "Env 2 Decay",        // 33
    "Env 3 Decay",        // 34
    "Env All Decays",     // 35
    "Env 1 Release",      // 36
    "Env 2 Release",      // 37
    "Env 3 Release",      // 38
    "Env All Releases",   // 39
    "Mod 1 Amt",          // 40
    "Mod 2 Amt",          // 41
    "Mod 3 Amt",          // 42
    "Mod 4 Amt",          // 43
    "Feedback Vol",       // 44
    "Sub Osc 1",          // 45
    "Sub Osc 2",          // 46
    "Feedback Gain",      // 47
};
// 0-22
constexpr std::array<std::string_view, 23> kSources{
    "Off",               // 0
    "Sequence Track 1",  // 1
    "Sequence Track 2",  // 2
    "Sequence Track 3",  // 3
    "Sequence Track 4",  // 4
    "LFO 1",             // 5
    "LFO 2",             // 6
    "LFO 3",             // 7
    "LFO 4",             // 8
    "Filter Envelope",   // 9
    "Amp Envelope",      // 10
    "Envelope 3",        // 11
    "Pitch Bend",        // 12
    "Mod Wheel",         // 13
    "Pressure",          // 14
    "MIDI Breath",       // 15
    "MIDI Foot",         // 16
    "MIDI Expression",   // 17
    "Velocity",          // 18
    "Note Number",       // 19
    "Noise",             // 20
    "Env Follow",        // 21
    "Peak Hold",         // 22
};
// 0-12
constexpr std::array<std::string_view, 13> kClockDivisions{
    "Half Note",     // 0
    "Quarter Note",  // 1
    "8th Note",      // 2
    "8th N 1/2S",    // 3
    "8th N FS",      // 4
    "8th N T",       // 5
    "16th N",        // 6
    "16th N 1/2S",   // 7
    "16th N S",      // 8
    "16th N T",      // 9
    "32nd N",        // 10
    "32nd N T",      // 11
    "64th N T",      // 12
};
// 0-5
constexpr std::array<std::string_view, 6> kTriggerModes{
    "Normal",        // 0
    "No Reset",      // 1
    "No Gate",       // 2
    "No G/R",        // 3
    "Key Step",      // 4
    "Feedback Vol",  // 5
};
// 0-5
constexpr std::array<std::string_view, 6> kKeyModes{
    "Low Note ",         // 0
    "Low Note RT",       // 1
    "High Note ",        // 2
    "High Note RT",      // 3
    "Last Note Hit",     // 4
    "Last Note Hit RT",  // 5
};
// 0-4
constexpr std::array<std::string_view, 5> kUnisonModes{
    "1 voice",       // 0
    "All voices",    // 1
    "All detune 1",  // 2
    "All detune 2",  // 3
    "All detune 3",  // 4
};
// 0-14
constexpr std::array<std::string_view, 15> kArpModes{
    "Up",             // 0
    "Down",           // 1
    "Up/Down",        // 2
    "Assign",         // 3
    "Random",         // 4
    "2 Oct Up",       // 5
    "2 Oct Down",     // 6
    "2 Oct Up/Down",  // 7
    "2 Oct Assign",   // 8
    "2 Oct Random",   // 9
    "3 Oct Up",       // 10
    "3 Oct Down",     // 11
    "3 Oct Up/Down",  // 12
    "3 Oct Assign",   // 13
    "3 Oct Random",   // 14
};
// 0-110
constexpr std::array<std::string_view, 111> kParameterNames{
    "OSC1 FREQ",           // 0
    "OSC1 Fine Freq",      // 1
    "OSC1 Shape",          // 2
    "OSC1 Glide",          // 3
    "OSC1 Keyboard",       // 4
    "Sub OSC 1",           // 5
    "OSC2 FREQ",           // 6
    "OSC2 Fine Freq",      // 7
    "OSC2 Shape",          // 8
    "OSC2 Glide",          // 9
    "OSC2 Keyboard",       // 10
    "Sub OSC 2",           // 11
    "Sync 2->1",           // 12
    "Glide Mode",          // 13
    "OSC Slop",            // 14
    "P-Bend Range",        // 15
    "OSC 1->2 Mix",        // 16
    "Noise Level",         // 17
    "Feedback Vol",        // 18
    "Feedback Gain",       // 19
    "Filter Frequency",    // 20
    "Resonance",           // 21
    "Filter Kbd Amt",      // 22
    "Filter Audio Mod",    // 23
    "Filter Config",       // 24
    "Filter Env Amt",      // 25
    "Filter Vel Amount",   // 26
    "Filter Env Delay",    // 27
    "Filter Env Attack",   // 28
    "Filter Env Decay",    // 29
    "Filter Env Sustain",  // 30
    "Filter Env Release",  // 31
    "VCA Level",           // 32
    "VCA Env Amount",      // 33
    "VCA Vel Amount",      // 34
    "VCA Env Delay",       // 35
    "VCA Env Attack",      // 36
    "VCA Env Decay",       // 37
    "VCA Env Sustain",     // 38
    "VCA Env Release",     // 39
    "Pan Spread",          // 40
    "Program Volume",      // 41
    "LFO 1 Freq",          // 42
    "LFO 1 Shape",         // 43
    "LFO 1 Amount",        // 44
    "LFO 1 Mod  Destin",   // 45
    "LFO 1 Key Sync",      // 46
    "LFO 2 Freq",          // 47
    "LFO 2 Shape",         // 48
    "LFO 2 Amount",        // 49
    "LFO 2 Mod  Destin",   // 50
    "LFO 2 Key Sync",      // 51
    "LFO 3 Freq",          // 52
    "LFO 3 Shape",         // 53
    "LFO 3 Amount",        // 54
    "LFO 3 Mod  Destin",   // 55
    "LFO 3 Key Sync",      // 56
    "LFO 4 Freq",          // 57
    "LFO 4 Shape",         // 58
    "LFO 4 Amount",        // 59
    "LFO 4 Mod  Destin",   // 60
    "LFO 4 Key Sync",      // 61
    "Env 3 Mod Destin",    // 62
    "Env 3 Amount",        // 63
    "Env 3 Vel Amount",    // 64
    "Env 3 Delay",         // 65
    "Env 3 Attack",        // 66
    "Env 3 Decay",         // 67
    "Env 3 Sustain",       // 68
    "Env 3 Release",       // 69
    "Repeat Mode",         // 70
    "Mod 1 Source",        // 71
    "Mod 1 Amount",        // 72
    "Mod 1 Destination",   // 73
    "Mod 2 Source",        // 74
    "Mod 2 Amount",        // 75
    "Mod 2 Destination",   // 76
    "Mod 3 Source",        // 77
    "Mod 3 Amount",        // 78
    "Mod 3 Destination",   // 79
    "Mod 4 Source",        // 80
    "Mod 4 Amount",        // 81
    "Mod 4 Destination",   // 82
    "Mod Wheel Amount",    // 83
    "Mod Wheel  Destin",   // 84
    "Pressure Amount",     // 85
    "Pressure  Destin",    // 86
    "Breath Amount",       // 87
    "Breath  Destin",      // 88
    "Velocity Amount",     // 89
    "Velocity Destin",     // 90
    "Foot Cntr Amount",    // 91
    "Foot Cntr Destin",    // 92
    "Unison Mode",         // 93
    "Unison Assign",       // 94
    "Unison On/Off",       // 95
    "PushItSw Note",       // 96
    "PushItSw Velocity",   // 97
    "PushItSw Mode",       // 98
    "Key Mode",            // 99
    "KeyMode Mode",        // 100
    "BPM Tempo",           // 101
    "Clock Divide",        // 102
    "Arp Mode",            // 103
    "Arp On/Off",          // 104
    "Sequencer Trigger",   // 105
    "Sequencer On/Off",    // 106
    "Sequence 1 Destin",   // 107
    "Sequence 2 Destin",   // 108
    "Sequence 3 Destin",   // 109
    "Sequence 4 Destin",   // 110
};
// 0-1
constexpr std::array<std::string_view, 2> kPushItModes{
    "NORMAL",  // 0
    "TOGGLE",  // 1
};
// 0-2
constexpr std::array<std::string_view, 3> kLayerModes{
    "8 Voice",  // 0
    "Stack",    // 1
    "Split",    // 2
};

// The entry for value - first, or "" outside the list.
template <std::size_t N>
std::string listed(const std::array<std::string_view, N>& list, std::int64_t value, std::int64_t first = 0) {
    // The lower bound is tested first, so value - first is never negative when it is compared with
    // N. With a first of 0 or 151 and value at or above it, the subtraction cannot overflow.
    // Example: listed(kLfoSyncedRates, 153, 151) reads index 2, "8 st"; 167 gives index 16, which
    // equals N, so it answers "".
    if (value < first || value - first >= static_cast<std::int64_t>(N)) return {};
    // The view is copied into a new std::string because the caller keeps the text past this call.
    return std::string(list[static_cast<std::size_t>(value - first)]);
}

// Values 0-3 are waveform names. Every other value, negatives included, takes the pulse-width
// caption.
std::string Par_Lab_2(std::int64_t v) {
    // For example, 2 gives "TRI", while 4 falls through to the pulse-width caption with width 0.
    if (v >= 0 && v <= 3) return listed(kOscShapes, v);
    // Saturating, so no value can overflow the subtraction.
    const std::int64_t width = v < std::numeric_limits<std::int64_t>::min() + 4 ? v : v - 4;
    // Example: 10 gives "PW " followed by zeroPadded(6, 2). A value of 3 never reaches here, so a
    // width of -1 comes only from negative input.
    return "PW " + zeroPadded(width, 2);
}

// Values up to 150, negatives included, show as plain numbers. 151-166 are the synced rates, and
// anything above 166 answers "".
std::string Par_Lab_37(std::int64_t v) {
    if (v <= 150) return std::to_string(v);
    // Example: 160 is entry 9 of kLfoSyncedRates, "2/3 st".
    return listed(kLfoSyncedRates, v, 151);
}

// Only 0-47 have a name; 48 and above, or any negative value, answer "".
std::string Par_Lab_40(std::int64_t v) { return listed(kDestinations, v); }

// Tracks 2 and 4 may also slew tracks 1 and 3: one destination more.
std::string Par_Lab_401(std::int64_t v) { return v == 48 ? "Seq 1 Slew" : Par_Lab_40(v); }
// This works like Par_Lab_401 but names the slew of track 3. Values 0-47 still come from
// kDestinations, and 49 and above answer "".
std::string Par_Lab_402(std::int64_t v) { return v == 48 ? "Seq 3 Slew" : Par_Lab_40(v); }

// Only 0-12 get a caption, so the value menu of this code has exactly 13 entries.
std::string Par_Lab_93(std::int64_t v) {
    if (v < 0 || v > 12) return {};
    // Example: 5 gives "Range   5", with three spaces kept as part of the text.
    return "Range   " + std::to_string(v);
}

// Offsets 0-110 use the local name table; every other value, negatives included, is handed to
// numberedParameterName.
std::string Par_Lab_105(std::int64_t v) {
    if (v >= 0 && v <= 110) return listed(kParameterNames, v);
    return numberedParameterName(v);
}

// A sequencer step shows 126 and 127 as words. Every other value, with no range check, shows as a
// decimal number.
std::string Par_Lab_120(std::int64_t v) {
    if (v == 126) return "REST";
    if (v == 127) return "RESET";
    return std::to_string(v);
}

// Split point and played note: note names from C0 at value 0.
std::string noteCaption(std::int64_t v) {
    // The list is read from value -24 upward: value v is entry v + 24. So -24 is the first entry,
    // and 0 is entry 24.
    const auto& notes = Key_Piano_Module::KeyListCol;
    // The upper bound is size - 24, so the last valid value is size - 25. If the list holds 24
    // entries or fewer, every value answers "".
    if (v < -24 || v >= static_cast<std::int64_t>(notes.size()) - 24) return {};
    return entryAt(notes, v + 24);
}

}  // namespace

// Codes that share a case share a rule. 40, 77 and 79 use the plain destination list. 78 and 401
// also accept 48 as the slew of track 1, and 80 and 402 accept 48 as the slew of track 3.
std::string PARAM_LAB(std::int64_t code, std::int64_t value) {
    switch (code) {
        case 2:
            return Par_Lab_2(value);
        case 11:
            return listed(kGlideModes, value);
        case 37:
            return Par_Lab_37(value);
        case 38:
            return listed(kLfoShapes, value);
        // These three codes give the same captions for 0-47 and answer "" for 48.
        case 40:
        case 77:
        case 79:
            return Par_Lab_40(value);
        case 65:
            return listed(kSources, value);
        case 78:
        case 401:
            return Par_Lab_401(value);
        case 80:
        case 402:
            return Par_Lab_402(value);
        case 92:
            return listed(kClockDivisions, value);
        case 93:
            return Par_Lab_93(value);
        case 94:
            return listed(kTriggerModes, value);
        case 95:
            return listed(kKeyModes, value);
        case 96:
            return listed(kUnisonModes, value);
        case 97:
            return listed(kArpModes, value);
        case 105:
            return Par_Lab_105(value);
        // Both the split point and the played note use this code, so both share the offset of 24
        // in noteCaption.
        case 111:
            return noteCaption(value);
        case 113:
            return listed(kPushItModes, value);
        case 119:
            return listed(kLayerModes, value);
        case 120:
            return Par_Lab_120(value);
        // Any code not listed above, including 0 and negative codes, shows the value as a decimal
        // number. This covers negative values, so no value is ever hidden from a menu here.
        default:
            return std::to_string(value);
    }
}

}  // namespace vx::Module_ValCaps
