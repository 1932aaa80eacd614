// The overview and generator list boxes as real list views offscreen, in a
// host that paints the rows and answers the row questions from the store.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "librarian/grid_list_box.h"
#include "librarian/ui/owner_drawn_list_view.h"
#include "support/editor_fixture.h"
#include "support/ui/qt_application.h"
#include "widgets/draw_surface.h"

namespace vx {
namespace {

// This is the colour the host paints row 0 with. It is compared with rendered pixels.
const QRgb kHostPaint = qRgb(0x12, 0x9A, 0x34);

// The window is 320 by 620 and holds a single 300 by 600 view at (10, 10), so the rows fit without
// scrolling.
class GridListViewTest : public test::EditorTest {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(320, 620);
    }
    void TearDown() override {
        window.reset();
        test::EditorTest::TearDown();
    }

    // The generator panels' way: rows answered from the row store; row 0
    // painted in the host's colour.
    template <class View>
    View* place() {
        // The events are wired before Event_Open. The row lambdas capture box by reference and
        // read BANK and PROG, which Populate_Bank and Populate_Cat fill.
        auto* view = new View(window.get());
        view->setGeometry(10, 10, 300, 600);
        auto& box = view->core();
        box.events.get_BankNo = [&box](long long row) { return box.BANK[static_cast<std::size_t>(row)]; };
        box.events.get_ProgNo = [&box](long long row) { return box.PROG[static_cast<std::size_t>(row)]; };
        // Each action is recorded as "bank,row", so a sequence of clicks and keys can be compared
        // as strings.
        box.events.ACTION = [this](long long b, long long n) {
            actions.push_back(std::to_string(b) + "," + std::to_string(n));
        };
        // The pop-up records bank, row and the click's x and y. The test shows the coordinates are
        // relative to the cell.
        box.events.Pop_Menu = [this](long long b, long long n, long long x, long long y) {
            menus.push_back({b, n, x, y});
        };
        box.events.CellPaint = [](DrawSurface& g, long long row, bool) {
            if (row == 0) g.fill({0, 0, int(g.width()), int(g.height())}, Rgb{0x12, 0x9A, 0x34});
        };
        box.Event_Open();
        window->show();
        return view;
    }

    static QPoint centreOf(OwnerDrawnListView& view, int row) {
        return view.visualRect(view.model()->index(row, 0)).center();
    }

    std::unique_ptr<QWidget> window;
    std::vector<std::string> actions;
    std::vector<std::vector<long long>> menus;
};

using ProgramListView = ListViewWith<List_prgBox_Class>;
using ComboListView = ListViewWith<List_cmbBox_Class>;

TEST_F(GridListViewTest, ClicksAndArrowKeysRaiseOneActionEachAndTheRightButtonThePopUp) {
    auto* view = place<ProgramListView>();
    view->core().Populate_Bank(3);
    // A click on row 9 of bank 3 must raise exactly one action. A second click on the selected row
    // raises none.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(*view, 9));
    EXPECT_EQ(actions, std::vector<std::string>{"3,9"});
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(*view, 9));
    EXPECT_EQ(actions.size(), 1u) << "the selected row again";
    // The Down key moves the selection from row 9 to row 10 and raises its own action.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(actions, (std::vector<std::string>{"3,9", "3,10"}));

    const QRect cell = view->visualRect(view->model()->index(4, 0));
    // A right click 25 by 7 pixels into row 4's cell must give a single pop-up with those
    // cell-relative coordinates.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cell.topLeft() + QPoint(25, 7));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0], (std::vector<long long>{3, 4, 25, 7}));
}

TEST_F(GridListViewTest, ListsOpenAtTheirDefaultHeightsAndTheHostPaintsTheRows) {
    auto* combos = place<ComboListView>();
    combos->core().Populate_Bank(0);
    // The combo list's rows open 60 pixels tall without any OpenMe handler.
    EXPECT_EQ(combos->visualRect(combos->model()->index(0, 0)).height(), 60);

    auto* view = new ProgramListView(window.get());
    view->setGeometry(10, 10, 300, 600);
    // OpenMe and CellPaint are set before Event_Open, and the 32-pixel rows checked below come
    // from this handler.
    view->core().events.OpenMe = [view] { view->setRowHeight(32); };
    view->core().events.CellPaint = [](DrawSurface& g, long long row, bool) {
        if (row == 0) g.fill({0, 0, int(g.width()), int(g.height())}, Rgb{0x12, 0x9A, 0x34});
    };
    view->core().Event_Open();
    view->core().Populate_Bank(0);
    EXPECT_EQ(view->visualRect(view->model()->index(0, 0)).height(), 32);
    QImage image(view->viewport()->size(), QImage::Format_RGB32);
    view->viewport()->render(&image);
    // With 32-pixel rows, y 16 falls inside row 0, which the host painted. y 48 falls in row 1,
    // which it did not.
    EXPECT_EQ(image.pixel(150, 16), kHostPaint);
    EXPECT_NE(image.pixel(150, 48), kHostPaint);
}

// The time for a category fill across four banks (4 × 128 = 512 rows) and the first render is
// printed, not asserted. Only the row count is checked.
TEST_F(GridListViewTest, TimeOfACategoryFillOverFourBanksAndTheFirstPaint) {
    // Every program gets the same all-zero block, so the fill works on uniform data.
    for (auto& bank : Declaration_Module::T4_PROG)
        for (auto& p : bank) p.SetData(Bytes(400, 0));
    auto* view = place<ProgramListView>();
    QImage image(view->viewport()->size(), QImage::Format_RGB32);
    QElapsedTimer timer;
    timer.start();
    view->core().Populate_Cat(0);
    view->viewport()->render(&image);
    std::printf("category fill of 512 rows and first paint: %.2f ms\n", double(timer.nsecsElapsed()) / 1e6);
    EXPECT_EQ(view->model()->rowCount(), 512);
}

}  // namespace
}  // namespace vx
