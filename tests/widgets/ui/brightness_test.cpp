// The absolute brightness change of the skinned buttons' faces.
#include "widgets/ui/brightness.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(BrightnessShift, AddsToEveryColourChannelClampedAndKeepsAlphaAndFormat) {
    struct Case {
        QRgb before;
        int amount;
        QRgb after;
    };
    // Each channel gets the amount added and then clamped to 0..255: 250 + 15 = 265 becomes 255
    // and 10 - 30 becomes 0. A fully transparent ARGB32 pixel still has its colour channels raised
    // to 15.
    const Case cases[] = {
        {qRgba(100, 150, 200, 255), 15, qRgba(115, 165, 215, 255)},
        {qRgba(250, 241, 10, 255), 15, qRgba(255, 255, 25, 255)},    // clamped at 255
        {qRgba(10, 30, 200, 255), -30, qRgba(0, 0, 170, 255)},       // clamped at 0
        {qRgba(100, 100, 100, 128), 20, qRgba(120, 120, 120, 128)},  // alpha kept
        {qRgba(0, 0, 0, 0), 15, qRgba(15, 15, 15, 0)},
    };
    for (const Case& c : cases) {
        QImage picture(3, 2, QImage::Format_ARGB32);
        picture.fill(c.before);
        const QImage shifted = brightnessShifted(picture, c.amount);
        ASSERT_EQ(shifted.format(), QImage::Format_ARGB32);
        EXPECT_EQ(shifted.pixel(2, 1), c.after) << std::hex << c.before << " by " << std::dec << c.amount;
        EXPECT_EQ(picture.pixel(2, 1), c.before) << "the original is left alone";
    }
}

TEST(BrightnessShift, OpaquePicturesStayOpaqueAndTransparentPremultipliedOnesStayTransparent) {
    QImage opaque(2, 2, QImage::Format_RGB32);
    opaque.fill(qRgb(20, 240, 128));
    const QImage darker = brightnessShifted(opaque, -30);
    EXPECT_EQ(darker.format(), QImage::Format_RGB32);
    // An opaque RGB32 picture keeps its format, 20 - 30 clamping to 0 and 128 - 30 giving 98.
    EXPECT_EQ(darker.pixel(0, 0), qRgb(0, 210, 98));

    QImage blank(2, 2, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    const QImage brightened = brightnessShifted(blank, 15);
    EXPECT_EQ(brightened.format(), QImage::Format_ARGB32_Premultiplied);
    // In the premultiplied format a transparent pixel keeps alpha 0 after the shift.
    EXPECT_EQ(qAlpha(brightened.pixel(1, 1)), 0);

    // A null image gives back a null image.
    EXPECT_TRUE(brightnessShifted(QImage(), 15).isNull());
}

}  // namespace
}  // namespace vx
