// The toolbar's on-line lamp: what it draws from the on-line flag at the
// moment it paints, and, in the main window, the outcome of a request to
// the simulated instrument half a second later.
#include "widgets/ui/on_line_class.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

#include "editor/editx.h"
#include "editor/ui/main_window.h"
#include "midi/on_line_module.h"
#include "midi/ui/midi_indicator_widget.h"
#include "midi/vuv_midi_module.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

const QColor kToolbar(0x3A, 0x3D, 0x40);

// The word as the lamp must show it: bold "System" at 8 pixels in F0F0F0,
// centred, baseline two pixels above the bottom, on the toolbar's ground.
QImage expectedLamp(const QString& word) {
    QImage image(46, 10, QImage::Format_RGB32);
    image.fill(kToolbar);
    QPainter p(&image);
    const QFont font = systemFontPixels(8, true);
    p.setFont(font);
    p.setPen(QColor(0xF0, 0xF0, 0xF0));
    p.drawText(QPoint((46 - QFontMetrics(font).horizontalAdvance(word)) / 2, 8), word);
    return image;
}

class OnLineLamp : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override { on_line_module::reset(); }
    void TearDown() override { on_line_module::reset(); }
};

TEST_F(OnLineLamp, DrawsTheWordOfTheFlagAtPaintTimeOverTheToolbar) {
    OnLineClass lamp;
    EXPECT_EQ(lamp.size(), QSize(46, 10));
    for (bool online : {false, true, false}) {
        SCOPED_TRACE(online);
        on_line_module::ON_LINE = online;
        const QString word = online ? "ON-LINE" : "OFF-LINE";
        const QImage image = test::paintedOver(lamp, kToolbar);
        EXPECT_EQ(lamp.shown(), word);
        EXPECT_EQ(image, expectedLamp(word));
        EXPECT_EQ(image.pixelColor(0, 0), kToolbar) << "no background of its own";
    }
    EXPECT_NE(expectedLamp("ON-LINE"), expectedLamp("OFF-LINE"));
}

TEST_F(OnLineLamp, ChangesOnlyWhenItRepaints) {
    QWidget toolbar;
    auto* lamp = new OnLineClass(&toolbar);
    toolbar.show();
    QApplication::processEvents();
    EXPECT_EQ(lamp->shown(), "OFF-LINE");

    on_line_module::ON_LINE = true;
    QApplication::processEvents();
    EXPECT_EQ(lamp->shown(), "OFF-LINE");
    lamp->Status();
    EXPECT_EQ(lamp->shown(), "OFF-LINE") << "Status only asks for a paint";
    QApplication::processEvents();
    EXPECT_EQ(lamp->shown(), "ON-LINE");
}

class ToolbarLamp : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        // Showing may activate the window, when the window system pleases, and
        // each activation fetches the sound of the current mode. In multi mode
        // that fetch sends nothing, so only the tests' own requests reach the lamp.
        Program_Module::Doviz_Mode = Program_Module::kMultiMode;
        window = std::make_unique<MainWindow>();
        window->show();
        // The menu bar's layout settles over a few rounds: its repaints come
        // before the tests' requests.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        lamp = window->findChild<OnLineClass*>("STAT_OnLine");
        ASSERT_NE(lamp, nullptr);
    }
    void TearDown() override {
        window.reset();
        IntakeFixture::TearDown();
    }
    // Virtual time runs on; the event loop paints what it asked for.
    void after(int ms) {
        clock.advance(ms);
        QApplication::processEvents();
    }
    std::unique_ptr<MainWindow> window;
    OnLineClass* lamp = nullptr;
};

// The timing is pinned on virtual time in the core's tests; here, that the
// window's activation reaches the fetch.
TEST_F(ToolbarLamp, AnActivationOfTheWindowFetchesTheCurrentSound) {
    after(EditX::kFetchDelayMs);
    EXPECT_TRUE(instrument->received().empty()) << "multi mode fetches nothing";
    Program_Module::Doviz_Mode = Program_Module::kProgramMode;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    for (int i = 0; i < 10 && instrument->received().empty(); ++i) after(EditX::kFetchDelayMs);
    ASSERT_FALSE(instrument->received().empty());
    for (const auto& m : instrument->received()) EXPECT_EQ(m, (Bytes{0xF0, 0x01, 0x26, 0x06, 0xF7}));
}

TEST_F(ToolbarLamp, StandsBesideTheMidiLampsInTheToolbar) {
    EXPECT_EQ(lamp->geometry(), QRect(218, 6, 46, 10));
    EXPECT_EQ(lamp->parentWidget()->objectName(), "ToolBarC");
    EXPECT_EQ(lamp->parentWidget(), window->M_INDI()->parentWidget());
    EXPECT_EQ(lamp->shown(), "OFF-LINE");
}

// The lamp shows the flag whenever the toolbar beneath it repaints, which the
// window system may do at any time; what is pinned is its timer's call.
TEST_F(ToolbarLamp, ShowsOnLineHalfASecondAfterAnAnsweredRequest) {
    int calls = 0;
    const auto status = EditX::hooks.STAT_OnLine_Status;
    EditX::hooks.STAT_OnLine_Status = [&] { ++calls, status(); };
    VUV_MIDI_Module::Dump_Request(6, 0, 0);
    after(100);
    EXPECT_TRUE(on_line_module::ON_LINE) << "the instrument has answered";
    after(399);
    EXPECT_EQ(calls, 0) << "the lamp waits for its timer";
    after(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lamp->shown(), "ON-LINE");
}

TEST_F(ToolbarLamp, ShowsOffLineAfterARequestToASilentInstrument) {
    VUV_MIDI_Module::Dump_Request(6, 0, 0);
    after(500);
    ASSERT_EQ(lamp->shown(), "ON-LINE");

    int calls = 0;
    const auto status = EditX::hooks.STAT_OnLine_Status;
    EditX::hooks.STAT_OnLine_Status = [&] { ++calls, status(); };
    instrument->silent = true;
    VUV_MIDI_Module::Dump_Request(6, 0, 0);
    after(499);
    EXPECT_EQ(calls, 0);
    after(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lamp->shown(), "OFF-LINE");
}

TEST_F(ToolbarLamp, TheTimerOutlivingTheWindowReachesNoLamp) {
    int calls = 0;
    const auto status = EditX::hooks.STAT_OnLine_Status;
    EditX::hooks.STAT_OnLine_Status = [&] { ++calls, status(); };
    const QPointer<OnLineClass> gone = lamp;
    VUV_MIDI_Module::Dump_Request(6, 0, 0);
    window.reset();
    EXPECT_TRUE(gone.isNull());
    EXPECT_NE(EditX::TimerONLINE, 0u) << "the test runs on without the window";
    after(500);
    // The timer fired into the window's hook, which found no lamp (under the
    // sanitizer a lamp reached after its end would stop the test here).
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(EditX::TimerONLINE, 0u);
    EXPECT_TRUE(on_line_module::ON_LINE) << "the model keeps the instrument's answer";
}

}  // namespace
}  // namespace vx
