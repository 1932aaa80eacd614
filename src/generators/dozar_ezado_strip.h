#pragma once
// The arpeggiator/sequencer switch strip above one target column of the
// DozarEzado assembly panel, as the core keeps it. It is registered in
// DozarEzado::switchStrips while it exists, so the parameter display tells it
// every shown change of its two switches; its view
// (generators/ui/arp_seq_sw_class.h) holds the switches a click toggles.
#include <functional>

#include "params/view_registry.h"

namespace vx::DozarEzado {

class SwitchStrip : public StripView {
public:
    // Registers the strip as column `index`'s and takes the index as VoiceNo.
    explicit SwitchStrip(int index);
    ~SwitchStrip() override;
    SwitchStrip(const SwitchStrip&) = delete;
    SwitchStrip& operator=(const SwitchStrip&) = delete;

    long long VoiceNo = 0;
    long long L_ID = 0;  // the block base the strip shows: 0, 200 or 512-1280
    int Arp = 0;         // "Arp Off/On" (offset 104)
    int Seq = 0;         // "Seq Off/On" (offset 106)

    // The view's repaint: it takes L_ID, Arp and Seq.
    std::function<void()> reDraw;

    // The block base from Layer_ID and the strip's index (program: strip 0
    // layer A, strip 1 layer B, strips 2-3 keep theirs; combo: voice 1-4 by
    // index), then a repaint.
    void RePaintMe();
    // Shows the two switch bytes of the strip's block from the edit buffer;
    // nothing for another base or an edit buffer without its whole block.
    void DisplayPar();
    // Sets the switch of offset 104 or 106 without reporting a change and
    // repaints; any other offset is ignored.
    void ParV_SetValue(int offset, int value) override;
    // A whole edit buffer was shown (kind 0 program, 1 combo): while the window
    // is open, a strip the mode shows re-reads its block from it, so a later
    // pick never writes the previous sound's switches over the new one.
    void WholeShown(int kind);
};

}  // namespace vx::DozarEzado
