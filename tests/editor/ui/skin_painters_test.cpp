// The skin behind the panels: rings, section plates, the mixer strip's back
// and the two panel backgrounds, recorded as shapes and probed as pixels.
#include "editor/ui/skin_painters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/start_pictures.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/ui/recording_paint_device.h"
#include "support/ui/solid_skin.h"
#include "widgets/prefer_module.h"

namespace vx {
namespace {

using test::PaintOp;
using test::RecordingPaintDevice;

// Tests the Par_Module skin painters in two ways. Their draws are recorded with shape recording on
// and filtered by kind with of(), or they are painted into an ARGB image pre-filled with a
// sentinel colour and probed pixel by pixel. SetUp calls ensureQtApplication, sets the app's skin
// colour to kSkin and resets the start pictures. TearDown resets Prefer_Module and those pictures
// again, so no test sees another's colour or logo.
constexpr QRgb kSkin = 0x38383D;
// Used only for text baselines; shapes are compared exactly or within 1e-4.
constexpr double kTextTolerance = 1.0 / 64;

// Alpha is masked off so an ARGB32 pixel compares equal to a plain 0xRRGGBB constant.
QRgb rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
QRgb rgb(const QColor& c) { return c.rgb() & 0xFFFFFF; }

class SkinPainting : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        Prefer_Module::AppColorSkin = kSkin;
        App::resetStartPictures();
    }
    void TearDown() override {
        Prefer_Module::reset();
        App::resetStartPictures();
    }

    template <class Paint>
    std::vector<PaintOp> record(int w, int h, Paint paint) {
        RecordingPaintDevice device(w, h);
        // With shape recording on, the engine lists the Oval, Path and Line ops these tests filter
        // for.
        device.engine().recordShapes = true;
        {
            QPainter g(&device);
            paint(g);
        }
        return device.engine().ops;
    }
    template <class Paint>
    static QImage pixels(int w, int h, Paint paint, QRgb sentinel = 0x123456) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(QColor::fromRgb(sentinel));
        {
            QPainter g(&image);
            paint(g);
        }
        return image;
    }
    // Keeps the recorded order, so index i is the i-th draw of that kind.
    static std::vector<PaintOp> of(const std::vector<PaintOp>& ops, PaintOp::Kind kind) {
        std::vector<PaintOp> out;
        for (const auto& op : ops)
            if (op.kind == kind) out.push_back(op);
        return out;
    }
};

TEST_F(SkinPainting, RingsAreDoubleAtFullSizeAndSingleAndDriftingWhenReduced) {
    struct Case {
        float scale;
        std::size_t ovals;
        std::vector<QRectF> first;  // the first ovals, in Qt's one-pixel-inside form
        QRectF fill;
        std::size_t lines;
    };
    // Scales 0.8 and 2.5 paint just as 1.0 does: a full-size ground and 32 ovals, two per ring one
    // pixel apart, centred on (940, 310). At 0.5 and below the rings are single, with 4 lines
    // added. At 0.5 they stay centred on (470, 155), but at 0.4 each ring's centre moves up and
    // left by one, from (376, 124) to (375, 123) to (374, 122).
    const std::vector<Case> cases = {
        {1.0f,
         32,
         {{840.5, 210.5, 199, 199}, {841.5, 211.5, 197, 197}, {780.5, 150.5, 319, 319}},
         {0, 0, 1148, 670},
         0},
        {0.8f, 32, {{840.5, 210.5, 199, 199}}, {0, 0, 1148, 670}, 0},  // a float 0.8 lies above 0.8
        {2.5f, 32, {{840.5, 210.5, 199, 199}}, {0, 0, 1148, 670}, 0},
        {0.5f, 16, {{420.5, 105.5, 99, 99}, {390.5, 75.5, 159, 159}}, {0, 0, 574, 335}, 4},
        {0.4f,
         16,
         {{336.5, 84.5, 79, 79}, {311.5, 59.5, 127, 127}, {286.5, 34.5, 175, 175}},
         {0, 0, 1148 * double(0.4f), 670 * double(0.4f)},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const auto ops = record(1148, 670, [&](QPainter& g) { Par_Module::MakeCircles(g, 1148, 670, c.scale); });
        const auto fills = of(ops, PaintOp::Fill);
        ASSERT_EQ(fills.size(), 1u);
        // At 0.4 the expected fill is computed with the float 0.4f widened to double, since that
        // float is not exactly 0.4.
        EXPECT_EQ(fills[0].target, c.fill);
        EXPECT_EQ(rgb(fills[0].colour), 0x2E3335u);
        const auto ovals = of(ops, PaintOp::Oval);
        ASSERT_EQ(ovals.size(), c.ovals);
        for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(ovals[i].target, c.first[i]) << "oval " << i;
        for (const auto& o : ovals) EXPECT_EQ(rgb(o.colour), 0x424C4Eu);
        EXPECT_EQ(of(ops, PaintOp::Line).size(), c.lines);
    }
}

TEST_F(SkinPainting, TheReducedGroundGetsARaisedFrame) {
    const float s = 0.4f;
    const QImage image = pixels(500, 300, [&](QPainter& g) { Par_Module::MakeCircles(g, 1148, 670, s); });
    // 1148 x 0.4 = 459.2 and 670 x 0.4 = 268: the frame's last column is 458 and its last row 267.
    EXPECT_EQ(rgb(image, 100, 0), 0xA2A2A2u);
    EXPECT_EQ(rgb(image, 0, 100), 0xA2A2A2u);
    EXPECT_EQ(rgb(image, 100, 267), 0x000000u);
    EXPECT_EQ(rgb(image, 458, 100), 0x000000u);
    EXPECT_EQ(rgb(image, 457, 266), 0x2E3335u);
    EXPECT_EQ(rgb(image, 470, 100), 0x123456u);
    EXPECT_EQ(rgb(image, 100, 280), 0x123456u);
}

TEST_F(SkinPainting, NoSizeOrNoScalePaintsNothing) {
    // A zero, negative, tiny or NaN scale, or a negative or zero width or height, must each leave
    // the image untouched.
    const std::vector<std::function<void(QPainter&)>> painters = {
        [](QPainter& g) { Par_Module::MakeCircles(g, 1148, 670, 0.0f); },
        [](QPainter& g) { Par_Module::MakeCircles(g, 1148, 670, -1.0f); },
        [](QPainter& g) { Par_Module::MakeCircles(g, 1148, 670, 1e-6f); },
        [](QPainter& g) { Par_Module::MakeCircles(g, 1148, 670, std::nanf("")); },
        [](QPainter& g) { Par_Module::MakeCircles(g, -5, 670, 1.0f); },
        [](QPainter& g) { Par_Module::f_Punch_Skin(g, "LFO", 10, 10, 100, 100, 0.0f); },
        [](QPainter& g) { Par_Module::f_Punch_Skin(g, "LFO", 10, 10, -100, 100, 1.0f); },
        [](QPainter& g) { Par_Module::Mixer_Back(g, 0, 400, "Voice 1"); },
        [](QPainter& g) { Par_Module::Mixer_Back(g, 120, -4, "Voice 1"); },
        [](QPainter& g) { Par_Module::Back_VER(g, 1148, 670, 0.0f); },
    };
    for (std::size_t i = 0; i < painters.size(); ++i) {
        const QImage image = pixels(200, 200, painters[i]);
        // inkBox bounds the pixels that differ from the sentinel, so an empty QRect means nothing
        // was drawn.
        EXPECT_EQ(test::inkBox(image, 0x123456), QRect()) << "painter " << i;
    }
}

TEST_F(SkinPainting, APlateIsSkinWithAWhiteRoundedTwoPixelOutlineAndABoldHeading) {
    const QImage image = pixels(
        600, 200, [](QPainter& g) { Par_Module::f_Punch_Skin(g, "OSCILLATORS", 13, 11, 562, 154, 1.0f); });
    // Plate (13, 11, 562, 154): the outline takes columns 13 and 14, ends at column 13 + 562 - 1 =
    // 574 on the right and at row 11 + 154 - 1 = 164 at the bottom.
    EXPECT_EQ(rgb(image, 13, 90), 0xFFFFFFu);
    EXPECT_EQ(rgb(image, 14, 90), 0xFFFFFFu);
    EXPECT_EQ(rgb(image, 15, 90), kSkin);
    EXPECT_EQ(rgb(image, 574, 90), 0xFFFFFFu);
    EXPECT_EQ(rgb(image, 300, 164), 0xFFFFFFu);
    EXPECT_EQ(rgb(image, 300, 100), kSkin);
    EXPECT_EQ(rgb(image, 13, 11), kSkin);  // the square fill shows outside the rounded corner
    EXPECT_EQ(rgb(image, 12, 90), 0x123456u);
    EXPECT_EQ(rgb(image, 575, 90), 0x123456u);

    struct Case {
        float scale;
        const char* caption;
        QPointF at;
        double pixels;
        QRectF outline;
    };
    const float small = 0.4f;
    const double s = small;
    // The outline path is inset by one, (14, 12, 560, 152), so the 2-wide pen fills the plate's
    // outer two pixels. The heading sits 8 right of and 15 below the plate's corner at 12 pixels,
    // and all of these scale together. An empty caption still draws the outline.
    const std::vector<Case> cases = {
        {1.0f, "OSCILLATORS", {21, 26}, 12, {14, 12, 560, 152}},
        {small, "LFO", {21 * s, 26 * s}, 12 * s, {14 * s, 12 * s, 560 * s, 152 * s}},
        {1.0f, "", {}, 0, {14, 12, 560, 152}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const auto ops = record(
            600, 200, [&](QPainter& g) { Par_Module::f_Punch_Skin(g, c.caption, 13, 11, 562, 154, c.scale); });
        const auto paths = of(ops, PaintOp::Path);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_NEAR(paths[0].target.x(), c.outline.x(), 1e-4);
        EXPECT_NEAR(paths[0].target.width(), c.outline.width(), 1e-4);
        // The pen width follows the scale: 2 at 1.0 and 0.8 at 0.4.
        EXPECT_NEAR(paths[0].penWidth, 2 * double(c.scale), 1e-6);
        const auto texts = of(ops, PaintOp::Text);
        if (std::string(c.caption).empty()) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text.toStdString(), c.caption);
        EXPECT_NEAR(texts[0].baseline.x(), c.at.x(), kTextTolerance);
        EXPECT_NEAR(texts[0].baseline.y(), c.at.y(), kTextTolerance);
        EXPECT_TRUE(texts[0].font.bold());
        EXPECT_NEAR(RecordingPaintDevice::pixelsOf(texts[0].font), c.pixels, 1e-3);
        EXPECT_EQ(rgb(texts[0].colour), 0xFFFFFFu);
    }
}

TEST_F(SkinPainting, AMixerBackEndsItsCornerPicturesExactlyAtItsEdges) {
    test::SolidSkin skin;
    const int w = 120, h = 400;
    // A 120 x 400 back on a larger image, so ink that ends exactly at column 119 and row 399 shows
    // that nothing spills past its edges.
    const QImage image = pixels(200, 500, [&](QPainter& g) { Par_Module::Mixer_Back(g, w, h, "Voice 1"); });
    const QRgb tl = test::SolidSkin::colour(Skin::SkinCrnTL) & 0xFFFFFF;
    const QRgb tr = test::SolidSkin::colour(Skin::SkinCrnTR) & 0xFFFFFF;
    const QRgb bl = test::SolidSkin::colour(Skin::SkinCrnBL) & 0xFFFFFF;
    const QRgb br = test::SolidSkin::colour(Skin::SkinCrnBR) & 0xFFFFFF;
    EXPECT_EQ(test::inkBox(image, 0x123456), QRect(0, 0, w, h));
    struct Probe {
        int x, y;
        QRgb colour;
    };
    // Each corner picture reaches its outermost pixel and at least 10 pixels in. Between the
    // corners, the 0xE9E9E9 border takes columns 0, 1 and 119 and row 398, with skin from column 2
    // inward.
    const std::vector<Probe> probes = {
        {0, 0, tl},         {5, 9, tl},         {w - 1, 0, tr},         {w - 10, 9, tr},
        {0, h - 1, bl},     {9, h - 10, bl},    {w - 1, h - 1, br},     {w - 10, h - 10, br},
        {0, 200, 0xE9E9E9}, {1, 200, 0xE9E9E9}, {w - 1, 200, 0xE9E9E9}, {60, h - 2, 0xE9E9E9},
        {2, 200, kSkin},    {60, 200, kSkin},
    };
    for (const auto& p : probes) EXPECT_EQ(rgb(image, p.x, p.y), p.colour) << p.x << "," << p.y;

    const auto ops = record(200, 500, [&](QPainter& g) { Par_Module::Mixer_Back(g, w, h, "Voice 1"); });
    const auto pictures = of(ops, PaintOp::Picture);
    ASSERT_EQ(pictures.size(), 1u);  // composed off screen, drawn once
    EXPECT_EQ(pictures[0].target, QRectF(0, 0, w, h));
}

TEST_F(SkinPainting, BackgroundsPaintTheirFramesHeadingsAndLinesPerArrangement) {
    struct Case {
        const char* what;
        std::function<void(QPainter&)> paint;
        double scale;
        std::vector<std::string> headings;
        std::size_t plates;
        std::vector<QRgb> lineColours;  // in painting order
    };
    const float small = 0.4f;
    const std::vector<std::string> vertical = {"LOW PASS FILTER", "AMP",      "ENVELOPE 3", "LFO",
                                               "MODULATORS",      "CONTROLS", "UNISON",     "OSCILLATORS"};
    std::vector<std::string> verticalSmall = vertical;
    // At 0.4 the UNISON heading gains a leading space, like UNISON and ASSIGN in the horizontal
    // strip.
    verticalSmall[6] = " UNISON";
    // At 1.0 the vertical ground draws its two top separators, 0x8C8C8C then 0x585858. At 0.4
    // these are absent, and the four lines are the reduced ground's raised frame. The strip draws
    // its two separators and then two black lines.
    const std::vector<Case> cases = {
        {"vertical at 1.0",
         [](QPainter& g) { Par_Module::Back_VER(g, 1148, 670, 1.0f); },
         1.0,
         vertical,
         10,
         {0x8C8C8C, 0x585858}},
        {"vertical at 0.4",
         [&](QPainter& g) { Par_Module::Back_VER(g, 1148, 670, small); },
         double(small),
         verticalSmall,
         10,
         {0xA2A2A2, 0xA2A2A2, 0x000000, 0x000000}},
        {"horizontal strip",
         [](QPainter& g) { Par_Module::Back_HOR(g); },
         1.0,
         {"OSCILLATORS", "LOW PASS FILTER", "AMP", "ENVELOPE 3", "LFO", "MODULATORS", "CONTROLS", " UNISON", " ASSIGN",
          "PUSH IT!"},
         11,
         {0x8C8C8C, 0x585858, 0x000000, 0x000000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto ops = record(4840, 670, c.paint);
        std::vector<std::string> headings;
        for (const auto& t : of(ops, PaintOp::Text)) {
            headings.push_back(t.text.toStdString());
            // Every heading's font is 12 pixels times the scale.
            EXPECT_NEAR(RecordingPaintDevice::pixelsOf(t.font), 12 * c.scale, 1e-3);
        }
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(of(ops, PaintOp::Path).size(), c.plates);
        std::vector<QRgb> lines;
        for (const auto& l : of(ops, PaintOp::Line)) lines.push_back(rgb(l.colour));
        EXPECT_EQ(lines, c.lineColours);
    }
    // The strip's separators run its whole width at rows 0, 1, 171 and 170.
    const auto strip = record(4840, 172, [](QPainter& g) { Par_Module::Back_HOR(g); });
    std::vector<QLineF> lines;
    for (const auto& l : of(strip, PaintOp::Line)) lines.push_back(l.line);
    EXPECT_EQ(lines, (std::vector<QLineF>{{0, 0, 4840, 0}, {0, 1, 4840, 1}, {0, 171, 4840, 171}, {0, 170, 4840, 170}}));
    // Each heading sits 8 right of and 15 below its frame's corner, times the scale.
    const auto texts = of(record(1148, 670, [&](QPainter& g) { Par_Module::Back_VER(g, 1148, 670, small); }),
                          PaintOp::Text);
    ASSERT_EQ(texts.size(), 8u);
    // The first heading's frame corner is (13, 174) and the seventh's (1008, 366), giving 21, 189,
    // 1016 and 381 before the 0.4 scale.
    EXPECT_NEAR(texts[0].baseline.x(), 21 * double(small), kTextTolerance);
    EXPECT_NEAR(texts[0].baseline.y(), 189 * double(small), kTextTolerance);
    EXPECT_NEAR(texts[6].baseline.x(), 1016 * double(small), kTextTolerance);
    EXPECT_NEAR(texts[6].baseline.y(), 381 * double(small), kTextTolerance);
}

TEST_F(SkinPainting, TheSmallLogoIsUnscaledAndCutToItsContractSizeAwayFromFullScale) {
    QImage logo(140, 50, QImage::Format_ARGB32);
    logo.fill(Qt::red);
    // Back_VER draws whatever dz_8 holds at (414, 594).
    Migration_Module::dz_8 = logo;
    struct Case {
        float scale;
        QRectF target, source;
    };
    // At full scale the whole 140 x 50 logo is drawn. At 0.4 and 0.5 it is neither moved nor
    // scaled but cut to its top-left 130 x 48.
    for (const Case& c :
         {Case{1.0f, {414, 594, 140, 50}, {0, 0, 140, 50}}, Case{0.4f, {414, 594, 130, 48}, {0, 0, 130, 48}},
          Case{0.5f, {414, 594, 130, 48}, {0, 0, 130, 48}}}) {
        SCOPED_TRACE(c.scale);
        const auto pictures = of(record(1148, 670, [&](QPainter& g) { Par_Module::Back_VER(g, 1148, 670, c.scale); }),
                                 PaintOp::Picture);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].target, c.target);
        EXPECT_EQ(pictures[0].source, c.source);
    }
    // Without the picture the rest still paints.
    App::resetStartPictures();
    const auto ops = record(1148, 670, [](QPainter& g) { Par_Module::Back_VER(g, 1148, 670, 1.0f); });
    EXPECT_TRUE(of(ops, PaintOp::Picture).empty());
    EXPECT_EQ(of(ops, PaintOp::Path).size(), 10u);
}

TEST_F(SkinPainting, TheVerticalGroundShowsBetweenFramesWithItsRings) {
    const QImage image = pixels(1148, 670, [](QPainter& g) { Par_Module::Back_VER(g, 1148, 670, 1.0f); });
    // The band between the oscillator and clock frames and the first column of plates.
    int ground = 0, ring = 0;
    // These columns lie between frames for the whole band, so every pixel there must be ground or
    // ring.
    for (int y = 175; y < 490; ++y)
        for (int x = 577; x <= 585; ++x) {
            const QRgb c = rgb(image, x, y);
            ground += c == 0x2E3335;
            ring += c == 0x424C4E;
            EXPECT_TRUE(c == 0x2E3335 || c == 0x424C4E) << x << "," << y;
        }
    EXPECT_GT(ground, 0);
    // Ring 5 (outer radius 400 around (940, 310)) crosses column 580 near row 310 - 174.
    const int crossing = 310 - static_cast<int>(std::sqrt(400.0 * 400 - 360.0 * 360));
    int near = 0;
    for (int y = crossing - 3; y <= crossing + 3; ++y) near += rgb(image, 580, y) == 0x424C4E;
    EXPECT_GT(near, 0);
    EXPECT_GT(ring, 0);
    // The separator lines along the top.
    EXPECT_EQ(rgb(image, 580, 0), 0x8C8C8Cu);
    EXPECT_EQ(rgb(image, 580, 1), 0x585858u);
}

}  // namespace
}  // namespace vx
