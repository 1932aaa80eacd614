/*
 * Shifts the channels in a straight ARGB32 copy, one scan line at a time, then converts the copy
 * back to the picture's own format.
 */
#include "widgets/ui/brightness.h"

#include <algorithm>

namespace vx {

QImage brightnessShifted(const QImage& picture, int amount) {
    if (picture.isNull()) return {};
    QImage shifted = picture.convertToFormat(QImage::Format_ARGB32);
    // Each channel is clamped on its own: red 230 with amount 40 gives 255, and with amount -250
    // gives 0.
    const auto shift = [amount](int channel) { return std::clamp(channel + amount, 0, 255); };
    for (int y = 0; y < shifted.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(shifted.scanLine(y));
        for (int x = 0; x < shifted.width(); ++x) {
            const QRgb p = row[x];
            row[x] = qRgba(shift(qRed(p)), shift(qGreen(p)), shift(qBlue(p)), qAlpha(p));
        }
    }
    return shifted.convertToFormat(picture.format());
}

}  // namespace vx
