#pragma once
// The state and rules of one DozarEzado group source picker: which stored
// program layer or combo voice it names, its labels, the stepping by wheel
// and layer box, and the source menu. The assembly panel reads and sets the
// state directly; the Qt control (generators/ui/group_prg_class.h) paints it
// and hands it the user's input. The picker never writes the edit buffer.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/dialog_service.h"

namespace vx::DozarEzado {

class GroupPrg {
public:
    static constexpr long long kComboBank = 4;
    static constexpr long long kSlots = 128;
    // The layer box: the rightmost 37 pixels (x > width - 38).
    static constexpr int kLayerBoxReach = 38;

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

    // Sets the source: layer 0 for a program bank asked for a voice above 1;
    // repaints; raises Changed when notify is true. Values outside bank 0-4,
    // slot 0-127 or layer 0-3 are refused: nothing changes and false answers.
    bool SelectItem(long long bank, long long program, long long layer, bool notify);
    // One slot on (step > 0) or back through A1 .. D128, combo 1 .. 128;
    // nothing at either end.
    void Increment(long long step);
    // The next layer (A, B) or voice (1-4, round), raising Changed.
    void stepLayer();

    // "A:12 " for bank A slot 11, "12 " for combo slot 11, "" for no bank.
    std::string get_BankProg() const;
    // "A"/"B" for a program source, "1"-"4" for a combo voice.
    std::string get_LayerName() const;
    bool comboSource() const { return gBank >= kComboBank; }
    // The stored source's 16-byte name and its layer's or voice's name, as
    // stored; empty where the record has no block that holds them.
    std::string sourceName() const;
    std::string layerName() const;

    // The input of the control, width wide.
    void mouseDown(int x, int width);
    void mouseMove(int x) { msX = x; }
    // dy > 0 scrolling down. Every turn counts as handled.
    bool mouseWheel(std::int64_t dy, int width);

    // The source menu, built anew from the banks: five submenus of 128.
    static MenuItem sourceMenu();
    // Bank and slot of a menu tag; nothing for a tag the menu does not hold.
    struct Source {
        long long bank;
        long long slot;
    };
    static std::optional<Source> decodeTag(std::int64_t tag);
    // Pops the menu up at the pointer and selects the choice, keeping the
    // layer; a dismissal does nothing.
    void PopUp_gMenu();
};

}  // namespace vx::DozarEzado
