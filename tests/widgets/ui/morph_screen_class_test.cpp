// The picture screen: setBounds places it and gives it a fresh blank picture,
// and it shows that picture as the host drew it.
#include "widgets/ui/morph_screen_class.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "support/ui/qt_application.h"

namespace vx {
namespace {

// Returns true only when every pixel reads 0, which is alpha 0 with no colour, so any stroke of
// paint fails it; a null picture has no rows and counts as blank.
bool blank(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != 0) return false;
    return true;
}

class PictureScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    QWidget host;
    // Parented on host, so Qt deletes the screen along with the host and the tests never delete it
    // themselves.
    MorphScreenClass* screen = new MorphScreenClass(&host);
};

TEST_F(PictureScreen, SetBoundsPlacesTheControlAndGivesItABlankPictureOfItsSize) {
    // No picture exists until setBounds runs.
    EXPECT_TRUE(screen->PPP.isNull());
    screen->setBounds(34, 10, 607, 130);
    EXPECT_EQ(screen->geometry(), QRect(34, 10, 607, 130));
    ASSERT_EQ(screen->PPP.size(), QSize(607, 130));
    EXPECT_TRUE(screen->PPP.hasAlphaChannel());
    EXPECT_EQ(screen->PPP.depth(), 32);
    EXPECT_TRUE(blank(screen->PPP));
}

TEST_F(PictureScreen, ItShowsWhatTheHostDrewAndASecondSetBoundsStartsAFreshBlankPicture) {
    host.resize(700, 200);
    screen->setBounds(34, 10, 607, 130);
    {
        QPainter g(&screen->PPP);
        // The painter lives in its own block so it ends on the picture before update and grab read
        // it.
        g.fillRect(0, 0, 607, 130, QColor(10, 200, 30));
    }
    screen->update();
    // Point (300, 60) lies inside the 607 by 130 control, so the grab there shows the green the
    // host painted.
    EXPECT_EQ(screen->grab().toImage().pixel(300, 60), qRgb(10, 200, 30));

    screen->setBounds(34, 10, 607, 130);
    ASSERT_EQ(screen->PPP.size(), QSize(607, 130));
    EXPECT_TRUE(blank(screen->PPP));
}

TEST_F(PictureScreen, NoAreaGivesNoPictureAndPaintsNothing) {
    host.resize(100, 100);
    host.show();
    // Zero width, zero height, a negative width and a negative height: each leaves the picture
    // null while the control still moves to (3, 4), and repaint paints at once with no picture.
    for (auto [w, h] : {std::pair{0LL, 130LL}, {607LL, 0LL}, {-5LL, 10LL}, {10LL, -1LL}}) {
        screen->setBounds(3, 4, w, h);
        EXPECT_TRUE(screen->PPP.isNull()) << w << "x" << h;
        EXPECT_EQ(screen->pos(), QPoint(3, 4));
        screen->repaint();
    }
    // Before any picture, too.
    MorphScreenClass fresh(&host);
    fresh.setGeometry(0, 0, 20, 20);
    fresh.show();
    fresh.repaint();
    EXPECT_TRUE(fresh.PPP.isNull());
}

}  // namespace
}  // namespace vx
