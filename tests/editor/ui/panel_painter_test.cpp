// The panel elements' looks through the recording painter at the editor's
// scale 1.0 and the sequencer's 0.4, pixels with a solid-colour test skin,
// and a host that hit-tests, forwards and paints them.
// The split-key strip and the display: lit columns pixel by pixel, their
// places and texts at both scales, and missing pictures.
#include "editor/ui/panel_painter.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <string>
#include <vector>

#include "app/ui/skin_pictures.h"
#include "support/ui/paint_probe.h"
#include "support/ui/skin_test_host.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

using test::PaintOp;
using test::RecordingPaintDevice;
using Look = PanelGraphics::ButtonLook;

// Tests the panel elements (buttons, labels, LEDs, the two-mode selector, the split-key strip and
// the display) by painting them through PanelPainter. The painting goes either into a
// RecordingPaintDevice, whose engine lists each draw in order as a PaintOp, or into a QImage
// pre-filled with kHost so that any pixel left unpainted can be recognised. The fixture's skin
// gives every picture one solid colour, so colourOf tells which picture covered a pixel. Each
// placement is checked at both kScales, where panel units times the scale give device pixels.
// ElementHost maps pointer positions back to panel units, hit-tests and forwards them.
constexpr QRgb kHost = 0xFF123456;
// Loops multiply panel coordinates by these; 0.4f is not exactly 0.4, which is why rectangles and
// baselines are compared with small tolerances.
constexpr float kScales[] = {1.0f, 0.4f};

// Setting the alpha byte makes the colour equal to what QImage::pixel returns on an RGB32 image,
// which always reports full alpha.
QRgb colourOf(Skin picture) { return test::skin(picture) | 0xFF000000u; }

class PanelElementLooks : public test::SkinTestHost {
protected:
    // What paint draws through a PanelPainter, in order.
    template <class Paint>
    static std::vector<PaintOp> record(Paint paint) {
        // 1200 x 700 is large enough for every element drawn here at scale 1.0, the largest
        // reaching x 868.
        return test::record(QSize(1200, 700), [&](QPainter& p) {
            PanelPainter g(p);
            paint(g);
        });
    }
    // Real rasterisation: any pixel still equal to kHost afterwards was not touched by paint.
    template <class Paint>
    static QImage painted(Paint paint, QSize size = QSize(300, 120)) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(kHost);
        QPainter p(&image);
        PanelPainter g(p);
        paint(g);
        return image;
    }
    // What the button's off-screen picture receives.
    static std::vector<PaintOp> recordPicture(const ButtonClass_V& b, Look look) {
        // The bool must be true; the recorded ops alone could not tell a skipped picture from an
        // empty one.
        bool painted = false;
        auto ops = test::record(QSize(b.width, b.Height),
                                [&](QPainter& into) { painted = paintButtonPicture(into, b, look); });
        EXPECT_TRUE(painted);
        return ops;
    }
    // Scaled floats such as 33 * 0.4f are not exact, so each edge is compared within 1e-4 rather
    // than with QRectF's equality.
    static void expectRect(const QRectF& actual, const QRectF& expected) {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-4);
        EXPECT_NEAR(actual.y(), expected.y(), 1e-4);
        EXPECT_NEAR(actual.width(), expected.width(), 1e-4);
        EXPECT_NEAR(actual.height(), expected.height(), 1e-4);
    }
};

// The caption colour 0x102030 is what the text op must carry, and 1 is the value later read back
// as FUNCT; the other arguments stay fixed for every test.
ButtonClass_V button(int left, int top, int width, int height, const std::string& caption, int size = 11) {
    ButtonClass_V b;
    b.Constructor(left, top, width, height, caption, size, 0x102030, 0, 96, 96, 96, 1, true);
    return b;
}

TEST_F(PanelElementLooks, ButtonCaptionsAreCentredByMeasurementAndSitOneUnitLowerWhenDown) {
    for (float s : kScales) {
        for (const char* caption : {"Env", "A much too long caption for it"}) {
            for (Look look : {Look::Up, Look::Down}) {
                SCOPED_TRACE(::testing::Message()
                             << "scale " << s << " " << caption << " down " << (look == Look::Down));
                ButtonClass_V b = button(33, 17, 47, 18, caption);
                b.Bold = true;
                // A fresh device for each case, so the one picture and the one text recorded
                // belong to this look alone.
                RecordingPaintDevice device(1200, 700);
                {
                    QPainter p(&device);
                    PanelPainter g(p);
                    look == Look::Up ? b.PicUp(&g, s) : b.PicDn(&g, s);
                }
                const auto pictures = device.engine().of(PaintOp::Picture);
                ASSERT_EQ(pictures.size(), 1u);
                // The picture is built at the unscaled 47 x 18 and only its target is scaled: at
                // 0.4 it lands at (13.2, 6.8), sized 18.8 x 7.2.
                expectRect(pictures[0].target, QRectF(33 * s, 17 * s, 47 * s, 18 * s));
                EXPECT_EQ(pictures[0].picture.size(), QSize(47, 18));
                const auto texts = device.engine().of(PaintOp::Text);
                ASSERT_EQ(texts.size(), 1u);
                const PaintOp& t = texts[0];
                EXPECT_EQ(t.text, caption);
                EXPECT_NEAR(RecordingPaintDevice::pixelsOf(t.font), 11 * s, 1e-4);
                EXPECT_TRUE(t.font.bold());
                EXPECT_EQ(t.colour, QColor(0x10, 0x20, 0x30));
                const double w = QFontMetricsF(t.font, &device).horizontalAdvance(t.text);
                // Qt places text on a grid of 1/64 pixel.
                EXPECT_NEAR(t.baseline.x(), (33 + 1) * s + std::trunc((47 * s - w) / 2), 1.0 / 64);
                // The baseline y is size + top plus 2 units when Up and 3 when Down: 30 or 31 at
                // scale 1, then scaled.
                EXPECT_NEAR(t.baseline.y(), (11 + 17 + (look == Look::Down ? 3 : 2)) * s, 1e-4);
            }
        }
    }
    // A wide caption runs past both sides.
    ButtonClass_V b = button(100, 0, 20, 18, "A much too long caption for it");
    // Centring a caption far wider than the 20-unit button at x 100 starts its text left of the
    // button.
    const auto texts = test::only(record([&](PanelPainter& g) { b.PicUp(&g, 1.0f); }), PaintOp::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_LT(texts[0].baseline.x(), 100);
}

TEST_F(PanelElementLooks, TheButtonPictureStretchesTheLeftPieceAndPutsTheCapFiveInside) {
    for (Look look : {Look::Up, Look::Down, Look::Hover}) {
        ButtonClass_V b = button(0, 0, 200, 18, "");
        // The ops are in the picture's own 200 x 18 coordinates, not the panel's.
        const auto ops = recordPicture(b, look);
        const auto pictures = test::only(ops, PaintOp::Picture);
        ASSERT_EQ(pictures.size(), 2u);
        // The left piece's 160 x 20 source is stretched over the full 200 width, and the 5-wide
        // cap goes over its right end at 200 - 5. Both are 20 high on an 18-high button.
        expectRect(pictures[0].target, QRectF(0, 0, 200, 20));
        expectRect(pictures[0].source, QRectF(0, 0, 160, 20));
        expectRect(pictures[1].target, QRectF(195, 0, 5, 20));
        const bool down = look == Look::Down;
        // Down swaps both pieces for their Dn pictures, while Hover uses the same pieces as Up.
        EXPECT_EQ(pictures[0].picture.pixel(0, 0), colourOf(down ? Skin::TButt_Left_Dn : Skin::TButt_Left));
        EXPECT_EQ(pictures[1].picture.pixel(0, 0), colourOf(down ? Skin::TButt_Right_dn : Skin::TButt_Right));
        EXPECT_TRUE(test::only(ops, PaintOp::Text).empty());
    }
}

TEST_F(PanelElementLooks, ASetPictureIsCentredAtHalvesAndReplacesTheCaptionInEveryLook) {
    QImage arrow(7, 6, QImage::Format_RGB32);
    arrow.fill(Qt::green);
    for (Look look : {Look::Up, Look::Down, Look::Hover}) {
        ButtonClass_V b = button(3, 4, 18, 18, "Arrow");
        b.altTextColor = 0xFFFFFF;
        b.Set_Picture(panelPicture(arrow));
        const auto ops = recordPicture(b, look);
        const auto pictures = test::only(ops, PaintOp::Picture);
        ASSERT_EQ(pictures.size(), 3u);
        // The set picture comes third, after the two skin pieces, and is centred without rounding:
        // (18 - 7) / 2 = 5.5 and (18 - 6) / 2 = 6.
        expectRect(pictures[2].target, QRectF(5.5, 6, 7, 6));
        EXPECT_TRUE(test::only(ops, PaintOp::Text).empty());
        for (float s : kScales) {
            const auto ops = record([&](PanelPainter& g) {
                // PicAlt draws the hover look. Each look then lands in the panel as one picture
                // with no separate text, whatever the scale.
                look == Look::Hover ? b.PicAlt(&g, s) : look == Look::Down ? b.PicDn(&g, s) : b.PicUp(&g, s);
            });
            EXPECT_EQ(test::only(ops, PaintOp::Picture).size(), 1u);
            EXPECT_TRUE(test::only(ops, PaintOp::Text).empty());
        }
    }
}

TEST_F(PanelElementLooks, TheHoverCaptionIsWrittenUnscaledIntoThePictureAtItsEstimatedPlace) {
    struct Case {
        int offset, size;
        double x;
    };
    // "Copy" on 60 units: 4 bytes at an estimated 6 each.
    const Case cases[] = {{0, 10, 18}, {0, 11, 18}, {0, 12, 18}, {0, 9, 0}, {0, 13, 0}, {4, 11, 4}, {7, 13, 7}};
    // An estimated width of 24 leaves (60 - 24) / 2 = 18 as the x for sizes 10 to 12, while sizes
    // 9 and 13 give 0. In the listed cases with an Offset, that Offset becomes the x.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "offset " << c.offset << " size " << c.size);
        ButtonClass_V b = button(10, 10, 60, 18, "Copy", c.size);
        b.altTextColor = 0xC0FFEE;
        b.Offset = c.offset;
        const auto ops = recordPicture(b, Look::Hover);
        const auto texts = test::only(ops, PaintOp::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_DOUBLE_EQ(texts[0].baseline.x(), c.x);
        // Baseline y is size + 2 in the 60 x 18 picture itself: the caption is written before any
        // scaling, so its font keeps the unscaled pixel size.
        EXPECT_DOUBLE_EQ(texts[0].baseline.y(), c.size + 2);
        EXPECT_NEAR(RecordingPaintDevice::pixelsOf(texts[0].font), c.size, 1e-4);
        EXPECT_EQ(texts[0].colour, QColor(0xC0, 0xFF, 0xEE));
    }
    // In the host only the scaled picture lands: the caption goes with it.
    ButtonClass_V b = button(10, 10, 60, 18, "Copy");
    b.altTextColor = 0xC0FFEE;
    // E_MouseEnter draws the hover picture straight into the panel: (10, 10, 60, 18) times 0.4
    // gives (4, 4, 24, 7.2), with no text op of its own.
    const auto ops = record([&](PanelPainter& g) { b.E_MouseEnter(&g, 0.4f); });
    ASSERT_EQ(ops.size(), 1u);
    expectRect(ops[0].target, QRectF(4, 4, 24, 7.2));
}

TEST_F(PanelElementLooks, ALabelFillsItsBackgroundAndSitsItsBaselineAQuarterSizeAboveItsBottom) {
    for (float s : kScales) {
        SCOPED_TRACE(::testing::Message() << "scale " << s);
        LabelClass_V label;
        label.Constructor(10, 20, 50, 13, "Voice 1", 11, 0xFFFFFF, 0x2E3335, true, false, true);
        auto ops = record([&](PanelPainter& g) { label.Paint(&g, s); });
        ASSERT_EQ(ops.size(), 2u);
        ASSERT_EQ(ops[0].kind, PaintOp::Fill);
        expectRect(ops[0].target, QRectF(10 * s, 20 * s, 50 * s, 13 * s));
        EXPECT_EQ(ops[0].colour, QColor(0x2E, 0x33, 0x35));
        ASSERT_EQ(ops[1].kind, PaintOp::Text);
        EXPECT_NEAR(ops[1].baseline.x(), 10 * s, 1e-4);
        // The baseline sits a quarter of the size above the bottom: 20 + 13 - 11 / 4 = 30.25
        // units, then scaled; x is the left edge with no inset.
        EXPECT_NEAR(ops[1].baseline.y(), (20 + 10.25) * s, 1e-4);
        EXPECT_NEAR(RecordingPaintDevice::pixelsOf(ops[1].font), 11 * s, 1e-4);

        // With no background only the text op remains, and with an empty caption only the fill, so
        // each of the two parts is drawn on its own condition.
        label.HasBckColor = false;
        ops = record([&](PanelPainter& g) { label.Paint(&g, s); });
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0].kind, PaintOp::Text);

        label.HasBckColor = true;
        label.Caption.clear();
        ops = record([&](PanelPainter& g) { label.Paint(&g, s); });
        ASSERT_EQ(ops.size(), 1u);
        EXPECT_EQ(ops[0].kind, PaintOp::Fill);
    }
}

TEST_F(PanelElementLooks, AnLedDrawsItsPicturesTopLeftAreaAtItsScaledCornerWhateverItsHitSize) {
    for (float s : kScales) {
        for (bool lit : {false, true}) {
            LedClass_V led;
            // The hit size 55 x 3 differs from the drawn 20 x 11 on purpose, because the LED
            // always draws that top-left area of its picture.
            led.Constructor(40, 30, 55, 3, true);
            // With no painter, SetValue only stores the state; the next Paint then picks IledR1
            // when lit and IledR0 when dark.
            led.SetValue(lit, nullptr, s);
            const auto ops = record([&](PanelPainter& g) { led.Paint(&g, s); });
            ASSERT_EQ(ops.size(), 1u);
            expectRect(ops[0].source, QRectF(0, 0, 20, 11));
            expectRect(ops[0].target, QRectF(40 * s, 30 * s, 20 * s, 11 * s));
            EXPECT_EQ(ops[0].picture.pixel(0, 0), colourOf(lit ? Skin::IledR1 : Skin::IledR0));
        }
    }
}

TEST_F(PanelElementLooks, TheSelectorCaptionsItsLedsAndLightsOnlyTheModeItHolds) {
    for (float s : kScales) {
        SCOPED_TRACE(::testing::Message() << "scale " << s);
        ParaLedClass_V selector;
        selector.Constructor(100, 50, 120, 36, true);
        // Value 2 lights the lower LED and value 1 the upper, which the missing-picture test below
        // relies on.
        selector.SetValue(2, nullptr, s);
        const auto ops = record([&](PanelPainter& g) { selector.Paint(&g, s); });
        const auto texts = test::only(ops, PaintOp::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "Stack A/B");
        EXPECT_EQ(texts[1].text, "Split A/B");
        for (int i = 0; i < 2; ++i) {
            // Captions start 30 units right of the selector's left edge, with baselines 10 and 30
            // units below its top (60 and 80 at scale 1), then scaled.
            EXPECT_NEAR(texts[i].baseline.x(), 130 * s, 1e-4);
            EXPECT_NEAR(texts[i].baseline.y(), (60 + 20 * i) * s, 1e-4);
            EXPECT_NEAR(RecordingPaintDevice::pixelsOf(texts[i].font), 11 * s, 1e-4);
            EXPECT_FALSE(texts[i].font.bold());
            EXPECT_EQ(texts[i].font.family(), systemFontAtPixels(11, nullptr).family());
            EXPECT_EQ(texts[i].colour, QColor(0xFF, 0xFF, 0xFF));
        }
        const auto leds = test::only(ops, PaintOp::Picture);
        ASSERT_EQ(leds.size(), 2u);
        // LEDs sit at the selector's left edge, 20 units apart: rows 50 and 70 at scale 1.
        expectRect(leds[0].target, QRectF(100 * s, 50 * s, 20 * s, 11 * s));
        expectRect(leds[1].target, QRectF(100 * s, 70 * s, 20 * s, 11 * s));
        EXPECT_EQ(leds[0].picture.pixel(0, 0), colourOf(Skin::IledR0));
        EXPECT_EQ(leds[1].picture.pixel(0, 0), colourOf(Skin::IledR1));
    }
}

TEST_F(PanelElementLooks, TheSelectorRedrawsOnlyANewValueAndShowsNoLedForANegativeOne) {
    ParaLedClass_V selector;
    selector.Constructor(0, 0, 120, 36, true);
    auto ops = record([&](PanelPainter& g) {
        // Repeating the same value draws nothing more, so only the first call's pair of LEDs is
        // recorded.
        selector.SetValue(1, &g, 1.0f);
        selector.SetValue(1, &g, 1.0f);
    });
    EXPECT_EQ(test::only(ops, PaintOp::Picture).size(), 2u);  // one pair of LEDs
    ops = record([&](PanelPainter& g) {
        // A negative value is kept, and Paint then draws both captions but no LED at all.
        selector.SetValue(-1, &g, 1.0f);
        selector.Paint(&g, 1.0f);
    });
    EXPECT_TRUE(test::only(ops, PaintOp::Picture).empty());
    EXPECT_EQ(test::only(ops, PaintOp::Text).size(), 2u);
}

TEST_F(PanelElementLooks, PixelsShowTheStretchedLeftPieceTheCapAndTheLeds) {
    ButtonClass_V b = button(10, 10, 200, 18, "");
    LedClass_V dark, lit;
    dark.Constructor(10, 50, 20, 11, true);
    lit.Constructor(40, 50, 20, 11, true);
    lit.SetValue(true, nullptr, 1.0f);
    const QImage image = painted([&](PanelGraphics& g) {
        b.Paint(&g, 1.0f);
        dark.Paint(&g, 1.0f);
        lit.Paint(&g, 1.0f);
    });
    const QRgb left = colourOf(Skin::TButt_Left), cap = colourOf(Skin::TButt_Right);
    // The button at x 10 is 200 wide, so the stretched left piece covers columns 10 to 204, the
    // cap covers 205 to 209, and column 210 is untouched.
    for (int x : {10, 100, 180, 204}) EXPECT_EQ(image.pixel(x, 20), left) << x;
    for (int x : {205, 209}) EXPECT_EQ(image.pixel(x, 20), cap) << x;
    EXPECT_EQ(image.pixel(210, 20), kHost);
    EXPECT_EQ(image.pixel(100, 27), left);
    EXPECT_EQ(image.pixel(100, 28), kHost);  // the 18-high button clips its 20-high skin
    // Each LED covers its 20 x 11 picture from its corner: the dark one spans columns 10 to 29 and
    // rows 50 to 60, and the lit one spans 40 to 59.
    EXPECT_EQ(image.pixel(10, 50), colourOf(Skin::IledR0));
    EXPECT_EQ(image.pixel(29, 60), colourOf(Skin::IledR0));
    EXPECT_EQ(image.pixel(30, 50), kHost);
    EXPECT_EQ(image.pixel(40, 50), colourOf(Skin::IledR1));
    EXPECT_EQ(image.pixel(59, 60), colourOf(Skin::IledR1));
    EXPECT_EQ(image.pixel(59, 61), kHost);
}

TEST_F(PanelElementLooks, AMissingSkinPictureEndsThatLookQuietly) {
    // No resources folder here: a forgotten picture stays away.
    _x_TButt_Left_Dn::reset();
    _x_IledR1::reset();
    ButtonClass_V b = button(0, 0, 60, 18, "Copy");
    LedClass_V led;
    led.Constructor(0, 30, 20, 11, true);
    led.SetValue(true, nullptr, 1.0f);
    ParaLedClass_V selector;
    selector.Constructor(0, 50, 120, 36, true);
    selector.SetValue(1, nullptr, 1.0f);
    const auto ops = record([&](PanelPainter& g) {
        b.PicDn(&g, 1.0f);
        led.Paint(&g, 1.0f);
        selector.Leds(&g, 1.0f);  // the dark lower LED still shows
        b.PicUp(&g, 0.4f);
    });
    // Only two pictures are left: the selector's dark lower LED at (0, 70) and PicUp's picture at
    // 0.4, (0, 0, 60, 18) times 0.4. PicDn and the lit LED draw no picture at all, and the
    // selector skips only the LED whose picture is gone.
    const auto pictures = test::only(ops, PaintOp::Picture);
    ASSERT_EQ(pictures.size(), 2u);
    expectRect(pictures[0].target, QRectF(0, 70, 20, 11));
    expectRect(pictures[1].target, QRectF(0, 0, 24, 7.2));
}

TEST_F(PanelElementLooks, TheStripLightsExactlyTheRangesColumnsOnEveryRowAndNothingOfAnEarlierRange) {
    struct Case {
        int keyL, keyR;
        int first, last;  // lit columns; first > last: all dark
    };
    // The full range 0-127 leaves the last three columns dark. Keys 0, 12 and 11-12 light nothing,
    // key 1 lights only column 3, and the reversed 60-59 is dark. A keyR above 127 carries the
    // light to column 268.
    const Case cases[] = {
        {0, 127, 0, 265}, {0, 60, 0, 124}, {60, 127, 125, 265}, {1, 1, 3, 3},         {0, 0, 0, -1},
        {12, 12, 0, -1},  {11, 12, 0, -1}, {60, 59, 0, -1},     {100, 255, 209, 268},  // cut at the strip's end
    };
    const QRgb dark = colourOf(Skin::uOct127drk), lit = colourOf(Skin::uOct127);
    // One picture for every case: each draw recomposes the whole strip.
    QImage image(269, 18, QImage::Format_RGB32);
    // Every case redraws this same image, so a column left lit by an earlier case would show up in
    // the per-row counts.
    image.fill(kHost);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "keys " << c.keyL << "-" << c.keyR);
        ZoneKeyClass_V strip;
        // The height is 28, but the strip draws 18 rows, which the row loop checks.
        strip.Constructor(0, 0, 269, 28, true);
        {
            QPainter p(&image);
            PanelPainter g(p);
            strip.Set_KeyZone(c.keyL, c.keyR, &g, 1.0f);
        }
        // For an all-dark case first is greater than last, so 0 - (-1) + 1 gives a width of 0 and
        // only the dark count is checked.
        const int width = c.last - c.first + 1;
        for (int y = 0; y < 18; ++y) {
            SCOPED_TRACE(y);
            EXPECT_EQ(test::countOf(image, lit, QRect(0, y, 269, 1)), width);
            EXPECT_EQ(test::countOf(image, dark, QRect(0, y, 269, 1)), 269 - width);
            if (width == 0) continue;
            EXPECT_EQ(image.pixel(c.first, y), lit);
            EXPECT_EQ(image.pixel(c.last, y), lit);
            if (c.first > 0) {
                EXPECT_EQ(image.pixel(c.first - 1, y), dark);
            }
            // Column 268 is the strip's last, so a range ending there has no dark neighbour to
            // check.
            if (c.last < 268) {
                EXPECT_EQ(image.pixel(c.last + 1, y), dark);
            }
        }
    }
}

TEST_F(PanelElementLooks, AHiddenStripPaintsNothingAndShowsItsStoredRangeOnceVisible) {
    ZoneKeyClass_V strip;
    // Hidden and given zero size: Set_KeyZone still stores 0-60, but nothing is drawn and IsMe
    // says no.
    strip.Constructor(10, 20, 0, 0, false);
    const QImage hidden = painted([&](PanelGraphics& g) {
        strip.Set_KeyZone(0, 60, &g, 1.0f);
        strip.Paint(&g, 1.0f);
    });
    EXPECT_EQ(test::countOf(hidden, kHost), hidden.width() * hidden.height());
    EXPECT_FALSE(strip.IsMe(50, 25));

    strip.Visible = true;
    const QImage shown = painted([&](PanelGraphics& g) { strip.Paint(&g, 1.0f); });
    // Once visible, IsMe answers for (50, 25) and the strip paints its 269 x 18 picture from (10,
    // 20), even though the constructor gave it zero size.
    EXPECT_TRUE(strip.IsMe(50, 25));
    EXPECT_EQ(test::inkBox(shown, kHost), QRect(10, 20, 269, 18));
    // The stored 0-60 lights columns 0 to 124: 125 columns times 18 rows.
    EXPECT_EQ(test::countOf(shown, colourOf(Skin::uOct127)), 125 * 18);
    EXPECT_EQ(shown.pixel(10 + 124, 37), colourOf(Skin::uOct127));
    EXPECT_EQ(shown.pixel(10 + 125, 20), colourOf(Skin::uOct127drk));
}

TEST_F(PanelElementLooks, TheStripIsDrawnWholeAtItsScaledPlaceAndSize) {
    for (float s : kScales) {
        SCOPED_TRACE(::testing::Message() << "scale " << s);
        ZoneKeyClass_V strip;
        strip.Constructor(599, 141, 269, 28, true);
        // Set_KeyVal stores the range with no painter, and Paint builds the 269 x 18 picture and
        // draws it as a single op.
        strip.Set_KeyVal(0, 60);
        const auto ops = record([&](PanelPainter& g) { strip.Paint(&g, s); });
        ASSERT_EQ(ops.size(), 1u);
        // Only the target is scaled: at 0.4 it is (239.6, 56.4, 107.6, 7.2), from an unscaled 269
        // x 18 source.
        expectRect(ops[0].target, QRectF(599 * s, 141 * s, 269 * s, 18 * s));
        expectRect(ops[0].source, QRectF(0, 0, 269, 18));
        ASSERT_EQ(ops[0].picture.size(), QSize(269, 18));
        EXPECT_EQ(ops[0].picture.pixel(124, 17), colourOf(Skin::uOct127));
        EXPECT_EQ(ops[0].picture.pixel(125, 0), colourOf(Skin::uOct127drk));
    }
}

TEST_F(PanelElementLooks, TheDisplayDrawsItsPictureAtItsOwnSizeAndItsTextsInPlace) {
    struct Text {
        const char* text;
        double dx, dy, size;
        bool bold;
    };
    struct Kind {
        int type, height;
        Skin picture;
        QSize pictureSize;
        std::vector<Text> texts;
    };
    // The name holds 0xE9, a Latin-1 byte.
    const Kind kinds[] = {
        {0,
         41,
         Skin::LCD,
         QSize(188, 41),
         {{"Lead", 58, 13, 11, false}, {"A:001", 8, 13, 11, true}, {"Brass\u00e9", 6, 34, 16, true}}},
        {1, 19, Skin::LCD2, QSize(188, 19), {{"Brass\u00e9", 6, 13, 12, true}}},
    };
    for (float s : kScales) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(::testing::Message() << "scale " << s << " kind " << k.type);
            LCDClass_V lcd;
            // Width and Height are only the hit area.
            lcd.Constructor(674, 60, 90, 7, k.type, true);
            // For kind 0 the texts come out in this order: third argument at dx 58, first at dx 8,
            // then the name at size 16 below them. Kind 1 shows only the name.
            lcd.Set_Names("A:001", "Brass\xE9", "Lead", nullptr, s);
            const auto ops = record([&](PanelPainter& g) { lcd.Paint(&g, s); });
            // One picture, then one op per text line: four ops for kind 0 and two for kind 1.
            ASSERT_EQ(ops.size(), 1 + k.texts.size());
            ASSERT_EQ(ops[0].kind, PaintOp::Picture);
            // The picture keeps its own 188 x 41 or 188 x 19 size, scaled, no matter the 90 x 7
            // hit area.
            expectRect(ops[0].target, QRectF(674 * s, 60 * s, k.pictureSize.width() * s, k.pictureSize.height() * s));
            EXPECT_EQ(ops[0].picture.pixel(0, 0), colourOf(k.picture));
            for (std::size_t i = 0; i < k.texts.size(); ++i) {
                const Text& t = k.texts[i];
                const PaintOp& op = ops[1 + i];
                SCOPED_TRACE(t.text);
                ASSERT_EQ(op.kind, PaintOp::Text);
                EXPECT_EQ(op.text, QString::fromUtf8(t.text));
                // Qt places text on a grid of 1/64 pixel.
                EXPECT_NEAR(op.baseline.x(), (674 + t.dx) * s, 1.0 / 64);
                EXPECT_NEAR(op.baseline.y(), (60 + t.dy) * s, 1.0 / 64);
                EXPECT_NEAR(RecordingPaintDevice::pixelsOf(op.font), t.size * s, 1e-4);
                EXPECT_EQ(op.font.bold(), t.bold);
                EXPECT_EQ(op.font.family(), systemFontAtPixels(11, nullptr).family());
                EXPECT_EQ(op.colour, QColor(0xD8, 0xDD, 0xFE));
            }
        }
    }
    // A long name is drawn whole, an empty line not at all.
    LCDClass_V lcd;
    // An empty first line is left out, so only two texts remain: Pad first, then the 300-character
    // name, unclipped.
    lcd.Constructor(674, 60, 188, 41, 0, true);
    const std::string longName(300, 'W');
    lcd.Set_Names("", longName, "Pad", nullptr, 1.0f);
    const auto texts = test::only(record([&](PanelPainter& g) { lcd.Paint(&g, 1.0f); }), PaintOp::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Pad");
    EXPECT_EQ(texts[1].text, QString::fromStdString(longName));
}

TEST_F(PanelElementLooks, AMissingStripOrDisplayPictureLeavesOnlyThatElementUnpainted) {
    ZoneKeyClass_V strip;
    strip.Constructor(0, 0, 269, 28, true);
    strip.Set_KeyVal(0, 60);
    LCDClass_V full, compact;
    full.Constructor(0, 30, 188, 41, 0, true);
    compact.Constructor(0, 80, 188, 19, 1, true);
    full.Set_Names("A:001", "Init", "Lead", nullptr, 1.0f);
    compact.Set_Prg("Init", nullptr, 1.0f);
    LabelClass_V label;
    label.Constructor(0, 110, 50, 13, "Voice 1", 11, 0xFFFFFF, 0x2E3335, true, false, true);
    const auto paintAll = [&] {
        return record([&](PanelPainter& g) {
            strip.Paint(&g, 1.0f);
            full.Paint(&g, 1.0f);
            compact.Paint(&g, 1.0f);
            label.Paint(&g, 1.0f);
        });
    };
    struct Case {
        void (*take)();
        std::size_t pictures, texts;  // what is still drawn
    };
    // Everything together gives 3 pictures, plus 5 texts from the display's 3, the compact
    // display's 1 and the label's 1. Losing a strip picture drops only the strip, losing LCD drops
    // the full display's picture and 3 texts, and losing LCD2 drops the compact display's picture
    // and its 1 text.
    const Case cases[] = {
        {&_x_uOct127::reset, 2, 5},
        {&_x_uOct127drk::reset, 2, 5},
        {&_x_LCD::reset, 2, 2},
        {&_x_LCD2::reset, 2, 4},
    };
    for (const Case& c : cases) {
        // Each fresh SolidSkin brings every picture back, so only this case's reset is in force;
        // the LCD cases would count one picture fewer otherwise.
        test::SolidSkin fresh;
        c.take();  // no resources folder here: the picture stays away
        const auto ops = paintAll();
        EXPECT_EQ(test::only(ops, PaintOp::Picture).size(), c.pictures);
        EXPECT_EQ(test::only(ops, PaintOp::Text).size(), c.texts);
        EXPECT_EQ(test::only(ops, PaintOp::Fill).size(), 1u);  // the label goes on
    }
}

// A host as the layer panel is one: it keeps the elements, divides pointer
// positions by its scale, hit-tests, forwards and paints from their state.
class ElementHost : public QWidget {
public:
    explicit ElementHost(float scale) : scale_(scale) {
        // WA_DontShowOnScreen lets show(), mouse events and render() work without a visible
        // window.
        setAttribute(Qt::WA_DontShowOnScreen);
        resize(200, 100);
        // The 4 here is the FUNCT value the click test expects in released.
        button.Constructor(10, 10, 60, 18, "Copy", 11, 0, 0, 96, 96, 96, 4, true);
        led.Constructor(100, 10, 20, 11, true);
    }
    ButtonClass_V button;
    LedClass_V led;
    std::vector<int> released;  // FUNCT of each button released on

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Device positions are divided by the scale and truncated, so (44, 6) at 0.4 becomes panel
        // (110, 15).
        const int x = int(e->position().x() / scale_), y = int(e->position().y() / scale_);
        // Each element gets MouseDown only when the press lands inside it, and the button's result
        // is kept so a release can tell a press that began on it.
        if (led.IsMe(x, y)) led.MouseDown(nullptr, scale_);
        if (button.IsMe(x, y)) pressed_ = button.MouseDown(x, y, nullptr, scale_);
        update();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const int x = int(e->position().x() / scale_), y = int(e->position().y() / scale_);
        // A release counts only when the press began on the button and the release is still inside
        // it; pressed_ is cleared either way.
        if (pressed_ && button.IsMe(x, y)) {
            button.MouseUp(x, y, nullptr, scale_);
            released.push_back(button.FUNCT);
        }
        pressed_ = false;
    }
    // Paints from the elements' stored state at the same scale, which lets render() show the
    // result of the clicks.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PanelPainter g(p);
        button.Paint(&g, scale_);
        led.Paint(&g, scale_);
    }

private:
    float scale_;
    bool pressed_ = false;
};

TEST_F(PanelElementLooks, AHostHitTestsInPanelUnitsForwardsPressesAndPaintsTheState) {
    ElementHost host(0.4f);
    host.show();
    QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(44, 6));  // panel (110, 15): the LED
    EXPECT_TRUE(host.led.mValue);
    QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(8, 6));  // panel (20, 15): the button
    EXPECT_EQ(host.released, std::vector<int>{4});
    EXPECT_FALSE(host.button.mValue);
    QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(40, 4));  // panel (100, 10): the LED's corner
    EXPECT_TRUE(host.led.mValue);

    QImage image(host.size(), QImage::Format_RGB32);
    image.fill(kHost);
    host.render(&image);
    // Device (41, 5) is panel (102.5, 12.5), inside the lit LED. Device (5, 5) is panel (12.5,
    // 12.5), inside the released button, which shows its Up left piece.
    EXPECT_EQ(image.pixel(41, 5), colourOf(Skin::IledR1));
    EXPECT_EQ(image.pixel(5, 5), colourOf(Skin::TButt_Left));
}

}  // namespace
}  // namespace vx
