#pragma once
// The canvas that every owner-drawn skinned control is: it paints only from
// its own state, asks for repaints with reDraw, and turns Qt's events into the
// control's handlers. A control placed in a host paints no background of its
// own, so the host shows wherever the control draws nothing.
#include <QWidget>
#include <cstdint>
#include <functional>

class QPainter;

namespace vx {

// Sets the painter's font to "System" at a text size in pixels (0 or less:
// the font's own size), bold or not, italic as the painter has it. False for
// a size too large to draw: the text is then left out.
bool setCaptionFont(QPainter& g, long long size, bool bold);

// Draws text with the left end of its baseline at (x, y), unwrapped, with
// the painter's font and pen. Positions so far out that Qt's fixed-point text
// layout would overflow are skipped: nothing there could show.
void drawTextAt(QPainter& g, const QString& text, double x, double y);

class SkinCanvas : public QWidget {
    Q_OBJECT
public:
    explicit SkinCanvas(QWidget* parent = nullptr);

    // Asks for a repaint of the whole control at the next paint. Every caller
    // passes false; the flag changes nothing.
    void reDraw(bool eraseBackground = false);

    // Paints the control into g, in the control's own coordinates.
    virtual void Event_Paint(QPainter& g) = 0;

    // A wheel turn over the control, for the host: (x, y) in the control's
    // coordinates, dy > 0 scrolling down (wheelDy). True takes the turn;
    // false or no handler passes it on to the parent.
    std::function<bool(int x, int y, std::int64_t dy)> MouseWheel;

signals:
    // The control opened (first shown), for controls that do not handle it.
    void Open();

protected:
    // Once, at the control's first show, before its first paint.
    virtual void Event_Open() { emit Open(); }
    // A press; true takes the release of this press, false declines it.
    virtual bool Event_MouseDown(int x, int y) = 0;
    // A move while a taken press is held, wherever the pointer is.
    virtual void Event_MouseDrag(int, int) {}
    // The release of a taken press, wherever the pointer is.
    virtual void Event_MouseUp(int, int) {}
    virtual void Event_MouseEnter() {}
    virtual void Event_MouseExit() {}

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Presses never reach the parent; a second button pressed during a taken
    // press is swallowed.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool opened_ = false;
    Qt::MouseButton held_ = Qt::NoButton;  // the button of the taken press
};

}  // namespace vx
