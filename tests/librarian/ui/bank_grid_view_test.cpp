// The bank grids as list views offscreen: what they paint, a click and a
// contextual click on the simulated instrument, keys, and which drops they
// take.
#include "librarian/ui/bank_grid_view.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

#include "librarian/new_library_module.h"
#include "midi/midi_intake.h"
#include "support/editor_fixture.h"
#include "support/recording_renames.h"
#include "support/ui/held_key.h"
#include "support/ui/qt_application.h"
#include "support/wire_messages.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// The painter's selection blue (0, 120, 215), black, and the separator grey 143 (0x8F), as QRgb
// values for pixel checks.
const QRgb kSelected = qRgb(0x00, 0x78, 0xD7);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kSeparator = qRgb(0x8F, 0x8F, 0x8F);

class BankGridViewTest : public test::EditorTest {
protected:
    void SetUp() override {
        // A Qt application must exist before any widget is made.
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        MIDI_Module::installIntake();
        // Bank 1 programs and bank 0 combos are filled with counting blocks seeded by slot, so
        // each row holds different data.
        for (int s = 0; s < 128; ++s) {
            DM::T4_PROG[1][static_cast<std::size_t>(s)].SetData(test::counting(400, static_cast<std::uint8_t>(s)));
            DM::T4_COMB[0][static_cast<std::size_t>(s)].SetData(test::counting(1024, static_cast<std::uint8_t>(s)));
        }
        // Cur_SBn picks program bank 1, the bank the click below selects on the instrument.
        PM::Cur_SBn = 1;
        renames.emplace();
        window = std::make_unique<QWidget>();
        window->resize(320, 620);
    }
    void TearDown() override {
        // The window goes first, deleting its child views, before the rename recorder and the
        // editor state are torn down.
        window.reset();
        renames.reset();
        test::EditorTest::TearDown();
    }

    template <class View>
    View* place(int height = 600) {
        // Views are parented to the window, which owns and deletes them.
        auto* view = new View(window.get());
        view->setGeometry(10, 10, 300, height);
        // isAUTO is pinned to false here; the held-key test turns it on for its own views.
        view->grid().events.isAUTO = [] { return false; };
        view->grid().Event_Open();
        window->show();
        return view;
    }

    // The centre of a row's visual rectangle, where clicks and drops are aimed.
    static QPoint centreOf(OwnerDrawnListView& view, int row) {
        return view.visualRect(view.model()->index(row, 0)).center();
    }

    // Renders the viewport onto a white image, so anything the view does not paint stays white.
    static QImage picture(OwnerDrawnListView& view) {
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        view.viewport()->render(&image);
        return image;
    }

    std::unique_ptr<QWidget> window;
    std::optional<test::RecordingRenames> renames;
};

TEST_F(BankGridViewTest, TheProgramGridOpensWith128ExpandedRowsAndPaintsTheSelectionWholeWidth) {
    auto* view = place<ProgramBankGridView>();
    EXPECT_EQ(view->model()->rowCount(), 128);
    EXPECT_EQ(view->visualRect(view->model()->index(3, 0)).height(), 48);
    // Row 1 spans y 48 to 95. A pixel 4 below its top near the right edge must be blue and y 95
    // must be its separator, while row 0 at y 4 must not be blue.
    view->grid().setListindex(1);
    const QImage image = picture(*view);
    const int w = view->viewport()->width();
    EXPECT_EQ(image.pixel(w - 3, 48 + 4), kSelected) << "a selected row is the painter's blue to the right edge";
    EXPECT_EQ(image.pixel(w - 3, 48 + 47), kSeparator);
    EXPECT_NE(image.pixel(w - 3, 4), kSelected) << "an unselected row is not";
}

TEST_F(BankGridViewTest, TheComboGridOpensWithRowsOf60InTheNamesAndCategoriesLayout) {
    auto* view = place<ComboBankGridView>();
    EXPECT_EQ(view->model()->rowCount(), 128);
    // Combo rows are 60 high, which the list paints with the names-and-categories painter;
    // separators fall at y 59 and 119.
    EXPECT_EQ(view->visualRect(view->model()->index(0, 0)).height(), 60);
    const QImage image = picture(*view);
    EXPECT_EQ(image.pixel(150, 59), kSeparator);
    EXPECT_EQ(image.pixel(150, 119), kSeparator);
}

TEST_F(BankGridViewTest, BelowTheLastRowTheListIsBlackAndAHeightChangeRepaintsWithTheNewPainter) {
    // The view is 100 pixels taller than 128 rows of 20, leaving space below the last row.
    auto* view = place<ProgramBankGridView>(128 * 20 + 100);
    // 20-pixel rows use the name-only painter. Row 127's separator then sits at 20 × 127 + 19 =
    // 2559, and y 2610 below it is black.
    view->setRowHeight(20);
    const QImage image = picture(*view);
    EXPECT_EQ(image.pixel(150, 128 * 20 + 50), kBlack);
    EXPECT_EQ(image.pixel(150, 19), kSeparator);
    EXPECT_EQ(image.pixel(150, 20 * 127 + 19), kSeparator) << "row 128 ends at its own separator";
}

TEST_F(BankGridViewTest, AClickSelectsOnTheInstrumentAndItsReplyFillsTheEditBuffer) {
    // The instrument's slot 9 in bank 1 gets data different from the editor's, so the edit buffer
    // shows where its contents came from.
    instrument->programs[1][9] = test::counting(400, 200);
    auto* view = place<ProgramBankGridView>();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(*view, 9));
    // A click sends bank select 1 and program change 9, then the request message, and nothing
    // else.
    EXPECT_EQ(wire(), (Bytes{0xB0, 0x20, 0x01, 0xC0, 0x09, 0xF0, 0x01, 0x26, 0x05, 0x01, 0x09, 0xF7}));
    EXPECT_EQ(PM::Cur_SPr, 9);
    clock.advance(500);
    // Half a second later the instrument's reply has filled the program edit buffer with what the
    // instrument keeps of its data.
    EXPECT_EQ(*DM::T4_PRGE[0].Data, test::keptByInstrument(test::counting(400, 200)));
}

TEST_F(BankGridViewTest, ARightClickKeepsTheSelectionAndOpensThePopUpAtThePointer) {
    auto* view = place<ProgramBankGridView>();
    PM::Cur_SPr = 9;
    view->grid().setListindex(9);
    // The menu is answered with -1, so no item runs.
    dialogs.answerMenu(-1);
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, centreOf(*view, 3));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    // The menu is placed at the pointer, and its first option names the selected row 9 as bank B
    // slot 10, not the clicked row 3.
    EXPECT_EQ(dialogs.asked()[0].text, "cursor") << "the pointer is where the click was";
    EXPECT_EQ(dialogs.asked()[0].options[0].rfind("Copy: B-10  ", 0), 0u);
    EXPECT_EQ(view->selectedRows(), std::vector<long long>{9});
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(BankGridViewTest, ADoubleClickRenamesTheRowAndPrintableKeysAreLeftToTheWindow) {
    auto* view = place<ProgramBankGridView>();
    DM::T4_PROG[1][4].SetName("Glass Keys");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(*view, 4));
    // The first click selects row 4; the double click then opens the rename dialog with kind "BN"
    // for bank 1, row 4 and its name.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centreOf(*view, 4));
    ASSERT_FALSE(renames->opened.empty());
    EXPECT_EQ(renames->opened.back(), (test::RecordingRenames::Opened{"BN", 1, 4, "Glass Keys"}));

    // A printable key is left unaccepted, so it passes on to the window, and the selection stays
    // on row 4.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    QApplication::sendEvent(view, &letter);
    EXPECT_FALSE(letter.isAccepted());
    EXPECT_EQ(view->selectedRows(), std::vector<long long>{4});

    // The down arrow moves the selection to row 5 and makes it the current program.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->selectedRows(), std::vector<long long>{5});
    EXPECT_EQ(PM::Cur_SPr, 5);
}

// A held arrow key on "Use Loaded Data": 30 steps 20 ms apart leave no
// backlog; the row under the cursor goes out within one dump's wire time.
TEST_F(BankGridViewTest, AHeldArrowKeyAuditionsOnlyTheLatestRowsAndNeverQueuesDumps) {
    // Each run clicks row 0, lets its audition finish, clears the log and holds the down key for
    // 30 steps. The selection must end on row 30 with fewer than 10 messages sent, and the series
    // check must find no fault for the last row's dump.
    auto run = [&](auto* view, auto lastRecord, std::size_t dumpSize, std::int64_t withinMs) {
        view->grid().events.isAUTO = [] { return true; };
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centreOf(*view, 0));
        clock.advance(1000);
        midi.clearLog();
        const std::int64_t lastStep = test::holdKey(clock, *view, Qt::Key_Down, 30);
        EXPECT_EQ(view->selectedRows(), std::vector<long long>{30});
        EXPECT_LT(test::sentMessages(midi).size(), 10u) << "a dump per row passed";
        EXPECT_EQ(test::seriesFaults(midi, dumpSize, lastRecord(), lastStep, withinMs), std::vector<std::string>{});
    };
    {
        SCOPED_TRACE("program");
        // A program dump is 444 bytes and must go out within 300 ms of the last step.
        run(
            place<ProgramBankGridView>(), [] { return ZZZZZ::Format_Doviz_Program_Edit(DM::T4_PROG[1][30]); }, 444,
            300);
        EXPECT_EQ(*DM::T4_PRGE[0].Data, *DM::T4_PROG[1][30].Data);
    }
    {
        SCOPED_TRACE("combo");
        // A combo dump holds the line 376 ms: the last one follows the one on it.
        run(
            place<ComboBankGridView>(), [] { return ZZZZZ::Format_Doviz_Combo_Edit(DM::T4_COMB[0][30]); }, 1176,
            2 * 1176 * MIDI_Module::kWireByteUs / 1000);
        // The combo edit buffer ends up holding row 30's combo.
        EXPECT_EQ(*DM::T4_CMBE.Data, *DM::T4_COMB[0][30].Data);
    }
}

TEST_F(BankGridViewTest, OnlyALiveDragOfTheEditorsOwnTypeIsTakenAndNothingElseReachesTheHost) {
    auto* view = place<ProgramBankGridView>();
    int reached = 0;
    // Rows may be dragged; the host's drag-over and drop handlers only count how often they are
    // reached.
    view->grid().events.DragRow = [](DragItem&, long long) { return true; };
    view->grid().events.DragOver = [&](int, int, const DragItem&, int) {
        ++reached;
        return false;
    };
    view->grid().events.DropObject = [&](const DragItem&, int) { ++reached; };
    // The drag of row 2 is ended at once, so its item is stale, while the drag of row 3 stays
    // live.
    const auto stale = view->grid().dragRow(2);
    view->grid().dragEnded(*stale);
    const auto live = view->grid().dragRow(3);

    // Wraps an item in the editor's own drag MIME type, encoded as the view encodes it.
    auto own = [](const DragItem& item) {
        auto* m = new QMimeData;
        const std::string p = encodeDragItem(item);
        m->setData(kDragMimeType, QByteArray(p.data(), qsizetype(p.size())));
        return m;
    };
    struct Case {
        const char* what;
        QMimeData* mime;
        bool taken;
    };
    // Only the live item of the editor's own type may be taken. A stale own item, plain text,
    // another application's data and file URLs must all be refused.
    std::vector<Case> cases = {{"own, live", own(*live), true}, {"own, stale", own(*stale), false}};
    auto* text = new QMimeData;
    text->setText("drag to lib");
    cases.push_back({"plain text", text, false});
    auto* other = new QMimeData;
    other->setData("application/x-other-app", QByteArray("P\n1\nx"));
    cases.push_back({"another application", other, false});
    for (const char* file : {"/tmp/bank.t4b", "/tmp/bank.syx"}) {
        auto* files = new QMimeData;
        files->setUrls({QUrl::fromLocalFile(file)});
        cases.push_back({file, files, false});
    }
    const QPoint at = centreOf(*view, 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reached = 0;
        QDragEnterEvent enter(at, Qt::CopyAction, c.mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, c.mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &dropped);
        // A taken drag reaches the host handlers exactly once in total; a refused one never
        // reaches them.
        EXPECT_EQ(reached, c.taken ? 1 : 0);
        // The test created each QMimeData and deletes it after both events.
        delete c.mime;
    }
}

TEST_F(BankGridViewTest, TimeOfAFullRepaintOf128ExpandedRows) {
    // The view is tall enough to show all 128 expanded rows at once.
    auto* view = place<ProgramBankGridView>(128 * 48 + 8);
    QImage image(view->viewport()->size(), QImage::Format_RGB32);
    QElapsedTimer timer;
    timer.start();
    view->viewport()->render(&image);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    // The time is only printed; the check that the last row's bottom line is the separator shows
    // the whole list was painted.
    std::printf("full repaint of 128 expanded rows: %.2f ms\n", ms);
    EXPECT_EQ(image.pixel(150, view->visualRect(view->model()->index(127, 0)).bottom()), kSeparator);
}

}  // namespace
}  // namespace vx
