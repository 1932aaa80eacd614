// The envelope graph's model: where its points land, which press grabs which
// point, what a drag reports and where the graph reads its values from, and
// a drag on a layer-B graph through the real routing to the instrument.
#include "editor/envelope_graph.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "params/parameter_routing.h"
#include "support/editor_fixture.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

using Points = std::array<std::int64_t, 5>;

Points xs(const EnvClassV& g) { return {g.XX[0], g.XX[1], g.XX[2], g.XX[3], g.XX[4]}; }
Points ys(const EnvClassV& g) { return {g.YY[0], g.YY[1], g.YY[2], g.YY[3], g.YY[4]}; }

EnvClassV opened() {
    EnvClassV g;
    g.E_Open();
    return g;
}

// A graph with attack, decay, sustain and release set as the edit buffer would.
EnvClassV shaped(std::int64_t attack, std::int64_t decay, std::int64_t sustain, std::int64_t release) {
    EnvClassV g = opened();
    g.SetValueX(1, attack);
    g.SetValueX(2, decay);
    g.SetValueY(2, sustain);
    g.SetValueX(4, release);
    return g;
}

TEST(EnvelopeGraphPoints, LandOnTruncatedSinglePrecisionPixelsBuiltEndToEnd) {
    struct Case {
        std::int64_t attack, decay, sustain, release;
        Points x, y;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {10, 10, 10, 45, 45}, {63, 7, 63, 63, 63}},  // the start shape
        // 127 units span 55 pixels: with 56/127 in double they would span 56.
        {127, 127, 127, 127, {10, 65, 120, 155, 210}, {63, 7, 7, 7, 63}},
        {64, 100, 64, 30, {10, 38, 82, 117, 130}, {63, 7, 34, 34, 63}},
        {0, 0, 100, 0, {10, 10, 10, 45, 45}, {63, 7, 18, 18, 63}},
        // Each point starts from the previous truncated pixel: untruncated sums would give 46 for point 3.
        {1, 1, 1, 1, {10, 10, 10, 45, 45}, {63, 7, 62, 62, 63}},
        // A stored time beyond 127 (from a dump) runs past the picture.
        {255, 255, 0, 255, {10, 122, 234, 269, 381}, {63, 7, 63, 63, 63}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.attack << " " << c.decay << " " << c.sustain << " " << c.release);
        const EnvClassV g = shaped(c.attack, c.decay, c.sustain, c.release);
        EXPECT_EQ(xs(g), c.x);
        EXPECT_EQ(ys(g), c.y);
    }
    const EnvClassV g = opened();
    EXPECT_EQ(g.Scale, static_cast<float>(56.0 / 127.0));
    EXPECT_EQ(g.ValueX[3], 80);
    EXPECT_EQ(g.ValueY[1], 127);
}

TEST(EnvelopeGraphPoints, RefuseALevelOutsideTheRangeAndNeverMoveTheStart) {
    EnvClassV g = shaped(10, 20, 90, 30);
    const Points x = xs(g), y = ys(g);
    for (std::int64_t level : {-1, 128, 200}) {
        g.SetValueY(2, level);
        EXPECT_EQ(g.ValueY[2], 90) << level;
        EXPECT_EQ(g.ValueY[3], 90) << level;
    }
    g.SetValueX(0, 50);
    g.SetValueX(-1, 50);
    g.SetValueX(13, 50);
    g.SetValueY(13, 50);
    EXPECT_EQ(g.ValueX[0], 0);
    EXPECT_EQ(xs(g), x);
    EXPECT_EQ(ys(g), y);
}

// Where the centre of point i is for a press, in the element's units.
struct Centre {
    std::int64_t x, y;
};
Centre centre(const EnvClassV& g, int i) { return {g.XX[i] + g.Eleft, g.YY[i] + g.ETop}; }

TEST(EnvelopeGraphPress, GrabsAHandleStrictlyWithinSixPixels) {
    for (const Centre origin : {Centre{0, 0}, Centre{7, 3}}) {
        EnvClassV g;
        g.Initialize(origin.x, origin.y, 216, 68, 3);
        g.SetValueX(1, 40);
        g.SetValueX(2, 40);
        g.SetValueY(2, 64);
        g.SetValueX(4, 40);
        for (int point : {1, 2, 4}) {
            struct Offset {
                int dx, dy;
                bool hits;
            };
            const Offset offsets[] = {{5, 0, true},  {-5, 0, true},  {0, 5, true},  {0, -5, true}, {5, 5, true},
                                      {6, 0, false}, {-6, 0, false}, {0, 6, false}, {0, -6, false}};
            for (const Offset& o : offsets) {
                SCOPED_TRACE(::testing::Message()
                             << "origin " << origin.x << " point " << point << " by " << o.dx << "," << o.dy);
                g.Down = g.DragOn = false;
                g.DownIndex = 0;
                const Centre c = centre(g, point);
                EXPECT_EQ(g.E_MouseDown(c.x + o.dx, c.y + o.dy), o.hits);
                EXPECT_EQ(g.Down, o.hits);
                EXPECT_EQ(g.DragOn, o.hits);
                EXPECT_EQ(g.DownIndex, o.hits ? point : 0);
            }
        }
        // The start and the end of the sustain stretch carry no handle.
        for (int point : {0, 3}) {
            const Centre c = centre(g, point);
            EXPECT_FALSE(g.E_MouseDown(c.x, c.y)) << point;
        }
    }
    // A miss leaves a held point held, but ends its drag.
    EnvClassV g = shaped(40, 40, 64, 40);
    ASSERT_TRUE(g.E_MouseDown(g.XX[2], g.YY[2]));
    EXPECT_FALSE(g.E_MouseDown(200, 0));
    EXPECT_TRUE(g.Down);
    EXPECT_FALSE(g.DragOn);
    EXPECT_EQ(g.DownIndex, 2);
}

TEST(EnvelopeGraphPress, TheFirstOfOverlappingPointsWins) {
    EnvClassV g = shaped(30, 0, 127, 30);  // points 1 and 2 on top of each other
    ASSERT_EQ(xs(g)[1], xs(g)[2]);
    ASSERT_EQ(ys(g)[1], ys(g)[2]);
    ASSERT_TRUE(g.E_MouseDown(g.XX[2], g.YY[2]));
    EXPECT_EQ(g.DownIndex, 1);
    EXPECT_EQ(g.DValX, 30);
    EXPECT_EQ(g.DvalY, 127);
}

// A press on the centre of a point's handle.
void press(EnvClassV& g, int point) { ASSERT_TRUE(g.E_MouseDown(g.XX[point], g.YY[point])) << point; }

// Reports through a fake route, and paints counted by fake pictures.
class EnvelopeGraphDrag : public ::testing::Test {
protected:
    struct Report {
        int part, number, value;
        bool operator==(const Report&) const = default;
    };
    class CountingPictures : public EnvelopePictures {
    public:
        int composed = 0, painted = 0;
        void compose(const EnvClassV&) override { ++composed; }
        void paint(const EnvClassV&) override { ++painted; }
    };

    void SetUp() override {
        parameterRoute = [this](int part, int number, int value) { reports.push_back({part, number, value}); };
    }
    void TearDown() override {
        parameterRoute = nullptr;
        Program_Module::reset();
    }
    std::vector<Report> reports;
};

TEST_F(EnvelopeGraphDrag, StopsAtTheLimitAndReportsItOnce) {
    EnvClassV g = shaped(120, 20, 64, 20);
    g.TypeX = 1;
    press(g, 1);
    const std::int64_t x = g.CurrentX, y = g.CurrentY;
    for (int dx : {3, 7, 10, 20, 40}) g.E_MouseDrag(x + dx, y - dx);  // height of point 1 never moves
    EXPECT_EQ(reports, (std::vector<Report>{{0, 36, 123}, {0, 36, 127}}));
    EXPECT_EQ(g.ValueX[1], 127);
    EXPECT_EQ(g.ValueY[1], 127);
    // Back inside, one pixel at a time, from the value at the press.
    reports.clear();
    g.E_MouseDrag(x + 6, y);
    g.E_MouseDrag(x + 6, y + 30);  // same x: nothing
    g.E_MouseDrag(x - 500, y);
    EXPECT_EQ(reports, (std::vector<Report>{{0, 36, 126}, {0, 36, 0}}));
}

TEST_F(EnvelopeGraphDrag, TheSustainFollowsADiagonalDragWhileTheDecayIsAtItsLimit) {
    for (const std::int64_t decay : {127, 0}) {
        SCOPED_TRACE(decay);
        reports.clear();
        EnvClassV g = shaped(10, decay, 64, 10);
        g.TypeX = 1;
        press(g, 2);
        const int outward = decay == 0 ? -1 : 1;
        g.E_MouseDrag(g.CurrentX + 5 * outward, g.CurrentY - 10);
        g.E_MouseDrag(g.CurrentX + 9 * outward, g.CurrentY - 12);
        EXPECT_EQ(reports, (std::vector<Report>{{0, 38, 74}, {0, 38, 76}}));
        EXPECT_EQ(g.ValueX[2], decay);
        EXPECT_EQ(g.ValueY[2], 76);
        EXPECT_EQ(g.ValueY[3], 76);
    }
}

TEST_F(EnvelopeGraphDrag, ReportsTheLayersParameterNumberForEachHandle) {
    struct Case {
        std::int64_t kind, layer;
        std::vector<int> numbers;  // attack, decay, sustain, release
    };
    const Case cases[] = {
        {0, 0, {28, 29, 30, 31}},
        {1, 0, {36, 37, 38, 39}},
        {2, 0, {66, 67, 68, 69}},
        {1, 200, {236, 237, 238, 239}},  // layer B's VCA sustain is 238
        {0, 768, {796, 797, 798, 799}},
        {2, 1024, {1090, 1091, 1092, 1093}},  // combo voice 3's envelope-3 release
        {0, 1280, {1308, 1309, 1310, 1311}},
        {3, 0, {}},
        {-1, 200, {}},  // no such kind
        {1, 300, {}},
        {1, 100, {}},  // no such layer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " layer " << c.layer);
        reports.clear();
        Program_Module::CUR_CHANNEL = 2;
        EnvClassV g = shaped(40, 40, 64, 40);
        g.TypeX = c.kind;
        g.LayerID = c.layer;
        for (int point : {1, 2, 4}) {
            press(g, point);
            g.E_MouseDrag(g.CurrentX + 1, g.CurrentY - 1);
            g.E_MouseUp(0, 0, nullptr, 1.0f);
        }
        std::vector<Report> expected;
        if (!c.numbers.empty())
            expected = {{2, c.numbers[0], 41}, {2, c.numbers[1], 41}, {2, c.numbers[2], 65}, {2, c.numbers[3], 41}};
        EXPECT_EQ(reports, expected);
    }
}

TEST_F(EnvelopeGraphDrag, PointerPositionsFarOutsideAreLimitedToTheRange) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    EnvClassV g = shaped(40, 40, 64, 40);
    press(g, 2);
    g.E_MouseDrag(-1000000, 1000000);
    EXPECT_EQ(g.ValueX[2], 0);
    EXPECT_EQ(g.ValueY[2], 0);
    g.E_MouseDrag(kMax, kMin);
    EXPECT_EQ(g.ValueX[2], 127);
    EXPECT_EQ(g.ValueY[2], 127);
    g.E_MouseDrag(kMin, kMax);
    EXPECT_EQ(g.ValueX[2], 0);
    EXPECT_EQ(g.ValueY[2], 0);
    EXPECT_FALSE(g.E_MouseDown(kMax, kMin));
}

TEST_F(EnvelopeGraphDrag, RepaintsOnlyOnOpenAndRelease) {
    auto pictures = std::make_shared<CountingPictures>();
    EnvClassV g;
    g.Pictures = pictures;
    g.E_Open();
    EXPECT_EQ(pictures->composed, 1);
    EXPECT_EQ(pictures->painted, 1);
    g.SetValueX(2, 40);
    g.SetValueY(2, 64);
    press(g, 2);
    g.E_MouseDrag(g.CurrentX + 4, g.CurrentY - 4);
    g.set_EnvSnd(37);
    EXPECT_EQ(pictures->painted, 1);
    EXPECT_TRUE(g.Down);
    g.E_MouseUp(0, 0, nullptr, 1.0f);
    EXPECT_FALSE(g.Down);
    EXPECT_FALSE(g.DragOn);
    EXPECT_EQ(pictures->painted, 2);
    EXPECT_EQ(pictures->composed, 1);
    // Released, the pointer no longer drags.
    reports.clear();
    g.E_MouseDrag(g.CurrentX + 20, g.CurrentY - 20);
    EXPECT_TRUE(reports.empty());
}

// Reading values from the edit buffers the fixture fills.
class EnvelopeGraphRead : public test::EditorTest {
protected:
    static void put(long long part, std::size_t at, std::uint8_t value) {
        Declaration_Module::T4_PRGE[static_cast<std::size_t>(part)].Data->at(at) = value;
    }
};

TEST_F(EnvelopeGraphRead, EachParameterMovesItsPointWhateverTheKind) {
    struct Case {
        std::int64_t parameter;
        int point;  // 1, 2, 4 horizontally; -2 the level of point 2; 0 nothing
    };
    const Case cases[] = {
        {28, 1},  {29, 2}, {30, -2}, {31, 4}, {36, 1}, {37, 2}, {38, -2}, {39, 4}, {66, 1},  {67, 2},
        {68, -2}, {69, 4}, {27, 0},  {35, 0}, {65, 0}, {32, 0}, {0, 0},   {-1, 0}, {183, 0}, {500, 0},
    };
    for (const std::int64_t kind : {0, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << " parameter " << c.parameter);
            if (c.parameter >= 0 && c.parameter < 400) put(0, static_cast<std::size_t>(c.parameter), 90);
            EnvClassV g = shaped(10, 20, 30, 40);
            g.TypeX = kind;
            const EnvClassV before = g;
            g.set_EnvSnd(c.parameter);
            EnvClassV expected = before;
            if (c.point > 0) expected.SetValueX(c.point, 90);
            if (c.point == -2) expected.SetValueY(2, 90);
            EXPECT_EQ(g.ValueX, expected.ValueX);
            EXPECT_EQ(g.ValueY, expected.ValueY);
            EXPECT_EQ(g.XX, expected.XX);
            EXPECT_EQ(g.YY, expected.YY);
        }
    }
}

TEST_F(EnvelopeGraphRead, ReadsTheBufferOfItsLayerAndShownPart) {
    Declaration_Module::T4_CMBE.Data->at(36 + 768 - 512) = 77;  // combo voice 2's VCA attack
    put(0, 36, 11);
    put(0, 236, 22);
    put(2, 36, 33);  // part 2's edit buffer
    struct Case {
        std::int64_t layer, part;
        std::int64_t attack;
    };
    const Case cases[] = {
        {0, 0, 11}, {200, 0, 22}, {0, 2, 33}, {768, 0, 77}, {768, 3, 77}, {300, 0, 0},  // no such layer
        {0, 4, 0},                                                                      // no such part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "layer " << c.layer << " part " << c.part);
        EnvClassV g = shaped(50, 50, 50, 50);
        g.LayerID = c.layer;
        g.VoiceX = c.part;
        g.set_EnvSnd(36);
        EXPECT_EQ(g.ValueX[1], c.attack);
    }
    // A sustain above 127 keeps the level; a block too short for the byte reads 0.
    put(0, 38, 200);
    EnvClassV g = shaped(50, 50, 50, 50);
    g.set_EnvSnd(38);
    EXPECT_EQ(g.ValueY[2], 50);
    Declaration_Module::T4_CMBE.SetData(Bytes(100, 5));
    g.LayerID = 1280;
    g.set_EnvSnd(36);
    EXPECT_EQ(g.ValueX[1], 0);
    Declaration_Module::T4_PRGE[1] = T4_Program{};  // no block at all
    g.LayerID = 200;
    g.VoiceX = 1;
    g.SetValueX(1, 50);
    g.set_EnvSnd(36);
    EXPECT_EQ(g.ValueX[1], 0);
}

TEST_F(EnvelopeGraphRead, ADragOnLayerBStoresAndSendsDecayAndSustainAndTheRefreshMovesThePoint) {
    Program_Module::installRouting();
    EnvClassV g = opened();
    g.TypeX = 1;
    g.LayerID = 200;
    put(0, 237, 40);
    put(0, 238, 64);
    for (std::int64_t p : {36, 37, 38, 39}) g.set_EnvSnd(p);
    const int decay = static_cast<int>(MapModule::toInstrument(237));
    const int sustain = static_cast<int>(MapModule::toInstrument(238));

    press(g, 2);
    g.E_MouseDrag(g.CurrentX + 24, g.CurrentY - 36);
    g.E_MouseUp(0, 0, nullptr, 1.0f);
    EXPECT_EQ(Declaration_Module::T4_PRGE[0].Data->at(237), 64);
    EXPECT_EQ(Declaration_Module::T4_PRGE[0].Data->at(238), 100);
    clock.advance(100);
    EXPECT_EQ(instrument->nrpnChanges(), (std::vector<test::InstrumentCore::Nrpn>{{0, decay, 64}, {0, sustain, 100}}));

    // The routing's refresh shows what the buffer holds, also a change made elsewhere.
    put(0, 237, 30);
    put(0, 238, 127);
    g.set_EnvSnd(37);
    g.set_EnvSnd(38);
    EXPECT_EQ(g.ValueX[2], 30);
    EXPECT_EQ(ys(g)[2], 7);
    EXPECT_EQ(xs(g), xs(shaped(g.ValueX[1], 30, 127, g.ValueX[4])));

    // While busy the change is stored but nothing leaves.
    midi.clearSent();
    {
        Declarations::BusyScope busy;
        press(g, 2);
        g.E_MouseDrag(g.CurrentX - 3, g.CurrentY + 7);
    }
    EXPECT_EQ(Declaration_Module::T4_PRGE[0].Data->at(237), 27);
    EXPECT_EQ(Declaration_Module::T4_PRGE[0].Data->at(238), 120);
    EXPECT_TRUE(midi.sent().empty());
}

}  // namespace
}  // namespace vx
