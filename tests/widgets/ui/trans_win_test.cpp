// The window-transparency pop-up: the percent kept per window slot, applied
// to the target at once, and the pop-up hiding when another window takes over.
#include "widgets/ui/trans_win.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include "params/declaration_module.h"
#include "support/services_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// The offscreen platform keeps a window's opacity in steps of 1/255.
constexpr double kOpacityStep = 1.0 / 255;

// The stored percents in DM::TransPar are cleared before and after each test, so no slot carries
// over. Each test has a shown 200 by 100 target window.
class TransparencyPopup : public test::ServicesFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        DM::TransPar = {};
        target.resize(200, 100);
        target.show();
    }
    void TearDown() override {
        // Hiding never destroys the pop-up, so TearDown deletes it.
        delete TransWin::current();
        DM::TransPar = {};
        ServicesFixture::TearDown();
    }

    QWidget target;
};

TEST_F(TransparencyPopup, IsLaidOutAsDesigned) {
    TransWin* pop = TransWin::instance();
    EXPECT_EQ(TransWin::instance(), pop) << "one pop-up";
    pop->ShowMe(&target, 9);
    EXPECT_EQ(pop->size(), QSize(160, 35));
    EXPECT_TRUE(pop->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(pop->windowType(), Qt::Tool);

    QSlider* s = pop->Slider1();
    EXPECT_EQ(s->geometry(), QRect(9, 6, 100, 23));
    EXPECT_EQ(s->orientation(), Qt::Horizontal);
    EXPECT_EQ(s->minimum(), 10);
    EXPECT_EQ(s->maximum(), 100);
    EXPECT_EQ(s->singleStep(), 1);
    EXPECT_EQ(s->pageStep(), 20);
    EXPECT_EQ(s->tickPosition(), QSlider::NoTicks);
    EXPECT_TRUE(s->hasTracking());

    QLabel* t = pop->StaticT();
    EXPECT_EQ(t->geometry(), QRect(121, 6, 34, 20));
    EXPECT_EQ(t->font().pixelSize(), 12);
    EXPECT_FALSE(t->font().bold());
    EXPECT_TRUE(t->alignment() & Qt::AlignHCenter);
}

TEST_F(TransparencyPopup, KeepsThePercentOfTheSlotAndAppliesItAtOnce) {
    // A starting opacity of 0.6 makes it visible whether ShowMe touches the target.
    target.setWindowOpacity(0.6);
    TransWin* pop = TransWin::instance();

    // Nothing stored yet: the slider stays at 100 and the target is untouched.
    pop->ShowMe(&target, 9);
    EXPECT_TRUE(pop->isVisible());
    EXPECT_EQ(pop->Slider1()->value(), 100);
    EXPECT_EQ(pop->StaticT()->text(), "100 %");
    EXPECT_NEAR(target.windowOpacity(), 0.6, kOpacityStep);
    // An empty slot reads as 0, shows the slider at 100 and leaves the target at 0.6.
    EXPECT_EQ(DM::TransPar[9], 0);

    // A drag reports every step.
    pop->Slider1()->setSliderDown(true);
    pop->Slider1()->setSliderPosition(70);
    EXPECT_NEAR(target.windowOpacity(), 0.70, kOpacityStep);
    pop->Slider1()->setSliderPosition(45);
    pop->Slider1()->setSliderDown(false);
    EXPECT_NEAR(target.windowOpacity(), 0.45, kOpacityStep);
    EXPECT_EQ(pop->StaticT()->text(), "45 %");
    EXPECT_EQ(DM::TransPar[9], 45);

    // The slider cannot make the target vanish.
    pop->Slider1()->setValue(0);
    EXPECT_EQ(pop->Slider1()->value(), 10);
    EXPECT_NEAR(target.windowOpacity(), 0.10, kOpacityStep);
    // Setting the slider back to 45 puts 45 in slot 9 again for the reopen below.
    pop->Slider1()->setValue(45);

    // Reopened at the stored percent, the target keeps what it has now.
    pop->hide();
    target.setWindowOpacity(0.8);
    // The slider is already at 45, so it does not move, and the target keeps the 0.8 set here.
    pop->ShowMe(&target, 9);
    EXPECT_TRUE(pop->isVisible());
    EXPECT_EQ(pop->Slider1()->value(), 45);
    EXPECT_EQ(pop->StaticT()->text(), "45 %");
    EXPECT_NEAR(target.windowOpacity(), 0.8, kOpacityStep);
}

TEST_F(TransparencyPopup, AnotherSlotsStoredPercentIsAppliedToItsWindow) {
    QWidget other;
    other.show();
    DM::TransPar[3] = 30;
    TransWin* pop = TransWin::instance();
    pop->ShowMe(&target, 9);
    // Retargeting moves the slider from 100 to 30, which applies 0.30 to the second window. The
    // first target stays at 1.0, and slot 9 is left at 0.
    pop->ShowMe(&other, 3);
    EXPECT_EQ(pop->Slider1()->value(), 30);
    EXPECT_EQ(pop->StaticT()->text(), "30 %");
    EXPECT_NEAR(other.windowOpacity(), 0.30, kOpacityStep);
    EXPECT_NEAR(target.windowOpacity(), 1.0, kOpacityStep);
    EXPECT_EQ(DM::TransPar[9], 0);
}

TEST_F(TransparencyPopup, HidesWhenAnotherWindowBecomesActiveAndIsNeverDestroyed) {
    TransWin* pop = TransWin::instance();
    pop->ShowMe(&target, 9);
    QApplication::setActiveWindow(pop);
    ASSERT_TRUE(pop->isActiveWindow());
    pop->Slider1()->setValue(55);

    // Another window becoming active only hides the pop-up. It is not destroyed, and it keeps the
    // target, the slot, the slider value and the applied 0.55.
    QApplication::setActiveWindow(&target);
    EXPECT_FALSE(pop->isVisible());
    EXPECT_EQ(TransWin::current(), pop);
    EXPECT_NEAR(target.windowOpacity(), 0.55, kOpacityStep);
    EXPECT_EQ(pop->Slider1()->value(), 55);
    EXPECT_EQ(pop->FFF(), &target);
    EXPECT_EQ(pop->PIndex(), 9);
}

TEST_F(TransparencyPopup, ASlotOutsideTheTableIsNeitherReadNorStored) {
    TransWin* pop = TransWin::instance();
    // Slots 60, 51 and -1 all show the slider at 100 and still set the target's opacity, but the
    // loop below checks that no slot got written.
    for (long long index : {60LL, 51LL, -1LL}) {
        pop->ShowMe(&target, index);
        EXPECT_EQ(pop->Slider1()->value(), 100) << index;
        pop->Slider1()->setValue(40);
        EXPECT_NEAR(target.windowOpacity(), 0.40, kOpacityStep) << index;
        pop->Slider1()->setValue(100);
    }
    for (int stored : DM::TransPar) EXPECT_EQ(stored, 0);
    // The table's last slot is in it.
    pop->ShowMe(&target, 50);
    pop->Slider1()->setValue(20);
    EXPECT_EQ(DM::TransPar[50], 20);
}

TEST_F(TransparencyPopup, ATargetThatWentAwayIsLeftAlone) {
    auto* gone = new QWidget;
    gone->show();
    TransWin* pop = TransWin::instance();
    pop->ShowMe(gone, 9);
    // Once the target is deleted, FFF() reads nullptr. Moving the slider then only stores 35 in
    // slot 9.
    delete gone;
    pop->Slider1()->setValue(35);
    EXPECT_EQ(pop->FFF(), nullptr);
    EXPECT_EQ(DM::TransPar[9], 35);
}

}  // namespace
}  // namespace vx
