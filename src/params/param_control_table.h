#pragma once
// Set-up of every layer parameter's control: on the voice panels (offsets
// 0-114) and on the sequencer panel (101, 102, 105-110). Constant data; the
// builder in t4_module.h turns the rows into controls.
#include <array>
#include <string_view>

namespace vx {

struct ParamControlRow {
    int index;  // layer offset
    std::string_view caption;
    int min;
    int max;
    int kind;        // ZvkCon::CntType
    int code;        // ZvkCon::Param, the caption code
    int labelWidth;  // ZvkCon::ValueLabWidth
    int group;       // 1-17, an index into T4_Module::GrpName
    int left;
    int top;  // voice panel: before the panel's 24-unit lift
    int width;
    int height;
    bool visible;
};

inline constexpr int kVoicePanelRowCount = 115;
inline constexpr int kSeqPanelRowCount = 8;
// How far the voice panel lifts every control above its row's top.
inline constexpr int kVoicePanelLift = 24;

// One row per layer offset 0-114, in offset order.
extern const std::array<ParamControlRow, kVoicePanelRowCount> kVoicePanelControls;
// The sequencer panel's rows, in the order they are set up.
extern const std::array<ParamControlRow, kSeqPanelRowCount> kSeqPanelControls;

// The parameter group of a layer offset 0-114; 0 for any other offset.
int layerOffsetGroup(int offset);

}  // namespace vx
