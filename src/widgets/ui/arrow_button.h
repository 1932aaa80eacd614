#pragma once
// A framed dark rectangle with a left or right arrow picture in its middle,
// lighter while held. Raises Action when released strictly inside itself.
#include <QPointF>
#include <QWidget>

namespace vx {

class ArrowButton : public QWidget {
    Q_OBJECT
public:
    // The arrow is centred as if it were this size, whatever the picture's.
    static constexpr int kArrowWidth = 28;
    static constexpr int kArrowHeight = 31;

    explicit ArrowButton(QWidget* parent = nullptr);

    bool Arbdowm = false;  // held down
    long long Facing = 0;  // 0 left, 1 right, anything else no arrow

    // Where the arrow goes in a control of w × h (half pixels kept).
    static QPointF arrowPosition(int w, int h);
    void reDraw(bool eraseBackground);

signals:
    void Action();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vx
