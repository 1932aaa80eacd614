#pragma once
// The views that show a changed parameter, as the core reaches them: the voice
// panels of the main window, the sequencer panel, and the mixer and DozarEzado
// strips. The windows implement these and register themselves; tests use
// recording fakes. None of these calls reports a change back to the routing.
#include <string>

#include "base/midi_backend.h"

namespace vx {

// One layer or voice panel (the main window's program, combo and multi
// panels, and the panel embedded in the sequencer panel).
class VoicePanelView {
public:
    virtual ~VoicePanelView() = default;
    // Base of the block shown now: 0, 200, 512, 768, 1024 or 1280.
    virtual int L_ID() const = 0;
    // Row of the panel's controls in Par_Module::ZVKPAR.
    virtual int VoiceNo() const = 0;
    // Shows one changed value; the panel ignores a part it does not show and
    // a number outside its block.
    virtual void Disp_Param(int parameter, int value, int part, bool redraw) = 0;
    virtual void LCD_M_Set_Prg(const std::string& text, bool redraw) = 0;
    virtual void LCD_M_Set_Cat(const std::string& text, bool redraw) = 0;
    // The three lines of the panel's display; "*" leaves its line as it is.
    virtual void LCD_M_Set_Names(const std::string& label, const std::string& name, const std::string& category,
                                 bool redraw) = 0;
    // Shows a whole 184-byte layer block for the part; the panel keeps what it
    // needs of its own copy and reports nothing.
    virtual void Disp_Voice(int part, const Bytes& layer) = 0;
    // Lights or darkens sync LED index (0-3).
    virtual void SyncLed(int index, bool on) = 0;
};

// A mixer strip or a DozarEzado arpeggiator/sequencer switch strip. It is told
// only offsets it shows.
class StripView {
public:
    virtual ~StripView() = default;
    virtual void ParV_SetValue(int offset, int value) = 0;
};

// The main window's sequencer panel.
class SequencerPanelView {
public:
    virtual ~SequencerPanelView() = default;
    // The one panel embedded beside the step grid; null while it has none.
    virtual VoicePanelView* EAsm() = 0;
    virtual void StatAE_Caption(const std::string& text) = 0;
    // A changed value of the block with this base (offset within the block);
    // the panel ignores other bases.
    virtual void Display_Voice(int offset, int value, int base) = 0;
    // Redraws step 0-63 of the grid.
    virtual void Set_SeqSlider(int step) = 0;
    // Lights or darkens the panel's sync LED of voice 0-3; reports nothing.
    virtual void SLed_SetValue(int voice, bool on) = 0;
    // Marks steps first..last (none when last < first) of track grid 0-3
    // after clearing its marks; other grids are ignored.
    virtual void SelectSliders(int grid, int first, int last, bool on) = 0;
};

}  // namespace vx
