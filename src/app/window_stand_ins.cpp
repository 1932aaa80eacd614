#include "app/window_stand_ins.h"

#include "app/windows.h"

namespace vx {
void VMixer::ShowMe() { Windows::show(Windows::Id::VMixer); }

}  // namespace vx
