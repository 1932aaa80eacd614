// The up-down arrow pair: which half a press lands on, one event per press,
// and the pressed half drawn sunk until the release.
#include "widgets/ui/up_down_arrows.h"

#include <gtest/gtest.h>

#include <string>

#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

class UpDownArrowPair : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        // At 13 x 23 the widget splits at row 12: rows 0-11 form the upper half and rows 12-22 the
        // lower half, which is what the cases below rely on.
        arrows.resize(13, 23);
        // Each signal appends one letter, so raised records both how many events were raised and
        // in what order.
        QObject::connect(&arrows, &UpDownArrows::Up, [this] { raised += "U"; });
        QObject::connect(&arrows, &UpDownArrows::Down, [this] { raised += "D"; });
    }
    // Renders the widget into an image and reads one pixel, so a sunk half can be told apart from
    // a raised one by colour.
    QRgb shownAt(int x, int y) { return arrows.grab().toImage().pixel(x, y); }

    UpDownArrows arrows;
    std::string raised;
};

TEST_F(UpDownArrowPair, APressOnEachHalfRaisesItsEventOnceAndAPressOutsideRaisesNothing) {
    struct Case {
        QPointF at;
        const char* raised;
    };
    const Case cases[] = {
        {{6, 0}, "U"},  {{0, 5}, "U"},  {{12, 11}, "U"}, {{6, 11.9}, "U"},  // upper half: rows 0-11
        {{6, 12}, "D"}, {{0, 22}, "D"}, {{12, 17}, "D"},                    // lower half: rows 12-22
        {{-1, 5}, ""},  {{13, 5}, ""},  {{6, -1}, ""},   {{6, 23}, ""},    {{40, 40}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << ", " << c.at.y());
        raised.clear();
        test::pressAt(&arrows, c.at);
        // The drags pass over both halves while the button is down, so raised must not pick up a
        // second letter from the pointer moving.
        test::dragTo(&arrows, {6, 6});
        test::dragTo(&arrows, {6, 18});
        test::releaseAt(&arrows, c.at);
        EXPECT_EQ(raised, c.raised);
        // After every release, including one that follows a press outside, no half may stay held.
        EXPECT_EQ(arrows.held(), UpDownArrows::Half::None);
    }
}

TEST_F(UpDownArrowPair, ASecondPressWhileOneIsHeldRaisesNothingMore) {
    test::pressAt(&arrows, {6, 3});
    // This press arrives while the upper press is still held, so it must add nothing. The later
    // press, made after the release, raises D.
    test::pressAt(&arrows, {6, 20});
    test::releaseAt(&arrows, {6, 20});
    test::pressAt(&arrows, {6, 20});
    test::releaseAt(&arrows, {6, 20});
    EXPECT_EQ(raised, "UD");
}

TEST_F(UpDownArrowPair, OnlyThePressedHalfIsDrawnSunkUntilTheRelease) {
    const QRgb upperFace = shownAt(2, 3);
    const QRgb lowerFace = shownAt(2, 19);
    // Before any press, matching points in the two halves show the same colour; that colour is the
    // baseline for the sunk look.
    EXPECT_EQ(upperFace, lowerFace);

    test::pressAt(&arrows, {6, 3});
    EXPECT_NE(shownAt(2, 3), upperFace);
    EXPECT_EQ(shownAt(2, 19), lowerFace);
    test::releaseAt(&arrows, {6, 3});
    EXPECT_EQ(shownAt(2, 3), upperFace);

    test::pressAt(&arrows, {6, 19});
    EXPECT_EQ(shownAt(2, 3), upperFace);
    EXPECT_NE(shownAt(2, 19), lowerFace);
    test::releaseAt(&arrows, {6, 19});
    EXPECT_EQ(shownAt(2, 19), lowerFace);
}

}  // namespace
}  // namespace vx
