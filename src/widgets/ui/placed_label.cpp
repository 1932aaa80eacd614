/*
 * Builds a child label at a fixed geometry, with plain text, an alignment, a pixel font size, bold
 * or not, and a text colour.
 */
#include "widgets/ui/placed_label.h"

#include <QLabel>

namespace vx {

QLabel* placedLabel(QWidget* parent, const char* name, const QString& text, const QRect& place, int fontPixels,
                    bool bold, const QColor& colour, Qt::Alignment alignment) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Set before the text, so text that looks like markup is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(place);
    label->setAlignment(alignment);
    QFont f = label->font();
    f.setPixelSize(fontPixels);
    f.setBold(bold);
    label->setFont(f);
    QPalette p = label->palette();
    // WindowText is the palette role a QLabel draws its text with.
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

}  // namespace vx
