// The mixer: a strip's hit test and wheel, what it shows by mode, and the
// window opened from its command, laid out by mode, edited through the
// routing and ended by its close.
#include "performance/ui/vmixer_window.h"

#include <QApplication>
#include <QPainter>
#include <QWheelEvent>

#include "base/commands.h"
#include "base/pref_module.h"
#include "editor/access_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "performance/key_play_module.h"
#include "performance/ui/mixer_strip.h"
#include "performance/vmixer.h"
#include "support/intake_fixture.h"
#include "support/routed_edit.h"
#include "support/ui/input_events.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "support/ui/whole_text.h"
#include "widgets/parameter_control/ui/zvk_con_painter.h"
#include "widgets/parameter_control/zvk_con.h"
#include "widgets/prefer_module.h"

namespace vx {
namespace {

// One parameter change caught by parameterRoute: the part, the parameter number and the new value.
struct Report {
    int part, number, value;
    bool operator==(const Report&) const = default;
};

class MixerStrip : public test::ResetStateFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ResetStateFixture::SetUp();
        // A wheel step of 1, so each wheel notch changes a value by exactly 1.
        Pref_Module::Pref_Control[Pref_Module::kWheelStep] = 1;
        // Changes are recorded here instead of being sent, so the tests can see what a strip
        // reported.
        parameterRoute = [this](int part, int number, int value) { reports.push_back({part, number, value}); };
        // Strip 1, the layer strip, at its size inside the window.
        strip = std::make_unique<MixerClass>(1);
        strip->resize(921, 120);
    }
    void TearDown() override {
        strip.reset();
        parameterRoute = nullptr;
        ResetStateFixture::TearDown();
    }
    bool wheelAt(QPointF at, int angle) {
        QWheelEvent e(at, strip->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(strip.get(), &e);
        // Whether the strip accepted the wheel event; the control under the last move point
        // decides this.
        return e.isAccepted();
    }
    std::unique_ptr<MixerClass> strip;
    std::vector<Report> reports;
};

TEST_F(MixerStrip, APressHitsTheFirstControlStrictlyInsideItAndOnlyAKnobTakesTheDrag) {
    struct Case {
        QPointF at;
        long long cur;
        bool taken;
    };
    // A press counts only strictly inside a control. Volume spans x 10 to 75, so both of its edges
    // miss. Where two controls overlap, the one listed first wins.
    const Case cases[] = {
        {{10, 50}, 0, false},   // on "Volume"'s left edge
        {{75, 50}, 0, false},   // on its right edge (10 + 65)
        {{11, 31}, 41, true},   // just inside
        {{147, 60}, 40, true},  // the overlap: "Pan Spread" comes first
        {{150, 60}, 16, true},  // past "Pan Spread": "Osc Mix"
        {{5, 5}, 0, false},     // empty strip area
    };
    for (const Case& c : cases) {
        // 99 is not a real control number, so a 0 after a miss proves the press reset Cur_Cnt.
        strip->Cur_Cnt = 99;
        EXPECT_EQ(test::pressAt(strip.get(), c.at), c.taken) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(strip->Cur_Cnt, c.cur) << c.at.x() << "," << c.at.y();
        test::releaseAt(strip.get(), c.at);
    }
    // Pressing and releasing without moving changes nothing, so no report is made.
    EXPECT_TRUE(reports.empty());
}

TEST_F(MixerStrip, EveryValueBoxLiesInsideTheStripsTwoPixelFrame) {
    int boxes = 0;
    // Goes through every control of the strip, but only value fields are checked against the
    // 2-pixel frame.
    for (int number : strip->CNTR) {
        const ZvkCon& c = *strip->control(number);
        if (c.CntType != ZvkCon::kValueField) continue;
        SCOPED_TRACE(c.Caption);
        ++boxes;
        EXPECT_GE(c.Left, 2);
        EXPECT_LE(c.Left + c.ValueLabWidth, strip->width() - 2) << "the frame would cut the box";
        // kValueBoxHeight is the box height, which the control itself does not store.
        EXPECT_LE(c.Top + kValueBoxHeight, strip->height() - 2);
    }
    EXPECT_GT(boxes, 0);
}

TEST_F(MixerStrip, TheWheelActsAtTheLastMovePointNotItsOwn) {
    // A base of 200 makes Volume, number 41, report as 241.
    strip->L_ID = strip->host.base = 200;
    EXPECT_FALSE(wheelAt({40, 60}, -120)) << "before any move the point is 0, 0";
    EXPECT_TRUE(reports.empty());
    test::sendMouse(strip.get(), QEvent::MouseMove, {40, 60}, Qt::NoButton);  // over "Volume"
    // The wheel is at 300,60, but it acts at the last move point, over Volume. The answer about
    // accepting the event comes from that control.
    EXPECT_FALSE(wheelAt({300, 60}, -120)) << "the control's answer";
    // One notch at -120, with a step of 1, takes Volume from 0 to 1. It is reported as part 0,
    // number 200 + 41.
    EXPECT_EQ(reports, (std::vector<Report>{{0, 241, 1}}));
}

TEST_F(MixerStrip, AShownNumberRepaintsItsControlAndOthersAreIgnored) {
    strip->RePaintMe();
    // These numbers are not shown by the strip, so every control keeps its start value: 0, except
    // number 101, which starts at 30.
    for (int n : {0, 114, 130, 183}) strip->ParV_SetValue(n, 77);
    for (int n : strip->CNTR) EXPECT_EQ(strip->control(n)->Value, n == 101 ? 30 : 0) << n;
    // A separate copy is taken, so the comparison image cannot follow later painting into the
    // buffer.
    const QImage before = strip->BUFF().copy();
    strip->ParV_SetValue(41, 100);
    EXPECT_EQ(strip->control(41)->Value, 100);
    const QImage after = strip->BUFF();
    // Only the "Volume" knob's rectangle changed in the buffer.
    for (int y = 0; y < after.height(); y += 3)
        for (int x = 0; x < after.width(); x += 3)
            if (!QRect(10, 30, 65, 64).contains(x, y))
                ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
}

TEST_F(MixerStrip, TheModeGivesBaseHeadingAndTheBytesShown) {
    Program_Module::Layer_ID = 0;
    // Program and combo data are zeroed, then one byte is set in each, so the source of the shown
    // Volume tells which data the strip reads.
    for (auto& p : Declaration_Module::T4_PRGE) p.SetData(Bytes(400, 0));
    Declaration_Module::T4_CMBE.SetData(Bytes(1024, 0));
    (*Declaration_Module::T4_PRGE[0].Data)[241] = 200;  // above "Volume"'s maximum
    (*Declaration_Module::T4_CMBE.Data)[256 + 41] = 99;
    struct Case {
        long long layerId;
        int base;
        std::string heading;
        int volume;
    };
    // Layer ids 0 and 200 give base 200 and "Layer B", and read program byte 241. Ids 512 and 1280
    // give base 768 and "Voice 2", and read combo byte 256 + 41. An unknown id 7 keeps the base
    // 768 from the case before and has no heading.
    const Case cases[] = {
        {0, 200, "Layer B", 200},   {200, 200, "Layer B", 200}, {512, 768, "Voice 2", 99},
        {1280, 768, "Voice 2", 99}, {7, 768, "", 99},  // an unknown mode changes nothing
    };
    for (const Case& c : cases) {
        Program_Module::Layer_ID = c.layerId;
        strip->RePaintMe();
        strip->DisplayPar();
        EXPECT_EQ(strip->L_ID, c.base) << c.layerId;
        EXPECT_EQ(VMixer::heading(1, c.layerId), c.heading) << c.layerId;
        EXPECT_EQ(strip->control(41)->Value, c.volume) << c.layerId;
    }
    // stripBase gives no base for strips 2 and 3 in program mode, and displayByte gives nothing
    // for the unknown mode 7.
    EXPECT_EQ(VMixer::stripBase(2, 0), std::nullopt) << "strips 2 and 3 keep theirs in program mode";
    EXPECT_EQ(VMixer::displayByte(7, 41), std::nullopt);
}

class MixerWindow : public test::ServicesFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        // Edits go through the routing to the simulated MIDI link, timed by the fixture's clock.
        edit = std::make_unique<test::RoutedEdit>(midi, clock);
        Pref_Module::Pref_Control[Pref_Module::kWheelStep] = 1;
        listening = VMixerWindow::listenForShow();
    }
    void TearDown() override {
        delete VMixerWindow::current();
        listening.reset();
        edit.reset();
        ServicesFixture::TearDown();
    }
    VMixerWindow* open() {
        Access_Module::Access(Cmd::ShowMixer, 0, 0);
        VMixerWindow* w = VMixerWindow::current();
        // The window lays itself out again when activated. The test environment does not activate
        // windows, so open sends the event itself.
        if (w) {
            QEvent activate(QEvent::WindowActivate);
            QApplication::sendEvent(w, &activate);
        }
        return w;
    }
    // A byte of part 0's program data, where the mixer's edits end up.
    static int byte(std::size_t at) { return (*Declaration_Module::T4_PRGE[0].Data)[at]; }
    static void wheel(QWidget* w, int angle) {
        // The point in the event does not matter: the wheel acts at the strip's last move point.
        const QPointF at(1, 1);
        QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &e);
    }

    std::unique_ptr<test::RoutedEdit> edit;
    std::unique_ptr<NoticeSubscription> listening;
};

TEST_F(MixerWindow, OpensOneWindowLaidOutByModeAndEndsAtItsClose) {
    test::SolidSkin skin;
    Program_Module::Layer_ID = 200;
    VMixerWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Declarations::VMixer_ON);
    EXPECT_EQ(w->windowTitle(), "Mixer");
    EXPECT_EQ(w->size(), QSize(941, 270));
    EXPECT_TRUE(w->Mix(1)->isVisible());
    // isVisibleTo checks against the window, so strip 2 counts as hidden in program mode whether
    // or not the window is on screen.
    EXPECT_FALSE(w->Mix(2)->isVisibleTo(w));
    EXPECT_EQ(w->Mix(0)->L_ID, 0);
    // In program mode, strip 0 has base 0 and strip 1 takes base 200 from Layer_ID.
    EXPECT_EQ(w->Mix(1)->L_ID, 200);
    EXPECT_EQ(VMixer::Mix(1), w->Mix(1));
    EXPECT_EQ(open(), w) << "one window";
    VMixer::ShowMe();  // what both "Mixer" menu items reach
    EXPECT_EQ(VMixerWindow::current(), w);
    QImage shot = w->grab().toImage();
    // Saved only for looking at; the colour checks below use the grab itself.
    shot.save("/tmp/vx_mixer_program.png");
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(0x2E, 0x33, 0x35));
    EXPECT_EQ(QColor(shot.pixel(30, 10)), QColor(0xE9, 0xE9, 0xE9)) << "strip 0's outline";

    // A mode switch shows at the next activation; refreshes reach strips 0 and 1 meanwhile.
    Program_Module::Doviz_Mode = Program_Module::kComboMode;
    Program_Module::Layer_ID = 512;
    // 768 + 41 is voice 2's Volume. Strip 1 still shows it, because it follows Layer_ID before any
    // new layout.
    parameterRoute(0, 768 + 41, 55);  // voice 2
    EXPECT_EQ(w->Mix(1)->control(41)->Value, 55) << "refreshes reach strip 1 before the activation";
    EXPECT_EQ(w->height(), 270);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(w, &activate);
    // At activation the combo layout shows four strips in a taller window, and strip 3 takes base
    // 1280.
    EXPECT_EQ(w->size(), QSize(941, 528));
    EXPECT_TRUE(w->Mix(3)->isVisibleTo(w));
    EXPECT_EQ(w->Mix(3)->L_ID, 1280);
    shot = w->grab().toImage();
    shot.save("/tmp/vx_mixer_combo.png");

    EXPECT_TRUE(w->close());
    // The window deletes itself later, so deferred deletes are run before checking that it and its
    // strips are gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VMixerWindow::current(), nullptr);
    EXPECT_FALSE(Declarations::VMixer_ON);
    EXPECT_EQ(VMixer::Mix(0), nullptr);
    Program_Module::Doviz_Mode = Program_Module::kProgramMode;
    Program_Module::Layer_ID = 0;
    parameterRoute(0, 41, 90);  // a later change touches no strip and makes no window
    EXPECT_EQ(VMixerWindow::current(), nullptr);
    VMixerWindow* again = open();
    ASSERT_NE(again, nullptr);
    // A new window reads the current data, so the change made while no window existed shows.
    EXPECT_EQ(again->Mix(0)->control(41)->Value, 90) << "a new window shows current values";
}

// Every caption of every strip shows whole, in both modes: its last letter
// shows in the window, and painted alone it keeps within its control's width
// and off every other control, which would paint over it ("Pan Spread" lies
// six pixels under "Osc Mix", "VCA Env Amt" is wider than its knob).
TEST_F(MixerWindow, EveryCaptionShowsWholeInEveryStripInBothModes) {
    // The colours are set up first; painting a caption uses them.
    Prefer_Module::IntColors();
    struct Mode {
        const char* name;
        int mode;
        long long layerId;
        int strips;
    };
    const Mode modes[] = {{"program", Program_Module::kProgramMode, 0, 2},
                          {"combo", Program_Module::kComboMode, 512, 4}};
    for (const Mode& m : modes) {
        Program_Module::Doviz_Mode = m.mode;
        Program_Module::Layer_ID = m.layerId;
        VMixerWindow* w = open();
        ASSERT_NE(w, nullptr);
        w->show();
        int captions = 0;
        for (int k = 0; k < m.strips; ++k) {
            MixerClass* strip = w->Mix(k);
            ASSERT_TRUE(strip->isVisible()) << m.name << " strip " << k;
            for (int n : strip->CNTR) {
                ZvkCon& c = *strip->control(n);
                if (c.Caption.empty()) continue;
                SCOPED_TRACE(std::string(m.name) + " strip " + std::to_string(k) + ": " + c.Caption);
                ++captions;
                const std::string caption = c.Caption;
                // showsWhole repaints the strip with each text it tries, through this callback,
                // and checks that the caption's last letter shows.
                EXPECT_TRUE(test::showsWhole(*strip, QString::fromStdString(caption), [&](const QString& t) {
                    c.Caption = t.toStdString();
                    strip->PaintBUFF();
                    strip->repaint();
                }));

                // Paints only this control onto black. Comparing the picture with the caption
                // against the picture without it gives the box the caption's ink covers.
                auto alone = [&](const std::string& text) {
                    c.Caption = text;
                    QImage picture(strip->size(), QImage::Format_RGB32);
                    picture.fill(Qt::black);
                    QPainter g(&picture);
                    ImageG(c, g, 1.0f);
                    return picture;
                };
                const QRect ink = test::differenceBox(alone(caption), alone(""));
                // The real caption is put back before any check, so a failing assertion leaves the
                // strip as it was.
                c.Caption = caption;
                ASSERT_FALSE(ink.isEmpty());
                EXPECT_GE(ink.left(), c.Left);
                // The ink must stay within the control's width and touch no other control's
                // rectangle. Another control would paint over it.
                EXPECT_LT(ink.right(), c.Left + c.width);
                for (int other : strip->CNTR) {
                    const ZvkCon& o = *strip->control(other);
                    if (&o != &c)
                        EXPECT_FALSE(ink.intersects(QRect(o.Left, o.Top, o.width, o.Height)))
                            << "under \"" << o.Caption << "\"";
                }
            }
        }
        // Every strip has 14 captions, in both modes.
        EXPECT_EQ(captions, 14 * m.strips);
    }
}

TEST_F(MixerWindow, AKnobEditsThroughTheRoutingAndLinkedLayersFollow) {
    Program_Module::Layer_ID = 0;
    VMixerWindow* w = open();
    MixerClass* b = w->Mix(1);
    midi.clearSent();
    // The move over Volume sets the point the wheel below acts at.
    test::sendMouse(b, QEvent::MouseMove, {40, 60}, Qt::NoButton);
    wheel(b, -120);
    // One notch moves byte 241 from 0 to 1, and the strip shows the value the routing sends back.
    EXPECT_EQ(byte(241), 1);
    EXPECT_EQ(b->control(41)->Value, 1) << "shown from the routing's refresh";
    EXPECT_FALSE(wire().empty()) << "an NRPN to the instrument";

    // Linking layer 0 makes the edit also write byte 41, so strip 0 follows.
    Program_Module::SyncV[0] = true;
    wheel(b, -120);
    EXPECT_EQ(byte(241), 2);
    EXPECT_EQ(byte(41), 2);
    EXPECT_EQ(w->Mix(0)->control(41)->Value, 2) << "strip 0 follows";

    // A change made elsewhere reaches its strip.
    parameterRoute(0, 220, 100);
    EXPECT_EQ(b->control(20)->Value, 100);

    std::vector<std::string> keys;
    // Only "z" is played. The mixer window must accept a key just when the note player took it.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        keys.push_back(key);
        return key == "z";
    };
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    QApplication::sendEvent(w, &z);
    EXPECT_TRUE(z.isAccepted());
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(w, &q);
    EXPECT_FALSE(q.isAccepted());
}

}  // namespace
}  // namespace vx
