#pragma once
// The mixer window's logic, below its Qt window and strips: which layer or
// voice each strip shows in the current mode, its heading, and the byte of
// the edit buffers behind a control. The strips' registry is
// params/view_registry.h, so the parameter display can reach them.
#include <optional>
#include <string>

#include "params/view_registry.h"

namespace vx::VMixer {

inline constexpr int kStrips = 4;

// Shows the mixer window, made when there is none, and brings it to the front.
void ShowMe();

// How many strips the mode shows: 2 in program mode (Layer_ID 0 or 200), 4 in
// combo mode (512-1280), 0 for any other value (the window stays as it is).
int stripsShown(long long layerId);
// The layer base strip k takes: program mode 0 and 200 for strips 0 and 1
// (strips 2 and 3 keep theirs: nothing), combo mode 512 + 256k; nothing in any other.
std::optional<int> stripBase(int strip, long long layerId);
// "Layer A", "Layer B", "Voice 1" ... "Voice 4"; empty where the mode shows no strip k.
std::string heading(int strip, long long layerId);
// The unsigned edit-buffer byte of a strip's control: layer bases from the
// current part's program, voice bases from the combo; nothing for any other base.
std::optional<int> displayByte(int base, int offset);

}  // namespace vx::VMixer
