// The snapshot windows offscreen: opened through the dispatcher, laid out to
// the pixel, clicked, typed into, renamed in place, painted, hidden and shown.
#include "snapshots/ui/snapshot_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "app/ui/appearance.h"
#include "base/commands.h"
#include "base/quit_request.h"
#include "editor/access_module.h"
#include "editor/module_conf.h"
#include "params/declarations.h"
#include "performance/key_play_module.h"
#include "snapshots/q_snap_shots.h"
#include "snapshots/snap_window.h"
#include "support/editor_fixture.h"
#include "support/ui/qt_application.h"
#include "support/ui/shipped_pictures.h"
#include "support/ui/solid_skin.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/list_box_rows.h"

namespace vx {
namespace {

using test::counting;
using Kind = SnapshotWindow::Kind;

// A 400-byte program whose data comes from counting with the given seed, carrying the given name
// and category 1; the tests add these as program snapshots.
T4_Program program(const std::string& name, std::uint8_t seed) {
    T4_Program p;
    p.SetData(counting(400, seed));
    p.SetName(name);
    p.SetCat(1);
    return p;
}

class SnapshotWindows : public test::EditorTest {
protected:
    // The Qt application must exist before any window is built, so it is ensured once for the
    // whole suite.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    // The base editor fixture comes first, then the snapshot targets are installed, the show
    // subscription is held for the test's life, and the light appearance is forced so pixel checks
    // do not depend on the host.
    void SetUp() override {
        EditorTest::SetUp();
        QSnapShots::installTargets();
        listening = SnapshotWindow::listenForShow();
        Appearance::setDarkForTest(false);
    }
    // Deletes whichever snapshot windows were opened (deleting a null pointer does nothing), then
    // drops the subscription and the forced appearance before the base fixture tears down.
    void TearDown() override {
        delete SnapshotWindow::existing(Kind::Program);
        delete SnapshotWindow::existing(Kind::Combo);
        listening.reset();
        Appearance::setDarkForTest(std::nullopt);
        EditorTest::TearDown();
    }
    // Adds "Take 1" to "Take 3" with seeds 0 to 2, so the program list shows rows numbered 1, 2
    // and 3.
    void takeThree() {
        for (int i = 0; i < 3; ++i)
            QSnapShots::AddSnapShotPRG(program("Take " + std::to_string(i + 1), static_cast<std::uint8_t>(i)));
    }
    // Sets the global mode and opens through the dispatcher, as the menu command would; combo mode
    // looks up the combo window and every other mode looks up the program window.
    SnapshotWindow* openIn(int mode) {
        Program_Module::Doviz_Mode = mode;
        Access_Module::Access(Cmd::ViewSnapshots, 0, 0);
        return SnapshotWindow::existing(mode == Program_Module::kComboMode ? Kind::Combo : Kind::Program);
    }
    // The centre of a cell, in the list's viewport.
    static QPoint cellAt(SnapshotWindow* w, int row, int column) {
        // The point is in viewport coordinates, which is where mouse events are sent; grabs map it
        // to the window first.
        return w->SnGrid()->visualRect(w->rows()->index(row, column)).center();
    }
    // Reads the label named "Stat"; the window must be open, or the child lookup yields null.
    static QString stat(SnapshotWindow* w) { return w->findChild<QLabel*>("Stat")->text(); }
    // Collects column 0 of each row, the "No." column.
    static std::vector<std::string> numbers(SnapshotWindow* w) {
        std::vector<std::string> out;
        for (long long r = 0; r < w->rows()->rowCount(); ++r) out.push_back(w->rows()->cell(r, 0));
        return out;
    }

    // Released in TearDown before the base fixture tears down.
    std::unique_ptr<NoticeSubscription> listening;
};

// Multi mode opens neither window; program and combo modes each open their own window, and a
// second open returns the same one.
TEST_F(SnapshotWindows, TheDispatcherOpensOneWindowPerKindLaidOutToThePixel) {
    takeThree();
    EXPECT_EQ(openIn(Program_Module::kMultiMode), nullptr);
    EXPECT_EQ(SnapshotWindow::existing(Kind::Combo), nullptr);

    struct Case {
        int mode;
        const char* column1;
        const char* fileButton;
        int gridHeight;
        std::vector<std::string> rows;
    };
    // Only program snapshots exist, so the combo list is empty; the button at the file position
    // and the list height differ between the two kinds.
    for (const Case& c : {Case{Program_Module::kProgramMode, "Program", "PushEdit1", 349, {"1", "2", "3"}},
                          Case{Program_Module::kComboMode, "Combo", "PushFile", 355, {}}}) {
        SCOPED_TRACE(c.column1);
        SnapshotWindow* w = openIn(c.mode);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(openIn(c.mode), w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), "Snapshots");
        EXPECT_EQ(w->size(), QSize(387, 389));
        EXPECT_EQ(w->minimumSize(), QSize(387, 312));
        EXPECT_EQ(w->maximumSize(), QSize(387, 32000));
        struct Place {
            const char* name;
            QRect rect;
        };
        // Each rectangle is x, y, width, height in window coordinates.
        for (const Place& p : {Place{"SnGrid", {8, 33, 371, c.gridHeight}}, Place{"PushEdit", {256, 4, 56, 20}},
                               Place{"PushSend", {322, 4, 56, 20}}, Place{"Stat", {80, 1, 172, 20}},
                               Place{c.fileButton, {8, 4, 56, 20}}}) {
            SCOPED_TRACE(p.name);
            QWidget* child = w->findChild<QWidget*>(p.name);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->geometry(), p.rect);
        }
        EXPECT_TRUE(w->findChild<QPushButton*>("PushSend")->isDefault());
        for (auto* b : w->findChildren<QPushButton*>()) EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
        QHeaderView* header = w->SnGrid()->horizontalHeader();
        EXPECT_TRUE(header->isVisible());
        const QString captions[] = {"No.", c.column1, "Category", "Send"};
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(w->rows()->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString(), captions[col]);
        EXPECT_EQ(header->sectionSize(0), 38);
        EXPECT_EQ(header->sectionSize(1), 160);
        EXPECT_EQ(header->sectionSize(3), 55);
        EXPECT_EQ(header->sectionResizeMode(1), QHeaderView::Fixed);
        EXPECT_EQ(w->SnGrid()->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(numbers(w), c.rows);
        EXPECT_EQ(stat(w), "-");
    }
    // Opening selects nothing, so no snapshot is current, and each kind's open flag reads 1.
    EXPECT_EQ(SNAP_P.CurSnap, -1);
    EXPECT_EQ(QSnapShots::Win_Open_SNP, 1);
    EXPECT_EQ(QSnapShots::Win_Open_SNC, 1);

    // The list follows the height; the width stays.
    SnapshotWindow* w = SnapshotWindow::existing(Kind::Program);
    // Only the list's height changes: 500 tall gives a 453-pixel list at the same top and width,
    // and widening to 600 is held to the 387 maximum.
    w->resize(387, 500);
    EXPECT_EQ(w->SnGrid()->geometry(), QRect(8, 33, 371, 453));
    w->resize(600, 500);
    EXPECT_EQ(w->width(), 387);
}

TEST_F(SnapshotWindows, ClicksReachTheCoreBeforeTheListSelects) {
    takeThree();
    SnapshotWindow* w = openIn(Program_Module::kProgramMode);
    QWidget* view = w->SnGrid()->viewport();
    midi.clearSent();

    // The send column: the dump, All Notes Off, the row selected, the status for a second.
    QTest::mouseClick(view, Qt::LeftButton, {}, cellAt(w, 1, 3));
    // 444 bytes of dump plus 48 of All Notes Off; Return further down sends only the 444.
    EXPECT_EQ(wire().size(), 444u + 48u);
    EXPECT_EQ(w->rows()->selectedIndex(), 1);
    EXPECT_EQ(stat(w), "Sent: Take 2          ");
    // One second of virtual time clears the status that the click set.
    clock.advance(1000);
    EXPECT_EQ(stat(w), "");

    // A contextual click offers the pop-up and makes its row current without selecting it.
    dialogs.answerMenu(-1);
    QTest::mouseClick(view, Qt::RightButton, {}, cellAt(w, 0, 1));
    ASSERT_FALSE(dialogs.asked().empty());
    EXPECT_EQ(dialogs.asked().back().items.size(), 3u);
    EXPECT_EQ(dialogs.asked().back().items[0].text, "Copy 001 Take 2          ");
    // The right click makes row 0 current while the selection stays on row 1.
    EXPECT_EQ(SNAP_P.CurSnap, 0);
    EXPECT_EQ(w->rows()->selectedIndex(), 1);

    // While busy, the list still selects and the selection sets the current snapshot.
    midi.clearSent();
    // Busy is set only around this click so that later steps are not busy; nothing reaches the
    // wire, yet the selection and CurSnap both move to row 2.
    Declarations::GONOT = true;
    QTest::mouseClick(view, Qt::LeftButton, {}, cellAt(w, 2, 3));
    Declarations::GONOT = false;
    EXPECT_TRUE(wire().empty());
    EXPECT_EQ(w->rows()->selectedIndex(), 2);
    EXPECT_EQ(SNAP_P.CurSnap, 2);

    // Below the last row: nothing is sent.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(100, view->height() - 3));
    EXPECT_TRUE(wire().empty());
}

TEST_F(SnapshotWindows, ADoubleClickedNameIsRenamedWithEveryKeystrokeAndPlainOnceTheFocusGoes) {
    takeThree();
    SnapshotWindow* w = openIn(Program_Module::kProgramMode);
    QWidget* view = w->SnGrid()->viewport();
    int doubleClicks = 0;
    QObject::connect(w->SnGrid(), &QAbstractItemView::doubleClicked, [&] { ++doubleClicks; });
    const QPointF at = cellAt(w, 2, 1);
    // The events go straight to the viewport so that exactly one doubleClicked is raised; buttons
    // read as held on press and double-click and as none on release, as Qt reports them.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, view->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view, &e);
    }
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(w->rows()->selectedIndex(), 2);
    EXPECT_EQ(SNAP_P.lastrow, 2);
    auto* editor = view->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(w->rows()->isEditable(2, 1));

    editor->clear();
    // Each keystroke renames the snapshot, and the stored name keeps the first 16 of the 20 typed
    // characters ("Twenty character"), while the cell shows all 20.
    QTest::keyClicks(editor, "Twenty characters!!!");
    EXPECT_EQ(QSnapShots::SnapPrg[2].Name(), "Twenty character");
    EXPECT_EQ(w->rows()->cell(2, 1), "Twenty characters!!!");

    // Losing focus ends the edit: the cell stops being editable, and neither the cell text nor the
    // stored name changes.
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(editor, &out);
    EXPECT_FALSE(w->rows()->isEditable(2, 1));
    EXPECT_EQ(w->rows()->cell(2, 1), "Twenty characters!!!");
    EXPECT_EQ(QSnapShots::SnapPrg[2].Name(), "Twenty character");
}

TEST_F(SnapshotWindows, TypedKeysReachTheNotePlayerAndReturnPressesSend) {
    takeThree();
    SnapshotWindow* w = openIn(Program_Module::kProgramMode);
    std::vector<std::string> heard;
    // Stands in for the note player: it records every key and reports true only for "z" and space,
    // and that result decides whether the list accepts the key, as the three checks show.
    Key_Play_Module::hooks.PlayNoteON = [&heard](const std::string& key, bool) {
        heard.push_back(key);
        return key == "z" || key == " ";
    };
    const auto type = [&](int key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w->SnGrid(), &e);
        return e.isAccepted();
    };
    EXPECT_TRUE(type(Qt::Key_Z, "z"));
    EXPECT_TRUE(type(Qt::Key_Space, " "));
    EXPECT_FALSE(type(Qt::Key_Q, "q"));
    EXPECT_EQ(heard, (std::vector<std::string>{"z", " ", "q"}));

    w->rows()->selectRow(0);
    midi.clearSent();
    // Return with row 0 selected sends only the 444-byte dump, and its status is still shown after
    // five seconds, unlike the send-column click.
    EXPECT_TRUE(type(Qt::Key_Return, "\r"));
    EXPECT_EQ(wire().size(), 444u);
    EXPECT_EQ(stat(w), "Sent: Take 1          ");
    clock.advance(5000);
    EXPECT_EQ(stat(w), "Sent: Take 1          ");
}

TEST_F(SnapshotWindows, ClosingHidesTheWindowWithItsRowsUntilTheEditorQuits) {
    takeThree();
    SnapshotWindow* w = openIn(Program_Module::kProgramMode);
    w->rows()->selectRow(1);
    // A close is refused and the window is only hidden; its open flag stays 1.
    EXPECT_FALSE(w->close());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(QSnapShots::Win_Open_SNP, 1);
    QSnapShots::AddSnapShotPRG(program("Hidden", 9));  // a hidden window's list keeps growing
    EXPECT_EQ(openIn(Program_Module::kProgramMode), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(numbers(w), (std::vector<std::string>{"1", "2", "3", "4"}));
    // The hidden window keeps its selection on row 1 through the hide and show.
    EXPECT_EQ(w->rows()->selectedIndex(), 1);

    // Switching to combo mode hides the program window but keeps its four rows.
    Module_Conf::Switch_Mode(Program_Module::kComboMode, false);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->rows()->rowCount(), 4);

    // Edit hides it too and brings the editor to the front.
    int editorShown = 0;
    EditX::hooks.Show = [&editorShown] { ++editorShown; };
    openIn(Program_Module::kProgramMode);
    w->findChild<QPushButton*>("PushEdit")->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(editorShown, 1);

    openIn(Program_Module::kProgramMode);
    // Once the editor is quitting, close is accepted.
    Additions_Module::QUITED = true;
    EXPECT_TRUE(w->close());
}

TEST_F(SnapshotWindows, TheBackgroundIsBlackOutsideTheDarkAppearanceOnly) {
    test::SolidSkin skin;
    takeThree();
    SnapshotWindow* w = openIn(Program_Module::kProgramMode);
    const QPoint free(70, 10);  // between the File button and the status line
    QImage light = w->grab().toImage();
    EXPECT_EQ(light.pixel(free), qRgb(0, 0, 0));
    const QPoint sendCell = w->SnGrid()->viewport()->mapTo(w, cellAt(w, 0, 3));
    // The send cell takes the solid skin's MoLCD colour.
    EXPECT_EQ(light.pixel(sendCell), test::SolidSkin::colour(Skin::MoLCD));

    Appearance::setDarkForTest(true);
    QImage dark = w->grab().toImage();
    EXPECT_NE(dark.pixel(free), qRgb(0, 0, 0));
    // In the dark appearance the free spot shows the window palette's colour instead of black.
    EXPECT_EQ(dark.pixel(free), w->palette().color(QPalette::Window).rgb());
}

TEST_F(SnapshotWindows, APictureOfTheProgramWindowWithThreeSnapshots) {
    test::ShippedPictures pictures;
    takeThree();
    SnapshotWindow* w = openIn(Program_Module::kProgramMode);
    w->rows()->selectRow(1);
    const QImage shot = w->grab().toImage();
    QWidget* view = w->SnGrid()->viewport();
    const auto at = [&](int row, int column) { return shot.pixel(view->mapTo(w, cellAt(w, row, column))); };
    EXPECT_EQ(shot.pixel(70, 10), qRgb(0, 0, 0));
    EXPECT_NE(at(0, 3), qRgb(0, 0, 0));  // the LCD strip behind a filled row
    EXPECT_EQ(shot.pixel(view->mapTo(w, QPoint(100, view->height() - 3))), qRgb(0, 0, 0));  // below the rows
    // The grab is saved only when VX_SNAPSHOT_PICTURE names a non-empty path.
    if (const char* path = std::getenv("VX_SNAPSHOT_PICTURE"); path && *path) EXPECT_TRUE(shot.save(path));
}

TEST_F(SnapshotWindows, OpeningOverTwentyThousandSnapshotsFillsTheListInOneGo) {
    for (int i = 0; i < 20000; ++i) QSnapShots::AddSnapShotPRG(program("Many", static_cast<std::uint8_t>(i)));
    QElapsedTimer timer;
    timer.start();
    SnapshotWindow* w = openIn(Program_Module::kProgramMode);
    const qint64 ms = timer.elapsed();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->rows()->rowCount(), 20000);
    // Numbering starts at 1, so the last of the 20,000 rows (index 19999) reads "20000".
    EXPECT_EQ(w->rows()->cell(19999, 0), "20000");
    // Only the time is printed; no limit is asserted.
    std::printf("[ perf ] opening the snapshot window over 20,000 snapshots: %lld ms\n", static_cast<long long>(ms));
}

}  // namespace
}  // namespace vx
