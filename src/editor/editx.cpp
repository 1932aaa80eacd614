#include "editor/editx.h"

namespace vx::EditX {

void TimerONLINE_Action() {
    if (hooks.STAT_OnLine_Status) hooks.STAT_OnLine_Status();
}

}  // namespace vx::EditX
