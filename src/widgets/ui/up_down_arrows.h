#pragma once
// A pair of small arrows, one above the other: a press on the upper half
// raises Up, on the lower half Down, once per press, and the pressed half is
// drawn sunk until the release.
#include "widgets/ui/skin_canvas.h"

namespace vx {

class UpDownArrows : public SkinCanvas {
    Q_OBJECT
public:
    enum class Half { None, Upper, Lower };

    explicit UpDownArrows(QWidget* parent = nullptr);

    // The half under (x, y) of a control of w × h; None outside it.
    static Half halfAt(int x, int y, int w, int h);
    Half held() const { return held_; }

    void Event_Paint(QPainter& g) override;

signals:
    void Up();
    void Down();

protected:
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;

private:
    Half held_ = Half::None;
};

}  // namespace vx
