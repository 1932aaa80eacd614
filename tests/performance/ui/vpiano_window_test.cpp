// The "D-Oduza" window offscreen: its controls and their layout, the wheels
// and the pop-up slider, playing, typed keys, the keys lit for incoming notes,
// and its life from command 504 to the quit.
#include "performance/ui/vpiano_window.h"

#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTest>

#include "base/commands.h"
#include "base/quit_request.h"
#include "editor/access_module.h"
#include "midi/midi_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/part_channels.h"
#include "performance/key_play_module.h"
#include "performance/ui/grand_piano_class.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"
#include "support/ui/shipped_pictures.h"
#include "support/ui/whole_text.h"
#include "widgets/ui/parameter_p.h"
#include "widgets/ui/trans_win.h"

namespace vx {
namespace {

namespace KP = Key_Piano_Module;

// Each test starts from the reset shared state, with the labels loaded, a "Doviz" destination
// whose output 0 is connected so that midi.sent() records what the window sends, and a
// subscription to the keyboard's show notice held in listening.
class VPianoWindow : public test::ResetStateFixture {
protected:
    // The Qt application is made once for the suite, before any test builds a widget.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    // The base reset runs first so that the labels, the MIDI destination and the show subscription
    // are set up on clean state.
    void SetUp() override {
        ResetStateFixture::SetUp();
        Declarations::LoadLabels();
        midi.addDestination("Doviz");
        midi.connectOutput(0);
        listening = VPiano::listenForShow();
    }
    // Deletes the keyboard window and any transparency pop-up a test opened, drops the show
    // subscription, and clears the QUITED flag that the close test sets, all before the base
    // teardown.
    void TearDown() override {
        delete VPiano::current();
        delete TransWin::current();
        listening.reset();
        Additions_Module::QUITED = false;
        ResetStateFixture::TearDown();
    }
    // Opens the window through the command path, as a user would, and returns whatever
    // VPiano::current() then holds, which is null if no window was made.
    VPiano* open() {
        Access_Module::Access(Cmd::ShowVirtualKeyboard, 0, 0);
        return VPiano::current();
    }
    // A left-button press, drag and release on a control, in its own pixels.
    static void drag(QWidget* w, QPoint from, QPoint to) {
        // The move is built by hand so that it carries LeftButton as the held button, with its
        // global point mapped from the control's own pixels; the control therefore sees a real
        // drag between press and release.
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), w->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
    }
    // Kept for the whole test, alongside the window.
    test::ShippedPictures pictures;
    // Released in TearDown only after the windows are deleted.
    std::unique_ptr<NoticeSubscription> listening;
};

// Opening through the command gives a 900x124 tool window with a fixed height, centred on the
// primary screen. Each control's geometry, text, tooltip and colour is checked, and opening sends
// no MIDI.
TEST_F(VPianoWindow, OpensCentredAsASmallFloatingWindowAndSendsNothing) {
    VPiano* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(KP::VPiano_Win);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "D-Oduza");
    EXPECT_EQ(w->size(), QSize(900, 124));
    // The minimum and maximum heights are both 124, so only the width can change, between 200 and
    // 1480.
    EXPECT_EQ(w->minimumSize(), QSize(200, 124));
    EXPECT_EQ(w->maximumSize(), QSize(1480, 124));
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The expected position comes from the same centring function over the screen's available
    // area, so it holds on any screen size.
    const auto centre = Declaration_Module::CenterPlacement(area.width(), area.height(), 900, 124);
    EXPECT_EQ(w->pos(), QPoint(centre.left, centre.top)) << "centred";

    EXPECT_EQ(w->GrandP()->geometry(), QRect(70, 11, 738, 94));
    EXPECT_TRUE(w->GrandP()->keys().DragMe);
    EXPECT_EQ(w->ModC11()->pos(), QPoint(39, 13));
    EXPECT_EQ(w->WheelC11()->pos(), QPoint(11, 13));
    // The pitch wheel opens at its centre value of 64, and the modulation wheel opens at 0.
    EXPECT_EQ(w->WheelC11()->Value, 64);
    EXPECT_EQ(w->ModC11()->Value, 0);
    EXPECT_EQ(w->MIDIbox()->geometry(), QRect(822, 40, 51, 13));
    EXPECT_EQ(w->LabVol()->geometry(), QRect(822, 64, 53, 13));
    EXPECT_EQ(w->LabOct()->geometry(), QRect(822, 85, 53, 13));
    EXPECT_EQ(w->CTrans()->geometry(), QRect(856, 8, 17, 18));
    EXPECT_EQ(w->Slid()->geometry(), QRect(878, 29, 30, 82));
    // The slider stays hidden until the velocity or octave label is clicked.
    EXPECT_FALSE(w->Slid()->isVisible());
    EXPECT_EQ(w->Stat()->geometry(), QRect(70, 108, 181, 14));
    EXPECT_EQ(w->Stat()->text(), "-");
    EXPECT_EQ(w->MIDIbox()->text(), "Chn. 1");
    EXPECT_EQ(w->LabVol()->text(), "Vel.100");
    // Octave 3 matches the opening Transp of 36, which is 3 times 12.
    EXPECT_EQ(w->LabOct()->text(), " Oct + 3");
    EXPECT_EQ(w->MIDIbox()->toolTip(), "MIDI Channel");
    EXPECT_EQ(w->LabVol()->toolTip(), "Piano Note Velocity");
    EXPECT_EQ(w->CTrans()->toolTip(), "Window Transparency");
    EXPECT_EQ(w->LabVol()->palette().color(QPalette::WindowText), QColor(0xA6, 0xA6, 0xFF));
    EXPECT_EQ(w->Stat()->palette().color(QPalette::WindowText), QColor(0xFF, 0x9D, 0x3C));

    // The window is rendered into an image. Pixel (5,5) is background, and (75,80) lies inside the
    // first white key, because the keyboard starts at x 70.
    const QImage picture = w->grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(0x29, 0x29, 0x29));
    EXPECT_GT(picture.pixelColor(75, 80).lightness(), 200) << "the first white key";
    // When VX_GRAB_VPIANO is set, the rendered picture is saved to that path for inspection.
    if (const char* path = std::getenv("VX_GRAB_VPIANO")) picture.save(path);
    EXPECT_TRUE(midi.sent().empty());
}

// The labels must show their whole text, both at opening and at the widest velocity.
TEST_F(VPianoWindow, VelocityAndOctaveShowWhole) {
    VPiano* w = open();
    ASSERT_NE(w, nullptr);
    auto check = [](QLabel* label) {
        SCOPED_TRACE(label->text().toStdString());
        // showsWhole is given the label, its text and a setter for the label's text.
        EXPECT_TRUE(test::showsWhole(*label, label->text(), [label](const QString& t) { label->setText(t); }));
    };
    check(w->LabVol());
    check(w->LabOct());
    // The widest velocity, as the next activation shows it.
    KP::MIDIVolume = 127;
    // The velocity label only picks up a changed MIDIVolume on a WindowActivate, so one is sent
    // before the check.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    ASSERT_EQ(w->LabVol()->text(), "Vel.127");
    check(w->LabVol());
}

// Closing only hides the window: the same object stays current, and the next command shows it
// again with its position, Transp and modulation value kept.
TEST_F(VPianoWindow, TheCloseButtonHidesItAndTheNextCommandShowsItWhereItWas) {
    VPiano* w = open();
    w->model().Transp = 60;
    w->ModC11()->SetValue(90);
    w->move(40, 50);
    const QPoint at = w->pos();
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(VPiano::current(), w);

    Access_Module::Access(Cmd::ShowVirtualKeyboard, 0, 0);
    EXPECT_EQ(VPiano::current(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), at);
    EXPECT_EQ(w->model().Transp, 60);
    EXPECT_EQ(w->ModC11()->Value, 90);
    // The pitch wheel is still at its centre, since it was never moved.
    EXPECT_EQ(w->WheelC11()->Value, 64);

    // Hidden, it still lights keys for incoming notes.
    w->hide();
    // Channel 0 is the part's first channel. Note 62 minus Transp 60 lights key 2, and only after
    // the 10 ms tick, which is why the clock advances.
    KP::MIDI_CH[0] = 0;
    MIDI_Module::hooks.NoteON_tm(62);
    clock.advance(10);
    EXPECT_TRUE(w->GrandP()->keys().KON[2]);

    // The quit closes it.
    Additions_Module::QUITED = true;
    w->show();
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(midi.sent().empty());
}

// A drag on the pitch wheel sends the bend at 127 while held and 64 on release, yet the status
// keeps the last dragged value. The modulation wheel keeps its value after release.
TEST_F(VPianoWindow, ThePitchWheelSpringsBackToTheCentreAndTheModulationWheelStays) {
    VPiano* w = open();
    ParameterP* pitch = w->WheelC11();
    drag(pitch, QPoint(8, 40), QPoint(8, 0));
    // Each pitch-bend message puts 0 in the low data byte and the value in the high one.
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0xE0, 0, 127}, {0xE0, 0, 64}}));
    EXPECT_EQ(pitch->Value, 64);
    EXPECT_EQ(w->Stat()->text(), "Pitch: 127");

    midi.clearSent();
    ParameterP* modulation = w->ModC11();
    drag(modulation, QPoint(8, 80), QPoint(8, 0));
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0xB0, 1, 127}}));
    EXPECT_EQ(modulation->Value, 127);
    EXPECT_EQ(w->Stat()->text(), "Modul: 127");

    // The mouse wheel and the arrow keys do nothing.
    midi.clearSent();
    // The wheel event is one notch of 120. Neither it nor the Down arrow key sends MIDI or changes
    // the wheel's value.
    QWheelEvent wheel(QPointF(5, 5), modulation->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(modulation, &wheel);
    QTest::keyClick(modulation, Qt::Key_Down);
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_EQ(modulation->Value, 127);
}

// Clicking a label points the shared slider at that label's target, and moving the slider changes
// only that target.
TEST_F(VPianoWindow, TheLabelsOpenTheSliderOnTheirTargetAndTheSliderSetsOnlyThat) {
    VPiano* w = open();
    QSlider* slider = w->Slid();

    QTest::mouseClick(w->LabOct(), Qt::LeftButton);
    EXPECT_TRUE(slider->isVisible());
    // The octave range is 0 to 6, and the slider starts at the present octave, 3.
    EXPECT_EQ(slider->maximum(), 6);
    EXPECT_EQ(slider->value(), 3);
    slider->setValue(0);
    EXPECT_EQ(w->model().Transp, 0);
    EXPECT_EQ(w->LabOct()->text(), " Oct + 0");
    EXPECT_EQ(KP::MIDIVolume, 100);

    QTest::mouseClick(w->LabVol(), Qt::LeftButton);
    EXPECT_EQ(slider->maximum(), 127);
    EXPECT_EQ(slider->value(), 100);
    // Setting the slider's range and value for velocity must not write back into the octave.
    EXPECT_EQ(w->model().Transp, 0) << "the set-up changed nothing";
    slider->setValue(80);
    EXPECT_EQ(KP::MIDIVolume, 80);
    EXPECT_EQ(w->LabVol()->text(), "Vel.80");
    EXPECT_EQ(w->model().Transp, 0);

    // Leaving the slider hides it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(slider, &leave);
    EXPECT_FALSE(slider->isVisible());

    // A click on the channel label changes nothing.
    QTest::mouseClick(w->MIDIbox(), Qt::LeftButton);
    EXPECT_FALSE(slider->isVisible());

    // The note player's velocity shows at the next activation, yet the next key uses it at once.
    Key_Play_Module::PlayNoteON("i");
    midi.clearSent();
    EXPECT_EQ(w->LabVol()->text(), "Vel.80");
    QTest::mouseClick(w->GrandP(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 80));
    ASSERT_FALSE(midi.sent().empty());
    EXPECT_EQ(midi.sent().front(), (Bytes{0x90, 0, 85}));
    EXPECT_EQ(w->Stat()->text(), "Play Chn: 1 Key: C-2 Vel: 85");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    EXPECT_EQ(w->LabVol()->text(), "Vel.85");
}

// Resizing stretches the keyboard and moves the hot spot, the labels and the slider with the right
// edge.
TEST_F(VPianoWindow, ResizingWidensTheKeyboardAndMovesWhatStandsBesideIt) {
    VPiano* w = open();
    struct Row {
        int width, keyboard, hotSpot, labels, slider;
    };
    // Each column is the window width minus a fixed amount: the keyboard width is width minus 146,
    // the hot spot's x is width minus 26, the labels' x is width minus 70, and the slider's x is
    // width minus 22. For example, 900 gives 754, 874, 830 and 878.
    for (const Row& r :
         {Row{200, 54, 174, 130, 178}, Row{900, 754, 874, 830, 878}, Row{1480, 1334, 1454, 1410, 1458}}) {
        SCOPED_TRACE(r.width);
        w->resize(r.width, 124);
        EXPECT_EQ(w->GrandP()->geometry(), QRect(70, 11, r.keyboard, 94));
        EXPECT_EQ(w->CTrans()->geometry(), QRect(r.hotSpot, 8, 17, 18));
        for (QLabel* label : {w->MIDIbox(), w->LabVol(), w->LabOct()}) EXPECT_EQ(label->x(), r.labels);
        EXPECT_EQ(w->Slid()->geometry(), QRect(r.slider, 29, 30, 82));
    }
}

// A click on the hot spot opens the transparency pop-up for this window with slot 9.
TEST_F(VPianoWindow, TheHotSpotOpensTheTransparencyPopUpForItsSlot) {
    VPiano* w = open();
    QTest::mouseClick(w->CTrans(), Qt::LeftButton);
    ASSERT_NE(TransWin::current(), nullptr);
    EXPECT_EQ(TransWin::current()->FFF(), w);
    EXPECT_EQ(TransWin::current()->PIndex(), 9);
}

// Typed keys go to the note player hook in order. The hook returns true only for "z", yet "q"
// still reaches it, so the return value does not stop later keys.
TEST_F(VPianoWindow, TypedKeysGoToTheNotePlayer) {
    VPiano* w = open();
    std::vector<std::string> heard;
    Key_Play_Module::hooks.PlayNoteON = [&heard](const std::string& key, bool) {
        heard.push_back(key);
        return key == "z";
    };
    QTest::keyClick(w, Qt::Key_Z);
    QTest::keyClick(w, Qt::Key_Q);
    EXPECT_EQ(heard, (std::vector<std::string>{"z", "q"}));
}

// Incoming note 40 minus Transp 36 lights key 4. Clicking key 0 sends only note 36's on and off,
// with no note-off for 40, though key 4 is unlit afterwards.
TEST_F(VPianoWindow, AClickOnAKeyLitByAnIncomingNoteEndsOnlyTheNoteItPlayed) {
    VPiano* w = open();
    MIDI_Module::hooks.NoteON_tm(40);  // key 4 lit from the controller keyboard
    clock.advance(10);
    ASSERT_TRUE(w->GrandP()->keys().KON[4]);
    QTest::mouseClick(w->GrandP(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 80));  // key 0
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0x90, 36, 100}, {0x80, 36, 0}}));
    EXPECT_FALSE(w->GrandP()->keys().KON[4]) << "the keyboard still releases every lit key";
}

}  // namespace
}  // namespace vx
