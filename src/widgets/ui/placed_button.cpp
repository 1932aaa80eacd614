/*
 * Builds a child push button at a fixed geometry with an object name. Its font size changes only
 * when fontPixels is above 0.
 */
#include "widgets/ui/placed_button.h"

#include <QPushButton>

namespace vx {

QPushButton* placedButton(QWidget* parent, const char* name, const QString& caption, const QRect& place,
                          int fontPixels) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    // Without auto-default, Return presses the button only if it is made the default.
    b->setAutoDefault(false);
    if (fontPixels > 0) {
        QFont f = b->font();
        f.setPixelSize(fontPixels);
        b->setFont(f);
    }
    return b;
}

}  // namespace vx
