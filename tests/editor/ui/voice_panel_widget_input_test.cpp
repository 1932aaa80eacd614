// The panel widget's real mouse, wheel and paint events on the offscreen
// platform, through to the core panel's routing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "base/pref_module.h"
#include "editor/ui/voice_panel_widget.h"
#include "librarian/renwin.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/par_module.h"
#include "params/t4_module.h"
#include "support/intake_fixture.h"
#include "support/ui/input_events.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "widgets/parameter_control/zvk_con.h"
#include "widgets/prefer_module.h"
#include "widgets/split_pick.h"

namespace vx {
namespace {

using Lines = std::vector<std::string>;

// Fixture: a VoicePanelWidget in a window that is never shown, built as part 0 at scale 1.0 and
// 1148x670. It records parameter reports as "part number value" and counts rename windows and
// key-picker openings.
class PanelWidgetInput : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        test::resetIntakeState();
        Par_Module::reset();
        T4_Module::InitializeParameters();
        // Each program edit record gets 400 zero bytes, so whatever the panel reads from them
        // starts at zero.
        for (auto& r : Declaration_Module::T4_PRGE) r.SetData(Bytes(400, 0));
        // The drag test's values depend on the knob-drag preference being 1.
        Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;
        parameterRoute = [this](int part, int number, int value) {
            reported.push_back(std::to_string(part) + " " + std::to_string(number) + " " + std::to_string(value));
        };
        renwin::show = [this] { ++renames; };
        SplitPick::hooks.ShowMe = [this](std::int64_t, std::int64_t, std::int64_t) { ++pickers; };
        widget = new VoicePanelWidget(&window);
        ASSERT_TRUE(widget->panel().ConstructorX(0, 1.0f, 0, 0, 0, 1148, 670));
        // Starts the knob at 0, so the values reported by a drag follow from the pixels moved.
        knob().SetValue(0);  // as loaded from the edit buffer
    }
    void TearDown() override { test::resetIntakeState(); }

    // The knob under test is control 30 of part 0.
    static ZvkCon& knob() { return *Par_Module::control(Par_Module::ZVKPAR, 0, 30); }
    // The point is one pixel right and down of the integer centre, Left + width/2 + 1 and Top +
    // Height/2 + 1.
    static QPoint centre(const ZvkCon& c) { return {c.Left + c.width / 2 + 1, c.Top + c.Height / 2 + 1}; }
    // A move with no button, which mouse tracking delivers. The widget uses it to remember which
    // control the wheel turns.
    bool moveTo(QPoint at) { return test::sendMouse(widget, QEvent::MouseMove, at, Qt::NoButton); }

    QWidget window;
    VoicePanelWidget* widget = nullptr;
    Lines reported;
    int renames = 0, pickers = 0;
};

// A press on the strip at 700,150 opens the key picker but is refused by the widget. The drag over
// the knob and the release over the name line that follow must therefore report nothing and rename
// nothing. Cur_Cnt stays -1.
TEST_F(PanelWidgetInput, ARefusedPressBringsTheRoutingNoDragOrRelease) {
    const QPoint strip(700, 150), name(700, 85);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, strip);
    EXPECT_EQ(pickers, 1);
    EXPECT_TRUE(test::dragTo(widget, centre(knob())));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, name);
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(renames, 0);
    EXPECT_EQ(widget->panel().Cur_Cnt, -1);
}

// From 0, dragging 10 pixels up reports 10. Dragging far outside the widget reports the top value
// 127, so the drag keeps working beyond the widget's edges.
TEST_F(PanelWidgetInput, ADragLeavingTheWidgetStillTurnsThePressedKnob) {
    const QPoint at = centre(knob());
    EXPECT_TRUE(test::pressAt(widget, at));
    EXPECT_TRUE(test::dragTo(widget, at - QPoint(0, 10)));
    EXPECT_TRUE(test::dragTo(widget, QPoint(-400, -900)));  // far above and left of the widget
    EXPECT_EQ(reported, (Lines{"0 30 10", "0 30 127"}));
    // A second button during the gesture changes nothing; the first one's release ends it.
    QTest::mousePress(widget, Qt::RightButton, Qt::NoModifier, QPoint(700, 85));
    QTest::mouseRelease(widget, Qt::RightButton, Qt::NoModifier, QPoint(700, 85));
    // While the left button is held, control 30 stays the current control despite the right
    // button's press and release.
    EXPECT_EQ(widget->panel().Cur_Cnt, 30);
    EXPECT_TRUE(test::releaseAt(widget, QPoint(-400, -900)));
    // Once released, a drag back over the knob reports nothing more.
    EXPECT_TRUE(test::dragTo(widget, at));
    EXPECT_EQ(reported.size(), 2u);
}

// The first wheel turn comes after a move to 3,3, which holds no control, so nothing is reported
// even though the event's position is the widget's centre. After a move back onto the field, one
// step of -120 raises it from 0 to 1.
TEST_F(PanelWidgetInput, TheWheelTurnsTheControlUnderTheLastMoveAndIsTakenOnlyWhenUsed) {
    EXPECT_TRUE(widget->hasMouseTracking());
    // A value field over its range: a wheel step down raises it.
    ZvkCon& field = *Par_Module::control(Par_Module::ZVKPAR, 0, 13);
    ASSERT_EQ(field.CntType, ZvkCon::kValueField);
    moveTo(centre(field));
    moveTo(QPoint(3, 3));
    test::turnWheel(widget, -120);  // the event's own position is the widget's centre
    EXPECT_TRUE(reported.empty());
    moveTo(centre(field));
    const bool taken = test::turnWheel(widget, -120);
    EXPECT_EQ(reported, Lines{"0 13 1"});
    EXPECT_EQ(taken, false);  // the controls pass every turn on
}

// Each of the two block flags alone must stop painting. After both are cleared, the whole 1148x670
// area is painted over the sentinel colour.
TEST_F(PanelWidgetInput, PaintEventsWhileBlockedPaintNothing) {
    Prefer_Module::IntColors();
    widget->resize(1148, 670);
    for (bool* block : {&widget->panel().BlockMe, &widget->panel().Block_Me}) {
        *block = true;
        EXPECT_EQ(test::inkBox(test::paintedOver(*widget, QColor(0x12, 0x34, 0x56)), 0x123456), QRect());
        *block = false;
    }
    EXPECT_EQ(test::inkBox(test::paintedOver(*widget, QColor(0x12, 0x34, 0x56)), 0x123456), QRect(0, 0, 1148, 670));
}

TEST_F(PanelWidgetInput, ALayerButtonAndTheLcdReachTheirTargets) {
    std::vector<std::string> accessed;
    MIDI_Module::hooks.Access = [&](int code, int a, int) {
        accessed.push_back(std::to_string(code) + " " + std::to_string(a));
    };
    // The layer button at 620,90 sends access code 900 with 1. A click on the name line opens the
    // rename window with kind "ED".
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(620, 90));  // "Layer B"
    EXPECT_EQ(accessed, Lines{"900 1"});
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(700, 85));  // the name line
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(renwin::KIND, "ED");
}

}  // namespace
}  // namespace vx
