// The skinned caption button: its face from two skin pieces, darker while
// held, the caption's place, and which releases count as clicks.
#include "widgets/ui/ms_button.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"

namespace vx {
namespace {

constexpr int kW = 198;
constexpr int kH = 16;

// An opaque one-colour piece of a chosen size, injected in place of a skin picture so that its
// extent and colour are known.
QImage piece(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class SkinnedButton : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        button.setGeometry(0, 0, kW, kH);
        button.Style = 16;
        // Counts Changed signals; each test reads this count to tell clicks apart.
        QObject::connect(&button, &MSButton::Changed, [this] { ++changed; });
    }
    // What the button paints of its own, over a transparent picture.
    QImage painted() {
        // Untouched pixels keep alpha 0 on this transparent ground, so gaps in the face can be
        // told from painted pixels.
        QImage out(button.size(), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter g(&out);
        button.PaintMe(g);
        g.end();
        return out;
    }

    test::SolidSkin skin;
    MSButton button;
    int changed = 0;
};

TEST_F(SkinnedButton, OpeningResetsColourOffsetAndDownBeforeTheHostsOpenMe) {
    button.topOffset = 7;
    button.ForeColor = Qt::red;
    button.Down = true;
    // Starts at -1 so that a 0 proves the handler ran and saw topOffset already reset.
    long long offsetSeen = -1;
    QObject::connect(&button, &MSButton::OpenMe, [&] {
        offsetSeen = button.topOffset;
        EXPECT_EQ(button.ForeColor, QColor(0, 0, 0));
        EXPECT_FALSE(button.Down);
        button.ForeColor = QColor(0x12, 0x34, 0x56);
    });
    button.show();
    EXPECT_EQ(offsetSeen, 0);
    EXPECT_EQ(button.ForeColor, QColor(0x12, 0x34, 0x56));
    button.hide();
    // The second show raises no OpenMe, so the colour set by the handler stays.
    button.show();  // opens once
    EXPECT_EQ(button.ForeColor, QColor(0x12, 0x34, 0x56));
}

TEST_F(SkinnedButton, AStyleOtherThan16Or18PaintsNothingYetAClickStillRaisesChanged) {
    button.Style = 0;
    button.Caption = "MIDI PORTS";
    button.show();
    const QImage out = painted();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(qAlpha(out.pixel(x, y)), 0) << x << "," << y;
    test::pressAt(&button, {50, 8});
    test::releaseAt(&button, {50, 8});
    EXPECT_EQ(changed, 1);
}

TEST_F(SkinnedButton, TheStylePicksThePiecesLeftAtTheOriginAndTheRightEndTenPixelsFromTheEdge) {
    struct Case {
        long long style;
        Skin left;
        Skin right;
    };
    for (const Case& c :
         {Case{16, Skin::msButtSlvL, Skin::msButtSlvR}, Case{18, Skin::msButtSlvL18, Skin::msButtSlvR18}}) {
        button.Style = c.style;
        const QImage out = painted();
        EXPECT_EQ(out.pixel(0, 0), test::SolidSkin::colour(c.left)) << c.style;
        // At 198 wide, x 187 is still the left piece and the right piece starts at 188, ten pixels
        // from the edge.
        EXPECT_EQ(out.pixel(kW - 11, 8), test::SolidSkin::colour(c.left)) << c.style;
        // The right end covers the left piece, which reaches to 198.
        EXPECT_EQ(out.pixel(kW - 10, 8), test::SolidSkin::colour(c.right)) << c.style;
        EXPECT_EQ(out.pixel(kW - 1, kH - 1), test::SolidSkin::colour(c.right)) << c.style;
    }
}

TEST_F(SkinnedButton, HeldDownTheWholeFaceIs30DarkerPerChannelClampedAndGapsShowTheHost) {
    // A short left piece leaves a gap before the right end.
    _x_msButtSlvL::inject(piece(100, kH, qRgb(20, 100, 250)));
    // The left piece covers x 0 to 99 and the right piece x 188 to 197, so x 150 lies in neither
    // and stays transparent.
    _x_msButtSlvR::inject(piece(10, kH, qRgb(200, 31, 29)));
    QImage up = painted();
    EXPECT_EQ(up.pixel(50, 8), qRgb(20, 100, 250)) << "the +15 lies under the pieces only";
    EXPECT_EQ(up.pixel(kW - 5, 8), qRgb(200, 31, 29));
    EXPECT_EQ(qAlpha(up.pixel(150, 8)), 0);

    button.Down = true;
    QImage down = painted();
    // Each channel loses 30 and stops at 0: 20 becomes 0, 100 becomes 70, 250 becomes 220, and the
    // right piece's 31 and 29 become 1 and 0.
    EXPECT_EQ(down.pixel(50, 8), qRgb(0, 70, 220));
    EXPECT_EQ(down.pixel(kW - 5, 8), qRgb(170, 1, 0));
    EXPECT_EQ(qAlpha(down.pixel(150, 8)), 0);
}

TEST_F(SkinnedButton, AMissingPiecePaintsNothing) {
    // A null picture stands for the right piece.
    _x_msButtSlvR::inject(QImage());
    button.Caption = "MIDI PORTS";
    // The getter finds no file either: no resources folder in the tests.
    const QImage out = painted();
    EXPECT_EQ(qAlpha(out.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(out.pixel(kW / 2, 8)), 0);
}

TEST_F(SkinnedButton, AfterOpeningTheCaptionSitsOnBaseline12WhateverTheLayoutsOffset) {
    _x_msButtSlvL::inject(piece(kW, kH, qRgb(200, 200, 200)));
    _x_msButtSlvR::inject(piece(10, kH, qRgb(200, 200, 200)));
    button.topOffset = 2;
    button.FontSize = 12;
    button.Caption = "HHHH";
    button.show();
    const QImage out = painted();
    // The starting values lie outside any pixel, so the first dark pixel found sets both.
    int lowest = -1, leftmost = kW;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (qRed(out.pixel(x, y)) < 100) {  // black text on the light face
                lowest = std::max(lowest, y);
                leftmost = std::min(leftmost, x);
            }
    EXPECT_EQ(lowest, 11) << "glyphs without descenders end on the row above the baseline";
    // Centred by the caption's width in the 11-pixel font.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(11);
    // x is the centred left edge truncated to a whole pixel; the first dark column may sit up to 3
    // pixels to the right of it.
    const int x = static_cast<int>((kW - QFontMetricsF(font).horizontalAdvance("HHHH")) / 2);
    EXPECT_GE(leftmost, x);
    EXPECT_LE(leftmost, x + 3);
}

TEST_F(SkinnedButton, AReleaseCountsFromJustPastTheLeftEdgeToTheRightAndBottomEdgesInclusive) {
    struct Case {
        QPointF at;
        bool counts;
    };
    // x 0 and 0.5 fail while 1 passes, so the left edge itself is left out; kW and kH themselves
    // pass and one pixel past them fails, as does y -1.
    const Case cases[] = {
        {{kW, 8}, true},   {{0, 8}, false},       {{1, 8}, true},       {{50, 0}, true},   {{50, kH}, true},
        {{50, -1}, false}, {{50, kH + 1}, false}, {{kW + 1, 8}, false}, {{0.5, 8}, false},
    };
    button.show();
    for (const Case& c : cases) {
        changed = 0;
        // Every round presses at (20, 8) first, so Down is set before the release under test.
        EXPECT_TRUE(test::pressAt(&button, {20, 8}));
        EXPECT_TRUE(button.Down);
        test::releaseAt(&button, c.at);
        EXPECT_FALSE(button.Down);
        EXPECT_EQ(changed, c.counts ? 1 : 0) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(SkinnedButton, DraggingOffAndReleasingOutsideClearsDownAndRaisesNothing) {
    button.show();
    test::pressAt(&button, {20, 8});
    // Dragging outside keeps Down set; only the release clears it.
    test::dragTo(&button, {300, 40});
    EXPECT_TRUE(button.Down);
    test::releaseAt(&button, {300, 40});
    EXPECT_FALSE(button.Down);
    EXPECT_EQ(changed, 0);
}

}  // namespace
}  // namespace vx
