/*
 * Sends the delayed re-select. Each arm starts a single shot of a lazily built static timer. When
 * that timer fires, the current part's channel gets the bank-select controllers and a program
 * change, or only the combo's program change. A part with a negative channel sends nothing.
 */
#include "librarian/timer_sel_cur.h"

#include <cstdint>

#include "base/timer.h"
#include "midi/midi_output.h"
#include "params/part_channels.h"
#include "params/program_module.h"

namespace vx::TimerSelCur {
namespace {

// These are status bytes with the channel added, so channel 3 gives 0xB3 and 0xC3.
constexpr std::int64_t kControlChange = 0xB0;
constexpr std::int64_t kProgramChange = 0xC0;

void selectProgram() {
    const int ch = Key_Piano_Module::currentPartChannel();
    if (ch < 0) return;
    MIDI_Module::Send_CC(true, kControlChange + ch, 0, 0);
    MIDI_Module::Send_CC(true, kControlChange + ch, 32, Program_Module::Cur_SBn);
    MIDI_Module::Send_CC(true, kProgramChange + ch, Program_Module::Cur_SPr, Program_Module::Cur_SPr);
}

void selectCombo() {
    const int ch = Key_Piano_Module::currentPartChannel();
    if (ch < 0) return;
    MIDI_Module::Send_CC(true, kProgramChange + ch, Program_Module::Cur_CPr, Program_Module::Cur_CPr);
}

Timer& programTimer() {
    static Timer timer(kDelayMs, selectProgram);
    return timer;
}

Timer& comboTimer() {
    static Timer timer(kDelayMs, selectCombo);
    return timer;
}

}  // namespace

void armProgram() { programTimer().single(); }

void armCombo() { comboTimer().single(); }

void reset() {
    // The scheduler that ran them may be gone already.
    programTimer().forget();
    comboTimer().forget();
}

}  // namespace vx::TimerSelCur
