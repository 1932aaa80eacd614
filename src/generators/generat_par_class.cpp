#include "generators/generat_par_class.h"

#include <array>
#include <string_view>

#include "base/dialog_service.h"
#include "base/services.h"
#include "params/parameter_module.h"

namespace vx {
namespace {

struct Row {
    std::string_view name;
    int index;
    int group;
};

// Rows 0-107, in row order (not data-index order).
constexpr Row kLeadRows[] = {
    {"Osc 1 Freq", 0, 0},
    {"Osc 1 Fine", 1, 0},
    {"Osc 1 Shape/PW", 2, 0},
    {"Osc 1 Glide", 3, 0},
    {"Osc 1 Keyboard", 4, 0},
    {"Osc 1 Sub", 5, 0},
    {"Osc 2 Freq", 6, 1},
    {"Osc 2 Fine", 7, 1},
    {"Osc 2 Shape/PW", 8, 1},
    {"Osc 2 Glide", 9, 1},
    {"Osc 2 Keyboard", 10, 1},
    {"Osc 2 Sub", 11, 1},
    {"Osc Sync 2->1", 12, 2},
    {"Osc Glide Mode", 13, 2},
    {"Osc Slop", 14, 2},
    {"Mix", 16, 2},
    {"Noise", 17, 2},
    {"Feedback Vol", 18, 2},
    {"Feedback Gain", 19, 2},
    {"LPF Frequency", 20, 3},
    {"LPF Resonance", 21, 3},
    {"LPF Key Amount", 22, 3},
    {"LPF Audio Mod", 23, 3},
    {"LPF 4 Pole", 24, 3},
    {"LPF Env Amount", 25, 3},
    {"LPF Velocity", 26, 3},
    {"LPF Env Delay", 27, 4},
    {"LPF Env Attack", 28, 4},
    {"LPF Env Decay", 29, 4},
    {"LPF Env Sustain", 30, 4},
    {"LPF Env Release", 31, 4},
    {"VCA Level", 32, 5},
    {"VCA Env Amount", 33, 5},
    {"VCA Velocity", 34, 5},
    {"Pan Spread", 40, 5},
    {"Volume", 41, 5},
    {"VCA Env Delay", 35, 6},
    {"VCA Env Attack", 36, 6},
    {"VCA Env Decay", 37, 6},
    {"VCA Env Sustain", 38, 6},
    {"VCA Env Release", 39, 6},
    {"Env 3 Destination", 62, 7},
    {"Env 3 Amount", 63, 7},
    {"Env 3 Velocity", 64, 7},
    {"Env 3 Delay", 65, 7},
    {"Env 3 Attack", 66, 7},
    {"Env 3 Decay", 67, 7},
    {"Env 3 Sustain", 68, 7},
    {"Env 3 Release", 69, 7},
    {"Env 3 Repeat Mode ", 70, 7},  // the trailing blank is the caption's own
    {"LFO 1 Frequency", 42, 8},
    {"LFO 1 Shape", 43, 8},
    {"LFO 1 Amount", 44, 8},
    {"LFO 1 Destination", 45, 8},
    {"LFO 1 Sync", 46, 8},
    {"LFO 2 Frequency", 47, 9},
    {"LFO 2 Shape", 48, 9},
    {"LFO 2 Amount", 49, 9},
    {"LFO 2 Destination", 50, 9},
    {"LFO 2 Sync", 51, 9},
    {"LFO 3 Frequency", 52, 10},
    {"LFO 3 Shape", 53, 10},
    {"LFO 3 Amount", 54, 10},
    {"LFO 3 Destination", 55, 10},
    {"LFO 3 Sync", 56, 10},
    {"LFO 4 Frequency", 57, 11},
    {"LFO 4 Shape", 58, 11},
    {"LFO 4 Amount", 59, 11},
    {"LFO 4 Destination", 60, 11},
    {"LFO 4 Sync", 61, 11},
    {"Mod Wheel Amount", 83, 12},
    {"Mod Wheel Destination", 84, 12},
    {"Pressure Amount", 85, 12},
    {"Pressure Destination", 86, 12},
    {"Breath Amount", 87, 12},
    {"Breath Destination", 88, 12},
    {"Velocity Amount", 89, 12},
    {"Velocity Destination", 90, 12},
    {"Foot Pd Amount", 91, 12},
    {"Foot Pd Destination", 92, 12},
    {"Mod 1 Source", 71, 13},
    {"Mod 1 Amount", 72, 13},
    {"Mod 1 Destin.", 73, 13},
    {"Mod 2 Source", 74, 13},
    {"Mod 2 Amount", 75, 13},
    {"Mod 2 Destin.", 76, 13},
    {"Mod 3 Source", 77, 13},
    {"Mod 3 Amount", 78, 13},
    {"Mod 3 Destin.", 79, 13},
    {"Mod 4 Source", 80, 13},
    {"Mod 4 Amount", 81, 13},
    {"Mod 4 Destin.", 82, 13},
    {"Arp Mode", 103, 14},
    {"Arp On/Off", 104, 14},
    {"Sequencer Trigger", 105, 15},
    {"Sequencer On/Off", 106, 15},
    {"Sequence 1 Dest", 107, 15},
    {"Sequence 2 Dest", 108, 15},
    {"Sequence 3 Dest", 109, 15},
    {"Sequence 4 Dest", 110, 15},
    {"BPM Tempo", 101, 20},
    {"Clock Divide", 102, 20},
    {"Unison Mode", 93, 21},
    {"Unison Assign", 94, 21},
    {"Unison On/Off", 95, 21},
    {"Split Point", 99, 22},
    {"A-B Mode", 100, 22},
    {"Pitch Bend Range", 15, 23},
};

// Rows 172-178, after the sequencer steps.
constexpr Row kTailRows[] = {
    {"Play Note", 96, 23}, {"Play Note Vel", 97, 23}, {"Play Sw Mode", 98, 23}, {"Knob 1", 111, 24},
    {"Knob 2", 112, 24},   {"Knob 3", 113, 24},       {"Knob 4", 114, 24},
};

// The groups the parameter menu offers, in menu order; the step tracks, the
// A-B mode, the miscellany, the knobs and the name characters are left out.
constexpr std::array<int, 18> kMenuGroups{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21};

constexpr int kNameCharacterGroup = 100;

}  // namespace

GeneratParClass::GeneratParClass() { Init_Generator(); }

void GeneratParClass::append(std::string name, std::int64_t index, std::int64_t group) {
    GenPar_Desc.push_back(std::move(name));
    GenPar_Inx.push_back(index);
    GenPar_Group.push_back(group);
}

void GeneratParClass::Init_Generator() {
    for (const Row& r : kLeadRows) append(std::string(r.name), r.index, r.group);
    for (int track = 1; track <= 4; ++track)
        for (int step = 1; step <= 16; ++step)
            append("Seq " + std::to_string(track) + " Step " + std::to_string(step),
                   120 + 16 * (track - 1) + (step - 1), 15 + track);
    GenUsablePar_Count = static_cast<std::int64_t>(GenPar_Desc.size()) - 1;
    for (const Row& r : kTailRows) append(std::string(r.name), r.index, r.group);
    for (int n = 1; n <= 16; ++n) append("Name Char " + std::to_string(n), 183 + n, kNameCharacterGroup);
    GenPar_Count = static_cast<std::int64_t>(GenPar_Desc.size()) - 1;
}

const std::string* GeneratParClass::description(std::int64_t row) const {
    return hasRow(row) ? &GenPar_Desc[static_cast<std::size_t>(row)] : nullptr;
}

std::int64_t GeneratParClass::dataIndex(std::int64_t row) const {
    return hasRow(row) ? GenPar_Inx[static_cast<std::size_t>(row)] : -1;
}

std::int64_t GeneratParClass::Pad_Pop(std::int64_t, std::int64_t) const {
    MenuItem root;
    root.children.push_back(MenuItem::value("NONE", -1));
    for (int group : kMenuGroups) {
        MenuItem section = MenuItem::section(Parameter_Module::groupCaption(group));
        for (std::int64_t row = 0; row <= GenPar_Count; ++row)
            if (GenPar_Group[static_cast<std::size_t>(row)] == group)
                section.children.push_back(MenuItem::value(GenPar_Desc[static_cast<std::size_t>(row)], row));
        root.children.push_back(std::move(section));
    }
    // The menu opens at the pointer, which is where the caller's x and y are.
    return dialogs().popupMenuTree(root, 0, 0).value_or(kNoChoice);
}

}  // namespace vx
