#pragma once
// The sequencer panel's shared step table.
#include <array>

namespace vx::Seq_Module {

// The 64 step values (16 x track + step) of the layer or voice the sequencer
// panel shows; the panel reloads it from the edit buffer when it redraws.
inline std::array<int, 64> SEQ_PARM{};

inline void reset() { SEQ_PARM = {}; }

}  // namespace vx::Seq_Module
