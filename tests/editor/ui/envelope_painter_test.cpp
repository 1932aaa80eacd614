// The envelope graph's pictures: the background of skin colour and frame, the
// shape, lines and handles in pixels, the held point's values through the
// recording painter, and the picture drawn at the panel's scale.
#include "editor/ui/envelope_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <set>

#include "app/ui/start_pictures.h"
#include "editor/ui/panel_painter.h"
#include "support/ui/skin_test_host.h"
#include "widgets/prefer_module.h"

namespace vx {
namespace {

using test::PaintOp;

// The constants carry full alpha to match at(). kSkin becomes the skin preference without its
// alpha byte, 0x204060.
constexpr QRgb kSkin = 0xFF204060;
constexpr QRgb kFrame = 0xFF80A0C0;
constexpr QRgb kShape = 0xFF5F4405;
constexpr QRgb kLines = 0xFFC9910E;

class EnvelopePainting : public test::SkinTestHost {
protected:
    // The frame is a transparent 216 by 68 image with an opaque rectangle from (6,3) to (210,67).
    // That is why probes at x 5 and x 211 and at y 2 show skin, while (6,3) and (210,67) show
    // frame.
    void SetUp() override {
        SkinTestHost::SetUp();
        Prefer_Module::AppColorSkin = kSkin & 0xFFFFFFu;
        // The frame as start-up makes it: opaque only on the graph area.
        QImage frame(216, 68, QImage::Format_ARGB32);
        frame.fill(Qt::transparent);
        QPainter(&frame).fillRect(QRect(6, 3, 205, 65), QColor::fromRgb(kFrame));
        Migration_Module::Env_Back = frame;
    }
    // SetUp wrote Env_Back and the skin colour, so both are reset for the next test.
    void TearDown() override {
        App::resetStartPictures();
        Prefer_Module::reset();
        SkinTestHost::TearDown();
    }
    // A graph with its pictures, opened and shaped, then repainted.
    static EnvClassV graph(std::int64_t attack, std::int64_t decay, std::int64_t sustain, std::int64_t release) {
        EnvClassV g;
        g.Pictures = std::make_shared<QtEnvelopePictures>();
        g.E_Open();
        g.SetValueX(1, attack);
        g.SetValueX(2, decay);
        g.SetValueY(2, sustain);
        g.SetValueX(4, release);
        g.PaintMeP();
        return g;
    }
    static const QImage& slf(const EnvClassV& g) { return pictures(g).SLF(); }
    static const QtEnvelopePictures& pictures(const EnvClassV& g) {
        // This cast only holds for graphs whose Pictures were made here as QtEnvelopePictures.
        return *std::dynamic_pointer_cast<QtEnvelopePictures>(g.Pictures);
    }
    static QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }
};

TEST_F(EnvelopePainting, TheShapeSitsOnTheFrameWithTheSkinColourAround) {
    struct Probe {
        int x, y;
        QRgb colour;
    };
    // Points at (10,63) (27,7) (55,34) (90,34) (107,63).
    const Probe probes[] = {
        {5, 30, kSkin},   {211, 30, kSkin},  {100, 2, kSkin},   {0, 0, kSkin},
        {215, 67, kSkin},                                                           // around the frame
        {6, 3, kFrame},   {210, 67, kFrame}, {150, 20, kFrame}, {100, 20, kFrame},  // off the shape
        {60, 50, kShape}, {30, 20, kShape},  {100, 60, kShape},                     // inside it
        {27, 7, kLines},  {70, 34, kLines},  {55, 34, kLines},                      // a point, a segment
        {54, 35, kLines}, {56, 36, kShape},                                         // point 2's handle
    };
    // The probes sit around the frame, on the frame off the shape, inside the shape, on points and
    // segments, and on point 2's handle. 54,35 is on the handle's line and 56,36 just outside it.
    const EnvClassV g = graph(40, 64, 64, 40);
    const QImage& image = slf(g);
    ASSERT_EQ(image.size(), QSize(216, 68));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    for (const Probe& p : probes) EXPECT_EQ(at(image, p.x, p.y), p.colour) << p.x << "," << p.y;
    // Antialiasing off: no pixel but the four colours.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) colours.insert(at(image, x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{kSkin, kFrame, kShape, kLines}));
    // The background is composed once: a repaint draws the new shape over the same ground.
    EnvClassV moved = graph(40, 64, 64, 40);
    moved.SetValueX(1, 127);
    moved.PaintMeP();
    EXPECT_EQ(pictures(moved).SLFbk(), pictures(g).SLFbk());
    EXPECT_EQ(at(slf(moved), 65, 7), kLines);
    EXPECT_EQ(at(slf(g), 60, 20), kFrame);
    EXPECT_EQ(at(slf(moved), 60, 20), kShape);
}

TEST_F(EnvelopePainting, WithoutTheFrameTheSkinColourIsTheGroundAndAnInsetFrameIsCutFromItsCorner) {
    // With no frame image, the skin colour alone is the ground under the shape.
    Migration_Module::Env_Back = QImage();
    EnvClassV bare = graph(40, 64, 64, 40);
    EXPECT_EQ(at(slf(bare), 150, 20), kSkin);
    EXPECT_EQ(at(slf(bare), 60, 50), kShape);
    EXPECT_EQ(at(slf(bare), 27, 7), kLines);

    QImage frame(216, 68, QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    QPainter(&frame).fillRect(QRect(6, 3, 205, 65), QColor::fromRgb(kFrame));
    Migration_Module::Env_Back = frame;
    EnvClassV inset;
    inset.Pictures = std::make_shared<QtEnvelopePictures>();
    // Initialized at (6,3), the background takes the frame from that offset. Its (0,0) is the
    // frame's (6,3), and its x 205 is the frame's x 211, past the opaque area, so skin shows
    // there.
    inset.Initialize(6, 3, 216, 68, 3);
    EXPECT_EQ(at(pictures(inset).SLFbk(), 0, 0), kFrame);
    EXPECT_EQ(at(pictures(inset).SLFbk(), 205, 30), kSkin);
}

TEST_F(EnvelopePainting, AHeldPointsValuesAreWrittenBesideItNoHigherThanBaseline15) {
    struct Case {
        int point;
        std::int64_t sustain;
        const char* text;
        double x, baseline;
    };
    // The text is "x , y". The baseline x is the point's x plus 5 and the baseline y is the
    // point's y, but never above 15. Sustain 127 puts point 2 at y 7, so the baseline is 15. Point
    // 1 also sits at y 7 and gets 15.
    const Case cases[] = {
        {2, 64, "64 , 64", 55 + 5, 34},   {2, 100, "64 , 100", 55 + 5, 18},
        {2, 127, "64 , 127", 55 + 5, 15},  // y 7: lifted to 15
        {1, 64, "40 , 127", 27 + 5, 15},  {4, 64, "40 , 0", 107 + 5, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EnvClassV g = graph(40, 64, c.sustain, 40);
        // Pressing on a point's own coordinates must pick that point.
        ASSERT_TRUE(g.E_MouseDown(g.XX[c.point], g.YY[c.point]));
        ASSERT_EQ(g.DownIndex, c.point);
        const auto texts = test::only(test::record(QSize(216, 68), [&](QPainter& p) { paintEnvelope(p, g); }),
                                      PaintOp::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_NEAR(texts[0].baseline.x(), c.x, 1.0 / 64);
        EXPECT_NEAR(texts[0].baseline.y(), c.baseline, 1.0 / 64);
        EXPECT_EQ(texts[0].colour, QColor(0xF4, 0xCF, 0xA6));
        EXPECT_NEAR(test::RecordingPaintDevice::pixelsOf(texts[0].font), 9, 1e-4);
        // Released, the values are gone.
        g.E_MouseUp(0, 0, nullptr, 1.0f);
        EXPECT_TRUE(
            test::only(test::record(QSize(216, 68), [&](QPainter& p) { paintEnvelope(p, g); }), PaintOp::Text).empty());
    }
}

TEST_F(EnvelopePainting, ThePictureIsDrawnAtThePanelsScale) {
    for (const float scale : {1.0f, 0.4f}) {
        SCOPED_TRACE(scale);
        const double s = scale;  // the painter scales in double
        EnvClassV g = graph(40, 64, 64, 40);
        g.Left = 100;
        g.Top = 200;
        // Only the picture-drawing operations are kept from the recording.
        const auto draw = [&](const std::function<void(PanelPainter&)>& paint) {
            return test::only(test::record(QSize(1200, 700),
                                           [&](QPainter& p) {
                                               PanelPainter painter(p);
                                               paint(painter);
                                           }),
                              PaintOp::Picture);
        };
        auto drawn = draw([&](PanelPainter& p) { g.ParEnvel(&p, scale); });
        ASSERT_EQ(drawn.size(), 1u);
        // The target is the graph's place and size times the scale. At 0.4 that is (40,80) with
        // size 86.4 by 27.2, while the source stays the full 216 by 68 picture.
        EXPECT_EQ(drawn[0].target, QRectF(100 * s, 200 * s, 216 * s, 68 * s));
        EXPECT_EQ(drawn[0].source, QRectF(0, 0, 216, 68));
        EXPECT_EQ(drawn[0].picture, slf(g));

        // draw_EnvSnd repaints first; ParEnvel draws the picture as last painted.
        g.SetValueX(1, 127);
        drawn = draw([&](PanelPainter& p) { g.ParEnvel(&p, scale); });
        ASSERT_EQ(drawn.size(), 1u);
        // ParEnvel still draws the old shape, where (60,20) is frame. draw_EnvSnd repaints first
        // and shows the new one.
        EXPECT_EQ(at(drawn[0].picture, 60, 20), kFrame);
        drawn = draw([&](PanelPainter& p) { g.draw_EnvSnd(&p, scale); });
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(at(drawn[0].picture, 60, 20), kShape);

        // A release repaints without the held values and draws when given a context.
        ASSERT_TRUE(g.E_MouseDown(g.XX[2], g.YY[2]));
        // The repaint here is done while the point is held, so E_MouseUp's repaint is what drops
        // the values.
        g.PaintMeP();
        drawn = draw([&](PanelPainter& p) { g.E_MouseUp(0, 0, &p, scale); });
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].picture, slf(g));
        EXPECT_EQ(drawn[0].target, QRectF(100 * s, 200 * s, 216 * s, 68 * s));
    }
    // A graph without pictures draws nothing.
    EnvClassV bare;
    bare.E_Open();
    // With no Pictures, nothing is recorded at all.
    const auto ops = test::record(QSize(300, 100), [&](QPainter& p) {
        PanelPainter painter(p);
        bare.draw_EnvSnd(&painter, 1.0f);
    });
    EXPECT_TRUE(ops.empty());
}

}  // namespace
}  // namespace vx
