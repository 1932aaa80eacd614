/*
 * Fills the start-up text tables once: controller names, the two note-name tables, the parameter
 * descriptions with their group headers, the step and name-character limits, and the global value
 * captions. LoadLabels starts a chain in which each loader calls the next (descriptions, then
 * limits, then captions). Calling a later loader alone therefore fills only the tail of that
 * chain. The text comes from constant tables in this file and is copied into the shared
 * Declaration_Module arrays.
 */
#include <array>
#include <string>
#include <string_view>

#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/parameter_text.h"
#include "params/part_channels.h"

namespace vx::Declarations {
namespace {

using Declaration_Module::CCCol;
using Declaration_Module::MAIN_DESC;
using Declaration_Module::SndGroup;
using Declaration_Module::SndLab;
using Declaration_Module::sp_max;
using Declaration_Module::sp_min;

// number indexes CCCol unchecked, so it must stay below 128.
struct NamedController {
    int number;
    std::string_view name;
};

// Controllers with a name of their own; every other one is numbered.
constexpr NamedController kNamedControllers[] = {
    {0, "Bank Change"},   {1, "Modulation Wh"}, {2, "Breath Control"}, {3, "Early DX7 Aft"}, {4, "Foot Control"},
    {5, "PORTAMENTO Tm"}, {6, "Data Slider"},   {7, "Main Volume"},    {8, "BALANCE"},       {10, "Panpot"},
    {11, "Expression"},   {32, "BankSelLSB"},   {64, "Sustain Ped"},   {65, "PORTAMENTO"},   {66, "Sustenuto P"},
    {67, "Soft Pedal"},   {69, "Hold 2"},       {92, "Tremolo Depth"}, {93, "Chorus Depth"}, {94, "Celeste Depth"},
    {95, "Phase Depth"},  {96, "Data Incr"},    {97, "Data Decr"},
};

// Description groups 0-20, in fill order.
constexpr std::array<std::string_view, 21> kGroupHeaders{
    "OSC 1-2",          // 0
    "FILTER ENVELOPE",  // 1
    "VCA ENVELOPE",     // 2
    "LFO 1",            // 3
    "LFO 2",            // 4
    "LFO 3",            // 5
    "LFO 4",            // 6
    "ENVELOPE 3",       // 7
    "MODULATION",       // 8
    "MOD CONTROLS",     // 9
    "UNISON",           // 10
    "PUSH BUTTON",      // 11
    "LAYER KEY MODE",   // 12
    "ARP  / SEQ",       // 13
    "SEQUENCE MOD",     // 14
    "PARAM KNOBS",      // 15
    "SEQUENCER 1",      // 16
    "SEQUENCER 2",      // 17
    "SEQUENCER 3",      // 18
    "SEQUENCER 4",      // 19
    "PROGRAM NAME",     // 20
};

// group chooses the pass of LoadDescriptions that copies text; parameter indexes SndLab unchecked
// and must stay below 201.
struct Description {
    int group;
    int parameter;
    std::string_view text;
};

// The parameters with a description of their own (0-114 and the category);
// the sequencer steps and name characters are numbered by LoadDescriptions.
constexpr Description kDescriptions[] = {
    {0, 0, "OSC1 FREQ"},
    {0, 1, "OSC1 Fine Tune"},
    {0, 2, "OSC1 Shape"},
    {0, 3, "OSC1 Glide"},
    {0, 4, "OSC1 Kbd On/Off"},
    {0, 5, "Sub OSC 1"},
    {0, 6, "OSC2 FREQ"},
    {0, 7, "OSC2 Fine Tune"},
    {0, 8, "OSC2 Shape"},
    {0, 9, "OSC2 Glide"},
    {0, 10, "OSC2 Kbd On/Off"},
    {0, 11, "Sub OSC 2"},
    {0, 12, "Sync 2->1"},
    {0, 13, "Glide Mode"},
    {0, 14, "OSC Slop"},
    {0, 15, "P-Bend Range"},
    {0, 16, "OSC 1->2 Mix"},
    {0, 17, "Noise Level"},
    {0, 18, "Feedback Vol"},
    {0, 19, "Feedback Gain"},
    {1, 20, "Filter Frequency"},
    {1, 21, "Resonance"},
    {1, 22, "Filter Kbd Amount"},
    {1, 23, "Filter Audio Modul"},
    {1, 24, "Filter Poles"},
    {1, 25, "Filter Env Amount"},
    {1, 26, "Filter Vel Amount"},
    {1, 27, "Filter Env Delay"},
    {1, 28, "Filter Env Attack"},
    {1, 29, "Filter Env Decay"},
    {1, 30, "Filter Env Sustain"},
    {1, 31, "Filter Env Release"},
    {2, 32, "VCA Level"},
    {2, 33, "VCA Env Amount"},
    {2, 34, "VCA Vel Amount"},
    {2, 35, "VCA Env Delay"},
    {2, 36, "VCA Env Attack"},
    {2, 37, "VCA Env Decay"},
    {2, 38, "VCA Env Sustain"},
    {2, 39, "VCA Env Release"},
    {2, 40, "Pan Spread"},
    {2, 41, "Program Volume"},
    {3, 42, "LFO 1 Freq"},
    {3, 43, "LFO 1 Shape"},
    {3, 44, "LFO 1 Amount"},
    {3, 45, "LFO 1 Mod  Destin"},
    {3, 46, "LFO 1 Key Sync"},
    {4, 47, "LFO 2 Freq"},
    {4, 48, "LFO 2 Shape"},
    {4, 49, "LFO 2 Amount"},
    {4, 50, "LFO 2 Mod  Destin"},
    {4, 51, "LFO 2 Key Sync"},
    {5, 52, "LFO 3 Freq"},
    {5, 53, "LFO 3 Shape"},
    {5, 54, "LFO 3 Amount"},
    {5, 55, "LFO 3 Mod  Destin"},
    {5, 56, "LFO 3 Key Sync"},
    {6, 57, "LFO 4 Freq"},
    {6, 58, "LFO 4 Shape"},
    {6, 59, "LFO 4 Amount"},
    {6, 60, "LFO 4 Mod  Destin"},
    {6, 61, "LFO 4 Key Sync"},
    {7, 62, "Env 3 Mod Destin"},
    {7, 63, "Env 3 Amount"},
    {7, 64, "Env 3 Vel Amount"},
    {7, 65, "Env 3 Delay"},
    {7, 66, "Env 3 Attack"},
    {7, 67, "Env 3 Decay"},
    {7, 68, "Env 3 Sustain"},
    {7, 69, "Env 3 Release"},
    {7, 70, "Repeat Mode"},
    {8, 71, "Mod 1 Source"},
    {8, 72, "Mod 1 Amount"},
    {8, 73, "Mod 1 Destination"},
    {8, 74, "Mod 2 Source"},
    {8, 75, "Mod 2 Amount"},
    {8, 76, "Mod 2 Destination"},
    {8, 77, "Mod 3 Source"},
    {8, 78, "Mod 3 Amount"},
    {8, 79, "Mod 3 Destination"},
    {8, 80, "Mod 4 Source"},
    {8, 81, "Mod 4 Amount"},
    {8, 82, "Mod 4 Destination"},
    {9, 83, "Mod Wheel Amount"},
    {9, 84, "Mod Wheel  Destin"},
    {9, 85, "Pressure Amount"},
    {9, 86, "Pressure  Destin"},
    {9, 87, "Breath Amount"},
    {9, 88, "Breath  Destin"},
    {9, 89, "Velocity Amount"},
    {9, 90, "Velocity Destin"},
    {9, 91, "Foot Cntr Amount"},
    {9, 92, "Foot Cntr Destin"},
    {10, 93, "Unison Mode"},
    {10, 94, "Unison Assign"},
    {10, 95, "Unison On/Off"},
    {11, 96, "Play Note"},
    {11, 97, "Play Velocity"},
    {11, 98, "Play Mode"},
    {12, 99, "Split Point"},
    {12, 100, "A-B Mode"},
    {13, 101, "BPM Tempo"},
    {13, 102, "Clock Divide"},
    {13, 103, "Arp Mode"},
    {13, 104, "Arp On/Off"},
    {13, 105, "Sequencer Trigger"},
    {13, 106, "Sequencer On/Off"},
    {14, 107, "Sequence 1 Destin"},
    {14, 108, "Sequence 2 Destin"},
    {14, 109, "Sequence 3 Destin"},
    {14, 110, "Sequence 4 Destin"},
    {15, 111, "Knob 1"},
    {15, 112, "Knob 2"},
    {15, 113, "Knob 3"},
    {15, 114, "Knob 4"},
    {15, 117, "Category"},
};

constexpr std::array<std::string_view, 12> kPitchNames{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// semitone must be 0-11 to index kPitchNames; the octave may be negative, so noteName(0, -2) is
// "C-2".
std::string noteName(int semitone, int octave) { return std::string(kPitchNames[semitone]) + std::to_string(octave); }

}  // namespace

void LoadLabels() {
    LoadCCLabels();
    for (int v = 0; v < 128; ++v) {
        const int n = v / 2;
        // Two step values per semitone: v 25 gives n 12, semitone 0, octave 1, odd, so "C1+"; v 0
        // gives "C0".
        KeyListSeq[v] = noteName(n % 12, n / 12) + (v % 2 ? "+" : "");
    }
    // Key numbers start two octaves below zero: key 0 is "C-2", key 60 is "C3".
    for (int k = 0; k < 156; ++k) Key_Piano_Module::KeyListCol[k] = noteName(k % 12, k / 12 - 2);
    LoadDescriptions();
}

void LoadCCLabels() {
    // Every controller first gets a numbered name; the named ones then overwrite theirs, and a
    // number absent from the list, such as 9, keeps the numbered name.
    for (int cc = 0; cc < 128; ++cc) CCCol[cc] = "CC# " + zeroPadded(cc, 2);
    for (const NamedController& c : kNamedControllers) CCCol[c.number] = std::string(c.name);
}

void LoadDescriptions() {
    // The description table is scanned once per group, so a parameter listed under two groups
    // keeps the text of the higher group.
    for (int g = 0; g < static_cast<int>(kGroupHeaders.size()); ++g) {
        SndGroup[g] = std::string(kGroupHeaders[g]);
        for (const Description& d : kDescriptions)
            if (d.group == g) SndLab[d.parameter] = std::string(d.text);
        // Groups 16-19 are the four sequencer tracks, 20 the name characters.
        if (g >= 16) {
            // Group 16 covers 120-135, 17 covers 136-151, 18 covers 152-167, 19 covers 168-183 and
            // 20 covers the name characters 184-199.
            const int first = 120 + 16 * (g - 16);
            for (int i = first; i < first + 16; ++i) SndLab[i] = numberedParameterName(i);
        }
    }
    LoadMinsMaxs();
}

void LoadMinsMaxs() {
    // Only the steps and the name characters are read; every other entry stays 0.
    for (int i = 120; i <= 135; ++i) sp_max[i] = 127;
    for (int i = 136; i <= 183; ++i) sp_max[i] = 126;
    for (int i = 184; i <= 199; ++i) {
        // Name characters run from 32 to 127.
        sp_min[i] = 32;
        sp_max[i] = 127;
    }
    LoadMainDescriptions();
}

void LoadMainDescriptions() {
    auto& d = MAIN_DESC;
    // Rows 0 and 16 show value + 1 padded to three digits, so value 0 reads as channel or program
    // 1.
    for (int v = 0; v <= 127; ++v) d[0][v] = zeroPadded(v + 1, 3);
    for (int v = 0; v <= 100; ++v) d[2][v] = std::to_string(v);
    // Row 3 is centred on 36: value 0 reads -36 and 72 reads 36.
    for (int v = 0; v <= 72; ++v) d[3][v] = std::to_string(v - 36);
    // Row 4 fills only 20-250; values below 20 keep an empty caption.
    for (int v = 20; v <= 250; ++v) d[4][v] = std::to_string(v) + " BPM";
    // Row 10 steps 3 dB per value: 8 reads "24 dB".
    for (int v = 0; v <= 8; ++v) d[10][v] = std::to_string(3 * v) + " dB";
    // Row 11 is centred on 50: 0 reads -50 and 100 reads 50.
    for (int v = 0; v <= 100; ++v) d[11][v] = std::to_string(v - 50);
    d[14][0] = "ALL CHN";
    // Row 14 values 1-16 name one channel each, after value 0 for all channels.
    for (int v = 1; v <= 16; ++v) d[14][v] = std::to_string(v) + " Chn.";
    for (int v = 0; v <= 127; ++v) d[16][v] = zeroPadded(v + 1, 3);
}

}  // namespace vx::Declarations
