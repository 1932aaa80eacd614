// The MIDI channel selector: its menu through the dialog service, the order
// of Changed and the new caption, its captions, size and painting.
#include "widgets/ui/m_channel_class.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/services_fixture.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

// Each test starts from channel 5 with the scripted dialog service from ServicesFixture; every
// Changed is recorded along with the caption the selector showed while its handler ran.
class ChannelSelector : public test::ServicesFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        selector.SetChannel(5);
        QObject::connect(&selector, &MChannelClass::Changed, [this](int n) {
            chosen.push_back(n);
            captionInHandler = selector.Cap;
        });
    }
    // A press on the strip, the menu answered with `item` (-1 dismisses).
    bool pressChoosing(int item) {
        // The answer is queued before the press, since the press itself asks for the menu; (50, 9)
        // lies inside the strip.
        dialogs.answerMenu(item);
        // The result is pressAt's, which the dismissal test expects to be false.
        return test::pressAt(&selector, {50, 9});
    }

    MChannelClass selector;
    std::vector<int> chosen;
    QString captionInHandler;
};

TEST_F(ChannelSelector, APressPopsUpAllChannelsAndSixteenChannelsAtTheMouse) {
    pressChoosing(-1);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const auto& menu = dialogs.asked().front();
    EXPECT_EQ(menu.kind, "menu");
    // The menu is asked to pop up at the mouse cursor; its item index equals the channel, 0 being
    // All Channels.
    EXPECT_EQ(menu.text, "cursor");
    std::vector<std::string> expected{"All Channels"};
    for (int i = 1; i <= 16; ++i) expected.push_back("Channel " + std::to_string(i));
    EXPECT_EQ(menu.options, expected);
}

TEST_F(ChannelSelector, AChoiceRaisesChangedWithTheChannelAndOnlyThenShowsItsCaption) {
    struct Case {
        int item;
        int n;
        const char* caption;
    };
    // The items come in no order, so each caption is checked against the one set by the previous
    // pick.
    const Case cases[] = {{0, 0, "All Channels"}, {10, 10, "Channel 10"}, {1, 1, "Channel 1"}, {16, 16, "Channel 16"}};
    QString before = selector.Cap;
    for (const Case& c : cases) {
        chosen.clear();
        pressChoosing(c.item);
        EXPECT_EQ(chosen, std::vector<int>{c.n});
        // Changed is raised before the caption changes, so a handler still reads the previous
        // caption.
        EXPECT_EQ(captionInHandler, before) << "the handler sees the old caption";
        EXPECT_EQ(selector.Cap, c.caption);
        before = selector.Cap;
    }
}

TEST_F(ChannelSelector, ADismissedMenuChangesNothingAndThePressIsDeclined) {
    EXPECT_FALSE(pressChoosing(-1));
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(selector.Cap, "Channel 5");
}

TEST_F(ChannelSelector, SetChannelWritesAnyNumberAndRaisesNothing) {
    // Channels outside 1 to 16, negative ones and values past 32 bits are all written into the
    // caption as plain numbers; only 0 reads All Channels.
    const std::pair<long long, const char*> cases[] = {
        {0, "All Channels"},
        {16, "Channel 16"},
        {17, "Channel 17"},
        {-1, "Channel -1"},
        {1LL << 40, "Channel 1099511627776"},
    };
    for (auto [n, caption] : cases) {
        selector.SetChannel(n);
        EXPECT_EQ(selector.Cap, caption) << n;
    }
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(ChannelSelector, OpeningRaisesOpenMeThenTakes110By18WhateverTheHostSet) {
    QWidget window;
    window.resize(400, 300);
    auto* placed = new MChannelClass(&window);
    placed->setGeometry(152, 180, 100, 16);  // as the setup window's layout has it
    bool opened = false;
    QObject::connect(placed, &MChannelClass::OpenMe, [&] {
        opened = true;
        // The handler's resize is overridden: after OpenMe the selector keeps its top-left and
        // takes 110 by 18.
        placed->resize(300, 40);
    });
    window.show();
    EXPECT_TRUE(opened);
    EXPECT_EQ(placed->geometry(), QRect(152, 180, 110, 18));
}

TEST_F(ChannelSelector, PaintsABlackFramedStripWithAWhiteCaptionAndAGreyDownArrow) {
    selector.resize(110, 18);
    selector.SetChannel(0);
    const QImage out = selector.grab().toImage();
    // The frame is 0xB6 grey, the inside black, and the arrow 0xC0 grey with a black edge on each
    // side of every row.
    const QRgb frame = qRgb(0xB6, 0xB6, 0xB6), black = qRgb(0, 0, 0), arrow = qRgb(0xC0, 0xC0, 0xC0);
    for (QPoint p : {QPoint(0, 0), QPoint(109, 0), QPoint(0, 17), QPoint(109, 17), QPoint(60, 0), QPoint(60, 17)})
        EXPECT_EQ(out.pixel(p), frame) << p.x() << "," << p.y();
    EXPECT_EQ(out.pixel(90, 3), black);
    // Rows of 9, 7, 5, 3 and 1 pixels from (96, 7) to the point at (100, 11).
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(out.pixel(95 + row, 7 + row), black) << row;
        for (int x = 96 + row; x <= 104 - row; ++x) EXPECT_EQ(out.pixel(x, 7 + row), arrow) << x << "," << 7 + row;
        EXPECT_EQ(out.pixel(105 - row, 7 + row), black) << row;
    }
    EXPECT_EQ(out.pixel(100, 12), black);
    // The caption is light ink from x 5 on, left of the arrow and above the baseline at 14.
    int ink = 0, below = 0, leftmost = 110;
    for (int y = 1; y < 17; ++y)
        for (int x = 1; x < 95; ++x) {
            const QRgb p = out.pixel(x, y);
            // Only grey pixels with red at 100 or more count as caption ink; the black fill and
            // the darker frame colours are skipped.
            if (qRed(p) < 100 || qRed(p) != qGreen(p) || qGreen(p) != qBlue(p)) continue;
            (y < 14 ? ink : below)++;
            leftmost = std::min(leftmost, x);
        }
    EXPECT_GT(ink, 20);
    // Ink lies only above row 14, since the caption has no descenders, and starts between x 5 and
    // 7.
    EXPECT_EQ(below, 0) << "\"All Channels\" has no descenders";
    EXPECT_GE(leftmost, 5);
    EXPECT_LE(leftmost, 7);
}

}  // namespace
}  // namespace vx
