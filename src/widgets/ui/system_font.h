#pragma once
// The "System" font of the skinned controls at a size in pixels: sizes are
// pixel sizes, or text overflows the fixed-size controls.
#include <QFont>
#include <QFontDatabase>
#include <QPaintDevice>
#include <cmath>

namespace vx {

// Beyond this a text is not drawn at all.
inline constexpr double kMaxTextPixels = 10000;

// A size of 0 or less keeps the font's own size.
inline QFont systemFontPixels(int pixels, bool bold = false) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (pixels > 0) font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// For scaled painting: whole sizes as pixel sizes, other sizes as the point
// size that gives them on the device.
inline QFont systemFontAtPixels(double pixels, const QPaintDevice* device) {
    if (pixels >= 1 && pixels == std::floor(pixels) && pixels <= kMaxTextPixels)
        return systemFontPixels(static_cast<int>(pixels));
    QFont font = systemFontPixels(0);
    if (pixels > 0 && pixels <= kMaxTextPixels) {
        const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
        font.setPointSizeF(pixels * 72.0 / dpi);
    }
    return font;
}

}  // namespace vx
