// The MIDI setup window's two switches show the skin's LEDs.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "app/ui/appearance.h"
#include "midi/setup_window_fixture.h"
#include "midi/ui/midi_io_window.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "widgets/ui/led_switches.h"

namespace vx {
namespace {

// Keeps a SolidSkin alive for the whole test, so the window's LEDs are drawn from its colours and
// can be identified by a single pixel.
class SetupWindowLeds : public test::SetupWindowFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        SetupWindowFixture::SetUp();
        Appearance::setDarkForTest(false);
    }
    void TearDown() override {
        window.reset();
        Appearance::setDarkForTest(std::nullopt);
        SetupWindowFixture::TearDown();
    }
    // Reads the window pixel at (10, 10) inside the named switch, mapped into window coordinates.
    // Setting the alpha byte to full leaves only the colour bytes to differ from the skin colour.
    QRgb ledPixel(const char* name) const {
        auto* led = window->findChild<msCheckClass*>(name);
        // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros can't be used in a
        // function that returns a QRgb.
        EXPECT_NE(led, nullptr) << name;
        return window->grab().toImage().pixel(led->mapTo(window.get(), QPoint(10, 10))) | 0xFF000000u;
    }

    test::SolidSkin skin;
    std::unique_ptr<MidiIoWindow> window;
};

TEST_F(SetupWindowLeds, TheSwitchesShowTheSkinsLedForTheirState) {
    MIDI_IO::MIDI_IO();
    window = std::make_unique<MidiIoWindow>();
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    // Selects the keyboard view before the LED pixels are read.
    MIDI_IO::SetViews(MIDI_IO::kKeyboardView);
    // The skin's LED_Ch0 image shows the off state and LED_Ch1 the on state; one pixel tells which
    // of the two a switch is drawing.
    const QRgb off = test::SolidSkin::colour(Skin::LED_Ch0);
    const QRgb on = test::SolidSkin::colour(Skin::LED_Ch1);
    EXPECT_EQ(ledPixel("MIDIClock1"), off);
    EXPECT_EQ(ledPixel("ChKbd"), off);

    // The click turns ClockOn on, and the switch is then drawn with the on LED.
    QTest::mouseClick(window->findChild<msCheckClass*>("MIDIClock1"), Qt::LeftButton);
    EXPECT_TRUE(MIDI_Module::ClockOn);
    EXPECT_EQ(ledPixel("MIDIClock1"), on);
}

}  // namespace
}  // namespace vx
