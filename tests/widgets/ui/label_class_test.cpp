// The painted label: its fill, its caption's fixed baseline, which writes
// repaint, and a label that shows the status line it is subscribed to.
#include "widgets/ui/label_class.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "midi/status_lines.h"
#include "support/services_fixture.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

// Status lines are reset before and after each test so no caption carries over; the label belongs
// to host, which deletes it at the end unless a test already has.
class PaintedLabel : public test::ServicesFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        TMAIN::reset();
        label->setGeometry(0, 0, 126, 16);
    }
    void TearDown() override {
        TMAIN::reset();
        ServicesFixture::TearDown();
    }
    QWidget host;
    LabelClass* label = new LabelClass(&host);
};

TEST_F(PaintedLabel, FillsItselfWithBackColor) {
    label->BackColor = QColor(0x2F, 0x33, 0x35);
    label->ForeColor = Qt::white;
    const QImage image = test::paintedOver(*label, Qt::red);
    // Painting over red first shows the fill covers every one of the 126 * 16 pixels.
    EXPECT_EQ(test::countOf(image, 0x2F3335), 126 * 16);

    label->Caption("Send (12) 64");
    const QImage withText = test::paintedOver(*label, Qt::red);
    EXPECT_EQ(test::countOf(withText, 0xFF0000), 0);
    EXPECT_GT(test::countOf(withText, 0xFFFFFF), 0) << "the caption in ForeColor";
}

TEST_F(PaintedLabel, TheCaptionStartsAtThreeOnBaselineTwelveAtAnySize) {
    label->BackColor = Qt::black;
    label->ForeColor = Qt::white;
    label->mCaption = "HIT";
    for (int size : {0, 8, 11, 20}) {
        SCOPED_TRACE(size);
        label->FontSize = size;
        const QRect ink = test::inkBox(test::paintedOver(*label, Qt::black), 0x000000);
        ASSERT_FALSE(ink.isEmpty());
        // Ink ending on row 11 means the baseline is at 12 for letters without descenders, at
        // every size including 0; the left edge may move up to three pixels with the glyph's
        // bearing.
        EXPECT_EQ(ink.bottom(), 11);
        EXPECT_GE(ink.left(), 3);
        EXPECT_LE(ink.left(), 6);
    }
    label->FontSize = 20;
    const int tall = test::inkBox(test::paintedOver(*label, Qt::black), 0x000000).height();
    label->FontSize = 8;
    // A smaller font still draws shorter letters, so the size does take effect.
    EXPECT_LT(test::inkBox(test::paintedOver(*label, Qt::black), 0x000000).height(), tall);
}

TEST_F(PaintedLabel, WritingCaptionRepaintsAndTheStoredFieldsDoNot) {
    host.show();
    QApplication::processEvents();
    test::PaintCounter paints(label);

    label->mCaption = "stored";
    label->FontSize = 20;
    label->ForeColor = Qt::yellow;
    label->BackColor = Qt::blue;
    QApplication::processEvents();
    // Assigning the fields directly schedules no paint.
    EXPECT_EQ(paints.count, 0);

    label->Caption("shown");
    EXPECT_EQ(paints.count, 0) << "painted by the event loop, not at once";
    QApplication::processEvents();
    EXPECT_EQ(paints.count, 1);
    EXPECT_EQ(label->Caption(), "shown");
    EXPECT_EQ(label->mCaption, "shown");
}

TEST_F(PaintedLabel, ShowsTheNextSentStatusLine) {
    LabelClass* received = new LabelClass(&host);
    label->showNotices(TMAIN::kStatPTopic);
    received->showNotices(TMAIN::kStatRTopic);

    TMAIN::SetStatP("Send (1) Osc 1 Freq: 64");
    EXPECT_EQ(label->Caption(), "Send (1) Osc 1 Freq: 64");
    EXPECT_EQ(received->Caption(), "");
    TMAIN::SetStatR("Rec (2) Osc 2 Freq: 3");
    EXPECT_EQ(label->Caption(), "Send (1) Osc 1 Freq: 64");
    EXPECT_EQ(received->Caption(), "Rec (2) Osc 2 Freq: 3");

    // Deleting the label also takes it out of host's children, so host does not delete it again.
    delete label;
    TMAIN::SetStatP("after the label is gone");
    EXPECT_EQ(notifier.listenerCount(), 2u) << "the fixture's recorder and the received line";
}

}  // namespace
}  // namespace vx
