// The MIDI setup window on the offscreen platform: the two views, the texts,
// the controls' events and the background.
#include "midi/ui/midi_io_window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "app/ui/appearance.h"
#include "app/ui/skin_pictures.h"
#include "base/paths.h"
#include "midi/setup_window_fixture.h"
#include "midi/ui/port_list_view.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/ms_controls.h"

namespace vx {
namespace {

// A control's geometry and whether it shows within the window; defaulted equality lets layouts be
// compared as a whole.
struct Placed {
    QRect rect;
    bool visible;
    bool operator==(const Placed&) const = default;
};

class SetupWindowUi : public test::SetupWindowFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        SetupWindowFixture::SetUp();
        Appearance::setDarkForTest(false);
    }
    void TearDown() override {
        window.reset();
        SkinPictures::resetAll();
        setResourcesFolder({});
        Appearance::setDarkForTest(std::nullopt);
        SetupWindowFixture::TearDown();
    }
    MidiIoWindow& open() {
        // The MIDI_IO instance is reached before the window is built.
        MIDI_IO::MIDI_IO();
        window = std::make_unique<MidiIoWindow>();
        // The unique_ptr owns the window, so closing it must not delete it as well.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return *window;
    }
    // A missing control is reported with its name but still returns null to the caller.
    QWidget* control(const char* name) const {
        auto* w = window->findChild<QWidget*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    Placed placed(const char* name) const {
        QWidget* w = control(name);
        // Visibility is taken relative to the window, so it does not depend on the window being on
        // screen.
        return {w->geometry(), w->isVisibleTo(window.get())};
    }
    std::map<QString, Placed> layout() const {
        std::map<QString, Placed> out;
        // Only direct children are keyed by object name, which is enough to compare two views of
        // the window.
        for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            out[w->objectName()] = {w->geometry(), w->isVisibleTo(window.get())};
        return out;
    }
    void press(QWidget* w) {
        // A press and release at the widget's centre, delivered synchronously, so the widget has
        // acted by the time this returns.
        QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(w, &up);
    }
    // A push button's click, or a press and release on a view header.
    void click(const char* button) {
        // Push buttons get a real click; anything else, such as the MSButton view headers, gets
        // the synthetic press and release.
        QWidget* w = control(button);
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->click();
        else
            press(w);
    }
    static QString textOf(QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* b = qobject_cast<QPushButton*>(w)) return b->text();
        // MSButton keeps its text in its Caption field, not a widget text.
        if (auto* h = qobject_cast<MSButton*>(w)) return h->Caption;
        return {};
    }

    std::unique_ptr<MidiIoWindow> window;
};

TEST_F(SetupWindowUi, FrameIsFixedAndTitled) {
    open();
    EXPECT_EQ(window->windowTitle(), "MIDI Setup");
    EXPECT_EQ(window->size(), QSize(611, 326));
    // Equal minimum and maximum sizes make the frame fixed at 611 by 326.
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    Qt::WindowFlags f = window->windowFlags();
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
}

TEST_F(SetupWindowUi, EachViewPlacesAndShowsItsOwnControlsAndMovesTheOthersOutOfTheWindow) {
    struct Row {
        const char* name;
        Placed view0;
        Placed view1;
    };
    // Controls not in the current view stay sized but are moved to negative coordinates and
    // hidden; for example cbi sits at y 70 in view 0 and at y -156 in view 1.
    const Row rows[] = {
        {"Welcl", {{494, 295, 69, 20}, true}, {{494, 295, 69, 20}, true}},
        {"Gtt", {{408, 295, 69, 20}, true}, {{408, 295, 69, 20}, true}},
        {"StatC", {{5, 3, 579, 18}, true}, {{5, 3, 579, 18}, true}},
        {"StatVIP", {{27, 214, 523, 19}, true}, {{27, 214, 523, 19}, true}},
        {"StaticText2", {{27, 249, 245, 74}, true}, {{27, 249, 245, 74}, true}},
        {"MSButton1", {{5, 24, 198, 16}, true}, {{5, 24, 198, 16}, true}},
        {"MSButton2", {{206, 24, 198, 16}, true}, {{206, 24, 198, 16}, true}},
        {"MSButton3", {{407, 24, 198, 16}, true}, {{407, 24, 198, 16}, true}},
        {"MChannel", {{152, 180, 110, 18}, true}, {{152, 180, 110, 18}, true}},
        {"mSChanCap", {{27, 180, 122, 20}, true}, {{27, 180, 122, 20}, true}},
        {"JoinsC", {{268, 174, 337, 39}, true}, {{268, 174, 337, 39}, true}},
        {"cbi_LB", {{20, 44, 270, 20}, true}, {{20, -176, 270, 20}, false}},
        {"cbo_LB", {{302, 44, 270, 20}, true}, {{302, -176, 270, 20}, false}},
        {"cbi", {{20, 70, 270, 100}, true}, {{20, -156, 270, 100}, false}},
        {"Cbo", {{302, 70, 270, 100}, true}, {{302, -156, 270, 100}, false}},
        {"cbk_LB", {{20, -196, 270, 20}, false}, {{20, 44, 270, 20}, true}},
        {"cbk", {{20, -1156, 270, 100}, false}, {{20, 70, 270, 100}, true}},
        {"ChKbd", {{-1350, 90, 20, 20}, false}, {{350, 90, 20, 20}, true}},
        {"ChKbd_LB", {{-1350, 90, 213, 20}, false}, {{380, 90, 213, 20}, true}},
        {"MIDIClock1", {{350, -1128, 20, 20}, false}, {{350, 128, 20, 20}, true}},
        {"MIDIClock1_LB", {{380, -1128, 213, 20}, false}, {{380, 128, 213, 20}, true}},
    };
    open();
    for (const Row& r : rows) EXPECT_EQ(placed(r.name), r.view0) << r.name << " in view 0";
    click("MSButton2");
    // Clicking the second header switches MIDI_IO to the keyboard view before the second pass of
    // checks.
    EXPECT_EQ(MIDI_IO::MIDI_IO().view, MIDI_IO::kKeyboardView);
    for (const Row& r : rows) EXPECT_EQ(placed(r.name), r.view1) << r.name << " in view 1";
}

TEST_F(SetupWindowUi, PortsButtonAfterKeyboardButtonRestoresThePortsViewExactly) {
    open();
    auto first = layout();
    click("MSButton2");
    EXPECT_NE(layout(), first);
    click("MSButton1");
    // Every direct child returns to exactly its first geometry and visibility.
    EXPECT_EQ(layout(), first);
}

TEST_F(SetupWindowUi, TheBlankThirdButtonDoesNothing) {
    open();
    click("MSButton2");
    auto before = layout();
    // Notices are cleared after the view switch, so only what the third button does is counted.
    notices.clear();
    click("MSButton3");
    EXPECT_EQ(layout(), before);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(midi.log().empty());
    EXPECT_TRUE(textOf(control("MSButton3")).isEmpty());
}

TEST_F(SetupWindowUi, Texts) {
    // With the platform flag set the status line shows the AudioMIDISetup notice instead of a
    // dash.
    Declarations::MACX = true;
    open();
    const std::pair<const char*, const char*> texts[] = {
        {"Welcl", "OK"},
        {"Gtt", "Poll"},
        {"MSButton1", "MIDI PORTS"},
        {"MSButton2", "MIDI IN - KEYBOARD CONTROLLER"},
        {"cbi_LB", "MIDI IN PORT"},
        {"cbo_LB", "MIDI OUT PORT"},
        {"cbk_LB", "MIDI IN (Midi Controller) "},
        {"ChKbd_LB", "Activate MIDI Controller port"},
        {"MIDIClock1_LB", "Enable MIDI Clock Thru to Midi Out"},
        {"mSChanCap", "MIDI Global Channel:"},
        {"StatVIP", "Important : In order for the editor to control the Zezu4 correctly set Global Settings:"},
        {"StaticText2",
         "MIDI Sysex Send/Receive:  ON\nMIDI Controller Send/Receive: ON\nParameter Send: NRPN\nParameter Receive: "
         "ALL"},
        {"StatC", "Important: Some MIDI Interfaces require device connections in the Utilities/AudioMIDISetup"},
    };
    for (auto [name, text] : texts) {
        EXPECT_EQ(textOf(control(name)), QString(text)) << name;
    }
    EXPECT_EQ(control("Gtt")->toolTip(), "Request Zezu4 Device ID");
    auto* settings = static_cast<QLabel*>(control("StaticText2"));
    // The settings block uses a light blue text colour and 11-pixel font, against the status
    // line's 12-pixel font.
    EXPECT_EQ(settings->palette().color(QPalette::WindowText), QColor(213, 213, 255));
    EXPECT_EQ(static_cast<QLabel*>(control("mSChanCap"))->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(static_cast<QLabel*>(control("StatC"))->font().pixelSize(), 12);
    EXPECT_EQ(settings->font().pixelSize(), 11);
}

TEST_F(SetupWindowUi, StatusStartsAsADashWithoutThePlatformFlag) {
    Declarations::MACX = false;
    open();
    EXPECT_EQ(static_cast<QLabel*>(control("StatC"))->text(), "-");
}

TEST_F(SetupWindowUi, ChannelSelectorReachesTheGlobalChannelAndADismissedMenuDoesNothing) {
    midi.addDestination("Doviz");
    midi.connectOutput(0);
    open();
    QApplication::processEvents();
    // The selector starts on channel 1 even though the menu offers All Channels first.
    midi.clearSent();  // the activation's poll
    auto* selector = static_cast<MChannelClass*>(control("MChannel"));
    EXPECT_EQ(selector->Cap, "Channel 1");

    // Answer -1 stands for a dismissed menu: the 17 entries are still offered, but nothing is sent
    // and the caption stays.
    dialogs.answerMenu(-1);
    press(selector);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const std::vector<std::string>& entries = dialogs.asked().back().options;
    ASSERT_EQ(entries.size(), 17u);
    EXPECT_EQ(entries.front(), "All Channels");
    EXPECT_EQ(entries.back(), "Channel 16");
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_EQ(selector->Cap, "Channel 1");

    for (int n : {0, 1, 16}) {
        // The sent list is cleared for each choice, so the counts are per selection.
        midi.clearSent();
        dialogs.answerMenu(n);
        press(selector);
        // The chosen channel hears the value pair twice, unless it is channel 16.
        ASSERT_EQ(midi.sent().size(), n == 16 ? 36u : 38u) << n;
        // The fourth message is CC 38, the low value byte of the first NRPN, carrying the chosen
        // menu index.
        EXPECT_EQ(midi.sent()[3], (Bytes{0xB0, 38, static_cast<std::uint8_t>(n)}));
        EXPECT_EQ(selector->Cap, n == 0 ? QString("All Channels") : QString("Channel %1").arg(n));
    }
}

TEST_F(SetupWindowUi, TheViewHeadersAreSkinnedButtonsOfStyle16WithTheirCaptionBaselineAt12) {
    open();
    for (const char* name : {"MSButton1", "MSButton2", "MSButton3"}) {
        auto* header = qobject_cast<MSButton*>(control(name));
        ASSERT_NE(header, nullptr) << name;
        EXPECT_EQ(header->Style, 16) << name;
        EXPECT_EQ(header->size(), QSize(198, 16)) << name;
        // Top offset plus font size puts each caption's baseline 12 pixels down.
        EXPECT_EQ(header->topOffset + header->FontSize, 12) << name;
    }
    EXPECT_NE(qobject_cast<QPushButton*>(control("Welcl")), nullptr);
    EXPECT_NE(qobject_cast<QPushButton*>(control("Gtt")), nullptr);
}

TEST_F(SetupWindowUi, TheSwitchesToggleOnAPressAndActOnTheirNewState) {
    open();
    click("MSButton2");
    press(control("MIDIClock1"));
    // Each press flips the switch and MIDI_Module::ClockOn follows its new state.
    EXPECT_TRUE(MIDI_Module::ClockOn);
    EXPECT_TRUE(static_cast<msCheckClass*>(control("MIDIClock1"))->mValue());
    press(control("MIDIClock1"));
    EXPECT_FALSE(MIDI_Module::ClockOn);

    // No rows in either list: the two "selected rows" are equal, so it turns off again.
    press(control("ChKbd"));
    EXPECT_FALSE(static_cast<msCheckClass*>(control("ChKbd"))->mValue());
}

// OK, and Escape as in the editor's other dialogs.
TEST_F(SetupWindowUi, OkOrEscapeClosesTheWindowAndEndsTheInstance) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"OK", [this] { click("Welcl"); }},
        {"Escape",
         [this] {
             // The window is made active before the Escape key is sent to it.
             QApplication::setActiveWindow(window.get());
             QTest::keyClick(window.get(), Qt::Key_Escape);
         }},
    };
    for (const auto& [name, close] : ways) {
        SCOPED_TRACE(name);
        // Each way opens a fresh window, replacing the one the previous way closed.
        open();
        close();
        EXPECT_FALSE(window->isVisible());
        // Closing also ends the MIDI_IO instance and clears MIDI_Module::Win_MIDI_IO.
        EXPECT_FALSE(MIDI_IO::exists());
        EXPECT_EQ(MIDI_Module::Win_MIDI_IO, 0);
    }
}

TEST_F(SetupWindowUi, TheJoinsLineSaysWhereAnotherProgramJoinedThePorts) {
    listEndpoints({"Doviz Desktop"}, {"Doviz Desktop", "Other"});
    open();
    // Destinations 0 and 1 are joined from outside the editor; DisplayDevices then lists both with
    // their count.
    ASSERT_TRUE(midi.joinOutputFromOutside(0));
    ASSERT_TRUE(midi.joinOutputFromOutside(1));
    MIDI_IO::DisplayDevices();
    auto* line = static_cast<QLabel*>(control("JoinsC"));
    EXPECT_EQ(line->text(), "MIDI OUT joined to 2 ports: Doviz Desktop, Other");
    // The tooltip carries the full joins text from MIDI_IO.
    EXPECT_EQ(line->toolTip().toStdString(), MIDI_IO::MIDI_IO().joins);

    // A line too wide for the window is cut at its end, and whole in the tooltip.
    const std::string wide(80, 'x');
    // An 80-character destination name is added as index 2 and joined too.
    listEndpoints({}, {wide.c_str()});
    ASSERT_TRUE(midi.joinOutputFromOutside(2));
    MIDI_IO::DisplayDevices();
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->text()), line->width());
    // The shown text is cut to the label's width and ends with an ellipsis, while the tooltip
    // keeps the full name.
    EXPECT_TRUE(line->text().endsWith(QChar(0x2026)));
    EXPECT_TRUE(line->toolTip().endsWith(QString::fromStdString(wide)));
}

TEST_F(SetupWindowUi, TheShowCommandOpensOneWindow) {
    // The returned listener is kept for the whole test, so the hook call can open the window.
    auto listening = MidiIoWindow::listenForShow();
    MIDI_Module::hooks.Access(502, 0, 0);
    MidiIoWindow* shown = MidiIoWindow::current();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    // A second show call reuses the open window instead of making another.
    MIDI_Module::hooks.Access(502, 0, 0);
    EXPECT_EQ(MidiIoWindow::current(), shown);
    shown->close();
    // Deleting the closed window needs its deferred delete run; only then is there no current
    // window or MIDI_IO instance.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MidiIoWindow::current(), nullptr);
    EXPECT_FALSE(MIDI_IO::exists());
}

TEST_F(SetupWindowUi, LightAppearancePaintsTheGreyBackgroundAndDarkLeavesTheSystems) {
    open();
    // A point where no control is drawn, so the pixel shows the background itself.
    const QPoint empty(400, 190);
    EXPECT_EQ(window->grab().toImage().pixelColor(empty), QColor(65, 65, 65));
    Appearance::setDarkForTest(true);
    // In dark appearance the grey is not painted and the palette's window colour shows through.
    EXPECT_EQ(window->grab().toImage().pixelColor(empty), window->palette().color(QPalette::Window));
}

TEST_F(SetupWindowUi, PicturesOfBothViews) {
    // The shipped artwork, for the view headers.
    setResourcesFolder(VX_SOURCE_DIR "/resources");
    // Skin pictures are reset after the folder changes, so the headers load from the shipped
    // artwork.
    SkinPictures::resetAll();
    listEndpoints({"Doviz Desktop", "Keys"}, {"Doviz Desktop"});
    // In and out select the first listed endpoints, and the controller input selects "Keys".
    MIDI_Module::MIDI_IN_NUMBER = MIDI_Module::MIDI_OUT_NUMBER = 0;
    MIDI_Module::MIDI_KBD_NUMBER = 1;
    open();
    MIDI_IO::Event_Activate();  // lists the endpoints and polls: no answer, so "Not Connected"
    // Pictures go to the folder named by VX_SCREENSHOT_DIR, or to the test framework's temporary
    // folder.
    QString dir = qEnvironmentVariable("VX_SCREENSHOT_DIR", QString::fromStdString(::testing::TempDir()));
    for (int view : {MIDI_IO::kPortsView, MIDI_IO::kKeyboardView}) {
        MIDI_IO::SetViews(view);
        QImage picture = window->grab().toImage();
        // The grab's pixel size is the window size times the device pixel ratio.
        EXPECT_EQ(picture.size(), QSize(611, 326) * picture.devicePixelRatio());
        EXPECT_TRUE(picture.save(QDir(dir).filePath(QString("midi_setup_view%1.png").arg(view))));
    }
}

}  // namespace
}  // namespace vx
