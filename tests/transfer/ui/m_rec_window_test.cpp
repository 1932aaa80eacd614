// The bank receive window offscreen: its layout, the title per kind, and that
// it follows the series and hands Start, Close and the close box to it.
#include "transfer/ui/m_rec_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "editor/access_module.h"
#include "files/patch_view.h"
#include "files/ui/patch_view_window.h"
#include "librarian/record_rows.h"
#include "librarian/ui/bank_panels.h"
#include "librarian/ui/qt_draw_surface.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "records/t4_program.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"
#include "support/ui/recording_paint_device.h"
#include "transfer/m_rec.h"
#include "widgets/ui/lcd_class.h"

namespace vx {
namespace {

// SetUp subscribes to the core's show notice so the window opens when the core shows it. TearDown
// deletes any current window before dropping the subscription.
class ReceiveWindow : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        listening = MRecWindow::listenForShow();
    }
    void TearDown() override {
        // Deleting null is harmless when no window is open.
        delete MRecWindow::current();
        listening.reset();
        IntakeFixture::TearDown();
    }
    // Opens the window by its command and activates it.
    MRecWindow* open(int code, int param = 0) {
        // Code 403 with param as bank opens a program bank, 400 opens all data and 401 opens the
        // combo bank, as the title test shows.
        Access_Module::Access(code, param, 0);
        MRecWindow* w = MRecWindow::current();
        if (w) {
            // Activation is sent by hand, since an offscreen window isn't activated. The window
            // sets its title on activation.
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(w, &activate);
        }
        return w;
    }
    template <class W>
    static W* child(QWidget* w, const char* name) {
        // Returns null when no child has that name; the tests assert on it before use.
        return w->findChild<W*>(name);
    }
    std::unique_ptr<NoticeSubscription> listening;
};

TEST_F(ReceiveWindow, IsLaidOutToThePixelWithStartAsTheDefaultButton) {
    MRecWindow* w = open(403, 0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Receive");
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(w->size(), QSize(423, 106));
    // Minimum equal to maximum means the window has a fixed size.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    struct Place {
        const char* name;
        QRect rect;
    };
    for (const Place& p :
         {Place{"SType", {8, 2, 405, 20}}, Place{"PBar", {13, 28, 395, 20}}, Place{"Stat", {16, 46, 390, 20}},
          Place{"PushButton1", {217, 75, 86, 20}}, Place{"StartCom", {315, 75, 86, 20}},
          Place{"HScroll1", {511, -38, 100, 16}}, Place{"SSPanel1", {616, -38, 86, 13}}}) {
        SCOPED_TRACE(p.name);
        QWidget* c = child<QWidget>(w, p.name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->geometry(), p.rect);
    }
    // The interval slider and its caption lie outside the window.
    EXPECT_FALSE(w->rect().intersects(child<QSlider>(w, "HScroll1")->geometry()));
    EXPECT_FALSE(w->rect().intersects(child<QLabel>(w, "SSPanel1")->geometry()));
    EXPECT_EQ(child<QPushButton>(w, "PushButton1")->text(), "Close");
    EXPECT_EQ(child<QPushButton>(w, "StartCom")->text(), "Start");
    EXPECT_TRUE(child<QPushButton>(w, "StartCom")->isDefault());
    EXPECT_TRUE(child<QLabel>(w, "SType")->font().bold());
    // Masked so that only horizontal centring is checked, whatever the vertical flag.
    EXPECT_EQ(child<QLabel>(w, "SType")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(child<QProgressBar>(w, "PBar")->maximum(), 128);
    // ":" is the status text before any series starts.
    EXPECT_EQ(child<QLabel>(w, "Stat")->text(), ":");
}

TEST_F(ReceiveWindow, ActivationTitlesTheWindowByKind) {
    struct Row {
        int code, param;
        const char* title;
    };
    for (const Row& r : {Row{403, 2, "Receive Program Bank"}, Row{400, 0, "Receive All Zezu4 Data"},
                         Row{401, 0, "Receive Combo Bank"}}) {
        SCOPED_TRACE(r.title);
        MRecWindow* w = open(r.code, r.param);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(child<QLabel>(w, "SType")->text(), r.title);
        // The window is closed and events are processed, so its deferred deletion finishes before
        // the next open.
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(ReceiveWindow, FollowsTheSeriesAndStartsAgainFromItsInitialTexts) {
    // Param 1 is bank B, as the status text shows.
    MRecWindow* w = open(403, 1);
    ASSERT_NE(w, nullptr);
    child<QPushButton>(w, "StartCom")->click();
    EXPECT_EQ(child<QLabel>(w, "Stat")->text(), "Requesting Program Bank B");
    // Three rounds of reply delay plus request interval yield three programs, so the progress is 3
    // and the status shows "003".
    clock.advance(3 * (instrument->replyDelayMs + M_REC::kIntervalMs));
    EXPECT_EQ(child<QProgressBar>(w, "PBar")->value(), 3);
    EXPECT_TRUE(child<QLabel>(w, "Stat")->text().startsWith("Receiving Program B: 003"));

    child<QPushButton>(w, "PushButton1")->click();
    QApplication::processEvents();
    EXPECT_EQ(MRecWindow::current(), nullptr);
    EXPECT_FALSE(M_REC::isOpen());

    // A new window starts from the initial texts, not from the last series.
    w = open(401);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(child<QLabel>(w, "Stat")->text(), ":");
    EXPECT_EQ(child<QProgressBar>(w, "PBar")->value(), 0);
}

// Names are bytes, one a character: bytes E9 and FC read the same in every window.
TEST_F(ReceiveWindow, AReceivedNameReadsTheSameInTheStatusTheDisplayTheListAndThePatchView) {
    // The instrument's first program gets a name with bytes E9 and FC, so the first reply carries
    // them.
    T4_Program sent;
    sent.SetData(instrument->programs[0][0]);
    sent.SetName("Caf\xE9 M\xFCller");
    instrument->programs[0][0] = *sent.Data;
    const QString name = QStringLiteral(u"Caf\u00E9 M\u00FCller");

    MRecWindow* w = open(403, 0);
    ASSERT_NE(w, nullptr);
    child<QPushButton>(w, "StartCom")->click();
    // One reply delay is enough for the first program to arrive.
    clock.advance(instrument->replyDelayMs);
    EXPECT_EQ(child<QLabel>(w, "Stat")->text(), "Receiving Program A: 001 " + name);
    w->close();
    QApplication::processEvents();
    const T4_Program* received = Declaration_Module::bankProgram(0, 0);
    ASSERT_EQ(received->trimName(), "Caf\xE9 M\xFCller");

    PRXCon bank;
    // The bank display must show the name decoded the same way.
    bank.LCD_P_Set_Names("A001", received->Name(), received->Category());
    EXPECT_TRUE(bank.LCD_P()->NamePrgX.startsWith(name)) << bank.LCD_P()->NamePrgX.toStdString();

    // A library list's row, as its cells paint it.
    test::RecordingPaintDevice device(300, 48);
    {
        QPainter painter(&device);
        QPainterSurface surface(painter, QRect(0, 0, 300, 48));
        paintRow(*received, RowKind::NameOnly, false, 0, 0, surface);
    }
    bool listed = false;
    for (const auto& op : device.engine().ops)
        listed = listed || (op.kind == test::PaintOp::Text && op.text.contains(name));
    EXPECT_TRUE(listed);

    PatchViewWindow* view = PatchView::ShowMe();
    ASSERT_NE(view, nullptr);
    view->findChild<QPushButton*>("BnkM0")->click();
    // The patch view's text must list the slot as "A001", two spaces, then the name.
    EXPECT_TRUE(view->findChild<QPlainTextEdit*>("Text1")->toPlainText().contains("A001  " + name));
    delete view;
}

// Closing the window while the series runs must clear the receive flags and type and zero both
// timers.
TEST_F(ReceiveWindow, TheCloseBoxEndsTheSeriesAsCloseDoes) {
    MRecWindow* w = open(400);
    ASSERT_NE(w, nullptr);
    child<QPushButton>(w, "StartCom")->click();
    EXPECT_TRUE(Program_Module::Receive_ON);
    w->close();  // what the close box does
    QApplication::processEvents();
    EXPECT_EQ(MRecWindow::current(), nullptr);
    EXPECT_FALSE(M_REC::isOpen());
    EXPECT_FALSE(Program_Module::Receive_ON);
    EXPECT_EQ(MIDI_Module::Receive_TYPE, 0);
    EXPECT_EQ(M_REC::Timer1, 0u);
    EXPECT_EQ(M_REC::TimerREC, 0u);

    // The series ending by itself closes the window too.
    w = open(401);
    ASSERT_NE(w, nullptr);
    child<QPushButton>(w, "StartCom")->click();
    // Advances up to 100 steps of 100 ms and stops once the series ends, so a stuck series fails
    // instead of hanging.
    for (int i = 0; i < 100 && M_REC::isOpen(); ++i) clock.advance(100);
    QApplication::processEvents();
    EXPECT_EQ(MRecWindow::current(), nullptr);
}

}  // namespace
}  // namespace vx
