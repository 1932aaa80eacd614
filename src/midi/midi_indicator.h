#pragma once
// The three MIDI activity lamps of the toolbar: synthesizer in, controller
// keyboard in, out. A trigger lights a lamp; it goes dark 500 ms after the
// last trigger. Views repaint on the notice kTopic (index: the lamp, value:
// 1 lit, 0 dark), which is raised only when a lamp changes.
#include <array>

#include "base/timer.h"

namespace vx {

class MIDIIndicator {
public:
    enum Lamp : int { In = 0, Kbd = 1, Out = 2 };
    static constexpr int kLampCount = 3;
    static constexpr int kDarkAfterMs = 500;
    static constexpr const char* kTopic = "MIDIIndicator";

    MIDIIndicator();

    void Trigger_OUT() { trigger(Out); }
    void Trigger_IN() { trigger(In); }
    void Trigger_KBD() { trigger(Kbd); }

    bool M_IN() const { return lit_[In]; }
    bool M_OUT() const { return lit_[Out]; }
    bool M_KBD() const { return lit_[Kbd]; }
    bool lit(Lamp lamp) const { return lit_[lamp]; }

    // All dark, timers forgotten (for a test that installs fresh services).
    void reset();

private:
    void trigger(Lamp lamp);
    void darken(Lamp lamp);

    std::array<bool, kLampCount> lit_{};
    std::array<Timer, kLampCount> timers_;
};

}  // namespace vx

// The main editor's toolbar as the core reaches it: its lamp strip. The MIDI
// routines light the lamps through the transport's hooks.
namespace vx::ToolBarClass {

inline MIDIIndicator M_INDI;

}  // namespace vx::ToolBarClass
