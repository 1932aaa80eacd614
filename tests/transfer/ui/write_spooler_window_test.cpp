// The write spooler window offscreen: its frameless box and two heights,
// the controls in place, and its buttons, background and Escape reaching the
// core.
#include "transfer/ui/write_spooler_window.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "params/declaration_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

// (5, 55) lies below Label_B (which ends at y 50), above the buttons (which start at y 62) and
// left of them. The press therefore lands on the window's own background.
void pressBackground(QWidget* w) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 55), w->mapToGlobal(QPointF(5, 55)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
}

// open builds a job for programs 0 to n-1 of bank 1 and runs it. Its completion callback counts
// closes, so the tests can see when the spooler ends.
class SpoolerWindow : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    // A window for a job of n programs to bank B, as the core shows it; it deletes itself on close.
    QPointer<WriteSpoolerWindow> open(int n) {
        SpoolJob job{SpoolKind::Program, "Write/Replace Programs:", "B: 001 - B: 003 in the Bank?", {}};
        for (int k = 0; k < n; ++k) {
            // Each program's block starts counting at k, so the programs differ.
            auto p = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(k)));
            p.SetName("Prog " + std::to_string(k));
            Win_PrgSend::Make_Write_Program(job, p, 1, k);
        }
        WriteSpool::run(std::move(job), [this](bool) { ++closed; });
        // Created with new because the window deletes itself on close; the QPointer turns null
        // then.
        return new WriteSpoolerWindow(WriteSpool::window);
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<WriteSpoolerWindow*>(w)) left << w;
        for (auto& w : left) delete w.data();
        IntakeFixture::TearDown();
    }
    int closed = 0;
};

TEST_F(SpoolerWindow, IsAFramelessBoxThatGrowsForItsLog) {
    QPointer<WriteSpoolerWindow> w = open(3);
    EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(w->isModal());
    // At height 90, the interval controls, log and DONE button (y 115 and below) lie outside the
    // window until More grows it.
    EXPECT_EQ(w->size(), QSize(449, 90));
    const struct {
        QWidget* control;
        QRect place;
        const char* caption;
    } places[] = {
        {w->Label_A(), {0, 5, 436, 17}, "Write/Replace Programs:"},
        {w->Label_B(), {0, 32, 436, 18}, "B: 001 - B: 003 in the Bank?"},
        {w->PushMORE(), {13, 62, 75, 20}, "&More"},
        {w->PushCAN(), {274, 62, 75, 20}, "&Cancel"},
        {w->PushOK(), {361, 62, 75, 20}, "&OK"},
        {w->intTM(), {36, 116, 74, 18}, "Interval "},
        {w->TM(), {122, 121, 100, 16}, nullptr},
        {w->ButTM(), {234, 115, 80, 22}, "10 mS"},
        {w->LB(), {20, 149, 409, 189}, nullptr},
        {w->ButDone(), {178, 350, 80, 22}, "DONE"},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.control->objectName().toStdString());
        EXPECT_EQ(p.control->geometry(), p.place);
        // Controls without a caption only have their geometry checked.
        if (!p.caption) continue;
        if (auto* l = qobject_cast<QLabel*>(p.control)) {
            EXPECT_EQ(l->text().toStdString(), p.caption);
        }
        if (auto* b = qobject_cast<QPushButton*>(p.control)) {
            EXPECT_EQ(b->text().toStdString(), p.caption);
        }
    }
    EXPECT_TRUE(w->PushOK()->isDefault());
    EXPECT_EQ(w->TM()->value(), 10);
    EXPECT_EQ(w->TM()->pageStep(), 20);
    EXPECT_TRUE(w->ButDone()->isHidden());

    // More toggles the height between 90 and 400.
    w->PushMORE()->click();
    EXPECT_EQ(w->size(), QSize(449, 400));
    EXPECT_FALSE(w->LB()->isHidden());
    w->PushMORE()->click();
    EXPECT_EQ(w->size(), QSize(449, 90));
    // Cancel ends the job so teardown finds no spooler running.
    w->PushCAN()->click();
}

TEST_F(SpoolerWindow, TheLogShowsEveryProgressLineAndTheBackgroundClosesOnlyWhenIdle) {
    QPointer<WriteSpoolerWindow> w = open(3);
    w->PushMORE()->click();
    // OK starts the series, and the first progress line is already in Label_A.
    w->PushOK()->click();
    pressBackground(w);
    // A background press does nothing while the series runs.
    EXPECT_EQ(closed, 0) << "a running series ignores the background";
    std::vector<std::string> shown{w->Label_A()->text().toStdString()};
    while (WriteSpool::window && WriteSpool::window->running()) {
        // The clock steps 1 ms at a time, so no label change is missed between samples.
        clock.advance(1);
        if (shown.back() != w->Label_A()->text().toStdString()) shown.push_back(w->Label_A()->text().toStdString());
    }
    ASSERT_EQ(w->LB()->count(), 3);
    // The log must hold each distinct Label_A line, in order, one for each of the three programs.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w->LB()->item(i)->text().toStdString(), shown[static_cast<std::size_t>(i)]);
    // DONE appears once the series has ended, and a background press then closes it.
    EXPECT_FALSE(w->ButDone()->isHidden());
    pressBackground(w);
    EXPECT_EQ(closed, 1);
}

// Escape and a close from the window manager are Cancel: nothing while the
// series runs, the window stays shown; once it has ended, the window closes
// with its spooler.
TEST_F(SpoolerWindow, EscapeAndTheWindowManagersCloseActAsCancel) {
    // Escape and a window-manager close take the same path.
    const std::pair<const char*, void (*)(QWidget*)> leaves[] = {
        {"Escape", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"the window manager's close", [](QWidget* w) { test::closeAsTheWindowManager(w); }},
    };
    for (const auto& [how, leave] : leaves) {
        SCOPED_TRACE(how);
        closed = 0;
        QPointer<WriteSpoolerWindow> w = open(3);
        w->show();
        w->PushMORE()->click();
        w->PushOK()->click();
        leave(w);
        // The first leave, made while the series runs, is ignored.
        EXPECT_TRUE(w->isVisible()) << "the series runs on";
        EXPECT_TRUE(WriteSpool::window && WriteSpool::window->running());
        while (WriteSpool::window && WriteSpool::window->running()) clock.advance(1);
        leave(w);
        // The close deletes the window later, so posted deletions are run before checking.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(WriteSpool::window);
    }
}

TEST_F(SpoolerWindow, EveryNewWindowStartsAtTenMilliseconds) {
    QPointer<WriteSpoolerWindow> w = open(2);
    // A changed interval must not carry over to the next window.
    w->TM()->setValue(700);
    EXPECT_EQ(w->ButTM()->text(), "700 mS");
    w->PushCAN()->click();
    QPointer<WriteSpoolerWindow> next = open(2);
    EXPECT_EQ(next->TM()->value(), 10);
    EXPECT_EQ(next->ButTM()->text(), "10 mS");
    next->PushCAN()->click();
}

}  // namespace
}  // namespace vx
