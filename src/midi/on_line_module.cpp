/*
 * Each request clears the flag and restarts a 500 ms one-shot; when it fires, the lamp repaints
 * and the flag goes to MIDI_IO::OnLineTested.
 */
#include "midi/on_line_module.h"

#include "base/services.h"
#include "midi/midi_io.h"
#include "params/view_registry.h"

namespace vx {

void EditX::TimerONLINE_Action() {
    if (hooks.STAT_OnLine_Status) hooks.STAT_OnLine_Status();
    MIDI_IO::OnLineTested(on_line_module::ON_LINE);
}

namespace on_line_module {

void OnLine_test() {
    ON_LINE = false;
    if (EditX::TimerONLINE) scheduler().cancel(EditX::TimerONLINE);
    EditX::TimerONLINE = scheduler().singleShot(EditX::kOnLinePeriodMs, [] {
        // Zeroed first, since the fired timer is spent and must not be cancelled again.
        EditX::TimerONLINE = 0;
        EditX::TimerONLINE_Action();
    });
}

}  // namespace on_line_module
}  // namespace vx
