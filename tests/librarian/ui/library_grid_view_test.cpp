// The library grids as list views offscreen, on pictures of one colour each:
// the selection's blue, the send icon, the black below the last row, the
// exact fit of the frame, a click on the icon, a disabled grid, a drop of the
// library file type, and the times of a 50,000-record category.
#include "librarian/ui/library_grid_view.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/ui/molcd.h"
#include "support/editor_fixture.h"
#include "support/library_grid_host.h"
#include "support/ui/held_key.h"
#include "support/ui/qt_application.h"
#include "support/wire_messages.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// One colour per drawn part, so a single pixel read tells which part is there: the selection, the
// injected LCD background, the send icon, and the black below the rows.
const QRgb kSelected = qRgb(0x00, 0x78, 0xD7);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kLcd = qRgb(0x20, 0x40, 0x60);
const QRgb kIcon = qRgb(0xFF, 0x00, 0xFF);

class LibraryGridViewTest : public test::EditorTest {
protected:
    // The LCD and send-icon pictures are replaced by plain fills before any painting, and three
    // program records go into category 4, which the view then displays.
    void SetUp() override {
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        QImage lcd(256, 64, QImage::Format_RGB32);
        lcd.fill(kLcd);
        _x_MoLCD::inject(lcd);
        _x_MoLCD_sm::inject(lcd.copy(0, 0, 256, 20));
        // The icon is 43 by 15, so a point 20 across and 7 down from its corner lies inside it.
        QImage icon(43, 15, QImage::Format_RGB32);
        icon.fill(kIcon);
        _x_SendPh_up::inject(icon);
        for (int i = 0; i < 3; ++i) {
            T4_Program p;
            p.SetData(test::counting(400, static_cast<std::uint8_t>(i)));
            p.SetName("Row " + std::to_string(i));
            Bytes b = p.GetData();
            Module_List::P_LIB.AddItem(b, 4);
        }
        window = std::make_unique<QWidget>();
        window->resize(320, 600);
        // The view is placed 307 wide at y 10. The host holds the drops it receives, the
        // autoAudition switch and parentHeight, set to the window's 600.
        view = new ProgramLibraryGridView(window.get());
        view->setGeometry(0, 10, 307, 100);
        host.emplace(view->grid());
        host->parentHeight = 600;
        view->grid().Event_Open();
        window->show();
        view->grid().fun_DisplayCat(4);
        QCoreApplication::processEvents();
    }
    // The host is released before the window that owns the view, and then the injected pictures
    // are restored.
    void TearDown() override {
        host.reset();
        window.reset();
        _x_MoLCD::reset();
        _x_MoLCD_sm::reset();
        _x_SendPh_up::reset();
        test::EditorTest::TearDown();
    }

    // Renders only the viewport, onto white, so each pixel is the list's own drawing.
    QImage picture() {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        view->viewport()->render(&image);
        return image;
    }
    // A point at (x, y) inside the row's cell, in viewport coordinates.
    QPoint inRow(int row, int x, int y) const {
        return view->visualRect(view->model()->index(row, 0)).topLeft() + QPoint(x, y);
    }

    std::unique_ptr<QWidget> window;
    ProgramLibraryGridView* view = nullptr;
    std::optional<test::LibraryGridHost<ProgramLibraryKind>> host;
};

TEST_F(LibraryGridViewTest, TheRowsFitTheFrameExactlyAndTheIconShowsOnlyWhileAutoAuditionIsOff) {
    // Three 48-pixel rows give a 144-pixel viewport, and the view grows from 100 to fit them plus
    // the frame, so no scroll bar is needed.
    EXPECT_EQ(view->height(), 3 * 48 + 4);
    EXPECT_EQ(view->viewport()->height(), 3 * 48) << "a two-pixel frame on each side";
    EXPECT_FALSE(view->verticalScrollBar()->isVisible());

    view->grid().list().selectRows({1});
    QImage image = picture();
    // At y 48 + 26 the point is in row 1, which is selected; at y 26 it is in row 0, which is not.
    EXPECT_EQ(image.pixel(150, 48 + 26), kSelected);
    EXPECT_EQ(image.pixel(150, 26), kLcd);
    // The icon sits at (240, 8) of the cell.
    EXPECT_EQ(image.pixel(240 + 20, 8 + 7), kIcon);
    EXPECT_EQ(image.pixel(240 + 20, 48 + 8 + 7), kIcon) << "on the selected row too";

    // With auto-audition on, the icon is left out, so at the icon's place row 0 shows the LCD
    // colour and row 1 the selection colour.
    host->autoAudition = true;
    image = picture();
    EXPECT_EQ(image.pixel(240 + 20, 8 + 7), kLcd);
    EXPECT_EQ(image.pixel(240 + 20, 48 + 8 + 7), kSelected);

    // An empty icon picture with auto-audition off must draw nothing at all.
    _x_SendPh_up::inject(QImage());
    host->autoAudition = false;
    image = picture();
    EXPECT_EQ(image.pixel(240 + 20, 8 + 7), kLcd) << "a missing icon draws nothing";
}

TEST_F(LibraryGridViewTest, BelowTheLastRowTheListIsBlack) {
    // With the view 400 high, the viewport holds far more than the 144 pixels of rows, so y 174
    // lies below the last row.
    view->resize(307, 400);
    const QImage image = picture();
    EXPECT_EQ(image.pixel(100, 3 * 48 + 30), kBlack);
    EXPECT_EQ(image.pixel(150, 2 * 48 + 26), kLcd);
}

TEST_F(LibraryGridViewTest, AClickOnTheIconSendsTheRowAndAClickBesideItOnlySelects) {
    // Time moves on after each click before anything is checked, so work that waits on the clock
    // has run.
    clock.advance(500);
    midi.clearLog();
    // The point (250, 15) of row 2 lies inside the icon, so the row is both selected and sent: one
    // 444-byte message goes out, and the edit buffer holds the row's data.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inRow(2, 250, 15));
    clock.advance(500);
    EXPECT_EQ(view->selectedRows(), std::vector<long long>{2});
    auto sent = test::sentMessages(midi);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), 444u);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, Module_List::P_LIB.getItem(2, 4));

    midi.clearLog();
    // The point (60, 15) is beside the icon: the row is selected and nothing is sent.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inRow(0, 60, 15));
    clock.advance(500);
    EXPECT_EQ(view->selectedRows(), std::vector<long long>{0});
    EXPECT_TRUE(test::sentMessages(midi).empty());
}

TEST_F(LibraryGridViewTest, ADisabledGridTakesNoPressButAnOwnDragStillReachesTheHost) {
    // Only the grid's own Enabled flag is cleared; the widget stays enabled, so drag events still
    // reach it.
    view->grid().Enabled = false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inRow(1, 60, 15));
    EXPECT_TRUE(view->selectedRows().empty());
    EXPECT_TRUE(view->isEnabled()) << "Qt's own switch stays on so drags still arrive";

    DragItem live{"drag bank prg", DragKind::Program, DragRegistry::start()};
    struct Case {
        const char* what;
        QMimeData* mime;
        bool taken;
    };
    // The mime objects are plain pointers, deleted at the end of each case.
    auto* own = new QMimeData;
    // The own drag's item is encoded under kDragMimeType; the file and text cases carry other data
    // and must be refused.
    const std::string payload = encodeDragItem(live);
    own->setData(kDragMimeType, QByteArray(payload.data(), qsizetype(payload.size())));
    auto* file = new QMimeData;
    file->setUrls({QUrl::fromLocalFile("/tmp/library.t4l")});
    auto* text = new QMimeData;
    text->setText("drag lib  prg");
    const std::vector<Case> cases = {{"own drag", own, true}, {"library file", file, false}, {"text", text, false}};
    const QPoint at = inRow(1, 60, 15);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host->drops.clear();
        QDragEnterEvent enter(at, Qt::CopyAction, c.mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, c.mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &dropped);
        // A taken drop reaches the host once; a refused one does not reach it at all.
        EXPECT_EQ(host->drops.size(), c.taken ? 1u : 0u);
        delete c.mime;
    }
}

// A held arrow key with "Auto Audition" on: 30 steps 20 ms apart leave no
// backlog, and the row under the cursor is on the wire within 300 ms.
TEST_F(LibraryGridViewTest, AHeldArrowKeyAuditionsOnlyTheLatestRowsAndNeverQueuesDumps) {
    // Forty more records go into category 7, so thirty steps down stay inside the category.
    for (int i = 0; i < 40; ++i) {
        T4_Program p;
        p.SetData(test::counting(400, static_cast<std::uint8_t>(50 + i)));
        Bytes b = p.GetData();
        Module_List::P_LIB.AddItem(b, 7);
    }
    host->autoAudition = true;
    view->grid().fun_DisplayCat(7);
    // Row 0 is selected first and a second passes, so its audition is done before the log is
    // cleared.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, inRow(0, 60, 15));
    clock.advance(1000);
    midi.clearLog();
    // holdKey steps the clock 30 times and returns the time of the last step, from which the 300
    // ms window for the last row is measured.
    const std::int64_t lastStep = test::holdKey(clock, *view, Qt::Key_Down, 30);
    EXPECT_EQ(view->selectedRows(), std::vector<long long>{30});
    EXPECT_LT(test::sentMessages(midi).size(), 10u) << "a dump per row passed";
    T4_Program last;
    last.SetData(Module_List::P_LIB.getItem(30, 7));
    // An empty fault list means the 444-byte dumps matched the last row's edit message within the
    // time allowed.
    EXPECT_EQ(test::seriesFaults(midi, 444, ZZZZZ::Format_Doviz_Program_Edit(last), lastStep, 300),
              std::vector<std::string>{});
    EXPECT_EQ(*DM::T4_PRGE[0].Data, *last.Data);
}

TEST_F(LibraryGridViewTest, FiftyThousandRecordsDisplaySelectAndRepaintAtOnce) {
    Bytes b = test::counting(400, 3);
    // 50,000 copies of the same 400-byte record go into category 9.
    for (int i = 0; i < 50000; ++i) Module_List::P_LIB.AddItem(b, 9);
    host->autoAudition = true;
    midi.clearLog();
    QElapsedTimer timer;
    timer.start();
    view->grid().fun_DisplayCat(9);
    // Each phase is timed separately; the times are printed, not asserted.
    const qint64 display = timer.restart();
    view->selectAll();
    const qint64 selectAll = timer.restart();
    const auto selected = view->grid().get_Selected();
    const qint64 read = timer.restart();
    (void)picture();
    const qint64 repaint = timer.restart();
    std::printf("[ timing ] 50,000 rows: display %lld ms, select all %lld ms, get_Selected %lld ms, repaint %lld ms\n",
                static_cast<long long>(display), static_cast<long long>(selectAll), static_cast<long long>(read),
                static_cast<long long>(repaint));
    EXPECT_EQ(view->model()->rowCount(), 50000);
    EXPECT_EQ(selected.size(), 50000u);
    // Select all must produce one range rather than one range per row.
    EXPECT_EQ(view->selectionModel()->selection().size(), 1) << "one range, not a row at a time";
    clock.advance(500);
    // After select-all and 500 ms, exactly one audition has been sent.
    EXPECT_EQ(test::sentMessages(midi).size(), 1u) << "only the list index is auditioned";
}

}  // namespace
}  // namespace vx
