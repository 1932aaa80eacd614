#include "performance/ui/grand_piano_cl.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "app/ui/skin_pictures.h"

namespace vx {

GrandPiano_Cl::GrandPiano_Cl(QWidget* parent) : QWidget(parent) { resize(KeyPicker::kWidth, KeyPicker::kHeight); }

// Until the keyboard's own drawing exists: the whole keyboard picture, or
// plain white keys when it is missing; no highlight.
void GrandPiano_Cl::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QImage& board = _x_OctaveLG127::OctaveLG127();
    if (!board.isNull()) {
        g.drawImage(0, 0, board);
        return;
    }
    g.fillRect(rect(), Qt::white);
    g.setPen(Qt::gray);
    for (int x = 8; x < KeyPicker::kWidth; x += 9) g.drawLine(x, 0, x, height());
}

void GrandPiano_Cl::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    constexpr double kFar = 1e9;
    const double x = std::floor(at.x());
    const double y = std::floor(at.y());
    const std::int64_t key = std::abs(x) < kFar && std::abs(y) < kFar
                                 ? keys_.press(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y))
                                 : -1;
    if (key < 0) {
        event->ignore();
        return;
    }
    event->accept();
    update();
    emit KeyON(key);
}

void GrandPiano_Cl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    for (std::int64_t key : keys_.release()) emit KeyOFF(key);
    update();
}

}  // namespace vx
