#pragma once
// The editor's configuration module: window-open flags and the mode switch.
#include <functional>

namespace vx::Module_Conf {

inline bool SeqEdit_Win = false;  // the step editor window is open

// Switches the editor to mode 48 (program), 49 (combo) or 100 (multi). With
// send the instrument is told, and 100 ms later Timer1 fetches the edit
// buffer of the new mode; with send false nothing goes to the instrument.
void Switch_Mode(int mode, bool send);

// Switches the current mode between the single panel (false) and the stacked
// strips of every layer or voice (true), and displays the edit buffer again.
void Switch_View(bool all);

// Makes a layer (0, 200) or combo voice (512-1280) current and shows it on the
// single panel or the sequencer panel. A layer of another mode changes nothing.
void Switch_Layers(int layerId);

// Puts the voice panels (0) or the sequencer panel (1) in the editor's
// content area; another value is only stored.
void Switch_Panels(int mode);

// What each mode shows: the bank overview's mode buttons, bar and panel.
void Mode_Prog();
void Mode_Comb();
void Mode_Mult();

// Shows and edits program layer 0 or 200, or combo voice 512, 768, 1024 or
// 1280, on the editor's panel; the mode is not checked.
void Switch_Layers(int layerId);

struct Hooks {
    // The full switch (menus, panels, windows, and with send the mode message
    // and Timer1); empty: Switch_Mode changes only the mode state, hides the
    // snapshot window of the other kind and, with send, tells the instrument
    // and starts Timer1.
    std::function<void(int mode, bool send)> Switch_Mode;
};
inline Hooks hooks;

inline void reset() {
    SeqEdit_Win = false;
    hooks = Hooks{};
}

}  // namespace vx::Module_Conf
