/*
 * Opens the mixer by announcing a show notice for its window id.
 */
#include "base/window_stand_ins.h"

#include "base/windows.h"

namespace vx {
void VMixer::ShowMe() { Windows::show(Windows::Id::VMixer); }

}  // namespace vx
