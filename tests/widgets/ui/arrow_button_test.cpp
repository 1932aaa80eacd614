// The arrow button: its framed face up and down, the arrow's place, and which
// releases raise Action.
#include "widgets/ui/arrow_button.h"

#include <gtest/gtest.h>

#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"

namespace vx {
namespace {

class ArrowButtons : public ::testing::Test {
protected:
    // A Qt application must exist before any widget is made.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        button.resize(34, 141);
        // Records, at the moment Action is raised, whether the button still counts as held.
        QObject::connect(&button, &ArrowButton::Action, [this] {
            ++actions;
            stillDownInAction = button.Arbdowm;
        });
    }
    QImage shown() { return button.grab().toImage(); }

    test::SolidSkin skin;
    ArrowButton button;
    int actions = 0;
    // Starts true, so the last check fails unless an Action ran after the hold was cleared.
    bool stillDownInAction = true;
};

TEST_F(ArrowButtons, TheArrowIsCentredAsIfItWere28By31WithHalfPixelsKept) {
    // Centring a 28 by 31 box: (34 - 28) / 2 = 3 and (141 - 31) / 2 = 55; at 36 by 84, (84 - 31) /
    // 2 = 26.5 keeps its half pixel.
    EXPECT_EQ(ArrowButton::arrowPosition(34, 141), QPointF(3, 55));
    EXPECT_EQ(ArrowButton::arrowPosition(36, 84), QPointF(4, 26.5));

    // Whatever the picture's own size.
    QImage small(10, 10, QImage::Format_RGB32);
    small.fill(qRgb(1, 2, 3));
    _x_Arrowright::inject(small);
    button.Facing = 1;
    const QImage out = shown();
    // The injected 10 by 10 picture is drawn at its own size from (3, 55), reaching (12, 64); the
    // pixels just outside it show the dark face.
    EXPECT_EQ(out.pixel(3, 55), qRgb(1, 2, 3));
    EXPECT_EQ(out.pixel(12, 64), qRgb(1, 2, 3));
    EXPECT_EQ(out.pixel(13, 55), qRgb(0x38, 0x38, 0x38));
    EXPECT_EQ(out.pixel(2, 55), qRgb(0x38, 0x38, 0x38));
    EXPECT_EQ(out.pixel(3, 54), qRgb(0x38, 0x38, 0x38));
}

TEST_F(ArrowButtons, FacingPicksTheLeftOrRightArrowAndAnyOtherValueShowsTheFramedRectangleOnly) {
    struct Case {
        long long facing;
        QRgb middle;
    };
    const Case cases[] = {
        {0, test::SolidSkin::colour(Skin::Arrowleft)},
        {1, test::SolidSkin::colour(Skin::Arrowright)},
        {2, qRgb(0x38, 0x38, 0x38)},
        {-1, qRgb(0x38, 0x38, 0x38)},
    };
    for (const Case& c : cases) {
        button.Facing = c.facing;
        EXPECT_EQ(shown().pixel(17, 70), c.middle) << c.facing;
    }
}

TEST_F(ArrowButtons, UpItIsDarkWithAGreyFrameAndHeldItLightens) {
    button.Facing = 2;
    button.show();
    QImage up = shown();
    EXPECT_EQ(up.pixel(10, 10), qRgb(0x38, 0x38, 0x38));
    // The corners and the midpoints of the edges all belong to the frame.
    for (QPoint edge : {QPoint(0, 0), QPoint(33, 70), QPoint(17, 140), QPoint(0, 140), QPoint(33, 0)})
        EXPECT_EQ(up.pixel(edge), qRgb(0x6A, 0x6A, 0x6A)) << edge.x() << "," << edge.y();

    test::pressAt(&button, {17, 70});
    EXPECT_TRUE(button.Arbdowm);
    QImage down = shown();
    EXPECT_EQ(down.pixel(10, 10), qRgb(0x49, 0x49, 0x49));
    EXPECT_EQ(down.pixel(33, 140), qRgb(0x88, 0x88, 0x88));
}

TEST_F(ArrowButtons, OnlyAReleaseStrictlyInsideRaisesActionAfterTheHoldEnds) {
    struct Case {
        QPointF at;
        bool counts;
    };
    // Counted releases have x from 1 to 33 and y from 1 to 140; column 0, row 0 and anything at or
    // past 34 or 141 do not count.
    const Case cases[] = {
        {{17, 70}, true}, {{1, 1}, true},     {{33, 140}, true}, {{0, 70}, false},   {{34, 70}, false},
        {{17, 0}, false}, {{17, 141}, false}, {{-5, 70}, false}, {{17, 300}, false},
    };
    button.show();
    for (const Case& c : cases) {
        actions = 0;
        test::pressAt(&button, {17, 70});
        test::releaseAt(&button, c.at);
        // Every release ends the hold, counted or not.
        EXPECT_FALSE(button.Arbdowm);
        EXPECT_EQ(actions, c.counts ? 1 : 0) << c.at.x() << "," << c.at.y();
    }
    EXPECT_FALSE(stillDownInAction) << "Arbdowm is cleared before Action";
}

}  // namespace
}  // namespace vx
