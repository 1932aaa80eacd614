// The toolbar's lamp strip: where the lamps stand and the colours they show.
#include "midi/ui/midi_indicator_widget.h"

#include <QImage>

#include "editor/ui/main_window.h"
#include "midi/setup_window_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

using Lamp = MIDIIndicator::Lamp;

// Uses the toolbar's shared lamp model, so triggers made through it reach every strip built on it.
class LampStrip : public test::SetupWindowFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    MIDIIndicator& lamps = ToolBarClass::M_INDI;

    // The centre of a lamp, read from a grab of the whole strip.
    static QColor centreOf(MIDIIndicatorWidget& strip, Lamp lamp) {
        // The whole strip is grabbed and the pixel 3 in from the lamp's top-left corner is read,
        // the middle of a 7 by 7 lamp.
        QImage image = strip.grab().toImage();
        return image.pixelColor(MIDIIndicatorWidget::lampLeft(lamp) + 3, MIDIIndicatorWidget::kLampTop + 3);
    }
};

TEST_F(LampStrip, LampsStandLeftToRightWithTheirTooltips) {
    MIDIIndicatorWidget strip(lamps);
    // The three 7 by 7 lamps stand 12 pixels apart at x 0, 12 and 24, each 2 pixels down.
    EXPECT_EQ(strip.size(), QSize(39, 12));
    const std::tuple<Lamp, QRect, const char*> rows[] = {
        {Lamp::In, {0, 2, 7, 7}, "MIDI In"},
        {Lamp::Kbd, {12, 2, 7, 7}, "MIDI IN Controller"},
        {Lamp::Out, {24, 2, 7, 7}, "MIDI Out"},
    };
    for (auto [lamp, rect, tip] : rows) {
        EXPECT_EQ(strip.lampCanvas(lamp)->geometry(), rect);
        EXPECT_EQ(strip.lampCanvas(lamp)->toolTip(), tip);
    }
}

TEST_F(LampStrip, PaintsLitAndDarkColoursAndFollowsTheModel) {
    MIDIIndicatorWidget strip(lamps);
    const QColor dark(0x46, 0x35, 0x0F);
    for (Lamp lamp : {Lamp::In, Lamp::Kbd, Lamp::Out}) EXPECT_EQ(centreOf(strip, lamp), dark);

    // Trigger_IN and Trigger_OUT light only their own lamps; the controller lamp stays dark until
    // Trigger_KBD.
    lamps.Trigger_IN();
    lamps.Trigger_OUT();
    EXPECT_EQ(centreOf(strip, Lamp::In), QColor(0xD9, 0xAD, 0x48));
    EXPECT_EQ(centreOf(strip, Lamp::Kbd), dark);
    EXPECT_EQ(centreOf(strip, Lamp::Out), QColor(0xBA, 0xDC, 0x45));
    lamps.Trigger_KBD();
    EXPECT_EQ(centreOf(strip, Lamp::Kbd), QColor(0xD9, 0xAD, 0x48));

    // After 500 ms of virtual time every lit lamp has gone dark again.
    clock.advance(500);
    for (Lamp lamp : {Lamp::In, Lamp::Kbd, Lamp::Out}) EXPECT_EQ(centreOf(strip, lamp), dark);
}

TEST_F(LampStrip, TheMainWindowsToolbarHostsTheStrip) {
    MainWindow main;
    ASSERT_NE(main.M_INDI(), nullptr);
    // Inside the main window the strip sits in the toolbar widget named ToolBarC.
    EXPECT_EQ(main.M_INDI()->geometry(), QRect(174, 6, 38, 10));
    EXPECT_EQ(main.M_INDI()->parentWidget()->objectName(), "ToolBarC");
}

}  // namespace
}  // namespace vx
