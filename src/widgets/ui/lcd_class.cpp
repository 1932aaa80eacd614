#include "widgets/ui/lcd_class.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/ui/skin_pictures.h"
#include "widgets/lcd_zones.h"
#include "widgets/ui/fitted_text.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

const QString kKeep = QStringLiteral("*");

struct TextPlace {
    QString LCD_Class::*text;
    int x;
    int baseline;
    int pixels;
    bool bold;
};

// In the order they are drawn: a long bank text may run into the category.
// Each ends this far before the display's right edge, where its glass ends.
constexpr int kRightMargin = 6;
const TextPlace kTexts[] = {
    {&LCD_Class::NameCatX, 58, 13, 11, false},
    {&LCD_Class::NameBankX, 8, 13, 11, true},
    {&LCD_Class::NamePrgX, 6, 34, 16, true},
};

}  // namespace

LCD_Class::LCD_Class(QWidget* parent) : QWidget(parent) { resize(kWidth, kHeight); }

void LCD_Class::Set_Names(const QString& bank, const QString& name, const QString& category) {
    if (bank != kKeep) NameBankX = bank;
    if (name != kKeep) NamePrgX = name;
    if (category != kKeep) NameCatX = category;
    repaint();
}

void LCD_Class::Set_Cat(const QString& text) {
    NameCatX = text;
    repaint();
}

void LCD_Class::Set_Prg(const QString& text) {
    NamePrgX = text;
    repaint();
}

void LCD_Class::Set_Num(const QString& text) {
    NameBankX = text;
    repaint();
}

bool LCD_Class::Mouse_Down(int x, int y) {
    Down = lcd::kNoZone;
    if (isHidden()) return false;
    Down = lcd::zoneAt(x, y, width(), height());
    return true;
}

int LCD_Class::Mouse_Up(int x, int y) { return lcd::zoneAt(x, y, width(), height()) == Down ? Down : lcd::kNoZone; }

void LCD_Class::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), _x_LCD::LCD());
    p.setPen(QColor::fromRgb(kTextColour));
    // The widest names (sixteen wide letters in the large bold font) are
    // narrowed to end on the glass, not cut at the edge.
    for (const TextPlace& t : kTexts) {
        p.setFont(systemFontPixels(t.pixels, t.bold));
        drawTextWithin(p, QPointF(t.x, t.baseline), width() - kRightMargin - t.x, this->*t.text);
    }
}

void LCD_Class::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (MouseDown && MouseDown(at.x(), at.y()))
        event->accept();
    else
        event->ignore();
}

void LCD_Class::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (MouseUp) MouseUp(at.x(), at.y());
}

}  // namespace vx
