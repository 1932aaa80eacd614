#include "sysex/map_module.h"

namespace vx::MapModule {
namespace {

// NRPN offset of each layer offset 0-114.
constexpr std::array<std::int64_t, kMappedOffsets> kNrpnOfLayerOffset{
    0,    //   0 Osc 1 Freq
    1,    //   1 Osc 1 Fine
    2,    //   2 Osc 1 Shape/PW
    3,    //   3 Osc 1 Glide
    4,    //   4 Osc 1 Keyboard
    114,  //   5 Osc 1 Sub
    5,    //   6 Osc 2 Freq
    6,    //   7 Osc 2 Fine
    7,    //   8 Osc 2 Shape/PW
    8,    //   9 Osc 2 Glide
    9,    //  10 Osc 2 Keyboard
    115,  //  11 Osc 2 Sub
    10,   //  12 Osc Sync 2->1
    11,   //  13 Osc Glide Mode
    12,   //  14 Osc Slop
    93,   //  15 Pitch Bend Range
    13,   //  16 Mix
    14,   //  17 Noise
    116,  //  18 Feedback Vol
    110,  //  19 Feedback Gain
    15,   //  20 LPF Frequency
    16,   //  21 LPF Resonance
    17,   //  22 LPF Key Amount
    18,   //  23 LPF Audio Mod
    19,   //  24 LPF 4 Pole
    20,   //  25 LPF Env Amount
    21,   //  26 LPF Velocity
    22,   //  27 LPF Env Delay
    23,   //  28 LPF Env Attack
    24,   //  29 LPF Env Decay
    25,   //  30 LPF Env Sustain
    26,   //  31 LPF Env Release
    27,   //  32 VCA Level
    30,   //  33 VCA Env Amount
    31,   //  34 VCA Velocity
    32,   //  35 VCA Env Delay
    33,   //  36 VCA Env Attack
    34,   //  37 VCA Env Decay
    35,   //  38 VCA Env Sustain
    36,   //  39 VCA Env Release
    28,   //  40 Pan Spread
    29,   //  41 Volume
    37,   //  42 LFO 1 Frequency
    38,   //  43 LFO 1 Shape
    39,   //  44 LFO 1 Amount
    40,   //  45 LFO 1 Destination
    41,   //  46 LFO 1 Sync
    42,   //  47 LFO 2 Frequency
    43,   //  48 LFO 2 Shape
    44,   //  49 LFO 2 Amount
    45,   //  50 LFO 2 Destination
    46,   //  51 LFO 2 Sync
    47,   //  52 LFO 3 Frequency
    48,   //  53 LFO 3 Shape
    49,   //  54 LFO 3 Amount
    50,   //  55 LFO 3 Destination
    51,   //  56 LFO 3 Sync
    52,   //  57 LFO 4 Frequency
    53,   //  58 LFO 4 Shape
    54,   //  59 LFO 4 Amount
    55,   //  60 LFO 4 Destination
    56,   //  61 LFO 4 Sync
    57,   //  62 Env 3 Destination
    58,   //  63 Env 3 Amount
    59,   //  64 Env 3 Velocity
    60,   //  65 Env 3 Delay
    61,   //  66 Env 3 Attack
    62,   //  67 Env 3 Decay
    63,   //  68 Env 3 Sustain
    64,   //  69 Env 3 Release
    98,   //  70 Env 3 Repeat Mode
    65,   //  71 Mod 1 Source
    66,   //  72 Mod 1 Amount
    67,   //  73 Mod 1 Destin.
    68,   //  74 Mod 2 Source
    69,   //  75 Mod 2 Amount
    70,   //  76 Mod 2 Destin.
    71,   //  77 Mod 3 Source
    72,   //  78 Mod 3 Amount
    73,   //  79 Mod 3 Destin.
    74,   //  80 Mod 4 Source
    75,   //  81 Mod 4 Amount
    76,   //  82 Mod 4 Destin.
    81,   //  83 Mod Wheel Amount
    82,   //  84 Mod Wheel Destination
    83,   //  85 Pressure Amount
    84,   //  86 Pressure Destination
    85,   //  87 Breath Amount
    86,   //  88 Breath Destination
    87,   //  89 Velocity Amount
    88,   //  90 Velocity Destination
    89,   //  91 Foot Pd Amount
    90,   //  92 Foot Pd Destination
    95,   //  93 Unison Mode
    96,   //  94 Unison Assign
    99,   //  95 Unison On/Off
    111,  //  96 Play Note
    112,  //  97 Play Note Vel
    113,  //  98 Play Sw Mode
    118,  //  99 Split Point
    119,  // 100 A-B Mode
    91,   // 101 BPM Tempo
    92,   // 102 Clock Divide
    97,   // 103 Arp Mode
    100,  // 104 Arp On/Off
    94,   // 105 Sequencer Trigger
    101,  // 106 Sequencer On/Off
    77,   // 107 Sequence 1 Dest
    78,   // 108 Sequence 2 Dest
    79,   // 109 Sequence 3 Dest
    80,   // 110 Sequence 4 Dest
    105,  // 111 Knob 1
    106,  // 112 Knob 2
    107,  // 113 Knob 3
    108,  // 114 Knob 4
};

}  // namespace

void MphMap() {
    MphMap_On = true;
    for (int k = 0; k < kMappedOffsets; ++k)
        PMAP[static_cast<std::size_t>(k)] = kNrpnOfLayerOffset[static_cast<std::size_t>(k)];
}

void MphPam() {
    PAMP.fill(kNoParameter);
    for (int k = 0; k < kMappedOffsets; ++k)
        PAMP[static_cast<std::size_t>(kNrpnOfLayerOffset[static_cast<std::size_t>(k)])] = k;
    for (int n = 184; n <= 200; ++n) PAMP[static_cast<std::size_t>(n)] = n;
    MphPam_On = true;
}

std::optional<std::int64_t> pmapAt(std::int64_t offset) {
    if (offset < 0 || offset >= kMappedOffsets) return std::nullopt;
    if (!MphMap_On) MphMap();
    return PMAP[static_cast<std::size_t>(offset)];
}

std::optional<std::int64_t> pampAt(std::int64_t offset) {
    if (offset < 0 || offset >= static_cast<std::int64_t>(PAMP.size())) return std::nullopt;
    if (!MphPam_On) MphPam();
    std::int64_t k = PAMP[static_cast<std::size_t>(offset)];
    if (k == kNoParameter) return std::nullopt;
    return k;
}

std::int64_t toInstrument(std::int64_t parameter) {
    for (int base : kBlockBases) {
        if (auto n = pmapAt(parameter - base)) return base + *n;
    }
    return parameter;
}

std::optional<std::int64_t> toEditor(std::int64_t nrpn) {
    for (int base : kBlockBases) {
        std::int64_t n = nrpn - base;
        if (n < 0 || n >= kReceivedOffsets) continue;
        if (auto k = pampAt(n)) return base + *k;
        return std::nullopt;
    }
    return std::nullopt;
}

void reset() {
    PMAP.fill(0);
    PAMP.fill(0);
    MphMap_On = false;
    MphPam_On = false;
}

}  // namespace vx::MapModule
