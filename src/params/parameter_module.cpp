/*
 * Builds the generator view of a layer: the group captions and the 200-row virtual parameter table
 * in Module_GenSupport::ParV. ContructPar recopies the captions on every call. Only if row 0 is
 * still null does it create all 200 rows with the kNoDefinition group and fill them in two passes.
 * ContructSeq writes the sequencer-step fields directly, then SetParameters runs InitializeMe on
 * the voice rows 0-114, on steps 120-183 again and on the name characters 184-199. Rows 115-119
 * are created but no pass fills them. reset empties the table so that the next ContructPar builds
 * it afresh.
 */
#include "params/parameter_module.h"

#include <memory>
#include <string_view>

#include "params/parameter_text.h"
#include "params/table_lookup.h"
#include "params/virtual_parameters.h"
#include "params/zvk_vir_cont.h"

namespace vx::Parameter_Module {
namespace {

// Indexed by a row's group number: "Pitch Bend Range" carries group 23 and so falls under "MISC.".
// ContructPar copies these into the first 25 of Grp_Name's 31 entries.
constexpr std::array<std::string_view, 25> kGroupCaptions{
    "OSCILLATOR 1",     // 0
    "OSCILLATOR 2",     // 1
    "MIXER",            // 2
    "LOW PASS FILTER",  // 3
    "FILTER ENVELOPE",  // 4
    "VCA",              // 5
    "VCA ENVELOPE",     // 6
    "AUX ENVELOPE",     // 7
    "LFO 1",            // 8
    "LFO 2",            // 9
    "LFO 3",            // 10
    "LFO 4",            // 11
    "CONTROLLERS",      // 12
    "MOD CONTROLS",     // 13
    "ARP",              // 14
    "SEQUENCER",        // 15
    "SEQUENCER 1",      // 16
    "SEQUENCER 2",      // 17
    "SEQUENCER 3",      // 18
    "SEQUENCER 4",      // 19
    "CLOCK",            // 20
    "UNISON",           // 21
    "A-B MODE",         // 22
    "MISC.",            // 23
    "PARAM KNOBS",      // 24
};

// One hand-written row. number is the ParV slot it initializes, min and max are the range handed
// to InitializeMe, and group indexes kGroupCaptions (every row here uses 0-24). Most rows start at
// 0, but BPM Tempo (101) runs 30-250.
struct VirtualRow {
    int number;
    std::string_view name;
    int min;
    int max;
    int group;
};

// Layer parameters 0-114. The steps and name characters are made by rule.
constexpr VirtualRow kVoiceRows[] = {
    {0, "Osc 1 Freq", 0, 120, 0},
    {1, "Osc 1 Fine", 0, 100, 0},
    {2, "Osc 1 Shape/PW", 0, 103, 0},
    {3, "Osc 1 Glide", 0, 127, 0},
    {4, "Osc 1 Keyboard", 0, 1, 0},
    {5, "Osc 1 Sub", 0, 127, 0},
    {6, "Osc 2 Freq", 0, 120, 1},
    {7, "Osc 2 Fine", 0, 100, 1},
    {8, "Osc 2 Shape/PW", 0, 103, 1},
    {9, "Osc 2 Glide", 0, 127, 1},
    {10, "Osc 2 Keyboard", 0, 1, 1},
    {11, "Osc 2 Sub", 0, 127, 1},
    {12, "Osc Sync 2->1", 0, 1, 2},
    {13, "Osc Glide Mode", 0, 3, 2},
    {14, "Osc Slop", 0, 127, 2},
    {15, "Pitch Bend Range", 0, 12, 23},
    {16, "Mix", 0, 127, 2},
    {17, "Noise", 0, 127, 2},
    {18, "Feedback Vol", 0, 127, 2},
    {19, "Feedback Gain", 0, 127, 2},
    {20, "LPF Frequency", 0, 164, 3},
    {21, "LPF Resonance", 0, 127, 3},
    {22, "LPF Key Amount", 0, 127, 3},
    {23, "LPF Audio Mod", 0, 127, 3},
    {24, "LPF 4 Pole", 0, 1, 3},
    {25, "LPF Env Amount", 0, 254, 3},
    {26, "LPF Velocity", 0, 127, 3},
    {27, "LPF Env Delay", 0, 127, 4},
    {28, "LPF Env Attack", 0, 127, 4},
    {29, "LPF Env Decay", 0, 127, 4},
    {30, "LPF Env Sustain", 0, 127, 4},
    {31, "LPF Env Release", 0, 127, 4},
    {32, "VCA Level", 0, 127, 5},
    {33, "VCA Env Amount", 0, 127, 5},
    {34, "VCA Velocity", 0, 127, 5},
    {35, "VCA Env Delay", 0, 127, 6},
    {36, "VCA Env Attack", 0, 127, 6},
    {37, "VCA Env Decay", 0, 127, 6},
    {38, "VCA Env Sustain", 0, 127, 6},
    {39, "VCA Env Release", 0, 127, 6},
    {40, "Pan Spread", 0, 127, 5},
    {41, "Volume", 0, 127, 5},
    {42, "LFO 1 Frequency", 0, 166, 8},
    {43, "LFO 1 Shape", 0, 4, 8},
    {44, "LFO 1 Amount", 0, 127, 8},
    {45, "LFO 1 Destination", 0, 47, 8},
    {46, "LFO 1 Sync", 0, 1, 8},
    {47, "LFO 2 Frequency", 0, 166, 9},
    {48, "LFO 2 Shape", 0, 4, 9},
    {49, "LFO 2 Amount", 0, 127, 9},
    {50, "LFO 2 Destination", 0, 47, 9},
    {51, "LFO 2 Sync", 0, 1, 9},
    {52, "LFO 3 Frequency", 0, 166, 10},
    {53, "LFO 3 Shape", 0, 4, 10},
    {54, "LFO 3 Amount", 0, 127, 10},
    {55, "LFO 3 Destination", 0, 47, 10},
    {56, "LFO 3 Sync", 0, 1, 10},
    {57, "LFO 4 Frequency", 0, 166, 11},
    {58, "LFO 4 Shape", 0, 4, 11},
    {59, "LFO 4 Amount", 0, 127, 11},
    {60, "LFO 4 Destination", 0, 47, 11},
    {61, "LFO 4 Sync", 0, 1, 11},
    {62, "Env 3 Destination", 0, 47, 7},
    {63, "Env 3 Amount", 0, 254, 7},
    {64, "Env 3 Velocity", 0, 127, 7},
    {65, "Env 3 Delay", 0, 127, 7},
    {66, "Env 3 Attack", 0, 127, 7},
    {67, "Env 3 Decay", 0, 127, 7},
    {68, "Env 3 Sustain", 0, 127, 7},
    {69, "Env 3 Release", 0, 127, 7},
    {70, "Env 3 Repeat Mode ", 0, 1, 7},
    {71, "Mod 1 Source", 0, 22, 13},
    {72, "Mod 1 Amount", 0, 254, 13},
    {73, "Mod 1 Destin.", 0, 47, 13},
    {74, "Mod 2 Source", 0, 22, 13},
    {75, "Mod 2 Amount", 0, 254, 13},
    {76, "Mod 2 Destin.", 0, 47, 13},
    {77, "Mod 3 Source", 0, 22, 13},
    {78, "Mod 3 Amount", 0, 254, 13},
    {79, "Mod 3 Destin.", 0, 47, 13},
    {80, "Mod 4 Source", 0, 22, 13},
    {81, "Mod 4 Amount", 0, 254, 13},
    {82, "Mod 4 Destin.", 0, 47, 13},
    {83, "Mod Wheel Amount", 0, 254, 12},
    {84, "Mod Wheel Destination", 0, 47, 12},
    {85, "Pressure Amount", 0, 254, 12},
    {86, "Pressure Destination", 0, 47, 12},
    {87, "Breath Amount", 0, 254, 12},
    {88, "Breath Destination", 0, 47, 12},
    {89, "Velocity Amount", 0, 254, 12},
    {90, "Velocity Destination", 0, 47, 12},
    {91, "Foot Pd Amount", 0, 254, 12},
    {92, "Foot Pd Destination", 0, 47, 12},
    {93, "Unison Mode", 0, 5, 21},
    {94, "Unison Assign", 0, 47, 21},
    {95, "Unison On/Off", 0, 1, 21},
    {96, "Play Note", 0, 127, 23},
    {97, "Play Note Vel", 0, 127, 23},
    {98, "Play Sw Mode", 0, 1, 23},
    {99, "Split Point", 0, 120, 22},
    {100, "A-B Mode", 0, 2, 22},
    {101, "BPM Tempo", 30, 250, 20},
    {102, "Clock Divide", 0, 12, 20},
    {103, "Arp Mode", 0, 14, 14},
    {104, "Arp On/Off", 0, 1, 14},
    {105, "Sequencer Trigger", 0, 5, 15},
    {106, "Sequencer On/Off", 0, 1, 15},
    {107, "Sequence 1 Dest", 0, 47, 15},
    {108, "Sequence 2 Dest", 0, 47, 15},
    {109, "Sequence 3 Dest", 0, 47, 15},
    {110, "Sequence 4 Dest", 0, 47, 15},
    {111, "Knob 1", 0, 200, 24},
    {112, "Knob 2", 0, 200, 24},
    {113, "Knob 3", 0, 200, 24},
    {114, "Knob 4", 0, 200, 24},
};

// The number of the Arp On/Off row below; SetParameters publishes it as Par_Arp_onoff.
constexpr int kArpOnOff = 104;

// Sequencer track 1 may hold every step value; tracks 2-4 stop one lower.
std::int64_t stepMax(int number) { return number <= 135 ? 127 : 126; }
// Sixteen steps per track. 135, the last track-1 step, gets group 16 ("SEQUENCER 1") and max 127.
// 140 is step 20, so it gets 16 + 20/16 = 17 ("SEQUENCER 2") and max 126. 183 lands on 19.
std::int64_t stepGroup(int number) { return 16 + (number - 120) / 16; }

}  // namespace

void ContructPar() {
    for (std::size_t g = 0; g < kGroupCaptions.size(); ++g) Grp_Name[g] = std::string(kGroupCaptions[g]);
    auto& table = Module_GenSupport::ParV;
    // Row 0 stands for the whole table: if it exists, no row is recreated or refilled.
    if (table[0]) return;  // built by an earlier call
    // Every row must exist before either pass, since both dereference ParV[n] with no null check.
    for (int n = 0; n < 200; ++n) {
        table[n] = std::make_shared<ZvKVirCont>();
        table[n]->Group = ZvKVirCont::kNoDefinition;
    }
    // Must follow the allocation above. SetParameters then re-initializes the same step rows with
    // the same range, group and name.
    ContructSeq();
    SetParameters();
}

void ContructSeq() {
    for (int n = 120; n <= 183; ++n) {
        // Assigns the fields directly instead of through InitializeMe. Captions run from "Seq 1
        // Step 1" for 120 to "Seq 4 Step 16" for 183.
        ZvKVirCont& r = *Module_GenSupport::ParV[n];
        r.Min = 0;
        r.Max = stepMax(n);
        r.Group = stepGroup(n);
        r.Caption = numberedParameterName(n);
    }
}

void SetParameters() {
    auto& table = Module_GenSupport::ParV;
    // Each row picks its own slot by number, so the order of kVoiceRows is free. Each number must
    // still name a row ContructPar created.
    for (const VirtualRow& r : kVoiceRows)
        table[r.number]->InitializeMe(r.number, std::string(r.name), r.min, r.max, r.group);
    for (int n = 120; n <= 183; ++n) table[n]->InitializeMe(n, numberedParameterName(n), 0, stepMax(n), stepGroup(n));
    // Name characters take codes 32-127 and the kNameCharacters group instead of a caption index.
    for (int n = 184; n <= 199; ++n)
        table[n]->InitializeMe(n, numberedParameterName(n), 32, 127, ZvKVirCont::kNameCharacters);
    // Set last, so Par_Arp_onoff stays 0 until the table has been filled.
    Par_Arp_onoff = kArpOnOff;
}

// Reads Grp_Name, whose captions are empty strings until ContructPar has run.
const std::string& groupCaption(std::int64_t group) { return entryAt(Grp_Name, group); }

void reset() {
    Grp_Name = {};
    Par_Arp_onoff = 0;
    MousePad_ON = false;
    // Leaves row 0 null, which is what lets the next ContructPar rebuild every row.
    Module_GenSupport::ParV = {};
}

}  // namespace vx::Parameter_Module
