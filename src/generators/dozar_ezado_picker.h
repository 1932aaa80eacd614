#pragma once
// The state of one DozarEzado group source picker: which stored program
// layer or combo voice it names. The assembly panel reads and sets it
// directly; the Qt control paints it and hands it the user's input.
#include <functional>

namespace vx::DozarEzado {

class GroupPrg {
public:
    // The parameter group the picker stands for: 0 the whole layer or voice,
    // 1-17 one group. The picker itself never reads it.
    long long GroupType = 0;
    long long gBank = 0;   // 0-3 program banks A-D, 4 the combo bank
    long long gProg = 0;   // slot 0-127
    long long gLayer = 0;  // layer 0-1 of a program, voice 0-3 of a combo
    long long msX = 0;     // x of the last mouse move over the control

    // Raised after every source change the user makes (and by SelectItem
    // with notify), even when the source stayed the same.
    std::function<void()> Changed;
    // The view's repaint.
    std::function<void()> reDraw;

    // Until the picker's own rules exist: stores the source (layer 0 for a
    // program bank asked for a voice above 1), repaints, and raises Changed
    // when notify is true.
    void SelectItem(long long bank, long long program, long long layer, bool notify);
};

}  // namespace vx::DozarEzado
