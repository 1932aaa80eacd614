#pragma once
// Pictures of a control as it paints, and what a test reads from them: a
// control's own paint on a ground of a known colour, the box of the pixels
// that differ from the ground or between two paints, and paint events counted.
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QWidget>
#include <algorithm>

namespace vx::test {

// The control's paint over a ground of one colour (nothing of its parent);
// a null picture for a control of no size, which paints nothing.
inline QImage paintedOver(QWidget& control, QColor ground) {
    if (control.size().isEmpty()) return {};
    QImage image(control.size(), QImage::Format_RGB32);
    image.fill(ground);
    control.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The smallest box around the pixels of `image` inside `area` that are not
// `ground`; empty when there are none.
inline QRect inkBox(const QImage& image, QRgb ground, QRect area = {}) {
    if (area.isNull()) area = image.rect();
    area &= image.rect();
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (ground & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
    return box;
}

// The smallest box around the pixels where two pictures of one size differ
// (what one paint drew that the other did not); empty when none do.
inline QRect differenceBox(const QImage& a, const QImage& b) {
    QRect box;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

// Pixels of exactly one colour in an area.
inline int countOf(const QImage& image, QRgb colour, QRect area = {}) {
    if (area.isNull()) area = image.rect();
    area &= image.rect();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

}  // namespace vx::test
