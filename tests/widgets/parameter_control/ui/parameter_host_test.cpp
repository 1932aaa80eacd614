// A panel's mouse and wheel, through the shared host adapter, reaching its
// parameter controls and, end to end, the edit buffer, the instrument and the
// panels that show the value.
#include "widgets/parameter_control/ui/parameter_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "base/paths.h"
#include "base/pref_module.h"
#include "editor/editx.h"
#include "params/program_module.h"
#include "support/routed_edit.h"
#include "support/services_fixture.h"
#include "support/ui/event_counter.h"
#include "support/ui/parameter_test_canvas.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

using test::ParameterTestCanvas;

// A QApplication is made once for the suite. Each test starts with no resources folder and fresh
// program and preference state, and every change a control reports is collected as a number and a
// value.
class ParameterHostTest : public test::ServicesFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        savedResources_ = resourcesFolder();
        setResourcesFolder({});
        Program_Module::reset();
        Pref_Module::reset();
        // The first argument of the route is ignored; only the parameter number and the value are
        // recorded.
        parameterRoute = [this](int, int number, int value) { reports.push_back({number, value}); };
    }
    void TearDown() override {
        // The route is cleared before the modules reset, so that nothing calls back into a fixture
        // being torn down.
        parameterRoute = nullptr;
        Program_Module::reset();
        Pref_Module::reset();
        setResourcesFolder(savedResources_);
        ServicesFixture::TearDown();
    }
    // Bounds are set first, then the index, caption, range and kind, and the value last.
    static void place(ZvkCon& c, int left, int top, int w, int h, int index, int min, int max, int kind, int value) {
        c.InitBounds(left, top, w, h, true);
        c.InitParams(index, "Level", min, max, kind, 15, 60, 8);
        c.SetValue(value);
    }
    static void sendWheel(QWidget& w, QPointF at, int angleDeltaY) {
        // Only the vertical angle delta is set; -120 is one notch towards the user and 120 one
        // notch away.
        QWheelEvent e(at, w.mapToGlobal(at), QPoint(), QPoint(0, angleDeltaY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &e);
    }

    struct Report {
        int number, value;
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> reports;
    test::SolidSkin skin;

private:
    std::filesystem::path savedResources_;
};

TEST_F(ParameterHostTest, AWheelTurnStepsTheControlUnderThePointerByTheWheelPreference) {
    ParameterTestCanvas canvas(200);
    ZvkCon field, other;
    place(field, 10, 10, 100, 30, 4, 0, 5, ZvkCon::kValueField, 3);
    place(other, 150, 10, 100, 30, 5, 0, 5, ZvkCon::kValueField, 3);
    canvas.host.add(field);
    canvas.host.add(other);
    canvas.show();
    // The canvas built with 200 reports index 4 as number 204. One notch with preference +1 steps
    // the field from 3 to 4.
    sendWheel(canvas, QPointF(20, 20), -120);    // towards the user, preference +1: up
    sendWheel(canvas, QPointF(300, 150), -120);  // over no control
    Pref_Module::Pref_Control[Pref_Module::kWheelStep] = -1;
    // A negative preference turns the direction around, so a notch away also steps up, from 3 to
    // 4. The notch over empty space reports nothing.
    sendWheel(canvas, QPointF(160, 20), 120);  // away from the user, preference -1: up
    EXPECT_EQ(reports, (std::vector<Report>{{204, 4}, {205, 4}}));
}

// Panel points are divided by the scale of 0.8 before hit-testing. The press at (104, 32) becomes
// (130, 40), which is the knob's (30, 32).
TEST_F(ParameterHostTest, AKnobDragOnAScaledPanelReportsTheValuesOfTheUnscaledPositions) {
    ParameterTestCanvas canvas(0);
    canvas.host.scale = 0.8f;
    ZvkCon knob;
    place(knob, 100, 8, 65, 64, 20, 0, 127, ZvkCon::kKnob, 64);
    canvas.host.add(knob);
    canvas.show();
    // Unscaled (110, 40) is the knob's (10, 32), straight left: 24; (160, 40) its (60, 32): 102.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(104, 32));
    QTest::mouseMove(&canvas, QPoint(88, 32));
    QTest::mouseMove(&canvas, QPoint(128, 32));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(-50, 300));
    // Once the button is released, moves no longer reach the knob, even though the release
    // happened outside the panel.
    QTest::mouseMove(&canvas, QPoint(88, 32));  // after the release: not forwarded
    EXPECT_EQ(reports, (std::vector<Report>{{20, 24}, {20, 102}}));
}

TEST_F(ParameterHostTest, APressBesideEveryControlOrWithTheSecondaryButtonReportsNothing) {
    ParameterTestCanvas canvas(0);
    ZvkCon knob, led;
    place(knob, 100, 8, 65, 64, 20, 0, 127, ZvkCon::kKnob, 64);
    place(led, 200, 8, 40, 40, 21, 0, 1, ZvkCon::kSwitch, 0);
    canvas.host.add(knob);
    canvas.host.add(led);
    canvas.show();
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;
    QTest::mousePress(&canvas, Qt::RightButton, {}, QPoint(205, 12));
    QTest::mouseRelease(&canvas, Qt::RightButton, {}, QPoint(205, 12));
    QTest::mousePress(&canvas, Qt::RightButton, {}, QPoint(130, 40));
    QTest::mouseMove(&canvas, QPoint(130, 0));
    QTest::mouseRelease(&canvas, Qt::RightButton, {}, QPoint(130, 0));
    // A left press that hits no control starts no drag, so the move and release that follow report
    // nothing either.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(50, 40));  // beside the knob
    QTest::mouseMove(&canvas, QPoint(130, 0));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(130, 0));
    EXPECT_TRUE(reports.empty());
    // No drag started, so the knob's L_ID is still 0.
    EXPECT_EQ(knob.L_ID, 0);
    // A left press on the switch toggles it from 0 to 1 at once, without a release.
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(205, 12));  // the LED itself toggles
    EXPECT_EQ(reports, (std::vector<Report>{{21, 1}}));
}

TEST_F(ParameterHostTest, EveryPressStaysWithThePanelAndHiddenControlsAreNotHit) {
    QWidget parent;
    test::EventCounter parentPresses(&parent, QEvent::MouseButtonPress);
    auto* canvas = new ParameterTestCanvas(0, &parent);
    ZvkCon hidden;
    place(hidden, 0, 0, 100, 100, 4, 0, 5, ZvkCon::kSwitch, 0);
    hidden.Visible = false;
    canvas->host.add(hidden);
    parent.show();
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(300, 150));
    // No press reaches the parent, whether it hit a control or empty space, and the hidden switch
    // reports nothing.
    EXPECT_EQ(parentPresses.count(), 0);
    EXPECT_TRUE(reports.empty());
    // A scale of 0 stands for a panel not yet laid out; even the now visible control is not hit.
    canvas->host.scale = 0.0f;  // a panel not laid out yet hits nothing
    hidden.Visible = true;
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(reports.empty());
}

class ParameterHostEndToEnd : public ParameterHostTest {
protected:
    void SetUp() override {
        ParameterHostTest::SetUp();
        // The routed edit uses the fixture's MIDI log and clock, and it is destroyed before the
        // base fixture tears these down.
        routed = std::make_unique<test::RoutedEdit>(midi, clock);
    }
    void TearDown() override {
        routed.reset();
        ParameterHostTest::TearDown();
    }
    std::unique_ptr<test::RoutedEdit> routed;
};

TEST_F(ParameterHostEndToEnd, ALayerBKnobDragLinkedToLayerAUpdatesBothPanelsBuffersAndTheInstrument) {
    ParameterTestCanvas layerA(0), layerB(200);
    ZvkCon knobA, knobB;
    place(knobA, 10, 10, 65, 64, 7, 0, 127, ZvkCon::kKnob, 10);
    place(knobB, 10, 10, 65, 64, 7, 0, 127, ZvkCon::kKnob, 10);
    layerA.host.add(knobA);
    layerB.host.add(knobB);
    // Both panels are registered as layers A and B, so that a linked change can reach the panel of
    // the other layer.
    EditX::panels.PEA = {&layerA, &layerB};
    layerA.show();
    layerB.show();
    test::RepaintCounter paintsA(&layerA), paintsB(&layerB);
    // With SyncV[0] set and drag mode 1, a 30-pixel upward drag on layer B takes the value from 10
    // to 40, and the same value is written to layer A.
    Program_Module::SyncV[0] = true;
    Pref_Module::Pref_Control[Pref_Module::kKnobDrag] = 1;

    QTest::mousePress(&layerB, Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mouseMove(&layerB, QPoint(40, 20));
    QTest::mouseRelease(&layerB, Qt::LeftButton, {}, QPoint(40, 20));

    const Bytes& edit = *Declaration_Module::T4_PRGE[0].Data;
    EXPECT_EQ(edit[7], 40);
    // The edit buffer holds layer A's parameter 7 at byte 7 and layer B's at byte 207.
    EXPECT_EQ(edit[207], 40);
    EXPECT_EQ(knobA.Value, 40);
    EXPECT_EQ(knobB.Value, 40);
    EXPECT_GT(paintsA.paints(), 0);
    EXPECT_GT(paintsB.paints(), 0);
    // Two NRPNs, each as controllers 99, 98, 6, 38.
    const auto& sent = midi.sent();
    ASSERT_EQ(sent.size(), 8u);
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i][1], (std::array<int, 4>{99, 98, 6, 38}[i % 4]));
    // The value is split across controllers 6 and 38: the first gives the high part times 128, the
    // second adds the low part, e.g. 0*128 + 40.
    EXPECT_EQ(sent[2][2] * 128 + sent[3][2], 40);
    EXPECT_EQ(sent[6][2] * 128 + sent[7][2], 40);
    // The panel list is cleared because it still points to canvases that are destroyed when this
    // test ends.
    EditX::panels = {};
}

}  // namespace
}  // namespace vx
