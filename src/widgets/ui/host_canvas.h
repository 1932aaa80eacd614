#pragma once
// A plain canvas whose paint and mouse events go to its host's handlers, for
// windows that draw a control themselves. Index is the member's place in the
// host's control array (0 for a single control). With no MouseDown handler a
// press is declined; with no Paint handler nothing is drawn and the host shows.
#include <functional>

#include "widgets/ui/skin_canvas.h"

namespace vx {

class HostCanvas : public SkinCanvas {
    Q_OBJECT
public:
    explicit HostCanvas(int index = 0, QWidget* parent = nullptr);

    const int Index;
    std::function<void(QPainter& g)> Paint;
    // True takes the release of this press.
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseDrag;  // while a taken press is held
    std::function<void(int x, int y)> MouseUp;

    void Event_Paint(QPainter& g) override;

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseDrag(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
};

}  // namespace vx
