/*
 * Shrinks a font one pixel size at a time, down to 8, until the text fits the width.
 */
#include "widgets/ui/ms_controls.h"

#include <QFontMetrics>

namespace vx {

QFont fittedFont(QFont font, const QString& text, int width) {
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

}  // namespace vx
