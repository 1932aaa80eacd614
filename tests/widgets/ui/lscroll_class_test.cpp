// The skinned scroll bar: moving it, tying it to a list, its press zones,
// drags and wheel, how it paints, and the bars whose arithmetic has nothing
// to divide by.
#include "widgets/ui/lscroll_class.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <QWheelEvent>
#include <limits>

#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"

namespace vx {
namespace {

// A ScrollList whose row count, height and default row height are plain fields that a test can
// change between calls; scrolledTo keeps, in order, every first row the bar hands the list.
struct StubList : lscroll::ScrollList {
    int rows = 0, listHeight = 100, rowHeight = 20;
    std::vector<std::int64_t> scrolledTo;
    int rowCount() const override { return rows; }
    int height() const override { return listHeight; }
    int defaultRowHeight() const override { return rowHeight; }
    void setScrollPosition(std::int64_t firstRow) override { scrolledTo.push_back(firstRow); }
};

class ScrollBar : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        // The handler reads bar->Value when Changed fires, so changes holds the position after
        // each change, one entry per signal.
        QObject::connect(bar, &LscrollClass::Changed, [this] { changes.push_back(bar->Value); });
        // Every test starts on a 16 by 100 vertical bar; tests that need another shape call
        // vertical or horizontal again, which reset both Orient and the geometry.
        vertical(100);
    }
    void vertical(int height) {
        bar->Orient = 0;
        bar->setGeometry(0, 0, 16, height);
    }
    void horizontal(int width) {
        bar->Orient = 1;
        bar->setGeometry(0, 0, width, 16);
    }
    // The bar holds the list through LSB, so the returned pointer lets a test change rows or
    // heights afterwards and read scrolledTo.
    std::shared_ptr<StubList> tie(int rows, int listHeight, int rowHeight) {
        auto list = std::make_shared<StubList>();
        list->rows = rows;
        list->listHeight = listHeight;
        list->rowHeight = rowHeight;
        bar->LSB = list;
        return list;
    }
    // Presses at p along the bar.
    bool pressAt(std::int64_t p) {
        const int at = static_cast<int>(p);
        return bar->vertical() ? bar->Mouse_Down(8, at) : bar->Mouse_Down(at, 8);
    }
    void dragTo(int p) { bar->vertical() ? bar->Mouse_Drag(8, p) : bar->Mouse_Drag(p, 8); }

    // host is declared before bar, so it exists when bar's initializer passes &host as the parent;
    // the bar is host's child and goes with it.
    QWidget host;
    LscrollClass* bar = new LscrollClass(&host);
    std::vector<std::int64_t> changes;
};

TEST_F(ScrollBar, StartsAtZeroOfAHundredPagingByTen) {
    EXPECT_EQ(bar->Value, 0);
    EXPECT_EQ(bar->Max, 100);
    EXPECT_EQ(bar->LargeChange, 10);
    EXPECT_EQ(bar->LSB, nullptr);
}

TEST_F(ScrollBar, SetPositionClampsAndRaisesChangedOnlyForAChange) {
    struct Step {
        std::int64_t to, value;
        bool changed;
    };
    // Each step starts from where the last left the bar: from 100, the largest int64 clamps back
    // to 100 and raises nothing, while the smallest clamps to 0, a real change.
    const Step steps[] = {
        {40, 40, true},
        {40, 40, false},
        {-5, 0, true},
        {-5, 0, false},  // clamps to where it is
        {250, 100, true},
        {101, 100, false},
        {std::numeric_limits<std::int64_t>::max(), 100, false},
        {std::numeric_limits<std::int64_t>::min(), 0, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.to);
        changes.clear();
        bar->SetPosition(s.to, true);
        EXPECT_EQ(bar->Value, s.value);
        EXPECT_EQ(changes.size(), s.changed ? 1u : 0u);
    }
}

TEST_F(ScrollBar, ATiedListSetsRangeVisibilityAndHeight) {
    // Five rows of 20 fill 100 pixels exactly, so the bar hides; Max is rows less the rows that
    // fit plus one, 5 - 5 + 1 = 1.
    auto list = tie(5, 100, 20);
    bar->SetMax(true);
    EXPECT_TRUE(bar->isHidden()) << "all five rows fit";
    EXPECT_EQ(bar->Max, 1);

    // 140 pixels hold 7 rows of 20, so Max is 50 - 7 + 1 = 44, and the bar is now shown.
    list->rows = 50;
    list->listHeight = 140;
    bar->SetMax(false);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->Max, 44);
    EXPECT_EQ(bar->size(), QSize(16, 140)) << "as tall as the list";
    EXPECT_EQ(bar->Value, 0) << "SetMax leaves the position";

    // On a tied bar the new position also reaches the list as its first row.
    bar->SetPosition(7, true);
    EXPECT_EQ(list->scrolledTo, (std::vector<std::int64_t>{7}));
}

TEST_F(ScrollBar, AListWithNoRowHeightShowsTheBarWhenItHasRows) {
    // With a row height of 0 no row counts as fitting, so Max is 5 + 1 = 6 and the bar shows.
    tie(5, 100, 0);
    bar->SetMax(true);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->Max, 6);
}

TEST_F(ScrollBar, AShortTiedListNeverTakesThePositionBelowZero) {
    // Ten rows fit but there are two, so Max is 2 - 10 + 1 = -7; the presses, the wheel and
    // SetPosition must all leave 0, with no Changed and no call on the list.
    auto list = tie(2, 200, 20);  // room for 10 rows
    bar->SetMax(true);
    EXPECT_EQ(bar->Max, -7);
    for (int p : {195, 100, 50, 5}) {  // the far end, the track, the thumb, the near end
        SCOPED_TRACE(p);
        pressAt(p);
        EXPECT_EQ(bar->Value, 0);
    }
    bar->Mouse_Wheel(0, -120);
    bar->SetPosition(3, true);
    EXPECT_EQ(bar->Value, 0);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(list->scrolledTo.empty());
}

TEST_F(ScrollBar, PressesPageStepOrStartADragByZone) {
    for (bool isVertical : {true, false}) {
        SCOPED_TRACE(isVertical ? "vertical" : "horizontal");
        isVertical ? vertical(100) : horizontal(100);
        bar->SetPosition(50, false);
        // The thumb is 42 long between two 16-pixel caps; at value 50 of 100 its top lands at 28,
        // 12 past the upper cap.
        const std::int64_t c = bar->CalculateTop();
        EXPECT_EQ(c, 28);
        struct Case {
            std::int64_t p;
            bool drag;
            std::int64_t value;
        };
        // A press on an end cap steps by 10 on a vertical bar and by 1 on a horizontal one; on the
        // track it pages by LargeChange, 10, either way.
        const std::int64_t end = isVertical ? 10 : 1;
        // Each zone edge is tried from both sides: c-1 pages back, c through c+42 start a drag,
        // c+43 pages on; 15 and 0 are the upper cap, 85 and 99 the lower; 16 and 84 are track.
        const Case cases[] = {
            {c - 1, false, 40},    {c, true, 50},        {c + 42, true, 50},    {c + 43, false, 60},
            {15, false, 50 - end}, {0, false, 50 - end}, {85, false, 50 + end}, {99, false, 50 + end},
            {16, false, 40},       {84, false, 60},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(k.p);
            bar->SetPosition(50, false);
            EXPECT_EQ(pressAt(k.p), k.drag);
            EXPECT_EQ(bar->Value, k.value);
        }
    }
}

TEST_F(ScrollBar, APressOnATiedBarFirstRereadsTheList) {
    auto list = tie(50, 100, 20);
    bar->SetMax(true);
    bar->SetPosition(40, false);
    // 20 rows with 5 fitting gives Max 20 - 5 + 1 = 16, below the current 40.
    list->rows = 20;  // the list shrank: Max 16
    // The press at 95, on the lower cap, first rereads the list: 40 clamps to 16, the step down
    // stays clamped at 16, and the list is told 16.
    pressAt(95);
    EXPECT_EQ(bar->Max, 16);
    EXPECT_EQ(bar->Value, 16);
    EXPECT_EQ(list->scrolledTo.back(), 16);
}

TEST_F(ScrollBar, DragsFollowTheThumbsCentreAndClampAtBothEnds) {
    struct Case {
        int p;
        std::int64_t value;
    };
    // Drags set an absolute position, so the cases can run on without a reset; the thumb's centre
    // travels 37 to 63, 26 pixels for 0 to 100, and 45 lands at 30.
    const Case cases[] = {{50, 50}, {37, 0}, {63, 100}, {-400, 0}, {5000, 100}, {45, 30}};
    for (bool isVertical : {true, false}) {
        isVertical ? vertical(100) : horizontal(100);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.p);
            dragTo(c.p);
            EXPECT_EQ(bar->Value, c.value);
        }
    }
}

TEST_F(ScrollBar, TheWheelStepsByOneAndLeavesTheTurnToTheParent) {
    // A negative dy steps the value up by one and any positive dy, even 3, steps it down; dx is
    // ignored; Mouse_Wheel returns false every time.
    bar->SetPosition(50, false);
    EXPECT_FALSE(bar->Mouse_Wheel(0, -120));
    EXPECT_EQ(bar->Value, 51);
    EXPECT_FALSE(bar->Mouse_Wheel(0, 120));
    EXPECT_FALSE(bar->Mouse_Wheel(0, 3));
    EXPECT_EQ(bar->Value, 49);
    EXPECT_FALSE(bar->Mouse_Wheel(120, 0));
    EXPECT_EQ(bar->Value, 49);

    // Qt's turn away from the user is the controls' negative dy: it raises.
    QWheelEvent away(QPointF(8, 50), QPointF(8, 50), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // The Qt event carries +120 and moves the value from 49 up to 50; it is left unaccepted, so Qt
    // can pass it on to the parent.
    QApplication::sendEvent(bar, &away);
    EXPECT_EQ(bar->Value, 50);
    EXPECT_FALSE(away.isAccepted());
}

TEST_F(ScrollBar, OnlyAPressOnTheThumbIsFollowedByDrags) {
    // The host is shown so that the sent mouse events reach the bar.
    host.show();
    auto send = [&](QEvent::Type type, int y, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(8, y), bar->mapToGlobal(QPointF(8, y)), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    send(QEvent::MouseButtonPress, 20, Qt::LeftButton);  // the thumb at 16..58
    send(QEvent::MouseMove, 50, Qt::LeftButton);
    EXPECT_EQ(bar->Value, 50);
    send(QEvent::MouseButtonRelease, 50, Qt::NoButton);
    // After the release a move, even with the button reported held, no longer drags.
    send(QEvent::MouseMove, 63, Qt::LeftButton);
    EXPECT_EQ(bar->Value, 50);

    send(QEvent::MouseButtonPress, 90, Qt::LeftButton);  // the lower end pages
    EXPECT_EQ(bar->Value, 60);
    send(QEvent::MouseMove, 37, Qt::LeftButton);
    EXPECT_EQ(bar->Value, 60) << "no drag after a page click";
    send(QEvent::MouseButtonRelease, 37, Qt::NoButton);
}

TEST_F(ScrollBar, BarsWithNothingToDivideByPaintAndIgnoreDrags) {
    // The skin must exist while the bars below paint.
    test::SolidSkin skin;
    struct Case {
        const char* what;
        bool isVertical;
        int length;
        std::int64_t max;
    };
    // 74 is two 16-pixel caps plus a 42-pixel thumb, so a bar that long or shorter leaves the
    // thumb no travel; Max 0 or below leaves nothing to map onto.
    const Case cases[] = {
        {"Max 0 on a 60-long bar", true, 60, 0}, {"Max 0, horizontal", false, 60, 0}, {"negative Max", true, 200, -5},
        {"exactly 74 long", true, 74, 100},      {"shorter than 74", false, 50, 100}, {"no length", true, 0, 100},
        {"no length, horizontal", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.isVertical ? vertical(c.length) : horizontal(c.length);
        bar->Max = c.max;
        bar->Value = 0;
        // In every such case the thumb's top sits right after the upper cap, the track images
        // build, painting completes, and no drag moves the value or raises Changed.
        EXPECT_EQ(bar->CalculateTop(), 16);
        bar->fScroll_Ver();
        bar->fScroll_Hor();
        test::paintedOver(*bar, Qt::black);
        for (int p : {-50, 0, 20, 37, 59, 500}) dragTo(p);
        EXPECT_EQ(bar->Value, 0);
        EXPECT_TRUE(changes.empty());
    }
}

class ScrollBarPainting : public ScrollBar {
protected:
    test::SolidSkin skin;
    // Pixels are masked to RGB, so alpha plays no part in any comparison.
    static QRgb colourOf(Skin picture) { return test::SolidSkin::colour(picture) & 0xFFFFFF; }
    static QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
};

TEST_F(ScrollBarPainting, AVerticalBarHasItsCapsAndTheThumbOnAGreyTrack) {
    // The painted layout: upper cap rows 0 to 15, grey track 16 to 27, thumb 28 to 69 (42 rows),
    // grey 70 to 83, lower cap 84 to 99.
    bar->SetPosition(50, false);  // thumb offset 12
    const QImage image = test::paintedOver(*bar, Qt::black);
    EXPECT_EQ(at(image, 8, 0), colourOf(Skin::Top_Ver));
    EXPECT_EQ(at(image, 8, 15), colourOf(Skin::Top_Ver));
    EXPECT_EQ(at(image, 8, 16), 0x808080u);
    EXPECT_EQ(at(image, 0, 27), 0x808080u);
    EXPECT_EQ(at(image, 0, 28), colourOf(Skin::Thumb_Ver));
    EXPECT_EQ(at(image, 15, 69), colourOf(Skin::Thumb_Ver));
    EXPECT_EQ(at(image, 15, 70), 0x808080u);
    EXPECT_EQ(at(image, 8, 83), 0x808080u);
    EXPECT_EQ(at(image, 8, 84), colourOf(Skin::Bottom_Ver));
    EXPECT_EQ(at(image, 8, 99), colourOf(Skin::Bottom_Ver));
    EXPECT_EQ(test::countOf(image, colourOf(Skin::Thumb_Ver)), 16 * 42);

    // The track image is the 100-pixel length less the two 16-pixel caps, 68; a 32-long bar has no
    // track, yet a 20-long bar still yields a 10-row image.
    EXPECT_EQ(bar->fScroll_Ver().size(), QSize(16, 68));
    vertical(32);
    EXPECT_TRUE(bar->fScroll_Ver().isNull()) << "no track between the caps";
    vertical(20);
    EXPECT_EQ(bar->fScroll_Ver().size(), QSize(16, 10));
}

TEST_F(ScrollBarPainting, AHorizontalBarOutlinesItsTrackAndCentresTheCaptionOnTheThumb) {
    horizontal(280);
    // The thumb starts 84 past the left cap's end at 16, so it covers x 100 to 141.
    bar->SetPosition(41, false);  // thumb offset 84: x 100..141
    bar->GetCaption = [this] { return QString::number(bar->Value) + " %"; };
    const QImage image = test::paintedOver(*bar, Qt::black);
    EXPECT_EQ(at(image, 0, 8), colourOf(Skin::Left_Hor));
    EXPECT_EQ(at(image, 279, 8), colourOf(Skin::right_Hor));
    EXPECT_EQ(at(image, 264, 8), colourOf(Skin::right_Hor));
    // The track has a 0x616161 outline on its ends and on both edge rows; the grey fill starts
    // inside it, at (17, 1).
    for (QPoint outline : {QPoint(16, 8), QPoint(263, 8), QPoint(50, 0), QPoint(50, 15), QPoint(200, 15)})
        EXPECT_EQ(at(image, outline.x(), outline.y()), 0x616161u) << outline.x() << "," << outline.y();
    EXPECT_EQ(at(image, 17, 1), 0x808080u);
    EXPECT_EQ(at(image, 99, 8), 0x808080u);
    EXPECT_EQ(at(image, 100, 0), colourOf(Skin::Thumb_Hor));
    EXPECT_EQ(at(image, 141, 15), colourOf(Skin::Thumb_Hor));
    EXPECT_EQ(at(image, 142, 8), 0x808080u);

    // The caption's box is taken from the pixels inside the thumb that differ from the thumb's
    // colour; some of them must be white.
    const QRect caption = test::inkBox(image, colourOf(Skin::Thumb_Hor), QRect(100, 0, 42, 16));
    ASSERT_FALSE(caption.isEmpty());
    EXPECT_GT(test::countOf(image, 0xFFFFFF, caption), 0);
    EXPECT_LE(std::abs((caption.left() - 100) - (141 - caption.right())), 2) << "centred on the thumb";
    EXPECT_LE(caption.bottom(), 11) << "baseline 12";
}

TEST_F(ScrollBarPainting, AHorizontalThumbWithoutACaptionIsBare) {
    horizontal(280);
    const QImage image = test::paintedOver(*bar, Qt::black);
    // With no GetCaption set, all 42 by 16 pixels of the thumb at value 0 keep the thumb's colour.
    EXPECT_EQ(test::countOf(image, colourOf(Skin::Thumb_Hor), QRect(16, 0, 42, 16)), 42 * 16);
}

TEST_F(ScrollBarPainting, AHorizontalBarNarrowerThan33BuildsAOnePixelTrack) {
    // Widths 0, 20, 32 and 33 all give a one-pixel track image and 34 gives two, and each still
    // paints.
    for (int width : {32, 20, 0}) {
        SCOPED_TRACE(width);
        horizontal(width);
        EXPECT_EQ(bar->fScroll_Hor().size(), QSize(1, 16));
        test::paintedOver(*bar, Qt::black);
    }
    horizontal(33);
    EXPECT_EQ(bar->fScroll_Hor().size(), QSize(1, 16));
    horizontal(34);
    EXPECT_EQ(bar->fScroll_Hor().size(), QSize(2, 16));
}

TEST(TiedTable, AWheelTurnOrAPageClickScrollsTheTablesFirstVisibleRowToTheValue) {
    test::ensureQtApplication();
    QWidget window;
    window.resize(300, 200);
    auto* table = new QTableWidget(40, 2, &window);
    table->setGeometry(0, 0, 200, 120);
    // Rows are held at 20 pixels high, so 6 of the 40 fit in the 120-pixel table.
    table->verticalHeader()->setMinimumSectionSize(5);
    table->verticalHeader()->setDefaultSectionSize(20);
    auto* bar = new LscrollClass(&window);
    bar->setGeometry(200, 0, 16, 100);
    // scrollListOf ties the bar to the real table, so the bar's values must move the table's first
    // visible row.
    bar->LSB = scrollListOf(table);
    bar->SetMax(true);
    window.show();
    QApplication::processEvents();

    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->Max, 35);  // 40 rows, 6 fit in 120
    // SetMax sized the bar to the table's 120-pixel height, over the 100 it was given.
    EXPECT_EQ(bar->height(), 120);

    QWheelEvent away(QPointF(8, 50), bar->mapToGlobal(QPointF(8, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar, &away);
    // A turn away raises the value to 1, and the table's own scroll bar and its top row follow.
    EXPECT_EQ(bar->Value, 1);
    EXPECT_EQ(table->verticalScrollBar()->value(), 1);
    EXPECT_EQ(table->rowAt(0), 1);

    // At 110 the press falls in the lower cap of the now 120-long bar, and steps 1 to 11.
    bar->Mouse_Down(8, 110);  // the lower end: + LargeChange
    EXPECT_EQ(bar->Value, 11);
    EXPECT_EQ(table->rowAt(0), 11);

    // After the table is deleted, the list that LSB still holds reports no rows, so SetMax hides
    // the bar.
    delete table;
    bar->SetMax(true);
    bar->SetPosition(5, true);
    EXPECT_TRUE(bar->isHidden()) << "a list that is gone has no rows";
}

}  // namespace
}  // namespace vx
