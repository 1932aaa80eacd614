#pragma once
// Showing one changed parameter on every view that shows it. The router calls
// one routine per stored change, picked by the mode and the panel layout:
// P_/C_/M_Parameter while the main window shows its voice panels, PS_/CS_/
// MS_Parameter while it shows its sequencer panel. They only show: they store
// nothing, send nothing and never report the change again. A part outside 0-3
// or a number outside the routine's ranges reaches no view.
namespace vx::Program_Module {

// Program mode.
void P_Parameter(long long part, long long parameter, long long value, bool redraw);
void PS_Parameter(long long part, long long parameter, long long value, bool redraw);
// Combo mode.
void C_Parameter(long long part, long long parameter, long long value, bool redraw);
void CS_Parameter(long long part, long long parameter, long long value, bool redraw);
// Multi mode.
void M_Parameter(long long part, long long parameter, long long value, bool redraw);
void MS_Parameter(long long part, long long parameter, long long value, bool redraw);

// The refresh the router uses for the current mode and layout.
void ShowParameter(long long part, long long parameter, long long value, bool redraw);

}  // namespace vx::Program_Module
