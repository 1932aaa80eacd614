// Drags of an overview grid through the program coordinator in Qt,
// offscreen: what the launcher is handed (the editor's own type only, the
// coordinator's picture), which drags another grid takes, and the time of a
// large library drag start.
#include <gtest/gtest.h>

#include <QDrag>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "app/ui/molcd.h"
#include "librarian/drag_coordinators.h"
#include "librarian/grid_list_box.h"
#include "librarian/module_list.h"
#include "librarian/ui/drag_coordinator_picture.h"
#include "librarian/ui/drag_mime.h"
#include "librarian/ui/owner_drawn_list_view.h"
#include "params/declaration_module.h"
#include "support/fake_owner_drawn_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/services_fixture.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using New_LIBW_Module::DRAG_P;

// The colour the drag picture must contain somewhere.
constexpr QRgb kGold = 0xECB613;

// An overview grid whose drag start a test can call.
class OverviewGrid : public ListViewWith<List_prgBox_Class> {
public:
    using ListViewWith::ListViewWith;
    using OwnerDrawnListView::startDrag;
};

// Two grids of bank 1 side by side in a 640 by 400 window: the source at x 0 and the target at x
// 320, each 300 by 380.
class CoordinatorDrags : public test::ServicesFixture {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        ServicesFixture::SetUp();
        test::resetIntakeState();
        // Fresh coordinators each test, so drag counts and noted rows start from nothing.
        DRAG_P = std::make_unique<drag_Class_Prg>();
        New_LIBW_Module::DRAG_C = std::make_unique<drag_Class_Cmb>();
        // Bank 1's 128 programs get 400-byte records and names B0 to B127; the drag checks look
        // for these names.
        for (int s = 0; s < 128; ++s) {
            T4_Program& p = DM::T4_PROG[1][static_cast<std::size_t>(s)];
            p.SetData(test::counting(400, static_cast<std::uint8_t>(s)));
            p.SetName("B" + std::to_string(s));
        }
        window = std::make_unique<QWidget>();
        window->resize(640, 400);
        source = place(0);
        target = place(320);
        window->show();
    }
    void TearDown() override {
        // Removing the launcher keeps a later drag from calling a lambda that holds references to
        // this test's destroyed locals.
        setDragLauncher({});
        window.reset();
        test::resetIntakeState();
        ServicesFixture::TearDown();
    }

    // A grid of bank B wired as the program banks panel wires its grids.
    OverviewGrid* place(int x) {
        // The window is the view's Qt parent, so window.reset() deletes both grids.
        auto* view = new OverviewGrid(window.get());
        view->setGeometry(x, 0, 300, 380);
        auto& box = view->core();
        box.events.get_BankNo = [&box](long long row) { return box.BANK[static_cast<std::size_t>(row)]; };
        box.events.get_ProgNo = [&box](long long row) { return box.PROG[static_cast<std::size_t>(row)]; };
        // A row drag goes to the program coordinator as an overview drag of bank 1.
        box.events.DragRow = [view](DragItem& item, long long row) {
            return DRAG_P->drag_row_PRG(*view, item, DragTag::kOverview, 1, row);
        };
        // A drag over a row records that row as the coordinator's target and returns false.
        box.events.DragOver = [view](int x, int y, const DragItem&, int) {
            DRAG_P->Source_B(1, view->rowAt(x, y));
            return false;
        };
        // Each drop that reaches the host is recorded, so the tests can count what got through.
        box.events.DropObject = [this](const DragItem& item, int) { drops.push_back(item); };
        view->dragPicture = [](long long) { return get_DragPicture(DragKind::Program); };
        box.Event_Open();
        // Opening and filling with bank 1 makes each row's bank and program numbers come from the
        // box's arrays.
        box.Populate_Bank(1);
        view->acceptOwnDrops(true);
        return view;
    }

    // Drag enter, move and drop of data at row 4 of the target grid; true
    // when the enter was accepted.
    bool dragOntoTarget(const QMimeData& data) {
        // Row 4's centre, so an accepted drop marks row 4 as the target.
        const QPoint at = target->visualRect(target->model()->index(4, 0)).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The enter starts refused, so its accepted state can only come from the target's own
        // handler.
        enter.setAccepted(false);
        QApplication::sendEvent(target->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target->viewport(), &drop);
        return enter.isAccepted();
    }

    std::unique_ptr<QWidget> window;
    OverviewGrid* source = nullptr;
    OverviewGrid* target = nullptr;
    std::vector<DragItem> drops;
};

TEST_F(CoordinatorDrags, AGridDragCarriesOnlyTheEditorsTypeAndTheCoordinatorsPicture) {
    test::SolidSkin skin;
    source->selectRows({2, 5});
    struct Launched {
        QStringList formats;
        QSize pixmap;
        QImage picture;
        std::optional<DragItem> item;
        bool takenWhileLive = false;
    } launched;
    std::unique_ptr<QMimeData> copy;
    // The launcher is called instead of a real drag; inside it the picture and data are recorded
    // and a drop on the target is made while the drag is still live.
    setDragLauncher([&](QDrag& drag, Qt::DropActions) {
        launched.formats = drag.mimeData()->formats();
        launched.pixmap = drag.pixmap().size();
        launched.picture = drag.pixmap().toImage();
        launched.item = ownDragItem(drag.mimeData());
        launched.takenWhileLive = dragOntoTarget(*drag.mimeData());
        // A copy of the data is kept so it can be dropped again after the drag ends.
        copy = dragMimeData(*launched.item);
    });
    // Rows 2 and 5 are selected before the drag starts.
    source->startDrag(Qt::CopyAction | Qt::MoveAction);

    EXPECT_EQ(launched.formats, QStringList{kDragMimeType});
    ASSERT_TRUE(launched.item);
    EXPECT_EQ(launched.item->text, "drag prx prg");
    EXPECT_EQ(launched.item->kind, DragKind::Program);
    EXPECT_EQ(launched.pixmap, QSize(160, 48));
    EXPECT_EQ(launched.picture.depth(), 32);
    // The bottom-right pixel at (150, 40) must be the skin's LCD colour.
    EXPECT_EQ(launched.picture.pixel(150, 40) & 0xFFFFFF, test::SolidSkin::colour(Skin::MoLCD) & 0xFFFFFF);
    bool gold = false;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 160; ++x) gold |= (launched.picture.pixel(x, y) & 0xFFFFFF) == kGold;
    EXPECT_TRUE(gold);

    // The drop on the other grid reached its host while the drag was live,
    // with the row under the pointer noted as the target.
    EXPECT_TRUE(launched.takenWhileLive);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops.front(), *launched.item);
    // Two rows were dragged, the last being B5; exBn_A is the source bank 1, exPr_A the first
    // selected row 2, and exPr_B the target row 4.
    EXPECT_EQ(DRAG_P->DRAG_COUNT, 2);
    EXPECT_EQ(DRAG_P->DRAG.back().trimName(), "B5");
    EXPECT_EQ(DRAG_P->exBn_A, 1);
    EXPECT_EQ(DRAG_P->exPr_A, 2);
    EXPECT_EQ(DRAG_P->exPr_B, 4);

    // Once the drag is over, the same data is stale.
    EXPECT_FALSE(dragOntoTarget(*copy));
    EXPECT_EQ(drops.size(), 1u);
}

TEST_F(CoordinatorDrags, AnyDragButTheLiveOneOfTheKindIsRefusedBeforeItReachesTheCoordinator) {
    // This drag is ended before the live one starts, so its id is no longer current.
    const DragItem ended{"drag prx prg", DragKind::Program, DragRegistry::start()};
    DragRegistry::end(ended.id);
    const DragItem live{"drag prx prg", DragKind::Program, DragRegistry::start()};
    struct Case {
        const char* what;
        std::unique_ptr<QMimeData> data;
        bool taken;
    };
    std::vector<Case> cases;
    cases.push_back({"own type, live, programs", dragMimeData(live), true});
    cases.push_back({"a drag that has ended", dragMimeData(ended), false});
    // The same live id but of the combo kind.
    cases.push_back({"the other kind", dragMimeData({live.text, DragKind::Combo, live.id}), false});
    auto text = std::make_unique<QMimeData>();
    // Plain text holding the live item's own encoding is still refused.
    text->setText(QString::fromStdString(encodeDragItem(live)));
    cases.push_back({"text/plain", std::move(text), false});
    auto file = std::make_unique<QMimeData>();
    file->setUrls({QUrl::fromLocalFile("/tmp/bank.syx")});
    cases.push_back({"a file", std::move(file), false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a reset coordinator with no noted target, where exPr_B reads -1.
        DRAG_P->reset();
        drops.clear();
        EXPECT_EQ(dragOntoTarget(*c.data), c.taken);
        EXPECT_EQ(drops.size(), c.taken ? 1u : 0u);
        EXPECT_EQ(DRAG_P->exPr_B, c.taken ? 4 : -1);
    }
}

TEST_F(CoordinatorDrags, TimeOfADragStartOverTwentyThousandLibraryRows) {
    constexpr long long kRows = 20000;
    Bytes block = test::counting(400);
    T4_Program named;
    for (long long i = 0; i < kRows; ++i) {
        named.SetData(block);
        named.SetName("L" + std::to_string(i));
        Bytes b = named.GetData();
        ASSERT_TRUE(Module_List::P_LIB.AddItem(b, 7));
    }
    Module_List::P_LIB.Current_Cat = 7;
    // A fake list of 20000 rows with every row selected.
    test::FakeOwnerDrawnList list;
    list.rows = kRows;
    for (long long i = 0; i < kRows; ++i) list.selected.push_back(i);

    // The fonts and the LCD picture are loaded long before a drag in the
    // running editor.
    DRAG_P->add_Program(named, true);
    get_DragPicture(*DRAG_P);

    QElapsedTimer timer;
    timer.start();
    DragItem item;
    const bool started = DRAG_P->drag_row_LIBLIST(item, list, 7, 0);
    // The time up to here covers copying the rows; the next reading adds drawing the picture.
    const double copies = double(timer.nsecsElapsed()) / 1e6;
    const QImage picture = get_DragPicture(*DRAG_P);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("[ perf ] drag start over %lld library rows: %.2f ms, of which copies %.2f ms\n", kRows, ms, copies);
    EXPECT_TRUE(started);
    EXPECT_EQ(DRAG_P->DRAG_COUNT, kRows);
    // The last copy is the last library row, L19999.
    EXPECT_EQ(DRAG_P->DRAG.back().trimName(), "L19999");
    EXPECT_EQ(picture.size(), QSize(160, 48));
}

}  // namespace
}  // namespace vx
