#pragma once
// The "System" font of the skinned controls at a size in pixels: sizes are
// pixel sizes, or text overflows the fixed-size controls. A size of 0 or less
// keeps the font's own size.
#include <QFont>
#include <QFontDatabase>

namespace vx {

inline QFont systemFontPixels(int pixels, bool bold = false) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (pixels > 0) font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace vx
