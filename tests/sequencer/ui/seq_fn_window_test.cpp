// The "Sequencer Functions" window over the real sequencer panel: opened by a
// track's "Functions" button, its controls in place, the range marked on the
// panel's grids only while it is active, hidden and closed, its keys and its
// two lists.
#include "sequencer/ui/seq_fn_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <memory>
#include <tuple>

#include "params/declarations.h"
#include "params/par_module.h"
#include "params/parameter_routing.h"
#include "params/seq_module.h"
#include "params/t4_module.h"
#include "performance/key_play_module.h"
#include "sequencer/ui/seq_ae_widget.h"
#include "sequencer/ui/seq_class.h"
#include "support/editor_fixture.h"
#include "support/ui/qt_application.h"
#include "support/ui/shown_sequencer_panel.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/skinned_buttons.h"
#include "widgets/ui/up_down_arrows.h"

namespace vx {
namespace {

// Fixture that opens the real sequencer panel into parent for each test and clears the window and
// its hooks afterwards, so no test sees another's window.
class SequencerFunctionsWindow : public test::EditorTest {
protected:
    void SetUp() override {
        // A QApplication must exist before any widget is built, so this runs before the base setup
        // and the panel.
        test::ensureQtApplication();
        EditorTest::SetUp();
        sqq = test::openSequencerPanel(parent);
        SeqFnWindow::installHooks();
    }
    // Deleting current() is harmless when Done or the close box has already ended the window,
    // since current() is then null.
    void TearDown() override {
        delete SeqFnWindow::current();
        // Both panel hooks go back to null so a later test cannot reach a window hook left from
        // this one.
        SeqAE::hooks.ShowSeqFn = nullptr;
        SeqAE::hooks.HideSeqFn = nullptr;
        // The panel is destroyed only after the window and hooks are gone.
        parent.reset();
        EditorTest::TearDown();
    }
    // Makes w the active window, as the window system does.
    static void activate(QWidget* w) {
        // setActiveWindow sets Qt's own active window even where the platform ignores
        // activateWindow, and processEvents delivers the activation before the caller checks the
        // marks.
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }
    // Steps marked on each grid of the panel, as "g:first-last" or "" for none.
    std::vector<std::string> marks() const {
        // Each entry lists one grid's selected step indices, each followed by a space, so steps 9
        // and 10 give "9 10 " and a grid with none gives "".
        std::vector<std::string> out;
        for (int t = 0; t < 4; ++t) {
            std::string line;
            for (int s = 0; s < 16; ++s)
                if (sqq->SeqC(t)->Row.selected(s)) line += std::to_string(s) + " ";
            out.push_back(line);
        }
        return out;
    }
    // Builds the same form for first through last inclusive, so range(0, 15) is "0 1 … 15 " and
    // first greater than last gives "".
    static std::string range(int first, int last) {
        std::string line;
        for (int s = first; s <= last; ++s) line += std::to_string(s) + " ";
        return line;
    }
    // Clicks the Functions button of the given track and returns the window that opened, or null,
    // activated because the range is marked only while it is active.
    SeqFnWindow* openFrom(int row) {
        QTest::mouseClick(sqq->ButF(row), Qt::LeftButton);
        SeqFnWindow* w = SeqFnWindow::current();
        if (w) activate(w);
        return w;
    }
    static void clickRow(List_BoxClass* list, int row) {
        // Clicks the centre of column 0 of the given row, as a user picking that list entry.
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Owns the widget the panel is opened into; reset in TearDown.
    std::unique_ptr<QWidget> parent;
    // Points into the panel under parent and is not owned here.
    SeqAEWidget* sqq = nullptr;
};

TEST_F(SequencerFunctionsWindow, IsAFixedToolWindowWithEveryControlInPlace) {
    SeqFnWindow* w = openFrom(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Sequencer Functions");
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(w->size(), QSize(652, 153));
    // A minimum equal to the maximum leaves the window at one fixed size.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    struct Control {
        const char* name;
        QRect place;
        const char* text;
    };
    // Positions are relative to the window; the labels at y -4 sit partly above its top edge.
    const Control controls[] = {
        {"SeqNu(0)", {11, 12, 69, 18}, "Seq 1"},
        {"SeqNu(3)", {11, 108, 69, 18}, "Seq 4"},
        {"StaticText4", {112, 13, 186, 20}, "Sequencer Functions"},
        {"StaticText2", {93, 43, 59, 20}, "From Step"},
        {"qSv(0)", {154, 45, 100, 16}, ""},
        {"Qsp(0)", {260, 41, 30, 20}, "1"},
        {"StaticText3", {93, 70, 59, 20}, "To Step"},
        {"qSv(1)", {154, 73, 100, 16}, ""},
        {"Qsp(1)", {260, 69, 30, 20}, "16"},
        {"Chords", {306, -4, 100, 20}, "Chords"},
        {"List1", {306, 13, 100, 127}, ""},
        {"StaticText1", {418, -4, 100, 20}, "Functions"},
        {"List2", {418, 13, 100, 127}, ""},
        {"StaticText5", {517, -4, 93, 20}, "Control Adjust"},
        {"LittleArrows1", {530, 16, 13, 23}, ""},
        {"BevelButton1", {572, 87, 60, 20}, "Undo"},
        {"BevelButton2", {572, 114, 60, 20}, "Done"},
    };
    for (const Control& c : controls) {
        auto* child = w->findChild<QWidget*>(c.name);
        ASSERT_NE(child, nullptr) << c.name;
        EXPECT_EQ(child->geometry(), c.place) << c.name;
        QString text;
        // Only labels and push buttons carry text here; every other control is compared with "".
        if (auto* l = qobject_cast<QLabel*>(child)) text = l->text();
        if (auto* b = qobject_cast<QPushButton*>(child)) text = b->text();
        EXPECT_EQ(text.toStdString(), c.text) << c.name;
    }
    EXPECT_TRUE(w->findChild<QLabel*>("StaticText4")->font().bold());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(w->qSv(i)->singleStep(), 1);
        EXPECT_EQ(w->qSv(i)->pageStep(), 1);
        EXPECT_TRUE(w->qSv(i)->hasTracking());
        EXPECT_EQ(w->qSv(i)->tickPosition(), QSlider::NoTicks);
    }
    // From stops one step below the last index and To one above the first, leaving room for To to
    // stay above From as the range test shows.
    EXPECT_EQ(w->qSv(0)->maximum(), 14);
    EXPECT_EQ(w->qSv(1)->minimum(), 1);
    ASSERT_EQ(w->List1()->model()->rowCount(), 9);
    EXPECT_EQ(w->List1()->model()->index(7, 0).data().toString(), "Major 7 (2)");
    ASSERT_EQ(w->List2()->model()->rowCount(), 9);
    // The ninth Functions row is a single space; the last test clicks it as the blank row.
    EXPECT_EQ(w->List2()->model()->index(8, 0).data().toString(), " ");
    EXPECT_EQ(w->List2()->rowHeight(0), 14);
    EXPECT_EQ(w->List2()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(w->List2()->horizontalHeader()->isVisible());
}

TEST_F(SequencerFunctionsWindow, MarksTheRangeOnTheChosenTrackOnlyWhileActive) {
    SeqFnWindow* w = openFrom(2);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // SeqFun_Win is 1 while the window is open and SeqFunSeq holds the chosen track index.
    EXPECT_EQ(Declaration_Module::SeqFun_Win, 1);
    EXPECT_EQ(Seq_Module::SeqFunSeq, 2);
    // The sliders hold zero-based step indices and the boxes show them one-based, so 0 and 15 read
    // "1" and "16".
    EXPECT_EQ(w->qSv(0)->value(), 0);
    EXPECT_EQ(w->qSv(1)->value(), 15);
    EXPECT_EQ(w->Qsp(0)->text(), "1");
    EXPECT_EQ(w->Qsp(1)->text(), "16");
    EXPECT_EQ(marks(), (std::vector<std::string>{"", "", range(0, 15), ""}));

    // Another active window takes every mark away; activating this window again puts the range
    // back.
    QWidget other;
    other.show();
    activate(&other);
    EXPECT_EQ(marks(), std::vector<std::string>(4, ""));
    activate(w);
    EXPECT_EQ(marks(), (std::vector<std::string>{"", "", range(0, 15), ""}));

    // With To at 6, moving From to 9 passes it, so To is pushed to 10 and the boxes read "10" and
    // "11".
    w->qSv(1)->setValue(6);  // as a drag reports it
    w->qSv(0)->setValue(9);
    EXPECT_EQ(w->qSv(1)->value(), 10);
    EXPECT_EQ(w->Qsp(0)->text(), "10");
    EXPECT_EQ(w->Qsp(1)->text(), "11");
    // A Seq button moves the marked range to that track and keeps steps 9 to 10.
    QTest::mouseClick(w->SeqNu(1), Qt::LeftButton);
    EXPECT_EQ(marks(), (std::vector<std::string>{"", range(9, 10), "", ""}));
}

TEST_F(SequencerFunctionsWindow, HidingKeepsTheInstanceWhileDoneAndTheCloseBoxEndIt) {
    SeqFnWindow* w = openFrom(2);
    ASSERT_NE(w, nullptr);
    const QPoint moved = w->pos() + QPoint(30, 20);
    w->move(moved);
    // One undo record is stored so the test can show that hiding keeps it.
    Seq_Module::SeqFunUndo.emplace(1);
    // Closing the panel only hides the window: the instance, SeqFun_Win and the undo record stay,
    // while the marks go.
    sqq->panel().CloseMe();  // the panel closes
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(SeqFnWindow::current(), w);
    EXPECT_EQ(Declaration_Module::SeqFun_Win, 1);
    EXPECT_EQ(marks(), std::vector<std::string>(4, ""));

    // Reopening reads the current layer, so the shown window's model takes 200.
    Program_Module::Layer_ID = 200;
    EXPECT_EQ(openFrom(0), w);  // the same instance, where the user put it
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), moved);
    EXPECT_EQ(w->model().LayerID, 200);
    ASSERT_TRUE(Seq_Module::SeqFunUndo);
    EXPECT_EQ(Seq_Module::SeqFunUndo->size(), 1u);
    EXPECT_EQ(marks(), (std::vector<std::string>{range(0, 15), "", "", ""}));

    // From 3 is kept after Done and shown by the next window.
    w->qSv(0)->setValue(3);
    // Done clears the marks, sets SeqFun_Win to 0, empties the undo list and leaves no current
    // window.
    QTest::mouseClick(w->BevelButton2(), Qt::LeftButton);  // "Done"
    EXPECT_EQ(marks(), std::vector<std::string>(4, ""));
    EXPECT_EQ(Declaration_Module::SeqFun_Win, 0);
    EXPECT_FALSE(Seq_Module::SeqFunUndo);
    EXPECT_EQ(SeqFnWindow::current(), nullptr);
    // Flushes deferred deletes so a window queued for deletion is gone before the next open builds
    // a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next opening shows the last track and range; the close box takes the marks too.
    SeqFnWindow* again = openFrom(3);
    ASSERT_NE(again, nullptr);
    // The new window starts from the last range, 3 to 15, shown one-based as "4".
    EXPECT_EQ(again->qSv(0)->value(), 3);
    EXPECT_EQ(again->qSv(1)->value(), 15);
    EXPECT_EQ(again->Qsp(0)->text(), "4");
    EXPECT_EQ(marks(), (std::vector<std::string>{"", "", "", range(3, 15)}));
    // The close box ends the window the same way Done does.
    again->close();
    EXPECT_EQ(marks(), std::vector<std::string>(4, ""));
    EXPECT_EQ(Declaration_Module::SeqFun_Win, 0);
    EXPECT_EQ(SeqFnWindow::current(), nullptr);
}

TEST_F(SequencerFunctionsWindow, KeysTheNotePlayerTakesAreHandledAndOthersPassOn) {
    std::vector<std::string> played;
    // Records every key offered to the note player and reports only "a" as taken.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        played.push_back(key);
        return key == "a";
    };
    SeqFnWindow* w = openFrom(0);
    ASSERT_NE(w, nullptr);
    // The window holds focus on opening, so key presses reach it directly.
    EXPECT_EQ(QApplication::focusWidget(), w);
    // A taken key leaves the event accepted; a refused one leaves it unaccepted so it passes on to
    // the parent.
    for (auto [key, text, taken] : {std::tuple{Qt::Key_A, "a", true}, std::tuple{Qt::Key_Q, "q", false}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromUtf8(text));
        QApplication::sendEvent(w, &press);
        EXPECT_EQ(press.isAccepted(), taken) << text;
    }
    // Both keys reach the player in order, whether it takes them or not.
    EXPECT_EQ(played, (std::vector<std::string>{"a", "q"}));
}

TEST_F(SequencerFunctionsWindow, ListClicksArrowsAndUndoRewriteTheTrackAndClearTheOtherList) {
    // Every step of track 0 starts at 48, so each function's change shows against a known value.
    for (int s = 0; s < 16; ++s) *Seq_Module::stepByte(0, s) = 48;
    SeqFnWindow* w = openFrom(0);
    ASSERT_NE(w, nullptr);
    // Counts undo records, or 0 when the list is empty.
    auto records = [] { return Seq_Module::SeqFunUndo ? Seq_Module::SeqFunUndo->size() : 0u; };
    auto step = [](int s) { return int{*Seq_Module::stepByte(0, s)}; };
    clickRow(w->List2(), 8);  // the blank row writes nothing but is saved
    EXPECT_EQ(records(), 1u);
    // From all steps at 48, "Major" leaves steps 0 to 3 at 48, 56, 62 and 48.
    clickRow(w->List1(), 1);  // "Major"
    EXPECT_FALSE(w->List2()->selectionModel()->hasSelection());
    EXPECT_EQ((std::vector<int>{step(0), step(1), step(2), step(3)}), (std::vector<int>{48, 56, 62, 48}));
    // Clicking the selected row applies it again, so the blank row and two Major clicks make 3
    // records.
    clickRow(w->List1(), 1);  // the row already selected acts again
    EXPECT_EQ(w->List1()->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(records(), 3u);
    // A click in the arrows' upper part raises step 1 by one, 56 to 57, and one in the lower part
    // lowers it back; each adds a record.
    QTest::mouseClick(w->LittleArrows1(), Qt::LeftButton, {}, QPoint(6, 4));
    EXPECT_EQ(step(1), 57);
    QTest::mouseClick(w->LittleArrows1(), Qt::LeftButton, {}, QPoint(6, 19));
    EXPECT_EQ(step(1), 56);
    // "Invert" clears the Chords selection and sets step 1 to 69, bringing the count to 6.
    clickRow(w->List2(), 3);  // "Invert"
    EXPECT_FALSE(w->List1()->selectionModel()->hasSelection());
    EXPECT_EQ(step(1), 69);
    ASSERT_EQ(records(), 6u);
    // Each of the six Undo presses takes one record; Undo stays enabled until the last is gone,
    // and step 1 returns to 48.
    for (int press = 0; press < 6; ++press) {
        EXPECT_TRUE(w->BevelButton1()->isEnabled()) << press;
        QTest::mouseClick(w->BevelButton1(), Qt::LeftButton);
    }
    EXPECT_FALSE(w->BevelButton1()->isEnabled());
    EXPECT_EQ(step(1), 48);

    // Dark cells, white text, and black text on the selected row's highlight.
    clickRow(w->List1(), 1);
    // The viewport is grabbed as an image so single cell pixels can be read.
    const QImage list = w->List1()->viewport()->grab().toImage();
    // Cells are cut to the image so pixelColor is never read outside it.
    const QRect unselected = w->List1()->visualRect(w->List1()->model()->index(0, 0)) & list.rect();
    const QRect selected = w->List1()->visualRect(w->List1()->model()->index(1, 0)) & list.rect();
    // Counts the pixels of a cell that pass the given colour test.
    auto count = [&](const QRect& cell, const std::function<bool(QColor)>& is) {
        int n = 0;
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y) n += is(list.pixelColor(x, y));
        return n;
    };
    // Cell background is exactly 0x3D grey; light and dark are loose bounds that catch antialiased
    // text pixels.
    auto grey = [](QColor c) { return c.rgb() == QColor(0x3D, 0x3D, 0x3D).rgb(); };
    auto light = [](QColor c) { return c.red() > 0xD0 && c.green() > 0xD0 && c.blue() > 0xD0; };
    auto dark = [](QColor c) { return c.red() < 0x20 && c.green() < 0x20 && c.blue() < 0x20; };
    // More than half of an unselected cell is grey, with light text and no dark pixels.
    EXPECT_GT(count(unselected, grey), unselected.width() * unselected.height() / 2);
    EXPECT_GT(count(unselected, light), 3);
    EXPECT_EQ(count(unselected, dark), 0);
    // The selected cell shows dark text and neither light nor grey pixels.
    EXPECT_GT(count(selected, dark), 3);
    EXPECT_EQ(count(selected, light), 0);
    EXPECT_EQ(count(selected, grey), 0);  // the highlight in place of the grey
}

}  // namespace
}  // namespace vx
