#include "widgets/ui/ms_controls.h"

#include <QFontMetrics>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace vx {

QFont fittedFont(QFont font, const QString& text, int width) {
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

MSButton::MSButton(const QString& caption, int fontPixels, QWidget* parent) : QPushButton(caption, parent) {
    QFont f = font();
    f.setPixelSize(fontPixels);
    setFont(f);
    setFocusPolicy(Qt::NoFocus);
    // clicked() is raised only for a release inside the button.
    connect(this, &QPushButton::clicked, this, &MSButton::Changed);
}

void MSButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0.5, 0.5, width() - 1, height() - 1);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, isDown() ? QColor(40, 40, 40) : QColor(110, 110, 110));
    fill.setColorAt(1, isDown() ? QColor(70, 70, 70) : QColor(60, 60, 60));
    p.setPen(QColor(25, 25, 25));
    p.setBrush(fill);
    p.drawRoundedRect(box, 3, 3);
    p.setPen(Qt::white);
    p.setFont(fittedFont(font(), text(), width() - 4));
    p.drawText(rect(), Qt::AlignCenter, text());
}

MChannelClass::MChannelClass(QWidget* parent) : QWidget(parent), menu_(new QMenu(this)) {
    resize(kWidth, kHeight);
    for (int n = 0; n <= 16; ++n) {
        QAction* a = menu_->addAction(captionFor(n));
        a->setData(n);
    }
    connect(menu_, &QMenu::triggered, this, [this](QAction* a) {
        int n = a->data().toInt();
        emit Changed(n);
        SetChannel(n);
    });
}

QString MChannelClass::captionFor(int n) {
    return n == 0 ? QStringLiteral("All Channels") : QStringLiteral("Channel %1").arg(n);
}

QString MChannelClass::caption() const { return captionFor(channel_); }

void MChannelClass::SetChannel(int n) {
    channel_ = n;
    update();
}

void MChannelClass::openMenu() { menu_->popup(mapToGlobal(QPoint(0, height()))); }

void MChannelClass::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) openMenu();
}

void MChannelClass::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(150, 150, 150));
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 3, 3);
    p.setPen(Qt::white);
    p.drawText(QRect(6, 0, width() - 20, height()), Qt::AlignVCenter | Qt::AlignLeft, caption());
    // The down arrow.
    QPainterPath arrow;
    const qreal x = width() - 12, y = height() / 2.0 - 2;
    arrow.moveTo(x, y);
    arrow.lineTo(x + 7, y);
    arrow.lineTo(x + 3.5, y + 4);
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::white);
}

}  // namespace vx
