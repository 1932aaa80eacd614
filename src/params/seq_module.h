#pragma once
// The sequencer panel's shared step table and its sequence templates.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/midi_backend.h"
#include "records/t4_program.h"

namespace vx {

namespace Seq_Module {

inline constexpr int kTracks = 4;
inline constexpr int kTrackSteps = 16;
inline constexpr int kStepCount = kTracks * kTrackSteps;

// The 64 step values (16 x track + step) of the layer or voice the sequencer
// panel shows; the panel reloads it from the edit buffer when it redraws.
inline std::array<int, kStepCount> SEQ_PARM{};

// One template: the 16-byte name, the 64 steps, the BPM byte and the
// clock-divide byte.
inline constexpr std::size_t kTemplateSize = 82;
// The templates in list order; absent until first made.
inline std::optional<std::vector<Bytes>> SEQ_COL;
// A program's template: its name as stored (bytes 184-199), layer A's 64
// steps (120-183), its tempo byte (101) and byte 92. Bytes a damaged record
// lacks read as blanks in the name and zeros elsewhere.
Bytes templateOf(const T4_Program& program);

// The sequencer functions' track (0-3) and range within it; SeqFunTo 0 means
// no range was set in this run.
inline long long SeqFunSeq = 0;
inline long long SeqFunFrom = 0;
inline long long SeqFunTo = 0;
// The functions' undo records (track, 16 steps, 2-byte block base), newest last; absent until used.
inline std::optional<std::vector<Bytes>> SeqFunUndo;

inline void reset() {
    SEQ_PARM = {};
    SEQ_COL.reset();
    SeqFunSeq = SeqFunFrom = SeqFunTo = 0;
    SeqFunUndo.reset();
}

// Every reader and writer of a step goes through these: a step index is
// 16 x track + step; a block base is one of the six layer and voice bases.
struct StepPlace {
    int track = 0;  // 0-3
    int step = 0;   // 0-15
    bool operator==(const StepPlace&) const = default;
};
// -1 for a track outside 0-3 or a step outside 0-15.
int stepIndex(long long track, long long step);
// Nothing for an index outside 0-63.
std::optional<StepPlace> placeOf(long long index);
// The step's byte: the current part's program edit buffer for bases 0 and
// 200, the combo edit buffer for the voices. Null for an unknown base, an
// index outside 0-63 or a buffer whose block does not reach the byte.
std::uint8_t* stepByte(long long base, long long index);

struct StepLimits {
    int min = 0;
    int max = 0;
    bool operator==(const StepLimits&) const = default;
};
// From the limit tables at entry 120 + index; nothing outside 0-63.
std::optional<StepLimits> stepLimits(long long index);
// The value within the step's limits: the maximum first, then the minimum.
// Nothing for an index outside 0-63.
std::optional<int> limitStep(long long index, long long value);

}  // namespace Seq_Module

// The sequencer panel's template list box as the core reaches it, and the
// one command the template files use.
namespace SeqAE {

// The panel's template list box (number, name, apply cell). The panel
// registers itself in LBGrid; an empty entry is a panel not shown.
class TemplateGridView {
public:
    virtual ~TemplateGridView() = default;
    virtual void DeleteAllRows() = 0;
    virtual void AddRow(const std::string& number, const std::string& name, const std::string& apply) = 0;
    virtual void setHeight(int pixels) = 0;
    virtual void setVisible(bool visible) = 0;
    // Selects one row; -1 selects none.
    virtual void selectRow(int row) = 0;
};
inline TemplateGridView* LBGrid = nullptr;

// 15 pixels a row and 20 more while that stays below 366; 183 beyond.
inline int gridHeight(std::size_t templates) {
    const std::size_t h = 15 * templates + 20;
    return h < 366 ? static_cast<int>(h) : 183;
}

// Appends name (16 bytes) and data (66) joined to the list (made when absent)
// and its row, numbered from 001, to the grid.
void AddSeqTemp(const Bytes& name, const Bytes& data);

inline void reset() { LBGrid = nullptr; }

}  // namespace SeqAE

}  // namespace vx
