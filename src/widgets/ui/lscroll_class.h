#pragma once
// The skinned scroll bar, vertical (Orient 0) or horizontal, drawn from the
// skin's cap and thumb pictures on a grey track; a horizontal thumb carries
// the host's caption. Clicks on the ends and the track page it, the thumb
// drags, the wheel steps it; every change goes through SetPosition, which
// raises Changed. A bar tied to a list (LSB) takes its range, visibility and
// height from the list and scrolls it.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "widgets/lscroll.h"

class QAbstractItemView;

namespace vx {

class LscrollClass : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kTrackGrey = 0x808080;
    static constexpr QRgb kTrackOutline = 0x616161;
    static constexpr int kCaptionPixels = 11;
    static constexpr int kCaptionBaseline = 12;

    explicit LscrollClass(QWidget* parent = nullptr);

    std::int64_t Value = 0;
    std::int64_t Max = 100;
    std::int64_t Orient = 0;  // 0 vertical, any other horizontal
    std::shared_ptr<lscroll::ScrollList> LSB;
    std::int64_t LargeChange = 10;

    // The caption on a horizontal thumb; unset gives none.
    std::function<QString()> GetCaption;

    // Moves to value (within 0..Max); nothing happens when that is where it is.
    void SetPosition(std::int64_t value, bool redraw);
    // Takes Max, visibility and height from the tied list; then redraws when asked.
    void SetMax(bool redraw);
    // The thumb's leading edge along the bar.
    std::int64_t CalculateTop() const;
    void Increase(std::int64_t delta);

    // The track with its thumb (and a horizontal thumb's caption).
    QImage fScroll_Ver() const;
    QImage fScroll_Hor() const;
    void Paint_Me(QPainter& g) const;

    // The bar's input, in its own coordinates. Only a press on the thumb
    // answers true and is followed by drags. The wheel answers false: the
    // turn goes on to the bar's parent too.
    virtual bool Mouse_Down(int x, int y);
    virtual void Mouse_Drag(int x, int y);
    virtual bool Mouse_Wheel(std::int64_t deltaX, std::int64_t deltaY);

    void reDraw(bool eraseBackground = false);

    bool vertical() const { return Orient == 0; }

signals:
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::int64_t length() const { return vertical() ? height() : width(); }
    std::int64_t thickness() const { return vertical() ? width() : height(); }

    bool dragging_ = false;
};

// A Qt list or table as a bar's tied list: its rows, its height, its default
// row height and its first visible row (per-item vertical scrolling is turned
// on for that). A list that is gone has no rows and no height.
std::shared_ptr<lscroll::ScrollList> scrollListOf(QAbstractItemView* view);

}  // namespace vx
