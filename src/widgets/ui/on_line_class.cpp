/*
 * Paints the on-line lamp's text, reading it from the on-line module at each paint. Status
 * therefore needs only to ask for a repaint.
 */
#include "widgets/ui/on_line_class.h"

#include <QFontMetrics>
#include <QPainter>

#include "midi/on_line_module.h"
#include "widgets/ui/system_font.h"

namespace vx {

OnLineClass::OnLineClass(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(kWidth, kHeight);
}

void OnLineClass::Status() { update(); }

void OnLineClass::paintEvent(QPaintEvent*) {
    // Stored so that shown() reports exactly the text this paint drew.
    shown_ = QString::fromLatin1(on_line_module::LampText());
    const QFont font = systemFontPixels(kTextPixels, true);
    const int textWidth = QFontMetrics(font).horizontalAdvance(shown_);
    QPainter p(this);
    p.setFont(font);
    p.setPen(QColor::fromRgb(kTextColour));
    // Centred by half the spare width; a text 50 pixels wide in the 46-pixel lamp starts at x -2.
    // The baseline is 2 pixels above the bottom edge.
    p.drawText(QPoint(static_cast<int>((width() - textWidth) / 2.0), height() - 2), shown_);
}

}  // namespace vx
