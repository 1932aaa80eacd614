#pragma once
// The sequencer panel's shared step table and its sequence templates.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/midi_backend.h"

namespace vx {

namespace Seq_Module {

// The 64 step values (16 x track + step) of the layer or voice the sequencer
// panel shows; the panel reloads it from the edit buffer when it redraws.
inline std::array<int, 64> SEQ_PARM{};

// One template: the 16-byte name, the 64 steps, the BPM byte and the
// clock-divide byte.
inline constexpr std::size_t kTemplateSize = 82;
// The templates in list order; absent until first made.
inline std::optional<std::vector<Bytes>> SEQ_COL;

inline void reset() {
    SEQ_PARM = {};
    SEQ_COL.reset();
}

}  // namespace Seq_Module

// Until the sequencer panel's template commands exist: the template list box
// as the core reaches it, and the one command the template files use.
namespace SeqAE {

// The panel's template list box (number, name, apply cell). The panel
// registers itself in LBGrid; an empty entry is a panel not shown.
class TemplateGridView {
public:
    virtual ~TemplateGridView() = default;
    virtual void DeleteAllRows() = 0;
    virtual void AddRow(const std::string& number, const std::string& name, const std::string& apply) = 0;
    virtual void setHeight(int pixels) = 0;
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
