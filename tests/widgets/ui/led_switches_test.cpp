// The LED switches and the check box on the offscreen platform, with a skin
// of solid colours: the press, the setters, the open-time sizes and what each
// one paints where.
#include "widgets/ui/led_switches.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "support/ui/skin_test_host.h"

namespace vx {
namespace {

using namespace test;

// One row per switch class, for what the five share.
struct Switch {
    const char* name;
    std::function<SkinCanvas*(QWidget*)> make;
    const char* event;  // SIGNAL() raised by a press
    std::function<bool(SkinCanvas*)> value;
    // The host's direct write of the value, and whether it repaints.
    std::function<void(SkinCanvas*, bool)> write;
    bool writeRepaints;
    std::function<void(SkinCanvas*, bool)> setValue;  // none on the check box
};

// Unchecked cast, so the row's make must build the class its value, write and setValue lambdas
// cast to; the table below keeps each row's lambdas on one class.
template <class C>
C* as(SkinCanvas* w) {
    return static_cast<C*>(w);
}

// Built once on first call and kept for the life of the program, so each test walks the same five
// rows in the same order and may hold the returned reference.
const std::vector<Switch>& switches() {
    static const std::vector<Switch> rows = {
        {"LedCheckClassLb", [](QWidget* p) -> SkinCanvas* { return new LedCheckClassLb(p); }, SIGNAL(Clicked()),
         [](SkinCanvas* w) { return as<LedCheckClassLb>(w)->Value(); },
         [](SkinCanvas* w, bool v) { as<LedCheckClassLb>(w)->Value(v); }, false,
         [](SkinCanvas* w, bool v) { as<LedCheckClassLb>(w)->SetValue(v); }},
        {"LedClass", [](QWidget* p) -> SkinCanvas* { return new LedClass(p); }, SIGNAL(ChangeValue(bool)),
         [](SkinCanvas* w) { return as<LedClass>(w)->Value(); },
         [](SkinCanvas* w, bool v) { as<LedClass>(w)->Value(v); }, true,
         [](SkinCanvas* w, bool v) { as<LedClass>(w)->SetValue(v); }},
        {"CheckBoxClass", [](QWidget* p) -> SkinCanvas* { return new CheckBoxClass(p); }, SIGNAL(Action()),
         [](SkinCanvas* w) { return as<CheckBoxClass>(w)->Value(); },
         [](SkinCanvas* w, bool v) { as<CheckBoxClass>(w)->Value(v); }, false, nullptr},
        {"LedCheckClass", [](QWidget* p) -> SkinCanvas* { return new LedCheckClass(p); }, SIGNAL(Clicked()),
         [](SkinCanvas* w) { return as<LedCheckClass>(w)->Value(); },
         [](SkinCanvas* w, bool v) { as<LedCheckClass>(w)->Value(v); }, false,
         [](SkinCanvas* w, bool v) { as<LedCheckClass>(w)->SetValue(v); }},
        {"msCheckClass", [](QWidget* p) -> SkinCanvas* { return new msCheckClass(p); }, SIGNAL(Clicked()),
         [](SkinCanvas* w) { return as<msCheckClass>(w)->mValue(); },
         [](SkinCanvas* w, bool v) { as<msCheckClass>(w)->mValue(v); }, false,
         [](SkinCanvas* w, bool v) { as<msCheckClass>(w)->SetValue(v); }},
    };
    return rows;
}

using LedSwitches = SkinTestHost;

// Each press point is checked independently: the value flips on the press itself, and a later move
// and release outside the switch neither flip it back nor raise the event again.
TEST_F(LedSwitches, APressAnywhereTogglesAtOnceAndRaisesTheEventOnce) {
    for (const Switch& s : switches()) {
        SCOPED_TRACE(s.name);
        SkinCanvas* w = s.make(&host);
        w->setGeometry(20, 20, 30, 20);
        // Counts presses that reach the host. The end check expects zero, so each switch must
        // accept its press rather than let it propagate to the parent.
        test::EventCounter parentPresses(&host, QEvent::MouseButtonPress);
        showHost();
        // The spy is made after showHost, so anything a switch raises while opening is not counted
        // as a press.
        QSignalSpy raised(w, s.event);
        test::RepaintCounter paints(w);
        int expected = 0;
        // The first two points are the top-left and bottom-right pixels, (29, 19) for the 30 by 20
        // geometry, so the whole rectangle is live; (9, 7) is an interior point.
        for (QPoint at : {QPoint(0, 0), QPoint(w->width() - 1, w->height() - 1), QPoint(9, 7)}) {
            const bool before = s.value(w);
            QTest::mousePress(w, Qt::LeftButton, {}, at);
            EXPECT_EQ(s.value(w), !before) << "at once, at " << at.x() << "," << at.y();
            EXPECT_EQ(raised.count(), ++expected);
            // Only the LedClass row's signal carries an argument; the other rows' signals have
            // none to read.
            if (std::string(s.name) == "LedClass") {
                EXPECT_EQ(raised.last().at(0).toBool(), !before) << "ChangeValue carries the new value";
            }
            EXPECT_GE(paints.paints(), 1);
            // No drag or release follows.
            QTest::mouseMove(w, {300, 90});
            // The release lands at (300, 90), far outside the 30 by 20 switch, so a switch that
            // acted on release or on leaving would change the value or the count checked next.
            QTest::mouseRelease(w, Qt::LeftButton, {}, {300, 90});
            EXPECT_EQ(s.value(w), !before);
            EXPECT_EQ(raised.count(), expected);
        }
        EXPECT_EQ(parentPresses.count(), 0) << "the press is the switch's own";
        // Deleted before the next row so the five switches never overlap on the host.
        delete w;
    }
}

// The exact counts below reset between reads, so each paints() call is taken as the repaints since
// the previous call.
TEST_F(LedSwitches, SettersRaiseNothingAndOnlyLedClassRepaintsOnADirectWrite) {
    for (const Switch& s : switches()) {
        SCOPED_TRACE(s.name);
        SkinCanvas* w = s.make(&host);
        w->setGeometry(20, 20, 30, 20);
        showHost();
        QSignalSpy raised(w, s.event);
        test::RepaintCounter paints(w);
        if (s.setValue) {
            // Writing true twice checks that setValue repaints even when the value does not
            // change; each call must give exactly one paint.
            for (bool v : {true, true, false}) {
                s.setValue(w, v);
                EXPECT_EQ(s.value(w), v);
                EXPECT_EQ(paints.paints(), 1) << "also with the value it has";
            }
        }
        // The direct write stores the value without raising the event; only the LedClass row has
        // writeRepaints set.
        s.write(w, true);
        EXPECT_TRUE(s.value(w));
        EXPECT_EQ(paints.paints(), s.writeRepaints ? 1 : 0);
        // Only the LedClass row passes this cast, so the mValue check runs once per test.
        if (auto* led = dynamic_cast<LedClass*>(w)) {
            led->mValue(false);
            EXPECT_FALSE(led->Value());
            EXPECT_EQ(paints.paints(), 0) << "the stored value behind Value";
        }
        EXPECT_EQ(raised.count(), 0);
        delete w;
    }
}

// The host is shown, hidden and shown again, yet each opening signal is expected once, so opening
// work runs only on the first show.
TEST_F(LedSwitches, OpeningSetsTheSizesTheClassesFix) {
    auto* box = new CheckBoxClass(&host);
    box->setGeometry(10, 10, 120, 18);
    int heightInHandler = 0;
    // The handler records the height at the moment OpenMe is raised, which proves the class fixes
    // its height before raising it.
    QObject::connect(box, &CheckBoxClass::OpenMe, [&] { heightInHandler = box->height(); });
    QSignalSpy boxOpened(box, &CheckBoxClass::OpenMe);

    auto* ms = new msCheckClass(&host);
    ms->setGeometry(10, 40, 22, 16);
    QSignalSpy msOpened(ms, &SkinCanvas::Open);

    auto* lb = new LedCheckClassLb(&host);
    lb->setGeometry(10, 60, 150, 16);
    QSignalSpy lbOpened(lb, &LedCheckClassLb::OpenMe);

    showHost();
    host.hide();
    showHost();
    EXPECT_EQ(box->geometry(), QRect(10, 10, 120, CheckBoxClass::kHeight));
    EXPECT_EQ(heightInHandler, CheckBoxClass::kHeight) << "the height first, then OpenMe";
    EXPECT_EQ(boxOpened.count(), 1);
    // msCheckClass keeps its position but is forced from 22 by 16 to 20 by 20, and raises no
    // SkinCanvas::Open.
    EXPECT_EQ(ms->geometry(), QRect(10, 40, 20, 20));
    EXPECT_EQ(msOpened.count(), 0);
    // The labelled LED keeps the geometry it was given and raises OpenMe once.
    EXPECT_EQ(lb->geometry(), QRect(10, 60, 150, 16));
    EXPECT_EQ(lbOpened.count(), 1);
}

// The 12-pixel LED is centred with halving rounded toward zero: heights 16, 13 and 4 give y =
// (16-12)/2 = 2, (13-12)/2 = 0 and (4-12)/2 = -4. The caption baseline is that y plus tSize, so
// 12, 11 and 7, at x 24.
TEST_F(LedSwitches, TheLabelledLedPaintsItsGroundTheLedAndTheCaptionOnATwelvePixelLine) {
    struct Case {
        QString caption;
        long long tSize;
        int height;
        bool value;
        double ledY;
        double baseline;  // no caption: no text
    };
    const Case cases[] = {
        {"Auto Audition", 10, 16, false, 2, 12},
        {"", 10, 16, false, 0, -1},
        {"Use Loaded Data", 11, 13, true, 0, 11},
        {"Use Loaded Data", 11, 4, true, -4, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString() + " height " + std::to_string(c.height));
        LedCheckClassLb lb;
        lb.resize(150, c.height);
        lb.Caption(c.caption);
        lb.tSize = c.tSize;
        lb.fcolor = QColor(0xF0, 0xBC, 0x20);
        lb.Value(c.value);
        // The skin pictures are solid colours, so pixel (0, 0) of a recorded picture tells which
        // skin picture was drawn.
        const auto ops = record(lb.size(), [&](QPainter& g) { lb.Event_Paint(g); });
        ASSERT_GE(ops.size(), 2u);
        EXPECT_EQ(ops[0].kind, PaintOp::Fill);
        EXPECT_EQ(ops[0].target, QRectF(0, 0, 150, c.height));
        // The ground is a solid fill over the whole widget, painted before the LED.
        EXPECT_EQ(ops[0].colour, QColor(0x28, 0x28, 0x28));
        ASSERT_EQ(ops[1].kind, PaintOp::Picture);
        EXPECT_EQ(ops[1].target, QRectF(0, c.ledY, 18, 12));
        EXPECT_EQ(ops[1].picture.pixel(0, 0), skin(c.value ? Skin::LED_Ch1 : Skin::LED_Ch0));
        const auto texts = only(ops, PaintOp::Text);
        if (c.caption.isEmpty()) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].baseline, QPointF(24, c.baseline));
        EXPECT_EQ(texts[0].colour, QColor(0xF0, 0xBC, 0x20));
        EXPECT_EQ(texts[0].font.pixelSize(), c.tSize);
        // The caption font is the platform's general system font at tSize pixels.
        EXPECT_EQ(texts[0].font.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    }
}

// LedCheckClass draws its 18 by 12 LED at the top-left corner. msCheckClass centres it: (20-18)/2
// = 1 and (20-12)/2 = 4. Neither paints a ground, so each records one operation.
TEST_F(LedSwitches, TheBareLedsSitAtTheCornerOrCentredWithNoGround) {
    LedClass led;
    led.resize(20, 11);
    LedCheckClass check;
    check.resize(30, 20);
    msCheckClass ms;
    ms.resize(20, 20);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        led.SetValue(on);
        check.SetValue(on);
        ms.SetValue(on);
        struct Row {
            SkinCanvas* control;
            QRectF target;
            Skin picture;
        };
        const Row rows[] = {
            {&check, {0, 0, 18, 12}, on ? Skin::LED_Ch1 : Skin::LED_Ch0},
            {&ms, {1, 4, 18, 12}, on ? Skin::LED_Ch1 : Skin::LED_Ch0},
        };
        for (const Row& r : rows) {
            const auto ops = record(r.control->size(), [&](QPainter& g) { r.control->Event_Paint(g); });
            ASSERT_EQ(ops.size(), 1u);
            EXPECT_EQ(ops[0].target, r.target);
            EXPECT_EQ(ops[0].picture.pixel(0, 0), skin(r.picture));
        }
        // A hidden LedClass paints nothing; a shown one its own LED.
        QWidget panel;
        // The panel is never shown, so only the LED's own hide and show differ between the two
        // recordings below.
        led.setParent(&panel);
        led.hide();
        EXPECT_TRUE(record(led.size(), [&](QPainter& g) { led.Event_Paint(g); }).empty());
        led.show();
        const auto ops = record(led.size(), [&](QPainter& g) { led.Event_Paint(g); });
        ASSERT_EQ(ops.size(), 1u);
        // LedClass stretches its picture over its whole 20 by 11 area and uses the Iled pictures,
        // not the LED_Ch ones.
        EXPECT_EQ(ops[0].target, QRectF(0, 0, 20, 11));
        EXPECT_EQ(ops[0].picture.pixel(0, 0), skin(on ? Skin::IledR1 : Skin::IledR0));
        // Unparented before the panel is destroyed at the end of the loop body; otherwise the
        // panel would delete the stack-allocated LED.
        led.setParent(nullptr);
    }
}

// With an injected 15 by 12 picture in a 20 by 17 widget, the offsets are (20-15)/2 = 2.5 and
// (17-12)/2 = 2.5, kept fractional rather than rounded.
TEST_F(LedSwitches, msCheckClassCentresItsLedToTheHalfPixel) {
    QImage narrow(15, 12, QImage::Format_RGB32);
    narrow.fill(qRgb(1, 2, 3));
    _x_LED_Ch0::inject(narrow);
    msCheckClass ms;
    ms.resize(20, 17);
    const auto ops = record(ms.size(), [&](QPainter& g) { ms.Event_Paint(g); });
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].target, QRectF(2.5, 2.5, 15, 12));
}

// The 100-pixel background tile is drawn at each multiple of 100 up to and including the width:
// 200 and 250 give 0, 100, 200; 120 gives 0, 100; width 0 still gives one tile at 0. The 15 by 15
// frame is drawn last.
TEST_F(LedSwitches, TheCheckBoxTilesTheSkinThenDrawsItsFrameAndCaption) {
    struct Case {
        int width;
        bool value;
        std::vector<double> tiles;
    };
    const Case cases[] = {
        {200, false, {0, 100, 200}},
        {250, true, {0, 100, 200}},
        {120, true, {0, 100}},
        {0, false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " value " << c.value);
        CheckBoxClass box;
        box.resize(c.width, 15);
        box.Value(c.value);
        box.TextSize = 11;
        box.ForeColor = QColor(0xFF, 0xFF, 0xFF);
        box.Caption("Arp ON/OFF + BPM");
        const auto ops = record(box.size(), [&](QPainter& g) { box.Event_Paint(g); });
        const auto pictures = only(ops, PaintOp::Picture);
        // One tile per expected x plus the frame picture.
        ASSERT_EQ(pictures.size(), c.tiles.size() + 1);
        for (std::size_t i = 0; i < c.tiles.size(); ++i) {
            EXPECT_EQ(pictures[i].target, QRectF(c.tiles[i], 0, 100, 15));
            EXPECT_EQ(pictures[i].source, QRectF(0, 0, 100, 15));
            EXPECT_EQ(pictures[i].picture.pixel(0, 0), skin(Skin::Par_GBack));
        }
        const PaintOp& frame = pictures.back();
        EXPECT_EQ(frame.target, QRectF(0, 0, 15, 15));
        // The checked state takes the right half of the CheckPoint strip, source x 15; the
        // unchecked state takes source x 0.
        EXPECT_EQ(frame.source, QRectF(c.value ? 15 : 0, 0, 15, 15));
        EXPECT_EQ(frame.picture.pixel(0, 0), skin(Skin::CheckPoint));
        const auto texts = only(ops, PaintOp::Text);
        ASSERT_EQ(texts.size(), 1u);
        // The caption starts at x 20, just past the 15-pixel frame, with baseline 12.
        EXPECT_EQ(texts[0].baseline, QPointF(20, 12));
        EXPECT_EQ(texts[0].colour, QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(texts[0].font.pixelSize(), 11);
    }
}

// A width of 1000 needs 1000/100 + 1 = 11 tiles plus the frame. The posted event stays queued
// through repaint and the recorded paint, so painting never runs the event loop.
TEST_F(LedSwitches, PaintingAWideCheckBoxLetsNoOtherEventRunInBetween) {
    struct Receiver : QObject {
        int got = 0;
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User) ++got;
            return QObject::event(e);
        }
    } receiver;
    auto* box = new CheckBoxClass(&host);
    box->setGeometry(0, 0, 1000, 15);
    showHost();
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    box->repaint();
    const auto ops = record(box->size(), [&](QPainter& g) { box->Event_Paint(g); });
    EXPECT_EQ(receiver.got, 0);
    EXPECT_EQ(only(ops, PaintOp::Picture).size(), 11u + 1u);
    // Delivering the queued event afterwards shows it was only waiting, not lost.
    QCoreApplication::sendPostedEvents(&receiver);
    EXPECT_EQ(receiver.got, 1);
}

TEST_F(LedSwitches, AMissingPictureEndsThePaintButNotTheClick) {
    // Clearing the CheckPoint and LED_Ch0 pictures makes both paints stop at the first picture
    // they cannot draw.
    SkinPictures::reset(Skin::CheckPoint);
    SkinPictures::reset(Skin::LED_Ch0);
    auto* box = new CheckBoxClass(&host);
    box->setGeometry(0, 0, 250, 15);
    box->Caption("Volume");
    box->TextSize = 11;
    auto* lb = new LedCheckClassLb(&host);
    lb->setGeometry(0, 30, 150, 16);
    lb->Caption("Auto Audition");
    showHost();
    QSignalSpy action(box, &CheckBoxClass::Action);
    // The press still toggles the box and raises Action once, so a picture that cannot be drawn
    // affects only painting.
    QTest::mousePress(box, Qt::LeftButton, {}, {7, 7});
    EXPECT_TRUE(box->Value());
    EXPECT_EQ(action.count(), 1);
    box->Value(false);
    box->repaint();  // returns normally

    auto ops = record(box->size(), [&](QPainter& g) { box->Event_Paint(g); });
    // Width 250 gives the three background tiles; the paint ends at the frame, so neither the
    // frame nor the caption is drawn.
    EXPECT_EQ(only(ops, PaintOp::Picture).size(), 3u) << "the background only";
    EXPECT_TRUE(only(ops, PaintOp::Text).empty());
    ops = record(lb->size(), [&](QPainter& g) { lb->Event_Paint(g); });
    // The labelled LED records only its ground fill; its caption after the LED is not drawn.
    EXPECT_EQ(ops.size(), 1u) << "the ground only";
}

// Hits count only strictly inside the rectangle in parent coordinates. For 10, 20, 20, 11: x 10
// and 30 miss, 11 and 29 hit; y 20 and 31 miss, 21 and 30 hit.
TEST_F(LedSwitches, LedClassHitsOnlyStrictlyInsideWhileShown) {
    auto* led = new LedClass(&host);
    QPainter kept;
    led->Constructor(10, 20, 20, 11, "ignored", 5, Qt::red, true, &kept, true);
    EXPECT_EQ(led->geometry(), QRect(10, 20, 20, 11));
    EXPECT_EQ(led->GX, &kept);
    struct Case {
        long long x, y;
        bool in;
    };
    const Case cases[] = {{10, 25, false}, {30, 25, false}, {11, 25, true}, {29, 21, true},
                          {20, 20, false}, {20, 31, false}, {20, 30, true}};
    for (const Case& c : cases) EXPECT_EQ(led->IsMe(c.x, c.y), c.in) << c.x << "," << c.y;
    // With both flags false, every point in the same table is a miss.
    led->Constructor(10, 20, 20, 11, "", 0, Qt::black, false, nullptr, false);
    for (const Case& c : cases) EXPECT_FALSE(led->IsMe(c.x, c.y)) << c.x << "," << c.y;
}

// The host colour shows through wherever a switch leaves pixels unpainted.
TEST_F(LedSwitches, TheHostShowsWhereASwitchPaintsNothing) {
    auto* check = new LedCheckClass(&host);
    check->setGeometry(10, 10, 30, 20);
    auto* ms = new msCheckClass(&host);
    ms->setGeometry(50, 10, 20, 20);
    auto* lb = new LedCheckClassLb(&host);
    lb->setGeometry(80, 10, 150, 16);
    lb->Caption("Auto Audition");
    showHost();
    EXPECT_EQ(pixel(check, 1, 1), skin(Skin::LED_Ch0));
    // (25, 15) lies right of and below the 18 by 12 LED at the corner, so the host colour shows.
    EXPECT_EQ(pixel(check, 25, 15), kHostColour.rgb());
    // msCheckClass's LED starts at (1, 4), so its corner pixel is the host's.
    EXPECT_EQ(pixel(ms, 0, 0), kHostColour.rgb());
    EXPECT_EQ(pixel(ms, 10, 10), skin(Skin::LED_Ch0));
    // At height 16 the LED starts at y 2, so (1, 3) is inside it.
    EXPECT_EQ(pixel(lb, 1, 3), skin(Skin::LED_Ch0));
    EXPECT_EQ(pixel(lb, 20, 15), qRgb(0x28, 0x28, 0x28));
}

}  // namespace
}  // namespace vx
