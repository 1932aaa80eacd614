/*
 * Tests that Parameter_Module::PaintBackground fills the given width and height, starting at the
 * origin, with 0x31 grey and leaves the pixels just beyond it untouched.
 */
#include "params/ui/paint_background.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace vx {
namespace {

TEST(PaintBackground, FillsExactlyTheGivenAreaWithThePanelGrey) {
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        Parameter_Module::PaintBackground(p, 10, 6);
    }
    EXPECT_EQ(image.pixel(0, 0), qRgb(0x31, 0x31, 0x31));
    EXPECT_EQ(image.pixel(9, 5), qRgb(0x31, 0x31, 0x31));
    EXPECT_EQ(image.pixel(10, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(9, 6), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace vx
