// The bank transmission progress window offscreen: its layout and captions,
// and that its controls reach the core's series and show it back.
#include "transfer/ui/transmit_progress_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>

#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/ui/qt_application.h"
#include "transfer/bank_objects.h"

namespace vx {
namespace {

// Registers a bank object at index 1 whose programs all share one counting block and the name
// "Sent program". Each window is opened by starting a send of that object.
class ProgressWindow : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        object = std::make_shared<BankpClass>(1);
        for (auto& r : object->PRG) {
            r = test::withBlock<T4_Program>(test::counting(400, 5));
            r.SetName("Sent program");
        }
        Module_List::P5P_Bank[1] = object;
    }
    // A window for a series of the object to bank B, as the core shows it.
    std::unique_ptr<TransmitProgressWindow> open() {
        // Send_Bank sets up M_pTRAN::window, which the window then wraps.
        object->Send_Bank(1, false);
        return std::make_unique<TransmitProgressWindow>(M_pTRAN::window);
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        IntakeFixture::TearDown();
    }
    std::shared_ptr<BankpClass> object;
};

TEST_F(ProgressWindow, HasItsControlsInPlaceWithTheirCaptions) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Transmit");
    EXPECT_EQ(w->size(), QSize(425, 107));
    EXPECT_TRUE(w->isModal());
    const struct {
        QWidget* control;
        QRect place;
    } places[] = {
        {w->SType(), {15, 4, 395, 25}},     {w->PBar(), {15, 32, 395, 20}},  {w->Stat(), {15, 52, 395, 17}},
        {w->TM(), {12, 82, 100, 16}},       {w->ButTM(), {124, 76, 60, 22}}, {w->PushClose(), {216, 78, 86, 20}},
        {w->StartCom(), {313, 78, 86, 20}},
    };
    for (const auto& p : places) EXPECT_EQ(p.control->geometry(), p.place) << p.control->objectName().toStdString();
    // The caption keeps its double space and trailing space exactly.
    EXPECT_EQ(w->SType()->text(), "Transmit Program  Bank B ");
    EXPECT_TRUE(w->SType()->font().bold());
    EXPECT_EQ(w->Stat()->text(), ":");
    EXPECT_EQ(w->PBar()->maximum(), 128);
    EXPECT_EQ(w->TM()->minimum(), 1);
    EXPECT_EQ(w->TM()->maximum(), 1000);
    EXPECT_EQ(w->TM()->pageStep(), 20);
    EXPECT_EQ(w->TM()->value(), 50);
    EXPECT_EQ(w->ButTM()->text(), "50 mS");
    EXPECT_EQ(w->PushClose()->text(), "Close");
    EXPECT_EQ(w->StartCom()->text(), "Start");
    EXPECT_TRUE(w->StartCom()->isDefault());
}

TEST_F(ProgressWindow, StartSendsAndDisablesStartWhileTheSliderOnlySetsItsCaption) {
    auto w = open();
    w->TM()->setValue(120);
    EXPECT_EQ(w->ButTM()->text(), "120 mS");
    // The slider writes the model's period directly, not only its own caption.
    EXPECT_EQ(M_pTRAN::window->TimerSpoolPeriod, 120);
    // Clicking the caption button sends nothing.
    w->ButTM()->click();
    EXPECT_TRUE(instrument->received().empty()) << "the caption button does nothing";

    w->StartCom()->click();
    EXPECT_FALSE(w->StartCom()->isEnabled());
    // Start sends the first program at once, without waiting for the timer.
    EXPECT_EQ(instrument->received().size(), 1u);
    // Bank 1, program 0 reads "B: 001", followed by the program's name.
    EXPECT_EQ(w->Stat()->text().toStdString(), "Writing  to: B: 001   " + object->PRG[0].Name());
    clock.advance(1000);
    EXPECT_GT(w->PBar()->value(), 0);

    // A fresh window for the next series starts at 50 again.
    w->PushClose()->click();
    // Advancing the clock after Close lets the series wind down, and it must leave no model
    // behind.
    clock.advance(1000);
    EXPECT_FALSE(M_pTRAN::window);
    auto next = open();
    EXPECT_EQ(next->TM()->value(), 50);
    EXPECT_EQ(next->ButTM()->text(), "50 mS");
}

TEST_F(ProgressWindow, TheCloseBoxEndsTheSeriesAtOnce) {
    // Released from unique_ptr because the window deletes itself on close; the QPointer shows when
    // it has gone.
    QPointer<TransmitProgressWindow> w = open().release();  // deletes itself on close
    w->StartCom()->click();
    auto model = M_pTRAN::window;
    w->show();
    w->close();
    EXPECT_FALSE(model->Open);
    EXPECT_FALSE(M_pTRAN::window);
    const auto sent = instrument->received().size();
    clock.advance(2000);
    // No further message reaches the instrument after the close.
    EXPECT_EQ(instrument->received().size(), sent);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

}  // namespace
}  // namespace vx
