#pragma once
// The DozarEzado group source picker: paints the source its state names and
// hands it the user's input. The state (generators/dozar_ezado_picker.h)
// belongs to the assembly panel.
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

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseEnter() override;
    void Event_MouseExit() override;
};

}  // namespace vx
