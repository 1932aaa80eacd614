#pragma once
// The MIDI setup window as the core reaches it. The window sets the hooks
// when it is built; until then the stand-ins keep the caption here.
#include <functional>
#include <string>

namespace vx::MIDI_IO {

struct Hooks {
    // The window exists, shown or hidden.
    std::function<bool()> Exists;
    // Sets the connection status caption, creating the window hidden first
    // when it does not exist.
    std::function<void(const std::string&)> SetStatC;
    // Shows the on-line text in the status label and stops its blinking.
    std::function<void()> SetOnLine;
};
Hooks defaultHooks();
inline Hooks hooks = defaultHooks();

// The last caption of the connection status label.
inline std::string StatC;

inline void reset() {
    hooks = defaultHooks();
    StatC.clear();
}

}  // namespace vx::MIDI_IO
