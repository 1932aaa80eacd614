#pragma once
// The editor's configuration module: window-open flags and the mode switch.
#include "params/editor_links.h"

namespace vx::Module_Conf {

// The only way the editor's mode changes: to 48 (program), 49 (combo) or 100
// (multi). Resets the voice being edited and the links, puts away the windows
// of the other modes, lays out the bank overview and the editor's panels for
// the mode and sets the mode's menu captions. With send the instrument is
// told, and 100 ms later Timer1 fetches the edit buffer of the new mode; with
// send false nothing goes to the instrument. Any other code changes nothing.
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

// The mode-specific part of Switch_Mode, run after the mode is set.
void Mode_Prog();
void Mode_Comb();
void Mode_Mult();

inline void reset() { SeqEdit_Win = false; }

}  // namespace vx::Module_Conf
