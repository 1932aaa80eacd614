// The virtual keyboard's wheels: opening, drags, the thumb's place, silent
// SetValue, the release passed to the host, and the generic kinds' steps.
#include "widgets/ui/parameter_p.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <climits>

#include "base/pref_module.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"

namespace vx {
namespace {

// The solid skin's colours for the slot and thumb pictures, used to tell the two apart in painted
// output.
const QRgb kSlot = test::SolidSkin::colour(Skin::SliderVBlue);
const QRgb kThumb = test::SolidSkin::colour(Skin::ThumbBlue);

class Wheels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    // Resetting before and after keeps a wheel step set by one test from reaching the next.
    void SetUp() override { Pref_Module::reset(); }
    void TearDown() override { Pref_Module::reset(); }

    // A control as the keyboard window lays it out, then opened.
    void open(long long kind, long long min = 0, long long max = 127) {
        // The control is laid out 18 wide; opening widens it to the slot picture's 19, as the
        // first test checks.
        wheel.setGeometry(11, 13, 18, 90);
        wheel.CntType = kind;
        wheel.Min = min;
        wheel.Max = max;
        // reported keeps Value at each ValueChanged, and releases counts released signals.
        QObject::connect(&wheel, &ParameterP::ValueChanged, [this] { reported.push_back(wheel.Value); });
        QObject::connect(&wheel, &ParameterP::released, [this] { ++releases; });
        wheel.show();
    }
    // Every drag starts with a fresh press in the middle of the slot.
    void drag(double y) {
        test::pressAt(&wheel, {9, 50});
        test::dragTo(&wheel, {9, y});
    }
    QImage painted() {
        // A transparent ground, so a missing picture leaves alpha 0 where it would have drawn.
        QImage out(wheel.size(), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter g(&out);
        wheel.PaintVertic(g);
        return out;
    }

    test::SolidSkin skin;
    ParameterP wheel;
    std::vector<long long> reported;
    int releases = 0;
};

TEST_F(Wheels, OpeningTakesTheSlotsSizeAndStartsThePitchWheelAt64AndTheModulationWheelAtItsMinimum) {
    struct Case {
        long long kind;
        long long value;
        long long shown;
    };
    // Kind 30 opens at its Min of 0 with mValue -99, so nothing counts as shown yet; kind 31 opens
    // at 64 and shows it. Range is 127 values over 70 pixels of thumb travel, and opening emits no
    // ValueChanged.
    for (const Case& c : {Case{30, 0, -99}, Case{31, 64, 64}}) {
        ParameterP w;
        w.resize(18, 90);
        w.CntType = c.kind;
        w.Max = 127;
        w.Value = 99;
        int changes = 0;
        QObject::connect(&w, &ParameterP::ValueChanged, [&] { ++changes; });
        w.show();
        EXPECT_EQ(w.size(), QSize(19, 90)) << c.kind;
        EXPECT_EQ(w.Value, c.value) << c.kind;
        EXPECT_EQ(w.mValue, c.shown) << c.kind;
        EXPECT_FLOAT_EQ(w.Range, static_cast<float>(127.0 / 70.0)) << c.kind;
        EXPECT_EQ(changes, 0) << c.kind;
    }
}

TEST_F(Wheels, DragsSetTheValueFromTheMousesHeightAndReportOnlyANewShownValue) {
    struct Step {
        double y;
        long long value;
        bool reported;
    };
    struct Case {
        long long kind;
        std::vector<Step> steps;
    };
    // y 10 or above gives 127, and y 80 or below gives 0; in between each pixel is about 1.8
    // values, so 45 gives 64 and 46 gives 62, while 10.9 still reads as the top.
    const Case cases[] = {
        // Nothing is shown at first, so even the bottom is reported once.
        {30,
         {{200, 0, true},
          {95, 0, false},
          {10, 127, true},
          {0, 127, false},
          {-40, 127, false},
          {45, 64, true},
          {46, 62, true},
          {10.9, 127, true}}},
        // The pitch wheel opened at 64: a drag there reports nothing.
        {31, {{45, 64, false}, {10, 127, true}, {9, 127, false}, {100, 0, true}, {45, 64, true}}},
    };
    for (const Case& c : cases) {
        ParameterP w;
        std::vector<long long> got;
        w.CntType = c.kind;
        w.Max = 127;
        QObject::connect(&w, &ParameterP::ValueChanged, [&] { got.push_back(w.Value); });
        w.show();
        // pressAt reports whether the control took the press.
        ASSERT_TRUE(test::pressAt(&w, {9, 50})) << "a wheel takes the press";
        for (const Step& s : c.steps) {
            // Cleared each step so got holds only that step's reports.
            got.clear();
            test::dragTo(&w, {9, s.y});
            EXPECT_EQ(w.Value, s.value) << c.kind << " at y " << s.y;
            EXPECT_EQ(w.mValue, s.value) << c.kind << " at y " << s.y;
            EXPECT_EQ(got, s.reported ? std::vector<long long>{s.value} : std::vector<long long>{})
                << c.kind << " at y " << s.y;
        }
    }
}

TEST_F(Wheels, TheThumbFollowsTheValueAtAFractionalHeightFromTheTop) {
    open(31);
    // The thumb's top is (127 - 64) / Range, about 34.7 pixels down. The pixel checks bracket a
    // thumb about 20 high ending near 54.7, with x 3 and 15 just outside its width.
    EXPECT_NEAR(wheel.thumbTop(), 63 / (127.0 / 70.0), 1e-4);
    QImage out = painted();
    EXPECT_EQ(out.pixel(0, 0), kSlot);
    EXPECT_EQ(out.pixel(9, 33), kSlot);
    EXPECT_EQ(out.pixel(9, 36), kThumb);
    EXPECT_EQ(out.pixel(4, 53), kThumb);
    EXPECT_EQ(out.pixel(3, 40), kSlot);
    EXPECT_EQ(out.pixel(15, 40), kSlot);
    EXPECT_EQ(out.pixel(9, 56), kSlot);

    // Dragging to the top gives 127 with thumbTop 0; dragging far below clamps to 0 with thumbTop
    // 70, so the thumb reaches the last row, 89.
    drag(10);
    EXPECT_EQ(wheel.thumbTop(), 0);
    EXPECT_EQ(painted().pixel(9, 0), kThumb);
    drag(500);
    EXPECT_NEAR(wheel.thumbTop(), 70, 1e-4);
    EXPECT_EQ(painted().pixel(9, 89), kThumb);
}

TEST_F(Wheels, SetValue64AfterADragMovesThumbBackSilentlyAndTheReleaseGoesToTheHost) {
    open(31);
    drag(10);
    ASSERT_EQ(reported, std::vector<long long>{127});
    // The keyboard window's answer to the release.
    QObject::connect(&wheel, &ParameterP::released, [this] { wheel.SetValue(64); });
    EXPECT_TRUE(test::releaseAt(&wheel, {9, 10}));
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(wheel.Value, 64);
    EXPECT_EQ(wheel.mValue, 64);
    EXPECT_NEAR(wheel.thumbTop(), 63 / (127.0 / 70.0), 1e-4);
    // SetValue emits nothing, so only the drag's 127 is on record.
    EXPECT_EQ(reported, std::vector<long long>{127});
    // A later drag to 64 raises nothing: 64 is shown.
    drag(45);
    EXPECT_EQ(reported, std::vector<long long>{127});
}

TEST_F(Wheels, SetValueStoresAnyValueButShowsOnlyNonNegativeNewOnes) {
    open(30);
    // Pairs of value and shown value: a negative value leaves the shown one as it was, -99 at
    // first and 1000 after LLONG_MIN, while any value of 0 or more becomes the shown one.
    const std::pair<long long, long long> cases[] = {
        {-5, -99}, {200, 200}, {1000, 1000}, {LLONG_MIN, 1000}, {LLONG_MAX, LLONG_MAX}, {3, 3},
    };
    for (auto [v, shown] : cases) {
        wheel.SetValue(v);
        EXPECT_EQ(wheel.Value, v);
        EXPECT_EQ(wheel.mValue, shown) << v;
        painted();  // the thumb goes wherever the formula puts it
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(Wheels, OnTheWheelsTheMouseWheelAndArrowKeysChangeNothing) {
    for (long long kind : {30LL, 31LL}) {
        ParameterP w;
        int changes = 0;
        w.CntType = kind;
        w.Max = 127;
        QObject::connect(&w, &ParameterP::ValueChanged, [&] { ++changes; });
        w.show();
        const long long before = w.Value;
        // Wheel turns and arrow keys both go unhandled on kinds 30 and 31.
        for (int delta : {120, -120}) EXPECT_FALSE(test::turnWheel(&w, delta));
        for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) EXPECT_FALSE(test::pressKey(&w, key));
        EXPECT_EQ(w.Value, before) << kind;
        EXPECT_EQ(changes, 0) << kind;
    }
}

TEST_F(Wheels, GenericKindsStepWithArrowKeysAndTheWheelByTheUsersStep) {
    struct Case {
        long long kind;
        std::int64_t wheelStep;
        int input;  // a key, or 0 with a wheel turn of `angle`
        int angle;
        long long value;
        bool reported;
        long long shown;
    };
    // Start at 5 of 0..10, with 5 shown. Only kind 4 keeps the shown value.
    const Case cases[] = {
        {2, 1, Qt::Key_Left, 0, 4, true, 5},
        {2, 1, Qt::Key_Up, 0, 4, true, 5},
        {2, 1, Qt::Key_Right, 0, 6, true, 5},
        {2, 1, Qt::Key_Down, 0, 6, true, 5},
        {12, 1, Qt::Key_Down, 0, 6, true, 5},
        {4, 1, Qt::Key_Down, 0, 6, true, 6},   // kind 4 also remembers what it shows
        {5, 1, Qt::Key_Down, 0, 5, false, 5},  // no keys for this kind
        {2, 1, Qt::Key_A, 0, 5, false, 5},
        {2, 1, 0, -120, 6, true, 5},  // towards the user: + the step
        {2, 1, 0, 120, 4, true, 5},
        {2, -1, 0, -120, 4, true, 5},
        {4, 3, 0, -120, 8, true, 8},
        {2, 6, 0, -120, 5, false, 5},  // past Max: nothing
        {2, 1, 0, 0, 5, false, 5},
        {5, 1, 0, -120, 6, true, 5},           // reported, but not shown by this kind
        {2, INT64_MAX, 0, -120, 5, false, 5},  // no overflow
        {2, INT64_MIN, 0, 120, 5, false, 5},
    };
    // Each case starts a fresh 0..10 control at 5. Left and Up subtract a step, Right and Down add
    // one, and wheel angle -120 adds the user's step while 120 subtracts it. A result outside
    // 0..10, such as 5 + 6, changes nothing, and the INT64 extremes do not wrap.
    for (const Case& c : cases) {
        ParameterP w;
        w.CntType = c.kind;
        w.Max = 10;
        std::vector<long long> got;
        QObject::connect(&w, &ParameterP::ValueChanged, [&] { got.push_back(w.Value); });
        w.show();
        w.Value = 5;
        w.mValue = 5;
        // Set after show, so the step is read when the event comes, not when the control opens.
        Pref_Module::Pref_Control[Pref_Module::kWheelStep] = c.wheelStep;
        bool handled = c.input ? test::pressKey(&w, c.input) : test::turnWheel(&w, c.angle);
        // Even a change leaves the event unhandled.
        EXPECT_FALSE(handled);
        EXPECT_EQ(w.Value, c.value) << c.kind << " " << c.input << " " << c.angle << " step " << c.wheelStep;
        EXPECT_EQ(w.mValue, c.shown) << c.kind << " " << c.input << " " << c.angle;
        EXPECT_EQ(got.size(), c.reported ? 1u : 0u) << c.kind << " " << c.input << " " << c.angle;
        EXPECT_FALSE(test::pressAt(&w, {5, 5})) << "no drags for the generic kinds";
    }
}

TEST_F(Wheels, ASlotNoTallerThanTheThumbLeavesNoTravelADragGivesMaxAndTheThumbSitsAtTheTop) {
    // A thumb as tall as the 20-pixel slot leaves no travel, so Range is 0 and every drag yields
    // Max.
    QImage slot(19, 20, QImage::Format_RGB32), thumb(11, 20, QImage::Format_RGB32);
    slot.fill(kSlot);
    thumb.fill(kThumb);
    _x_SliderVBlue::inject(slot);
    _x_ThumbBlue::inject(thumb);
    open(30);
    EXPECT_EQ(wheel.size(), QSize(19, 20));
    EXPECT_EQ(wheel.Range, 0.0f);
    for (double y : {0.0, 15.0, 200.0}) {
        drag(y);
        EXPECT_EQ(wheel.Value, 127) << y;
    }
    EXPECT_EQ(wheel.thumbTop(), 0);
    const QImage out = painted();
    EXPECT_EQ(out.pixel(9, 0), kThumb);
    EXPECT_EQ(out.pixel(9, 19), kThumb);
    EXPECT_EQ(out.pixel(2, 10), kSlot);
}

TEST_F(Wheels, AnEmptyRangeDrawsTheThumbAtTheTopAndMissingPicturesPaintNothing) {
    // Min equal to Max gives Range 0, and the thumb sits at the top.
    open(31, 50, 50);
    EXPECT_EQ(wheel.Range, 0.0f);
    EXPECT_EQ(wheel.thumbTop(), 0);
    EXPECT_EQ(painted().pixel(9, 0), kThumb);

    // Without the thumb only the slot shows; with neither picture nothing is drawn.
    _x_ThumbBlue::inject(QImage());
    EXPECT_EQ(painted().pixel(9, 0), kSlot);
    _x_SliderVBlue::inject(QImage());
    EXPECT_EQ(qAlpha(painted().pixel(9, 0)), 0);
}

}  // namespace
}  // namespace vx
