#pragma once
// The on-screen keyboard's routines; the parts' channels and the note names
// they use are params/part_channels.h.
#include "params/part_channels.h"

namespace vx::Key_Piano_Module {

// All Notes Off (controller 123) on the 16 channels, channel 1 first.
void Set_Silence();

}  // namespace vx::Key_Piano_Module
