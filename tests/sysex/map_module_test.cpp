/*
 * Tests MapModule's conversion between editor layer offsets and instrument NRPN numbers. MphMap
 * and MphPam fill PMAP (layer offset to NRPN) and PAMP (NRPN to layer offset) and set MphMap_On.
 * toInstrument and toEditor apply those tables to the offset inside each block of kBlockBases.
 * pampAt, pmapAt and toEditor return nullopt where no parameter is named. The fixture resets
 * before and after each test, so the fill-on-first-use path starts from empty tables.
 */
#include "sysex/map_module.h"

#include <gtest/gtest.h>

#include <set>

namespace vx {
namespace {

class MapModuleTest : public ::testing::Test {
protected:
    void SetUp() override { MapModule::reset(); }
    void TearDown() override { MapModule::reset(); }
};

TEST_F(MapModuleTest, LayerOffsetsMapOneToOneOntoTheInstrumentsNumbers) {
    MapModule::MphMap();
    MapModule::MphPam();
    EXPECT_TRUE(MapModule::MphMap_On);
    std::set<std::int64_t> image;
    // Layer offsets 0 to 114: each must give a distinct NRPN, and PAMP must lead back to the same
    // offset.
    for (int k = 0; k < 115; ++k) {
        std::int64_t n = MapModule::PMAP[static_cast<std::size_t>(k)];
        EXPECT_TRUE(image.insert(n).second) << "NRPN offset " << n << " produced twice";
        EXPECT_EQ(MapModule::PAMP[static_cast<std::size_t>(n)], k) << "layer offset " << k;
    }
    // The expected image is 0..101 plus 13 more, 115 numbers, one per layer offset.
    std::set<std::int64_t> expected;
    for (int n = 0; n <= 101; ++n) expected.insert(n);
    for (int n : {105, 106, 107, 108, 110, 111, 112, 113, 114, 115, 116, 118, 119}) expected.insert(n);
    EXPECT_EQ(image, expected);
    // 184 to 200 map onto themselves in PAMP.
    for (int n = 184; n <= 200; ++n) EXPECT_EQ(MapModule::PAMP[static_cast<std::size_t>(n)], n);
}

TEST_F(MapModuleTest, OffsetsThatNameNoParameterReportNone) {
    // The five gaps in the image: no table entry and no conversion in any block.
    for (int n : {102, 103, 104, 109, 117}) {
        EXPECT_EQ(MapModule::pampAt(n), std::nullopt) << n;
        for (int base : MapModule::kBlockBases)
            EXPECT_EQ(MapModule::toEditor(base + n), std::nullopt) << base << "+" << n;
    }
    // Outside the tables and outside the six blocks.
    for (std::int64_t i : {-1LL, 120LL, 183LL, 201LL, 300LL, 301LL, 100000LL})
        EXPECT_EQ(MapModule::pampAt(i), std::nullopt) << i;
    // pmapAt is defined only for offsets 0 to 114.
    for (std::int64_t i : {-1LL, 115LL, 201LL}) EXPECT_EQ(MapModule::pmapAt(i), std::nullopt) << i;
    for (std::int64_t nrpn : {-5LL, 117LL, 150LL, 199LL, 384LL, 500LL, 1400LL, 1536LL, 16383LL})
        EXPECT_EQ(MapModule::toEditor(nrpn), std::nullopt) << nrpn;
}

TEST_F(MapModuleTest, AnchorsConvertBothWaysInEveryBlock) {
    struct Anchor {
        int layer;
        int nrpn;
    };
    const Anchor anchors[] = {{5, 114},   {11, 115},  {15, 93},   {18, 116},  {19, 110},  {40, 28},
                              {99, 118},  {100, 119}, {101, 91},  {104, 100}, {106, 101}, {111, 105},
                              {112, 106}, {113, 107}, {114, 108}, {105, 94},  {0, 0}};
    // Each anchor is checked both ways at every block base, e.g. base + 5 goes to base + 114 and
    // back.
    for (int base : MapModule::kBlockBases) {
        for (auto a : anchors) {
            EXPECT_EQ(MapModule::toInstrument(base + a.layer), base + a.nrpn) << base << "+" << a.layer;
            EXPECT_EQ(MapModule::toEditor(base + a.nrpn), base + a.layer) << base << "+" << a.nrpn;
        }
        // Offsets past the map and the sequencer steps keep their number on the way out.
        for (int k : {115, 119, 120, 150, 183, 199}) EXPECT_EQ(MapModule::toInstrument(base + k), base + k);
    }
    // 205 as offset 5 from 200 goes to 200 + 114 = 314; 1024 + 104 goes to 1024 + 100.
    EXPECT_EQ(MapModule::toInstrument(205), 314);
    EXPECT_EQ(MapModule::toInstrument(1024 + 104), 1124);
    // 120 and 320 lie past the mapped offsets of their block and keep their number.
    EXPECT_EQ(MapModule::toInstrument(120), 120);
    EXPECT_EQ(MapModule::toInstrument(320), 320);
    // Numbers outside every block (globals, gaps) go out unchanged.
    for (int p : {400, 450, 511, 1500, 5000}) EXPECT_EQ(MapModule::toInstrument(p), p);
}

TEST_F(MapModuleTest, FirstConversionBeforeAnyFillIsAlreadyMapped) {
    // After reset nothing is filled; the first toInstrument must fill the tables itself.
    ASSERT_FALSE(MapModule::MphMap_On);
    EXPECT_EQ(MapModule::toInstrument(5), 114);
    EXPECT_TRUE(MapModule::MphMap_On);
    // A second reset shows toEditor fills the tables too before converting.
    MapModule::reset();
    EXPECT_EQ(MapModule::toEditor(114), 5);
    EXPECT_EQ(MapModule::toEditor(102), std::nullopt);
}

}  // namespace
}  // namespace vx
