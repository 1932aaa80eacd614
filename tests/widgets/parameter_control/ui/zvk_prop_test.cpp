// The "Control Property" window: one at a time, listing the set-up of the
// control it was last asked for.
#include "widgets/parameter_control/ui/zvk_prop.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "support/ui/qt_application.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

// Reads every row of the single window's table as name and value text, in table order.
Rows shown() {
    Rows out;
    QTableWidget* lb = ZVKprop::instance().LB();
    for (int r = 0; r < lb->rowCount(); ++r)
        out.emplace_back(lb->item(r, 0)->text().toStdString(), lb->item(r, 1)->text().toStdString());
    return out;
}

class ZVKpropTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    // Deletes any window left over, so each test starts with none.
    void TearDown() override {
        if (ZVKprop* w = ZVKprop::existing()) delete w;
    }
};

// One control has a negative left and is visible; the other is hidden and has an empty caption, to
// exercise "N" and an empty cell.
TEST_F(ZVKpropTest, ListsTheTwelvePropertiesOfTheLastControlAskedFor) {
    ZvkCon split;
    split.InitBounds(-4, 58, 65, 64, true);
    split.InitParams(99, "Split Point", 0, 127, ZvkCon::kValueField, 111, 110, 3);
    ZvkCon hidden;
    hidden.InitBounds(20, 30, 40, 50, false);
    hidden.InitParams(7, "", 0, 1, ZvkCon::kSwitch, 10, 0, 10);

    PROPERT(split);
    // Some row names carry a trailing space, and the window shows them exactly as they are.
    EXPECT_EQ(shown(), (Rows{{"Left", "-4"},
                             {"Top ", "58"},
                             {"Width", "65"},
                             {"Height", "64"},
                             {"Visible ", "Y"},
                             {"Index ", "99"},
                             {"Caption ", "Split Point"},
                             {"Min ", "0"},
                             {"Max ", "127"},
                             {"CntType ", "0"},
                             {"ValueLabWidth ", "110"},
                             {"Param ", "111"}}));
    // A second request replaces the rows with the new control's.
    PROPERT(hidden);
    const Rows rows = shown();
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[4].second, "N");
    EXPECT_EQ(rows[6].second, "");
    // kSwitch is listed as "1" where kValueField was "0".
    EXPECT_EQ(rows[9].second, "1");
}

TEST_F(ZVKpropTest, IsOneFixedWindowThatClosingDestroysAndTheNextCallMakesAgain) {
    ZvkCon c;
    c.InitParams(1, "Level", 0, 127, ZvkCon::kKnob, 15, 0, 8);
    PROPERT(c);
    QPointer<ZVKprop> first = ZVKprop::existing();
    ASSERT_TRUE(first);
    // A repeated request must reuse the window that already exists.
    PROPERT(c);
    EXPECT_EQ(ZVKprop::existing(), first.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "Control Property");
    EXPECT_EQ(first->size(), QSize(271, 394));
    EXPECT_EQ(first->minimumSize(), first->maximumSize());  // not resizable
    EXPECT_FALSE(first->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QTableWidget* lb = first->LB();
    EXPECT_EQ(lb->columnCount(), 2);
    EXPECT_EQ(lb->columnWidth(0), 200);
    EXPECT_FALSE(lb->horizontalHeader()->isVisible());
    EXPECT_EQ(lb->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Closing schedules deletion; the wait and the posted DeferredDelete events make it happen
    // now, so the QPointer empties.
    first->close();
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    EXPECT_EQ(ZVKprop::existing(), nullptr);
    // After destruction the next request makes a new window with all twelve rows.
    PROPERT(c);
    EXPECT_NE(ZVKprop::existing(), nullptr);
    EXPECT_EQ(shown().size(), 12u);
}

}  // namespace
}  // namespace vx
