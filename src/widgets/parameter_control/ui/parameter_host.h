#pragma once
// What every panel that holds parameter controls does with the mouse: divide
// the position by its drawing scale, find the visible control under it, and
// forward a press (with the panel's parameter-number base) and the drags that
// follow it, or a wheel turn, in that control's own coordinates. The panel
// calls these from its Qt event handlers and paints with paint().
#include <QPointF>
#include <cstdint>
#include <vector>

class QMouseEvent;
class QPainter;
class QWheelEvent;
class QWidget;

namespace vx {

class ZvkCon;

class ParameterHost {
public:
    // canvas: the widget the controls are drawn on, repainted through it.
    explicit ParameterHost(QWidget& canvas) : canvas_(canvas) {}

    // The number a control adds to its parameter index when it reports.
    int base = 0;
    // The panel's drawing scale; at 0 or less nothing is hit.
    float scale = 1.0f;
    // A strip's rule instead of a panel's: a control's edges hit nothing, the
    // first added control wins, a press answers only as its control does, and
    // the wheel acts at the last move point (0, 0 before any), not its own.
    bool strip = false;

    void add(ZvkCon& control) { controls_.push_back(&control); }
    void remove(const ZvkCon& control);
    const std::vector<ZvkCon*>& controls() const { return controls_; }

    // The visible control under a point of the canvas; the last added wins
    // (the first, strictly inside, under the strip rule).
    ZvkCon* controlAt(QPointF canvasPoint) const;
    // Paints every control at the scale.
    void paint(QPainter& g) const;
    // Repaints one control's area, after the routing has pushed a value into it.
    void repaint(const ZvkCon& control) const;

    // Every press is accepted, so none reaches the parent panel; drags go to
    // the control only while its press asked for them. Releases end the drag
    // and are not forwarded.
    void mousePress(QMouseEvent& event);
    void mouseMove(QMouseEvent& event);
    void mouseRelease(QMouseEvent& event);
    // Accepted as the control answers (never, so far): the parent may scroll.
    void wheel(QWheelEvent& event);

    // A press that opens a context menu: the secondary button, or Control-click on macOS.
    static bool isContextual(const QMouseEvent& event);

private:
    struct Point {
        std::int64_t x, y;
    };
    bool unscaled(QPointF canvasPoint, Point& out) const;

    QWidget& canvas_;
    std::vector<ZvkCon*> controls_;
    ZvkCon* dragged_ = nullptr;
    QPointF lastMove_;    // the strip rule's wheel point
    int heldButton_ = 0;  // the button of the press that started the drag
};

}  // namespace vx
