// The DozarEzado group source picker on screen: its picture, and the press,
// move and wheel input it hands its state.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMenu>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <tuple>

#include "generators/ui/group_prg_class.h"
#include "params/edit_state.h"
#include "support/intake_fixture.h"
#include "support/services_fixture.h"
#include "support/ui/input_events.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"

namespace vx::test {
namespace {

class GroupPrgClassTest : public ServicesFixture {
protected:
    static void SetUpTestSuite() { ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        resetIntakeState();
        picker = std::make_unique<GroupPrgClass>(state);
        // Counting starts only after the picker exists, so anything its construction might fire
        // through Changed is left out of the counts the tests check.
        state.Changed = [this] { ++changed; };
        // Slot (0, 0) gets a 400-byte block of spaces with a 16-character name at offset 184, so
        // the picture tests have a name to draw.
        Bytes b(400, 0x20);
        const std::string name = "Test Program 1  ";
        std::copy(name.begin(), name.end(), b.begin() + 184);
        Declaration_Module::bankProgram(0, 0)->SetData(b);
    }
    void TearDown() override {
        picker.reset();
        resetIntakeState();
        ServicesFixture::TearDown();
    }
    std::tuple<long long, long long, long long> source() const { return {state.gBank, state.gProg, state.gLayer}; }
    // Sends a move with no button at y 10, so the picker only records the pointer's x (the wheel
    // test reads it back as msX).
    void moveTo(int x) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 10), picker->mapToGlobal(QPointF(x, 10)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picker.get(), &e);
    }

    DozarEzado::GroupPrg state;
    std::unique_ptr<GroupPrgClass> picker;
    int changed = 0;
};

TEST_F(GroupPrgClassTest, APressLeftOfTheLayerBoxOpensTheMenuAndInItStepsTheLayer) {
    EXPECT_TRUE(picker->hasMouseTracking());
    EXPECT_EQ(picker->focusPolicy(), Qt::NoFocus);
    // The canned menu answer 2005 comes back as bank 1, slot 5, with the layer left at 0, as the
    // check below shows.
    dialogs.answerMenu(2005);
    // x 162 is still left of the layer box and opens the menu; one pixel right, at 163, the press
    // steps the layer from 0 to 1 without asking the menu again.
    pressAt(picker.get(), {162, 10});
    EXPECT_EQ(source(), std::make_tuple(1LL, 5LL, 0LL));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, "menu tree");
    pressAt(picker.get(), {163, 10});
    EXPECT_EQ(source(), std::make_tuple(1LL, 5LL, 1LL));
    // One Changed for the menu pick and one for the layer step.
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(dialogs.asked().size(), 1u);
}

TEST_F(GroupPrgClassTest, TheWheelStepsTheLayerInTheBoxAndTheSlotElsewhere) {
    // The pointer has not moved yet, so it lies outside the layer box and the turn steps the slot
    // from 0 to 1.
    EXPECT_TRUE(turnWheel(picker.get(), -120));  // towards the user: forward
    EXPECT_EQ(source(), std::make_tuple(0LL, 1LL, 0LL));
    // x 170 is inside the layer box, where +120 steps the layer 0 to 1; back at x 20, the same
    // +120 steps the slot 1 back to 0.
    moveTo(170);
    EXPECT_EQ(state.msX, 170);
    EXPECT_TRUE(turnWheel(picker.get(), 120));
    EXPECT_EQ(source(), std::make_tuple(0LL, 1LL, 1LL));
    moveTo(20);
    EXPECT_TRUE(turnWheel(picker.get(), 120));
    EXPECT_EQ(source(), std::make_tuple(0LL, 0LL, 1LL));
    // A purely sideways turn (120, 0) is still accepted, but it moves nothing and fires no
    // Changed, so the count stays at 3.
    QWheelEvent sideways(QPointF(20, 10), picker->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(120, 0), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(picker.get(), &sideways);
    EXPECT_TRUE(sideways.isAccepted());
    EXPECT_EQ(source(), std::make_tuple(0LL, 0LL, 1LL));
    EXPECT_EQ(changed, 3);
}

TEST_F(GroupPrgClassTest, ThePictureHasItsFrameFillAndLayerBox) {
    QWidget host;
    host.resize(260, 80);
    picker->setParent(&host);
    picker->move(20, 20);
    // inkBox finds where the picture differs from this fill colour, which must be exactly the
    // widget's own 200 x 32.
    const QImage image = paintedOver(*picker, QColor(0x123456));
    if (const char* out = std::getenv("VX_GROUPPRG_PICTURE"); out && *out)
        EXPECT_TRUE(image.save(QString::fromLocal8Bit(out)));
    const auto px = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // Grey frame at the left edge, black fill inside it, and the layer box's colour at x 166, just
    // left of its letter.
    EXPECT_EQ(px(0, 16), 0xAAAAAAu);
    EXPECT_EQ(px(20, 28), 0x000000u);
    EXPECT_EQ(px(200 - 34, 10), 0x2C3E58u);  // left of the letter
    EXPECT_EQ(inkBox(image, 0x123456), QRect(0, 0, 200, 32));
    // Nothing beyond its own 200 x 32 on the host.
    QImage onHost(host.size(), QImage::Format_RGB32);
    onHost.fill(0x123456);
    host.render(&onHost);
    EXPECT_TRUE(QRect(20, 20, 200, 32).contains(inkBox(onHost, host.palette().color(QPalette::Window).rgb())));
    // Text lands in the name's and the label's places.
    EXPECT_GT(countOf(image, 0xFFFFFF, QRect(40, 0, 120, 14)), 0);
    EXPECT_FALSE(inkBox(image, 0x000000, QRect(6, 4, 30, 12)).isEmpty());
    // Without this, the host's destructor would delete the picker as its child and the unique_ptr
    // would then delete it a second time.
    picker->setParent(nullptr);  // the fixture owns it
}

TEST_F(GroupPrgClassTest, ASlotWithoutABlockPaintsAnEmptyName) {
    // Bank 2, slot 40 has no block, so neither the white name nor the 0xC8E3FB second-row text may
    // appear.
    state.SelectItem(2, 40, 1, false);
    const QImage image = paintedOver(*picker, QColor(0x123456));
    EXPECT_EQ(countOf(image, 0xFFFFFF, QRect(40, 0, 120, 14)), 0);
    EXPECT_EQ(countOf(image, 0xC8E3FB, QRect(80, 16, 80, 14)), 0);
}

// Timing only: it prints the mean cost of building the tree and its QMenu over five runs and
// asserts nothing.
TEST_F(GroupPrgClassTest, BuildingTheMenuTreeAndItsQMenuTakes) {
    QElapsedTimer t;
    t.start();
    constexpr int kRuns = 5;
    for (int i = 0; i < kRuns; ++i) {
        const MenuItem tree = DozarEzado::GroupPrg::sourceMenu();
        QMenu root;
        for (const MenuItem& bank : tree.children) {
            // Bank captions are read up to the first NUL, while item captions are read for their
            // full stored length.
            QMenu* sub = root.addMenu(QString::fromLatin1(bank.text.c_str()));
            for (const MenuItem& item : bank.children)
                sub->addAction(QString::fromLatin1(item.text.data(), qsizetype(item.text.size())));
        }
    }
    std::printf("[ figure ] the source menu's tree and QMenu: %.1f ms\n", double(t.nsecsElapsed()) / 1e6 / kRuns);
}

}  // namespace
}  // namespace vx::test
