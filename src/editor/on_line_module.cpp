/*
 * Marks the editor off line and restarts a single-shot timer; the callback clears the timer id
 * before running TimerONLINE_Action.
 */
#include "editor/on_line_module.h"

#include "app/services.h"
#include "editor/editx.h"

namespace vx::on_line_module {

void OnLine_test() {
    ON_LINE = false;
    if (EditX::TimerONLINE) scheduler().cancel(EditX::TimerONLINE);
    EditX::TimerONLINE = scheduler().singleShot(EditX::kOnLinePeriodMs, [] {
        EditX::TimerONLINE = 0;
        EditX::TimerONLINE_Action();
    });
}

}  // namespace vx::on_line_module
