// Parameter controls painted into pictures with a solid-colour test skin.
#include "widgets/parameter_control/ui/zvk_con_painter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

#include "app/ui/skin_pictures.h"
#include "app/ui/start_pictures.h"
#include "base/paths.h"
#include "params/declarations.h"
#include "params/module_val_caps.h"
#include "params/par_module.h"
#include "params/t4_module.h"
#include "performance/key_piano_module.h"
#include "support/ui/qt_application.h"
#include "support/ui/recording_paint_device.h"
#include "support/ui/solid_skin.h"
#include "widgets/parameter_control/control_face.h"
#include "widgets/parameter_control/zvk_con.h"
#include "widgets/prefer_module.h"
#include "widgets/ui/window_background.h"

namespace vx {
namespace {

using test::PaintOp;
using test::RecordingPaintDevice;

// The host's colour, filled before each paint; any pixel still this colour afterwards lies outside
// everything the control drew.
constexpr QRgb kHost = 0xFF123456;  // what the host painted before the control
// The ground colour the solid test skin gives a control's rectangle; the recorded fill later
// compares against the same 0x38, 0x38, 0x3D.
const QRgb kSkin = 0xFF38383D;
// The two injected LED pictures have different colours, so a pixel tells which state was drawn and
// not just that an LED was drawn.
const QRgb kLedOff = 0xFF10E010;
const QRgb kLedOn = 0xFFE01010;

// Frame k of the test film is a solid colour that tells k.
QRgb frameColour(int k) { return qRgb(100 + 2 * k, 30, 200); }

// Lays frames 0..kLastKnobFrame side by side, each filled with frameColour(k), so any pixel taken
// from the painted knob names the frame that was drawn.
QImage testFilm() {
    // Format_RGB32 keeps alpha opaque, so pixel() returns 0xFF-prefixed values that compare
    // directly with the colour constants.
    QImage film((kLastKnobFrame + 1) * kKnobFrameWidth, kKnobFrameHeight, QImage::Format_RGB32);
    for (int k = 0; k <= kLastKnobFrame; ++k)
        for (int x = 0; x < kKnobFrameWidth; ++x)
            for (int y = 0; y < kKnobFrameHeight; ++y) film.setPixel(k * kKnobFrameWidth + x, y, frameColour(k));
    return film;
}

// Used for the LED pictures and as the whole expected image when a paint should leave the host
// untouched.
QImage solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Builds a control through Constructor, InitBounds and InitParams in that order, always visible;
// boxWidth is the value box's width and stays 0 for knobs and switches.
ZvkCon control(int kind, int left, int top, int width, int height, int min, int max, int param,
               const std::string& caption = "Osc 1 Freq", int boxWidth = 0) {
    ZvkCon c;
    c.Constructor(0);
    c.InitBounds(left, top, width, height, true);
    c.InitParams(0, caption, min, max, kind, param, boxWidth, 10);
    return c;
}

// Each test gets the default colours, the frame-coded film and the two solid LEDs; TearDown resets
// start pictures, preferences and the resources folder, so one test's pictures do not reach the
// next.
class ControlPainting : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        Prefer_Module::IntColors();
        Declarations::KnobFilmImage = testFilm();
        _x_IledR0::inject(solid(21, 11, kLedOff));
        _x_IledR1::inject(solid(21, 11, kLedOn));
    }
    void TearDown() override {
        App::resetStartPictures();
        Prefer_Module::reset();
        setResourcesFolder({});
    }

    // Fills a fresh image with kHost and paints the one control at the given scale, so every pixel
    // is either the host or the control's work.
    static QImage paint(ZvkCon& c, float scale, QSize size = QSize(260, 200)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(kHost);
        QPainter g(&image);
        ImageG(c, g, scale);
        return image;
    }
    static std::vector<PaintOp> record(ZvkCon& c, float scale) {
        RecordingPaintDevice device(400, 400);
        {
            QPainter g(&device);
            ImageG(c, g, scale);
        }
        return device.engine().ops;
    }

    // Kept as a fixture member, so a SolidSkin is held for each test's whole run.
    test::SolidSkin skin_;
};

// The knob sits at 20,58 and is 65×64; value 64 of 0..127 picks frame 27 of the 0..54 film.
TEST_F(ControlPainting, AKnobFillsItsRectangleAndShowsTheFilmFrameOfItsValue) {
    ZvkCon knob = control(ZvkCon::kKnob, 20, 58, 65, 64, 0, 127, 15);
    knob.Value = 64;
    const QImage image = paint(knob, 1.0f);
    EXPECT_EQ(knob.KnobIndex, 27);
    // Inside the rectangle but left of the frame, only the skin's ground shows.
    EXPECT_EQ(image.pixel(21, 59), kSkin);
    EXPECT_EQ(image.pixel(28, 58), kSkin);
    EXPECT_EQ(image.pixel(29, 58), frameColour(27));  // Left 20 + trunc(4.5 + 5)
    // 84 = 29 + 56 - 1 and 58 + 49: the last column and row of a 56×50 frame, still frame 27.
    EXPECT_EQ(image.pixel(84, 58 + 49), frameColour(27));
    EXPECT_EQ(image.pixel(85, 58), kHost);  // the control ends at Left + width
    EXPECT_EQ(image.pixel(19, 58), kHost);
    // Row 58 + 64 is the first row below the control.
    EXPECT_EQ(image.pixel(20, 58 + 64), kHost);
    EXPECT_EQ(knob.ValueLabel, "64");
    EXPECT_EQ(knob.mValue, 64);  // painting confirms what it shows
    // ScaleP holds the scale of the last paint.
    EXPECT_FLOAT_EQ(knob.ScaleP, 1.0f);
}

// The box is 110 wide at 10,5, so its corners are columns 10 and 119 and rows 5 and 22, an 18-row
// box.
TEST_F(ControlPainting, AValueFieldShowsItsSunkenBoxAndTheTextOfItsValue) {
    ZvkCon field = control(ZvkCon::kValueField, 10, 5, 110, 32, 0, 3, 11, "Glide Mode", 110);
    field.SetValue(1);
    const QImage image = paint(field, 1.0f);
    for (QPoint corner : {QPoint(10, 5), QPoint(119, 5), QPoint(119, 22), QPoint(10, 22)})
        EXPECT_EQ(image.pixel(corner), 0xFF221E1F) << corner.x() << "," << corner.y();
    // One column and one row inside the bottom-right corner: the box's light edge.
    EXPECT_EQ(image.pixel(10 + 108, 5 + 16), 0xFF9B8E92);
    // One pixel inside the top-left corner is the dark inner shade, and the interior further in is
    // black.
    EXPECT_EQ(image.pixel(11, 6), 0xFF4F4648);
    EXPECT_EQ(image.pixel(13, 7), 0xFF000000);
    EXPECT_EQ(image.pixel(10, 23), kSkin);  // below the box, the control's own ground
    // The label is the caption table's entry for code 11 at value 1.
    EXPECT_EQ(field.ValueLabel, Module_ValCaps::PARAM_LAB(11, 1));
    EXPECT_EQ(field.mValue, 1);  // fields are confirmed by SetValue only
}

// The widths run from wide to 3 pixels, so the rules must still hold when inner columns coincide.
TEST_F(ControlPainting, TheValueBoxIsSunkenWithDarkTopLeftLightBottomRightAndDarkCorners) {
    for (int w : {110, 40, 3}) {
        const QImage box = valueBox(w, kValueBoxHeight);
        const int h = kValueBoxHeight;
        ASSERT_EQ(box.size(), QSize(w, h));
        auto expected = [&](int x, int y) -> QRgb {
            const bool left = x == 0, right = x == w - 1, top = y == 0, bottom = y == h - 1;
            // Checks run in order and the first match wins: outer corners, then the light inner
            // bottom-right, then the three dark inner corners, then edges. With w = 3 the middle
            // column is both x == 1 and x == w - 2, so its second-to-last row is light.
            if ((left || right) && (top || bottom)) return 0xFF221E1F;
            if (x == w - 2 && y == h - 2) return 0xFF9B8E92;
            if ((x == 1 && y == 1) || (x == w - 2 && y == 1) || (x == 1 && y == h - 2)) return 0xFF4F4648;
            if (bottom || right) return 0xFF9B8E92;
            if (top || left) return 0xFF4F4648;
            return 0xFF000000;
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) ASSERT_EQ(box.pixel(x, y), expected(x, y)) << w << ": " << x << "," << y;
    }
    // A width of zero or below yields a null image, not an empty box.
    EXPECT_TRUE(valueBox(0, kValueBoxHeight).isNull());
    EXPECT_TRUE(valueBox(-4, kValueBoxHeight).isNull());
}

// The LED is 21×11; a centred switch 65 wide puts it at left + (65 - 21) / 2 = 20 + 22 = 42, rows
// 61..71.
TEST_F(ControlPainting, LedSwitchesShowTheirPictureAtTheLeftOrCentredAndConfirmTheirValue) {
    ZvkCon centred = control(ZvkCon::kCentredSwitch, 20, 58, 65, 32, 0, 1, 4, "Keyboard");
    QImage image = paint(centred, 1.0f);
    EXPECT_EQ(image.pixel(20 + 22, 61), kLedOff);  // (65 - 21) div 2
    EXPECT_EQ(image.pixel(20 + 21, 61), kSkin);
    EXPECT_EQ(image.pixel(20 + 42, 61 + 10), kLedOff);
    EXPECT_EQ(image.pixel(20 + 43, 61), kSkin);
    // Row 60, just above the LED, is still the ground.
    EXPECT_EQ(image.pixel(42, 60), kSkin);

    // Value changed directly while mValue says 0: the paint draws Value, then records it as
    // confirmed.
    centred.Value = 1;
    centred.mValue = 0;
    image = paint(centred, 1.0f);
    EXPECT_EQ(image.pixel(42, 61), kLedOn);
    EXPECT_EQ(centred.mValue, 1);
    // Switches get no value text.
    EXPECT_EQ(centred.ValueLabel, "");

    // A plain switch puts its LED at the left edge, columns 20..40, rows 60..70 (top + 2).
    ZvkCon left = control(ZvkCon::kSwitch, 20, 58, 110, 16, 0, 1, 10, "Sync 2->1");
    left.SetValue(255);  // a foreign dump's switch value still lights the LED
    image = paint(left, 1.0f);
    EXPECT_EQ(image.pixel(20, 60), kLedOn);
    EXPECT_EQ(image.pixel(20, 59), kSkin);
    EXPECT_EQ(image.pixel(40, 70), kLedOn);
}

// The knob's scale and value both differ from its state, so any paint work would show in the
// fields checked below.
TEST_F(ControlPainting, AnInvisibleControlPaintsNothingAndChangesNothing) {
    ZvkCon knob = control(ZvkCon::kKnob, 20, 58, 65, 64, 0, 127, 15);
    knob.Visible = false;
    knob.Value = 100;
    knob.ScaleP = 1.0f;
    const QImage image = paint(knob, 0.8f);
    EXPECT_EQ(image, solid(260, 200, kHost));
    EXPECT_FLOAT_EQ(knob.ScaleP, 1.0f);
    EXPECT_EQ(knob.mValue, ZvkCon::kNoConfirmedValue);
    EXPECT_EQ(knob.KnobIndex, 0);
    EXPECT_EQ(knob.ValueLabel, "");
}

// Every coordinate and size is multiplied by the scale, kept fractional up to
// the painter; text positions come from the measured width of the same font.
TEST_F(ControlPainting, AtScalePointEightEveryPositionAndSizeIsScaled) {
    // The float 0.8 widened to double, so expected numbers carry the same rounding as the scale
    // passed to ImageG.
    const double s = 0.8f;
    // Caption code 1 with value 127 gives the label "77" checked at the end; the value is also the
    // range's top, so the last frame is drawn.
    ZvkCon knob = control(ZvkCon::kKnob, 20, 58, 65, 64, 0, 127, 1, "Fine");
    knob.Value = 127;
    RecordingPaintDevice device(400, 400);
    auto& engine = device.engine();
    {
        QPainter g(&device);
        ImageG(knob, g, 0.8f);
    }
    EXPECT_FLOAT_EQ(knob.ScaleP, 0.8f);
    // One ground fill: 20, 58, 65 and 64 times 0.8 give 16, 46.4, 52 and 51.2.
    const auto fills = engine.of(PaintOp::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_NEAR(fills[0].target.x(), 16, 1e-5);
    EXPECT_NEAR(fills[0].target.y(), 46.4, 1e-5);
    EXPECT_NEAR(fills[0].target.width(), 52, 1e-5);
    EXPECT_NEAR(fills[0].target.height(), 51.2, 1e-5);
    EXPECT_EQ(fills[0].colour, QColor(0x38, 0x38, 0x3D));

    // The frame starts at 29 × 0.8 = 23.2 and 56×50 becomes 44.8×40; the source is frame 54, the
    // film's last, at column 56 × 54.
    const auto pictures = engine.of(PaintOp::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_NEAR(pictures[0].target.x(), 23.2, 1e-5);
    EXPECT_NEAR(pictures[0].target.y(), 46.4, 1e-5);
    EXPECT_NEAR(pictures[0].target.width(), 44.8, 1e-5);
    EXPECT_NEAR(pictures[0].target.height(), 40, 1e-5);
    EXPECT_EQ(pictures[0].source, QRectF(56 * 54, 0, 56, 50));

    // Caption first at 11 × s, then value at 10 × s, with baselines 59 and 47 below the top, both
    // scaled.
    const auto texts = engine.of(PaintOp::Text);
    ASSERT_EQ(texts.size(), 2u);
    struct Expected {
        QString text;
        double size, baseline;
        QColor colour;
    };
    const Expected expected[] = {{"Fine", 11 * s, (58 + 59) * s, QColor(0xFC, 0xE7, 0xB6)},
                                 {"77", 10 * s, (58 + 47) * s, QColor(0xE8, 0xE8, 0xE8)}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const PaintOp& t = texts[i];
        EXPECT_EQ(t.text, expected[i].text);
        EXPECT_NEAR(RecordingPaintDevice::pixelsOf(t.font), expected[i].size, 1e-4);
        EXPECT_FALSE(t.font.bold());
        const double w = QFontMetricsF(t.font, &device).horizontalAdvance(t.text);
        // Centring truncates the offset within the scaled width first, then adds the scaled left;
        // the same font's measured width gives w.
        EXPECT_NEAR(t.baseline.x(), std::trunc((65 * s - w) / 2) + 20 * s, 1e-4);
        EXPECT_NEAR(t.baseline.y(), expected[i].baseline, 1e-4);
        EXPECT_EQ(t.colour, expected[i].colour);
    }
    EXPECT_EQ(knob.ValueLabel, "77");

    // The raster engine puts the frame's first column at 23 and first row at 46.
    const QImage image = paint(knob, 0.8f);
    // 23.2 and 46.4 land on column 23 and row 46 in the raster.
    EXPECT_EQ(image.pixel(23, 46), frameColour(54));
    EXPECT_EQ(image.pixel(22, 47), kSkin);
}

// The field is 120 wide with a 110 box; the switch LED sits at top + 2; the centred switch is 66
// wide, so (66 - 21) / 2 = 22.
TEST_F(ControlPainting, AtScalePointEightFieldsAndSwitchesPlaceBoxLedAndTextsByTheScale) {
    const double s = 0.8f;
    struct Case {
        ZvkCon c;
        QRectF picture;
        QPointF nameAt;  // y only, or x too when not centred
        bool centredName;
    };
    Case cases[] = {
        {control(ZvkCon::kValueField, 10, 5, 120, 32, 0, 3, 11, "Glide Mode", 110),
         QRectF(10 * s, 5 * s, 110 * s, 18 * s), QPointF(0, 35 * s), true},
        {control(ZvkCon::kSwitch, 10, 5, 110, 16, 0, 1, 10, "Sync"), QRectF(10 * s, 7 * s, 21 * s, 11 * s),
         QPointF(40 * s, 17 * s), false},
        {control(ZvkCon::kCentredSwitch, 10, 5, 66, 32, 0, 1, 4, "Keyboard"),
         QRectF((10 + 22) * s, 8 * s, 21 * s, 11 * s), QPointF(0, 35 * s), true},
    };
    RecordingPaintDevice device(400, 400);
    for (Case& c : cases) {
        SCOPED_TRACE(c.c.Caption);
        // The one device serves every case, so its old operations are cleared before each paint.
        auto& ops = device.engine().ops;
        ops.clear();
        {
            QPainter g(&device);
            ImageG(c.c, g, 0.8f);
        }
        const auto pictures = device.engine().of(PaintOp::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_NEAR(pictures[0].target.x(), c.picture.x(), 1e-5);
        EXPECT_NEAR(pictures[0].target.y(), c.picture.y(), 1e-5);
        EXPECT_NEAR(pictures[0].target.width(), c.picture.width(), 1e-5);
        EXPECT_NEAR(pictures[0].target.height(), c.picture.height(), 1e-5);
        const auto texts = device.engine().of(PaintOp::Text);
        ASSERT_GE(texts.size(), 1u);
        const PaintOp& name = texts[0];
        EXPECT_EQ(name.text.toStdString(), c.c.Caption);
        EXPECT_NEAR(RecordingPaintDevice::pixelsOf(name.font), 11 * s, 1e-4);
        const double w = QFontMetricsF(name.font, &device).horizontalAdvance(name.text);
        // Centred names use the same trunc-then-add rule as the knob; the switch name has a fixed
        // x of 40 × s.
        const double x = c.centredName ? std::trunc((c.c.width * s - w) / 2) + 10 * s : c.nameAt.x();
        EXPECT_NEAR(name.baseline.x(), x, 1e-4);
        EXPECT_NEAR(name.baseline.y(), c.nameAt.y(), 1e-4);
        if (c.c.CntType == ZvkCon::kValueField) {
            ASSERT_EQ(texts.size(), 2u);
            const PaintOp& value = texts[1];
            EXPECT_EQ(value.text.toStdString(), c.c.ValueLabel);
            EXPECT_NEAR(RecordingPaintDevice::pixelsOf(value.font), 11 * s, 1e-4);
            const double vw = QFontMetricsF(value.font, &device).horizontalAdvance(value.text);
            // centred on the control's 120, not on the 110-wide box
            EXPECT_NEAR(value.baseline.x(), std::trunc((120 * s - vw) / 2) + 10 * s, 1e-4);
            // The value baseline is 18 × s, the box's height, while the name's is 35 × s.
            EXPECT_NEAR(value.baseline.y(), 18 * s, 1e-4);
        } else {
            EXPECT_EQ(texts.size(), 1u);  // switches draw no value
        }
    }
}

TEST_F(ControlPainting, MissingPicturesLeaveTheGroundAndTheNameDrawn) {
    // An empty folder as resources and reset picture caches take away the LEDs; clearing the film
    // takes away the knob frames.
    QTemporaryDir empty;
    setResourcesFolder(empty.path().toStdString());
    SkinPictures::resetAll();
    Declarations::KnobFilmImage = QImage();
    ZvkCon controls[] = {
        control(ZvkCon::kKnob, 20, 58, 65, 64, 0, 127, 15, "Resonance"),
        control(ZvkCon::kSwitch, 20, 58, 110, 16, 0, 1, 10, "Sync"),
        control(ZvkCon::kCentredSwitch, 20, 58, 65, 32, 0, 1, 4, "Keyboard"),
    };
    controls[1].Value = controls[2].Value = 1;
    for (ZvkCon& c : controls) {
        SCOPED_TRACE(c.Caption);
        // Confirms no LED picture remains, so the switches really paint without one.
        ASSERT_TRUE(_x_IledR0::IledR0().isNull());
        const QImage image = paint(c, 1.0f);
        EXPECT_EQ(image.pixel(21, 59), kSkin);
        // Where the name can be: below a switch's top + 2, below a knob's 50-row frame, below a
        // centred switch's top + 20; any non-ground pixel from there down counts.
        const int nameTop = c.CntType == ZvkCon::kSwitch ? 58 + 2 : c.CntType == ZvkCon::kKnob ? 58 + 50 : 58 + 20;
        bool nameDrawn = false;
        for (int y = nameTop; y < c.Top + c.Height; ++y)
            for (int x = c.Left; x < c.Left + c.width; ++x) nameDrawn |= image.pixel(x, y) != kSkin;
        EXPECT_TRUE(nameDrawn);
        EXPECT_EQ(c.mValue, c.Value);
    }
    // The knob's label is still made from value 0.
    EXPECT_EQ(controls[0].ValueLabel, "0");
}

// Each case pushes a value through SetValue and checks the frame, the first frame pixel at 29,58
// and the label.
TEST_F(ControlPainting, PushedValuesOutsideTheRangeAndSpanlessKnobsPaintTheEndFrames) {
    struct Case {
        int min, max, param, value, frame;
        std::string label;
    };
    // Above the range gives the last frame, below it the first; with min == max there is no span
    // and frame 0 is shown; INT_MAX still gives frame 54 and its full number.
    const Case cases[] = {
        {0, 127, 15, 255, 54, "255"},
        {0, 127, 15, -5, 0, "-5"},
        {7, 7, 15, 9, 0, "9"},
        {0, 120, 0, 200, 54, "200"},  // note 224 has no name: the number
        {0, 120, 0, std::numeric_limits<int>::max(), 54, std::to_string(std::numeric_limits<int>::max())},
    };
    for (const Case& c : cases) {
        ZvkCon knob = control(ZvkCon::kKnob, 20, 58, 65, 64, c.min, c.max, c.param);
        knob.SetValue(c.value);
        const QImage image = paint(knob, 1.0f);
        EXPECT_EQ(knob.KnobIndex, c.frame) << c.value;
        EXPECT_EQ(image.pixel(29, 58), frameColour(c.frame)) << c.value;
        EXPECT_EQ(knob.ValueLabel, c.label);
    }
    ZvkCon field = control(ZvkCon::kValueField, 10, 5, 110, 32, 0, 3, 11, "Glide Mode", 110);
    // 200 is outside the field's 0..3 captions.
    field.SetValue(200);
    paint(field, 1.0f);
    EXPECT_EQ(field.ValueLabel, "");  // a value its list lacks shows the empty text
}

// Zero, tiny, negative, NaN and infinite scales all leave the image exactly the host's colour for
// every kind of control.
TEST_F(ControlPainting, ScalesOfNoSizePaintNothingVisibleAndDoNotFail) {
    for (float scale :
         {0.0f, 1e-6f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        for (int kind : {ZvkCon::kKnob, ZvkCon::kValueField, ZvkCon::kSwitch, ZvkCon::kCentredSwitch}) {
            ZvkCon c = control(kind, 20, 58, 110, 64, 0, 127, 15, "Name", 110);
            const QImage image = paint(c, scale);
            EXPECT_EQ(image, solid(260, 200, kHost)) << scale << " kind " << kind;
        }
    }
}

// The host sets its own font, pen and antialiasing; each must come back unchanged after the
// control paints.
TEST_F(ControlPainting, TheHostsPainterStateIsRestored) {
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter g(&image);
    const QFont font("Monospace", 23);
    g.setFont(font);
    g.setPen(QColor(1, 2, 3));
    g.setRenderHint(QPainter::Antialiasing, true);
    ZvkCon knob = control(ZvkCon::kKnob, 20, 58, 65, 64, 0, 127, 15);
    ImageG(knob, g, 1.0f);
    EXPECT_EQ(g.font(), font);
    EXPECT_EQ(g.pen().color(), QColor(1, 2, 3));
    EXPECT_TRUE(g.testRenderHint(QPainter::Antialiasing));
}

// The real start-up tables and shipped pictures: every control of the four
// voice panels and of the sequencer panel paints at both scales. Set
// VX_SCREENSHOT_DIR to keep the picture of panel 0.
class PanelPainting : public ::testing::Test {
protected:
    // SetUp loads the real resources, labels, parameter tables, colours and start pictures;
    // TearDown resets every module it touched, so the synthetic suite above is unaffected.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
        SkinPictures::resetAll();
        Declarations::LoadLabels();
        T4_Module::InitializeParameters();
        Prefer_Module::IntColors();
        App::InitPic();
    }
    void TearDown() override {
        App::resetStartPictures();
        SkinPictures::resetAll();
        setResourcesFolder({});
        Prefer_Module::reset();
        Par_Module::reset();
        T4_Module::reset();
        Declarations::reset();
        Key_Piano_Module::reset();
    }

    // Gathers the non-null controls of panel p across all kSlots slots of one grid.
    static std::vector<ZvkCon*> panel(const Par_Module::ControlGrid& grid, int p) {
        std::vector<ZvkCon*> found;
        for (int i = 0; i < Par_Module::kSlots; ++i)
            if (ZvkCon* c = Par_Module::control(grid, p, i)) found.push_back(c);
        return found;
    }
    // The controls' extent, the host's background, then every control.
    static QImage paintPanel(const std::vector<ZvkCon*>& controls, float scale) {
        // The united rectangle of the visible controls; uniting into the empty QRect starts from
        // the first one.
        QRect area;
        for (const ZvkCon* c : controls)
            if (c->Visible) area |= QRect(c->Left, c->Top, c->width, c->Height);
        // The scaled extent plus 21 pixels: a 10-pixel margin at the top and left, 11 at the
        // bottom and right.
        const QSize size = area.size() * scale + QSize(21, 21);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter g(&image);
        // The host's background goes down first, as a window would draw it before its controls.
        Prefer_Module::DrawWinBackGround(g, 0, 0, image.width(), image.height());
        // Moves the extent's top-left corner to 10,10 at this scale.
        g.translate(10 - area.left() * scale, 10 - area.top() * scale);
        for (ZvkCon* c : controls) ImageG(*c, g, scale);
        return image;
    }
};

// Covers every panel of both grids at both scales, with each control set to the integer middle of
// its range.
TEST_F(PanelPainting, EveryControlOfEveryPanelPaintsAtBothScales) {
    ASSERT_FALSE(Declarations::KnobFilmImage.isNull());
    for (float scale : {1.0f, 0.8f}) {
        for (int p = 0; p < Par_Module::kPanels; ++p) {
            for (const auto* grid : {&Par_Module::ZVKPAR, &Par_Module::ZVQPAR}) {
                auto controls = panel(*grid, p);
                ASSERT_FALSE(controls.empty());
                for (ZvkCon* c : controls) c->SetValue((c->Min + c->Max) / 2);
                const QImage image = paintPanel(controls, scale);
                ASSERT_FALSE(image.isNull());
                for (const ZvkCon* c : controls) {
                    if (!c->Visible) continue;
                    SCOPED_TRACE(c->Caption);
                    EXPECT_FLOAT_EQ(c->ScaleP, scale);
                    EXPECT_EQ(c->ValueLabel, valueCaption(*c));
                    // Value fields are left out, since painting does not confirm their value.
                    if (c->CntType != ZvkCon::kValueField) {
                        EXPECT_EQ(c->mValue, c->Value);
                    }
                }
            }
        }
    }
    const auto controls = panel(Par_Module::ZVKPAR, 0);
    // Panel 0 of ZVKPAR holds 115 controls.
    ASSERT_EQ(controls.size(), 115u);
    const QImage picture = paintPanel(controls, 1.0f);
    // Saves to VX_SCREENSHOT_DIR when set, otherwise to googletest's temporary folder.
    const QString dir = qEnvironmentVariable("VX_SCREENSHOT_DIR", QString::fromStdString(::testing::TempDir()));
    EXPECT_TRUE(picture.save(QDir(dir).filePath("voice_panel_controls.png")));
}

TEST_F(PanelPainting, TimeToPaintOneVoicePanel) {
    const auto controls = panel(Par_Module::ZVKPAR, 0);
    QImage image(1400, 900, QImage::Format_RGB32);
    QPainter g(&image);
    g.translate(0, 60);
    // One untimed pass first, so one-time creation does not count towards the timing.
    for (ZvkCon* c : controls) ImageG(*c, g, 1.0f);  // fonts and boxes made once
    const auto start = std::chrono::steady_clock::now();
    constexpr int kRounds = 10;
    for (int round = 0; round < kRounds; ++round)
        for (ZvkCon* c : controls) ImageG(*c, g, 1.0f);
    // Reports the average over kRounds passes without asserting a limit, so slow machines do not
    // fail the test.
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::cout << "[ time     ] " << controls.size() << " controls of one voice panel: " << ms / kRounds
              << " ms a paint (a frame is 16 ms)" << std::endl;
}

}  // namespace
}  // namespace vx
