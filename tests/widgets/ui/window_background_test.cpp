/*
 * Checks that the window background is tiled with only the top-left 100 x 100 cell of a skin
 * picture. Before each test the fixture injects a 120 x 110 picture whose cell is kTile and whose
 * remaining strip is kBeyond. Each draw is then checked in one of two ways: on a recording device,
 * through the source and target rectangle of every picture draw, or on a real image, pixel by
 * pixel. TearDown resets the skin pictures and the resources folder, so an injected or missing
 * picture does not carry over to other tests.
 */
#include "widgets/ui/window_background.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <vector>

#include "app/ui/skin_pictures.h"
#include "base/paths.h"
#include "support/ui/qt_application.h"
#include "support/ui/recording_paint_device.h"

namespace vx {
namespace {

using test::PaintOp;

class WindowBackgroundPainting : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        // The top-left 100 x 100 are the cell; the rest must never show.
        QImage tile(120, 110, QImage::Format_RGB32);
        tile.fill(kBeyond);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) tile.setPixel(x, y, kTile);
        // This injected picture is the one DrawWinBackGround is expected to draw from in the tests
        // below.
        _x_Par_GBack::inject(tile);
    }
    void TearDown() override {
        SkinPictures::resetAll();
        setResourcesFolder({});
    }
    // Draws once onto a 1000 x 1000 recording device and returns where each picture cell landed.
    // Every draw must take exactly the 100 x 100 source cell, never the kBeyond strip.
    static std::vector<QRectF> cells(long long ignoredA, long long ignoredB, long long w, long long h) {
        test::RecordingPaintDevice device(1000, 1000);
        {
            QPainter g(&device);
            Prefer_Module::DrawWinBackGround(g, ignoredA, ignoredB, w, h);
        }
        std::vector<QRectF> targets;
        // Only picture draws are collected; any other operation the routine records is ignored.
        for (const PaintOp& op : device.engine().of(PaintOp::Picture)) {
            EXPECT_EQ(op.source, QRectF(0, 0, 100, 100));
            targets.push_back(op.target);
        }
        return targets;
    }
    static constexpr QRgb kTile = 0xFF204060;
    static constexpr QRgb kBeyond = 0xFFFF00FF;
};

TEST_F(WindowBackgroundPainting, CellsOfOneHundredFromTheTopLeftCornerUpToTheFarEdges) {
    // A cell is placed at every multiple of 100 up to and including w and h, so a zero-sized area
    // still gets the cell at the origin.
    EXPECT_EQ(cells(0, 0, 0, 0), (std::vector<QRectF>{{0, 0, 100, 100}}));
    const std::vector<QRectF> six{{0, 0, 100, 100},   {100, 0, 100, 100},   {200, 0, 100, 100},
                                  {0, 100, 100, 100}, {100, 100, 100, 100}, {200, 100, 100, 100}};
    // With w = 200, columns start at 0, 100 and 200; with h = 100, rows start at 0 and 100, giving
    // six cells. With w = 250 the next column would start at 300, which is past 250, so the result
    // is the same.
    EXPECT_EQ(cells(0, 0, 200, 100), six);
    EXPECT_EQ(cells(0, 0, 250, 100), six);
    EXPECT_EQ(cells(37, -500, 200, 100), six);  // the two ignored arguments move nothing
    // A negative width or height yields no cells at all.
    EXPECT_TRUE(cells(0, 0, -1, 100).empty());
    EXPECT_TRUE(cells(0, 0, 100, -1).empty());
}

TEST_F(WindowBackgroundPainting, TheCellIsTheTopLeftOfThePictureUnscaledAndClippedByThePainter) {
    QImage image(250, 150, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter g(&image);
        // For 250 x 150 the cells cover 300 x 200 and so overrun the image. Every pixel must still
        // be kTile: the overrun is clipped, and the kBeyond strip never appears.
        Prefer_Module::DrawWinBackGround(g, 0, 0, image.width(), image.height());
    }
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixel(x, y), kTile) << x << "," << y;
}

TEST_F(WindowBackgroundPainting, WithoutThePictureNothingIsDrawn) {
    QTemporaryDir empty;
    // Pointing the resources folder at an empty directory and then dropping the injected picture
    // leaves nothing to draw, so no picture draws may be recorded.
    setResourcesFolder(empty.path().toStdString());
    SkinPictures::resetAll();
    EXPECT_TRUE(cells(0, 0, 200, 100).empty());
}

}  // namespace
}  // namespace vx
