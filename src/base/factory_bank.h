#pragma once
// The factory banks shipped in the resources folder as the file "zevevurazu":
// marker-framed sections of raw program and combo blocks.
#include "base/midi_backend.h"

namespace vx::_x_zevevurazu {

inline constexpr const char* kFileName = "zevevurazu";

// The whole file, read once from the resources folder at the first call and
// kept for the run. A missing file gives the empty string, and is not tried
// again.
const Bytes& zevevurazu();

// Tests: forget the cached bytes, or supply them without a file.
void reset();
void inject(Bytes bytes);

}  // namespace vx::_x_zevevurazu
