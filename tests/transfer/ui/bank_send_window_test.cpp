// The bank send window offscreen: layout and captions per preparation, and
// Start hiding the slider while the series runs.
#include "transfer/ui/bank_send_window.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"
#include "transfer/m_tran.h"

namespace vx {
namespace {

// After each test, posted deferred deletes run first. Then any BankSendWindow still open is
// deleted, so no window reaches the next test.
class BankSendUi : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<BankSendWindow*>(w)) left << w;
        // QPointer becomes null if deleting one window already destroyed another, and deleting
        // null does nothing.
        for (auto& w : left) delete w.data();
        IntakeFixture::TearDown();
    }
};

// Bank 2 opens "Send Bank C", 100 opens all banks, and ShowMe_C opens the combo bank. Every
// preparation must give the same layout and controls.
TEST_F(BankSendUi, ShowsEachPreparationWithItsControlsInPlace) {
    const struct {
        void (*open)();
        const char* caption;
    } preparations[] = {{[] { M_TRAN::ShowMe_P(2, false); }, "Send Bank C"},
                        {[] { M_TRAN::ShowMe_P(100, false); }, "Send All Banks"},
                        {[] { M_TRAN::ShowMe_C(false); }, "Send Combo Bank "}};
    for (const auto& p : preparations) {
        SCOPED_TRACE(p.caption);
        p.open();
        // The window wraps the model that the ShowMe call just placed in M_TRAN::window.
        QPointer<BankSendWindow> w = new BankSendWindow(M_TRAN::window);
        EXPECT_EQ(w->windowTitle(), "Transmit");
        EXPECT_EQ(w->size(), QSize(425, 107));
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(w->SendCap()->text().toStdString(), p.caption);
        EXPECT_TRUE(w->SendCap()->font().bold());
        const struct {
            QWidget* control;
            QRect place;
        } places[] = {{w->SendCap(), {15, 0, 395, 22}},      {w->PBar(), {15, 32, 395, 20}},
                      {w->Stat(), {15, 52, 395, 17}},        {w->DelTime(), {7, 81, 100, 16}},
                      {w->PushButton1(), {215, 82, 86, 20}}, {w->StartCom(), {315, 82, 86, 20}}};
        for (const auto& c : places) EXPECT_EQ(c.control->geometry(), c.place) << c.control->objectName().toStdString();
        EXPECT_EQ(w->DelTimeCap()->geometry().topLeft(), QPoint(118, 81));
        EXPECT_EQ(w->DelTime()->minimum(), 1);
        EXPECT_EQ(w->DelTime()->maximum(), 200);
        EXPECT_EQ(w->DelTime()->pageStep(), 5);
        EXPECT_EQ(w->DelTime()->value(), 1);
        // The caption follows the slider value in the form "N mS".
        EXPECT_EQ(w->DelTimeCap()->text(), "1 mS");
        EXPECT_EQ(w->PBar()->maximum(), 128);
        EXPECT_EQ(w->PBar()->value(), 0);
        EXPECT_EQ(w->PushButton1()->text(), "Close");
        EXPECT_EQ(w->StartCom()->text(), "Start");
        EXPECT_TRUE(w->StartCom()->isDefault());
        w->PushButton1()->click();
        // Close clears the core's window model.
        EXPECT_FALSE(M_TRAN::window);
        // If Close already deleted the window, the QPointer is null and this delete does nothing.
        delete w.data();
    }
}

// Start hides the interval slider and its caption and disables itself. The series then advances
// with the clock, and the close box closes the model and stops its timers.
TEST_F(BankSendUi, StartHidesTheSliderAndTheCloseBoxStops) {
    M_TRAN::ShowMe_P(1, false);
    QPointer<BankSendWindow> w = new BankSendWindow(M_TRAN::window);
    w->DelTime()->setValue(40);
    EXPECT_EQ(w->DelTimeCap()->text(), "40 mS");
    w->StartCom()->click();
    EXPECT_TRUE(w->DelTime()->isHidden());
    EXPECT_TRUE(w->DelTimeCap()->isHidden());
    EXPECT_FALSE(w->StartCom()->isEnabled());
    clock.advance(500);
    EXPECT_GT(w->PBar()->value(), 0);
    // The model is kept before closing, because closing clears M_TRAN::window.
    auto model = M_TRAN::window;
    w->show();
    w->close();
    EXPECT_FALSE(model->Open);
    EXPECT_TRUE(model->timersOff());
}

}  // namespace
}  // namespace vx
