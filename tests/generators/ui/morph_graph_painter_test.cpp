// The morph graph on screen: ground, background picture and the coloured
// frames of every column, copied whole into a morph screen's picture.
#include "generators/ui/morph_graph_painter.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "app/ui/skin_pictures.h"
#include "base/paths.h"
#include "generators/generat_par_class.h"
#include "params/module_gen_support.h"
#include "support/intake_fixture.h"
#include "support/temp_folder.h"
#include "support/ui/qt_application.h"
#include "support/virtual_parameters.h"
#include "widgets/ui/morph_screen_class.h"

namespace vx {
namespace {

using Module_GenSupport::Morphers_P;

constexpr QRgb kBackground = 0xFF0A141E;
constexpr QRgb kWhite = 0xFFFFFFFF;     // section 0, "Osc 1 Freq"
constexpr QRgb kLowPass = 0xFFFF8000;   // section 3, "LPF Frequency"
constexpr QRgb kNameChar = 0xFFC8C838;  // section 100, "Name Char 1"

class MorphGraphPainterTest : public test::ResetStateFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ResetStateFixture::SetUp();
        test::buildVirtualParameters();
        savedResources_ = resourcesFolder();
        _x_morphpic::reset();
    }
    void TearDown() override {
        _x_morphpic::reset();
        setResourcesFolder(savedResources_);
        test::restoreVirtualParameters();
        ResetStateFixture::TearDown();
    }

    // A uniform picture of the shipped size in a resources folder of the test.
    void syntheticBackground() {
        QImage picture(607, 170, QImage::Format_RGB32);
        picture.fill(kBackground);
        ASSERT_TRUE(picture.save(QString::fromStdString((folder_.path() / "morphpic.png").string())));
        setResourcesFolder(folder_.path());
    }
    void missingBackground() { setResourcesFolder(folder_.path()); }

    // Rows 0 (data 0), 19 (data 20, halved) and 179 (data 184) alone, with
    // parent A, parent B and step 7 holding a, b and s at those indexes.
    static void threeColumns(GeneratParClass& gen, std::uint8_t a, std::uint8_t b, std::uint8_t s) {
        for (std::int64_t r = 0; r <= gen.GenPar_Count(); ++r) gen.set_ParFilter(r, !(r == 0 || r == 19 || r == 179));
        auto fill = [](T4_Program& record, std::uint8_t v) {
            Bytes bytes(400, 0);
            bytes[0] = bytes[20] = bytes[184] = v;
            record.SetData(bytes);
        };
        fill(gen.MOM_P12_P, a);
        fill(gen.DAD_P12_P, b);
        fill(Morphers_P[7], s);
    }

    std::filesystem::path savedResources_;
    test::TempFolder folder_;
};

// A graph set up as the morpher pages do, painting into a morph screen.
struct OnScreen {
    MorphScreenClass screen;
    GeneratParClass gen;
    MorphGraphPainter painter{&screen.PPP};
    OnScreen() {
        screen.setBounds(0, 0, 607, 130);
        painter.mh_InitializeMe(gen, 34, 10, 607, 130);
    }
};

int countOf(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

TEST_F(MorphGraphPainterTest, FramesInSectionColoursOverTheBackgroundAndEachPaintErasesTheLast) {
    syntheticBackground();
    GeneratParClass gen;
    MorphGraphPainter painter;
    painter.mh_InitializeMe(gen, 34, 10, 607, 130);
    ASSERT_EQ(painter.mh_PPP_image.size(), QSize(607, 130));
    threeColumns(gen, 10, 40, 90);
    gen.mh_SetGraph_P(painter, 7);
    const QImage& s = painter.mh_PPP_image;
    const int spacer = static_cast<int>(607.0f / 2.0f);  // 303.5: column 1 starts at 303.5
    // Column 0: frames at y 10, 40 and 90, a spacer wide and 4 high.
    for (int y : {10, 40, 90}) {
        SCOPED_TRACE(y);
        EXPECT_EQ(s.pixel(0, y), kWhite);
        EXPECT_EQ(s.pixel(0, y + 3), kWhite);
        EXPECT_EQ(s.pixel(1, y + 1), kBackground);  // outlined, not filled
        EXPECT_EQ(s.pixel(0, y + 4), kBackground);
        EXPECT_EQ(s.pixel(spacer - 1, y), kWhite);
    }
    // Column 1 ("LPF Frequency") plots half the byte; column 2 reaches the
    // right edge, where its frame lies outside the surface.
    EXPECT_EQ(s.pixel(spacer + 2, 5), kLowPass);
    EXPECT_EQ(s.pixel(spacer + 2, 20), kLowPass);
    EXPECT_EQ(s.pixel(spacer + 2, 45), kLowPass);
    EXPECT_EQ(countOf(s, kNameChar), 0);
    EXPECT_EQ(s.pixel(300, 129), kBackground);

    threeColumns(gen, 60, 70, 80);
    gen.mh_SetGraph_P(painter, 7);
    GeneratParClass fresh;
    MorphGraphPainter reference;
    reference.mh_InitializeMe(fresh, 34, 10, 607, 130);
    threeColumns(fresh, 60, 70, 80);
    fresh.mh_SetGraph_P(reference, 7);
    EXPECT_EQ(painter.mh_PPP_image, reference.mh_PPP_image);
    EXPECT_EQ(s.pixel(0, 10), kBackground);
}

TEST_F(MorphGraphPainterTest, WithoutThePictureTheGroundAloneErasesAndTheFramesAreStillDrawn) {
    missingBackground();
    GeneratParClass gen;
    MorphGraphPainter painter;
    painter.mh_InitializeMe(gen, 34, 10, 607, 130);
    threeColumns(gen, 10, 40, 90);
    gen.mh_SetGraph_P(painter, 7);
    const QImage& s = painter.mh_PPP_image;
    const int ground = countOf(s, MorphGraphPainter::kGround);
    const int white = countOf(s, kWhite), orange = countOf(s, kLowPass);
    EXPECT_GT(white, 0);
    EXPECT_GT(orange, 0);
    EXPECT_EQ(ground + white + orange, 607 * 130);

    threeColumns(gen, 100, 110, 120);
    gen.mh_SetGraph_P(painter, 7);
    EXPECT_EQ(s.pixel(0, 10), MorphGraphPainter::kGround);
    EXPECT_EQ(s.pixel(0, 40), MorphGraphPainter::kGround);
    EXPECT_EQ(s.pixel(0, 100), kWhite);
    EXPECT_EQ(countOf(s, MorphGraphPainter::kGround) + countOf(s, kWhite) + countOf(s, kLowPass), 607 * 130);
}

TEST_F(MorphGraphPainterTest, TheGraphLandsInTheMorphScreenAndFewerThanTwoColumnsLeaveItAlone) {
    syntheticBackground();
    OnScreen graph;
    auto& [screen, gen, painter] = graph;
    threeColumns(gen, 10, 40, 90);
    gen.mh_SetGraph_P(painter, 7);
    EXPECT_EQ(screen.PPP.convertToFormat(QImage::Format_RGB32), painter.mh_PPP_image);

    // One column, a step outside 0-100, a step not morphed yet: the screen
    // and the surface keep the graph they show.
    const QImage shown = screen.PPP.copy();
    const QImage surface = painter.mh_PPP_image.copy();
    threeColumns(gen, 1, 2, 3);
    for (std::int64_t r = 1; r <= gen.GenPar_Count(); ++r) gen.set_ParFilter(r, true);
    gen.mh_SetGraph_P(painter, 7);
    threeColumns(gen, 1, 2, 3);
    gen.mh_SetGraph_P(painter, 101);
    gen.mh_SetGraph_P(painter, 8);
    EXPECT_EQ(screen.PPP, shown);
    EXPECT_EQ(painter.mh_PPP_image, surface);
}

TEST_F(MorphGraphPainterTest, AGraphWithNoAreaPaintsNothing) {
    syntheticBackground();
    QImage target(607, 130, QImage::Format_RGB32);
    target.fill(0xFF123456);
    GeneratParClass gen;
    MorphGraphPainter painter(&target);
    painter.mh_InitializeMe(gen, 34, 10, 0, 130);
    threeColumns(gen, 10, 40, 90);
    gen.mh_SetGraph_P(painter, 7);
    EXPECT_TRUE(painter.mh_PPP_image.isNull());
    EXPECT_EQ(countOf(target, 0xFF123456), 607 * 130);
}

// One redraw as a slider step makes it: 195 columns, 585 frames, two copies.
// Prints its time; no pass or fail on it.
TEST_F(MorphGraphPainterTest, RedrawTime) {
    syntheticBackground();
    OnScreen graph;
    auto& [screen, gen, painter] = graph;
    gen.MOM_P12_P.SetData(Bytes(400, 10));
    gen.DAD_P12_P.SetData(Bytes(400, 120));
    for (std::int64_t step = 0; step <= 100; ++step) Morphers_P[step].SetData(Bytes(400, 10 + step));
    constexpr int kRuns = 101;
    QElapsedTimer clock;
    clock.start();
    for (int step = 0; step < kRuns; ++step) gen.mh_SetGraph_P(painter, step);
    std::printf("morph graph redraw: %.3f ms\n", static_cast<double>(clock.nsecsElapsed()) / 1e6 / kRuns);
    EXPECT_EQ(gen.mh_Par_End, 194);
}

// VX_SHOT=<file.png> saves a mid-morph graph over the shipped background.
TEST_F(MorphGraphPainterTest, Picture) {
    setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
    GeneratParClass gen;
    MorphGraphPainter painter;
    painter.mh_InitializeMe(gen, 34, 10, 607, 130);
    Bytes a(400), b(400);
    for (std::size_t i = 0; i < 400; ++i) {
        a[i] = static_cast<std::uint8_t>((i * 37) % 128);
        b[i] = static_cast<std::uint8_t>((i * 11 + 60) % 128);
    }
    gen.MOM_P12_P.SetData(a);
    gen.DAD_P12_P.SetData(b);
    ASSERT_TRUE(gen.Morph_Function_P());
    gen.mh_SetGraph_P(painter, 40);
    ASSERT_FALSE(_x_morphpic::morphpic().isNull());
    EXPECT_NE(countOf(painter.mh_PPP_image, kWhite), 0);
    if (const char* file = std::getenv("VX_SHOT")) painter.mh_PPP_image.save(file);
}

}  // namespace
}  // namespace vx
