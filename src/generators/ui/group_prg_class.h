#pragma once
// The DozarEzado group source picker: paints the source its state names (the
// bank-and-number label, the stored name, the layer's or voice's name and the
// layer box) and hands it presses, moves and wheel turns. The state
// (generators/dozar_ezado_picker.h) belongs to the assembly panel. Enter and
// exit go to the panel's handlers.
#include <functional>

#include "generators/dozar_ezado_picker.h"
#include "widgets/ui/skin_canvas.h"

namespace vx {

class GroupPrgClass : public SkinCanvas {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 32;

    GroupPrgClass(DozarEzado::GroupPrg& state, QWidget* parent = nullptr);
    ~GroupPrgClass() override;

    DozarEzado::GroupPrg& state;

    // The panel's handlers of the pointer entering and leaving.
    std::function<void()> MouseEnter;
    std::function<void()> MouseExit;

    void Event_Paint(QPainter& g) override;
    // The layer box with the layer letter or voice number.
    void PaintLR(QPainter& g);

protected:
    // A press in the layer box steps the layer, elsewhere pops up the source
    // menu; no release follows.
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

}  // namespace vx
