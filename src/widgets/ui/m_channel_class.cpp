/*
 * Shows the chosen MIDI channel as a caption in a framed black strip, and lets a left press pick a
 * new channel from a popup menu. The first show calls Event_Open once, which raises OpenMe and
 * restores the fixed size. A menu choice raises Changed before SetChannel redraws the caption.
 */
#include "widgets/ui/m_channel_class.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <string>
#include <vector>

#include "base/services.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

constexpr int kChannels = 16;

}  // namespace

MChannelClass::MChannelClass(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    resize(kWidth, kHeight);
}

void MChannelClass::SetChannel(long long n) {
    // For example, 5 gives "Channel 5"; any number other than 0 is written as it stands.
    Cap = n == 0 ? QStringLiteral("All Channels") : QStringLiteral("Channel ") + QString::number(n);
    reDraw(false);
}

void MChannelClass::reDraw(bool) { update(); }

void MChannelClass::Event_Open() {
    emit OpenMe();
    // The resize after OpenMe puts the fixed size back, whatever the handler set.
    resize(kWidth, kHeight);
}

void MChannelClass::showEvent(QShowEvent* event) {
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
    QWidget::showEvent(event);
}

void MChannelClass::PopChan() {
    std::vector<std::string> items{"All Channels"};
    for (int i = 1; i <= kChannels; ++i) items.push_back("Channel " + std::to_string(i));
    const int chosen = dialogs().popupMenu(items, DialogService::kAtCursor, DialogService::kAtCursor);
    // A dismissed menu, or an index outside the list, changes nothing. Index 0 is "All Channels",
    // so the index equals the channel number.
    if (chosen < 0 || chosen >= static_cast<int>(items.size())) return;
    const int tag = kFirstTag + chosen;
    const int n = tag - kFirstTag;
    // The host's Changed handler may destroy this control; the guard stops SetChannel from running
    // on a deleted object.
    QPointer<MChannelClass> alive(this);
    emit Changed(n);
    // The host's handler sees the old caption.
    if (alive) SetChannel(n);
}

void MChannelClass::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) PopChan();
    // Declined: no drag or release follows for this control.
    event->ignore();
}

void MChannelClass::DrawArrDown(QPainter& g, int x, int y) {
    // Each line is one pixel lower and two pixels shorter than the one above: 9 pixels wide at y,
    // and 1 pixel at y + 4.
    for (int row = 0; row < 5; ++row) g.drawLine(x + row, y + row, x + 8 - row, y + row);
}

void MChannelClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const int w = width(), h = height();
    g.fillRect(QRect(0, 0, w, h), QColor(0, 0, 0));
    g.setPen(QColor(0xB6, 0xB6, 0xB6));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, w - 1, h - 1);
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.setFont(systemFontPixels(12));
    g.drawText(QPointF(5, 14), Cap);
    g.setPen(QColor(0xC0, 0xC0, 0xC0));
    DrawArrDown(g, 96, 7);
}

}  // namespace vx
