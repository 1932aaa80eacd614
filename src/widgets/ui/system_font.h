#pragma once
// The font "System" of the skinned controls: the platform's general font at a
// size in pixels, so texts fit the controls' fixed sizes.
#include <QFont>
#include <QFontDatabase>

namespace vx {

inline QFont systemFontPixels(int pixels) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixels > 0 ? pixels : 1);
    return font;
}

}  // namespace vx
