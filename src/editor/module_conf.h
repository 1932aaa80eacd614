#pragma once
// The editor's configuration module: window-open flags and the mode switch.
#include <functional>

namespace vx::Module_Conf {

inline bool SeqEdit_Win = false;  // the step editor window is open

// Switches the editor to mode 48 (program) or 49 (combo); with send false
// nothing goes to the instrument.
void Switch_Mode(int mode, bool send);

struct Hooks {
    // The full switch (menus, panels, windows); empty: Switch_Mode changes
    // only the mode state and, with send, tells the instrument.
    std::function<void(int mode, bool send)> Switch_Mode;
};
inline Hooks hooks;

inline void reset() {
    SeqEdit_Win = false;
    hooks = Hooks{};
}

}  // namespace vx::Module_Conf
