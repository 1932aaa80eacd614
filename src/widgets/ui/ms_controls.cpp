#include "widgets/ui/ms_controls.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace vx {

QFont fittedFont(QFont font, const QString& text, int width) {
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

msCheckClass::msCheckClass(QWidget* parent) : QWidget(parent) { resize(kSize, kSize); }

void msCheckClass::SetValue(bool on) {
    value_ = on;
    update();
}

void msCheckClass::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    SetValue(!value_);
    emit Clicked();
}

void msCheckClass::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r(3.5, 3.5, width() - 7, height() - 7);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(value_ ? QColor(0xBA, 0xDC, 0x45) : QColor(0x30, 0x36, 0x20));
    p.drawEllipse(r);
}

}  // namespace vx
