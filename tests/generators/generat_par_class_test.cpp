/*
 * Exercises GeneratParClass: its fixed table of 195 rows that maps each row to a data index and a
 * group, the byte filters and layer switches, the 100-byte parent record, the two settings files
 * and the shared reset of the offspring and morph stores. The table tests walk every row in order
 * and also check it against the virtual parameter table that a fixture builds and restores. The
 * file tests point the data folder at a fresh temporary folder, so each save or load touches only
 * that folder, and they compare raw bytes at fixed offsets.
 */
#include "generators/generat_par_class.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "base/file_helpers.h"
#include "base/paths.h"
#include "params/module_gen_support.h"
#include "support/file_size_limit.h"
#include "support/intake_fixture.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"
#include "support/virtual_parameters.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {
namespace {

using Bytes8 = std::vector<std::uint8_t>;

// --- the table ---------------------------------------------------------------

TEST(GeneratorTable, HoldsEveryDataIndexButTheCategoryBlockOnceInTheGroupsOfItsSections) {
    // GenPar_Count answers the last row number, not the row count. Rows run from 0 to 194, so 195
    // and -1 both fall outside and give null.
    const GeneratParClass gen;
    EXPECT_EQ(gen.GenPar_Count(), 194);
    EXPECT_EQ(gen.GenUsablePar_Count(), 171);
    EXPECT_EQ(gen.row(-1), nullptr);
    EXPECT_EQ(gen.row(195), nullptr);

    // group -> first row, last row, data index of each row in order
    struct Section {
        std::int64_t group;
        std::int64_t firstRow, lastRow;
        std::vector<std::int64_t> indices;
    };
    auto span = [](std::int64_t from, std::int64_t to) {
        std::vector<std::int64_t> v;
        for (std::int64_t i = from; i <= to; ++i) v.push_back(i);
        return v;
    };
    auto join = [](std::vector<std::int64_t> a, const std::vector<std::int64_t>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // Sections are listed in row order, which is not group order. Groups 20 to 23 sit before 16,
    // group 23 appears twice, and data index 15 is taken out of group 2's run (12-14, 16-19) and
    // placed alone at row 107.
    const std::vector<Section> sections = {
        {0, 0, 5, span(0, 5)},          {1, 6, 11, span(6, 11)},        {2, 12, 18, join(span(12, 14), span(16, 19))},
        {3, 19, 25, span(20, 26)},      {4, 26, 30, span(27, 31)},      {5, 31, 35, join(span(32, 34), span(40, 41))},
        {6, 36, 40, span(35, 39)},      {7, 41, 49, span(62, 70)},      {8, 50, 54, span(42, 46)},
        {9, 55, 59, span(47, 51)},      {10, 60, 64, span(52, 56)},     {11, 65, 69, span(57, 61)},
        {12, 70, 79, span(83, 92)},     {13, 80, 91, span(71, 82)},     {14, 92, 93, span(103, 104)},
        {15, 94, 99, span(105, 110)},   {20, 100, 101, span(101, 102)}, {21, 102, 104, span(93, 95)},
        {22, 105, 106, span(99, 100)},  {23, 107, 107, {15}},           {16, 108, 123, span(120, 135)},
        {17, 124, 139, span(136, 151)}, {18, 140, 155, span(152, 167)}, {19, 156, 171, span(168, 183)},
        {23, 172, 174, span(96, 98)},   {24, 175, 178, span(111, 114)}, {100, 179, 194, span(184, 199)},
    };
    // Each section must start where the one before it ended, so a gap or an overlap fails at the
    // first wrong start.
    std::int64_t expectedRow = 0;
    std::set<std::int64_t> seen;
    for (const Section& s : sections) {
        ASSERT_EQ(s.firstRow, expectedRow);
        ASSERT_EQ(static_cast<std::size_t>(s.lastRow - s.firstRow + 1), s.indices.size()) << s.group;
        for (std::int64_t r = s.firstRow; r <= s.lastRow; ++r) {
            const GenParRow* row = gen.row(r);
            ASSERT_NE(row, nullptr) << r;
            EXPECT_EQ(row->group, s.group) << r;
            EXPECT_EQ(row->index, s.indices[static_cast<std::size_t>(r - s.firstRow)]) << r;
            // insert answers false for an index already in the set, which catches one data index
            // placed on two rows.
            EXPECT_TRUE(seen.insert(row->index).second) << "data index twice: " << row->index;
        }
        expectedRow = s.lastRow + 1;
    }
    // After the last section, 195 must be the first unused row, one past the GenPar_Count of 194.
    EXPECT_EQ(expectedRow, 195);
    std::set<std::int64_t> expected;
    // Every data index from 0 to 199 except 115 to 119 must appear; 200 minus 5 gives the 195 rows
    // walked above.
    for (std::int64_t d = 0; d < 200; ++d)
        if (d < 115 || d > 119) expected.insert(d);
    EXPECT_EQ(seen, expected);

    struct Spot {
        std::int64_t row;
        const char* name;
        std::int64_t index, group;
    };
    // Names are compared exactly, so the trailing space in the Env 3 row name is part of what is
    // checked.
    for (const Spot& s :
         {Spot{15, "Mix", 16, 2}, Spot{12, "Osc Sync 2->1", 12, 2}, Spot{49, "Env 3 Repeat Mode ", 70, 7},
          Spot{82, "Mod 1 Destin.", 73, 13}, Spot{107, "Pitch Bend Range", 15, 23}, Spot{108, "Seq 1 Step 1", 120, 16},
          Spot{124, "Seq 2 Step 1", 136, 17}, Spot{171, "Seq 4 Step 16", 183, 19}, Spot{172, "Play Note", 96, 23},
          Spot{178, "Knob 4", 114, 24}, Spot{179, "Name Char 1", 184, 100}, Spot{194, "Name Char 16", 199, 100}}) {
        const GenParRow* row = gen.row(s.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->name, s.name) << s.row;
        EXPECT_EQ(row->index, s.index) << s.row;
        EXPECT_EQ(row->group, s.group) << s.row;
    }
}

// Puts the test parameter table in place for each test and restores the earlier one afterwards.
class GeneratorTableAgainstVirtualParameters : public ::testing::Test {
protected:
    void SetUp() override { test::buildVirtualParameters(); }
    void TearDown() override { test::restoreVirtualParameters(); }
};

// Two tables typed apart: a slip in either shows here.
TEST_F(GeneratorTableAgainstVirtualParameters, NamesAndGroupsAgreeRowByRow) {
    const GeneratParClass gen;
    // The bound is inclusive because GenPar_Count is the last row, so all 195 rows are visited.
    for (std::int64_t r = 0; r <= gen.GenPar_Count(); ++r) {
        SCOPED_TRACE(r);
        const GenParRow* row = gen.row(r);
        ASSERT_NE(row, nullptr);
        // With no table passed in, range reads the module's shared table and returns the same
        // pointer that Module_GenSupport::row gives for that data index.
        const ZvKVirCont* v = gen.range(row->index);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v, Module_GenSupport::row(row->index));
        EXPECT_EQ(v->Group, row->group);
        // Rows up to 178 share their caption with the parameter. The 16 name rows from 179 use a
        // shorter label, numbered from 1, so row 179 is character 1 and row 194 is character 16.
        if (r <= 178) {
            EXPECT_EQ(v->Caption, row->name);
        } else {
            const std::string n = std::to_string(r - 178);
            EXPECT_EQ(v->Caption, "Name Character " + n);
            EXPECT_EQ(row->name, "Name Char " + n);
        }
    }
}

// Only entry 16 is filled, and row 15 maps to data index 16, so its range is found. An empty entry
// (0) and indices outside the table (200, -1) give null instead of failing.
TEST(GeneratorTable, ReadsRangesFromTheTableItIsGiven) {
    ParameterRanges ranges;
    ranges[16] = std::make_shared<ZvKVirCont>();
    ranges[16]->InitializeMe(16, "Mix", 3, 9, 2);
    const GeneratParClass gen(ranges);
    ASSERT_NE(gen.range(gen.row(15)->index), nullptr);
    EXPECT_EQ(gen.range(gen.row(15)->index)->Max, 9);
    EXPECT_EQ(gen.range(0), nullptr);
    EXPECT_EQ(gen.range(200), nullptr);
    EXPECT_EQ(gen.range(-1), nullptr);
}

// --- a new object, filters -----------------------------------------------------

TEST(GeneratorObject, StartsWithNothingExcludedNoParentsAndNothingLoaded) {
    // A fresh object holds 1000 zero bytes for each of the two filters and 100 for the pad block,
    // a zeroed parent record, and all four layer switches off. It also has no parent data and
    // zeroed mh_ fields.
    const GeneratParClass gen;
    EXPECT_EQ(gen.GF_FILTER, Bytes8(1000, 0));
    EXPECT_EQ(gen.GF_BUTSET, Bytes8(1000, 0));
    EXPECT_EQ(gen.GF_PADSET, Bytes8(100, 0));
    for (std::uint8_t b : gen.GF_MOMDAD()) EXPECT_EQ(b, 0);
    EXPECT_EQ(gen.LAY_F, (std::array<bool, 4>{}));
    EXPECT_FALSE(gen.Pref_Loaded);
    EXPECT_EQ(gen.MOM_P12_P.Data, nullptr);
    EXPECT_EQ(gen.DAD_P12_P.Data, nullptr);
    EXPECT_EQ(gen.MOM_P12_C.Data, nullptr);
    EXPECT_EQ(gen.DAD_P12_C.Data, nullptr);
    EXPECT_EQ(gen.mh_Width, 0);
    EXPECT_EQ(gen.mh_Par_End, 0);
    EXPECT_TRUE(gen.mh_Par_MA.empty());
    EXPECT_EQ(gen.mh_Kolory, (std::array<std::uint32_t, 257>{}));
}

// Each setter stores 1 for true and 0 for false at the given index. Indices outside 0 to 999 are
// ignored, even one past any 32-bit value, and set_LayerFilter accepts only 0 to 3.
TEST(GeneratorObject, FilterSettersWriteOneByteOrSwitchAndIgnoreIndicesOutside) {
    GeneratParClass gen;
    gen.set_ParFilter(5, true);
    Bytes8 expected(1000, 0);
    expected[5] = 1;
    EXPECT_EQ(gen.GF_FILTER, expected);
    gen.set_ParFilter(5, false);
    EXPECT_EQ(gen.GF_FILTER, Bytes8(1000, 0));

    gen.set_ButFilter(100, true);
    expected = Bytes8(1000, 0);
    expected[100] = 1;
    EXPECT_EQ(gen.GF_BUTSET, expected);
    gen.set_ButFilter(100, false);
    EXPECT_EQ(gen.GF_BUTSET, Bytes8(1000, 0));

    for (std::int64_t outside : {-1LL, 1000LL, 1LL << 40}) {
        gen.set_ParFilter(outside, true);
        gen.set_ButFilter(outside, true);
    }
    EXPECT_EQ(gen.GF_FILTER, Bytes8(1000, 0));
    EXPECT_EQ(gen.GF_BUTSET, Bytes8(1000, 0));

    gen.set_LayerFilter(3, true);
    gen.set_LayerFilter(4, true);
    gen.set_LayerFilter(-1, true);
    EXPECT_EQ(gen.LAY_F, (std::array<bool, 4>{false, false, false, true}));
}

// --- the parent preset record ---------------------------------------------------

TEST(GeneratorParentPreset, IndexZeroWritesNothing) {
    // The first argument of every parent setter is the value stored in byte 99. Zero there makes
    // the call change nothing, name included.
    GeneratParClass gen;
    gen.set_MOMDAD(0, "abc", 1, 2, 3, 4, 5, 6);
    gen.set_MOMDAD_mom(0, 1, 2);
    gen.set_MOMDAD_dad(0, 1, 2);
    gen.set_MOMDAD_fun(0, 1);
    gen.set_MOMDAD_perc(0, 1);
    gen.set_MOMDAD_name(0, "abc");
    for (std::uint8_t b : gen.GF_MOMDAD()) EXPECT_EQ(b, 0);
}

// The record's layout: name in bytes 0 to 59, first bank and program at 60 and 61, second pair at
// 70 and 71, the function at 80, the percentage at 90 and the index passed in at 99.
TEST(GeneratorParentPreset, WholeRecordLandsAtItsBytes) {
    GeneratParClass gen;
    gen.set_MOMDAD(3, "abc", 1, 2, 3, 4, 5, 6);
    std::array<std::uint8_t, 100> expected{};
    expected[0] = 'a';
    expected[1] = 'b';
    expected[2] = 'c';
    expected[60] = 1;
    expected[61] = 2;
    expected[70] = 3;
    expected[71] = 4;
    expected[80] = 5;
    expected[90] = 6;
    expected[99] = 3;
    EXPECT_EQ(gen.GF_MOMDAD(), expected);
    EXPECT_EQ(gen.get_MOMDAD_name(), "abc");
    EXPECT_EQ(gen.get_MOMDAD_BN_mom(), 1);
    EXPECT_EQ(gen.get_MOMDAD_PR_mom(), 2);
    EXPECT_EQ(gen.get_MOMDAD_BN_dad(), 3);
    EXPECT_EQ(gen.get_MOMDAD_PR_dad(), 4);
    EXPECT_EQ(gen.get_MOMDAD_fun(), 5);
    EXPECT_EQ(gen.get_MOMDAD_perc(), 6);

    // Partial setters change only their own fields and byte 99. After set_MOMDAD_mom(7, ...) then
    // set_MOMDAD_fun(8, ...), byte 99 holds 8 and the other fields keep their values.
    gen.set_MOMDAD_mom(7, 255, 127);
    gen.set_MOMDAD_fun(8, 2);
    EXPECT_EQ(gen.get_MOMDAD_BN_mom(), 255);
    EXPECT_EQ(gen.get_MOMDAD_PR_mom(), 127);
    EXPECT_EQ(gen.get_MOMDAD_fun(), 2);
    EXPECT_EQ(gen.GF_MOMDAD()[99], 8);

    // A value that does not fit a byte is refused whole.
    const auto before = gen.GF_MOMDAD();
    // 256 as the percentage, -1 as a bank and 300 as the index each fall outside a byte, so each
    // whole call is dropped, index byte too.
    gen.set_MOMDAD(9, "zz", 1, 2, 3, 4, 5, 256);
    gen.set_MOMDAD_dad(9, -1, 0);
    gen.set_MOMDAD_perc(300, 1);
    EXPECT_EQ(gen.GF_MOMDAD(), before);

    // default_MOMDAD leaves the record as it was, for either index given here.
    gen.default_MOMDAD(77);
    gen.default_MOMDAD(88);
    EXPECT_EQ(gen.GF_MOMDAD(), before);
}

// Names longer than 60 bytes are cut at 60 without reaching byte 60, and shorter names zero the
// rest of the field. Reading back drops the trailing zeros but keeps zero bytes inside the name
// and non-ASCII bytes as stored.
TEST(GeneratorParentPreset, NameKeepsSixtyBytesAndShorterNamesClearTheRest) {
    GeneratParClass gen;
    const std::string seventy(70, 'n');
    gen.set_MOMDAD_name(1, seventy);
    EXPECT_EQ(gen.get_MOMDAD_name(), std::string(60, 'n'));
    EXPECT_EQ(gen.GF_MOMDAD()[60], 0);
    gen.set_MOMDAD_name(1, "xy");
    EXPECT_EQ(gen.get_MOMDAD_name(), "xy");
    for (std::size_t i = 2; i < 60; ++i) EXPECT_EQ(gen.GF_MOMDAD()[i], 0) << i;
    gen.set_MOMDAD_name(1, std::string("a\0b", 3));
    EXPECT_EQ(gen.get_MOMDAD_name(), std::string("a\0b", 3));  // inner zeros stay
    gen.set_MOMDAD_name(1, "\xe9t\xe9");                       // Latin-1 bytes as they are
    EXPECT_EQ(gen.get_MOMDAD_name(), "\xe9t\xe9");
    gen.set_MOMDAD_name(1, "");
    EXPECT_EQ(gen.get_MOMDAD_name(), "");
}

// --- the settings files ---------------------------------------------------------

// On test services: a file found empty is read again on the scheduler's clock, and told.
class GeneratorSettingsFile : public test::ServicesFixture {
protected:
    // Settings go to the temporary folder for each test. TearDown sets the data folder to an empty
    // path before the base teardown runs.
    void SetUp() override {
        ServicesFixture::SetUp();
        setDataFolder(folder_.path());
    }
    void TearDown() override {
        setDataFolder({});
        ServicesFixture::TearDown();
    }

    Bytes8 fileBytes(const char* name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return Bytes8(std::istreambuf_iterator<char>(in), {});
    }
    void writeFile(const char* name, const Bytes8& bytes) const {
        std::ofstream out(folder_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // An object whose three blocks hold distinct patterns.
    static void fill(GeneratParClass& gen, std::uint8_t seed) {
        for (std::size_t i = 0; i < 1000; ++i) {
            gen.GF_FILTER[i] = static_cast<std::uint8_t>((i + seed) % 2);
            gen.GF_BUTSET[i] = static_cast<std::uint8_t>((i * 7 + seed) % 3 == 0);
        }
        for (std::size_t i = 0; i < 100; ++i) gen.GF_PADSET[i] = static_cast<std::uint8_t>(i + seed);
    }

    test::TempFolder folder_;
};

// Instance 77 writes soundGen.prfn as 2100 bytes: the parameter filter at offset 0, the button
// filter at 1000 and the 100 pad bytes at 2000. Loading restores only those three blocks, and the
// parent record, the layer switches and Pref_Loaded keep their earlier values.
TEST_F(GeneratorSettingsFile, SaveThenLoadRestoresAllThreeBlocksFromTheirOffsets) {
    GeneratParClass saved;
    fill(saved, 3);
    ASSERT_TRUE(saved.File_Save_Instance(77));
    const Bytes8 file = fileBytes("soundGen.prfn");
    ASSERT_EQ(file.size(), 2100u);
    EXPECT_TRUE(std::equal(saved.GF_FILTER.begin(), saved.GF_FILTER.end(), file.begin()));
    EXPECT_TRUE(std::equal(saved.GF_BUTSET.begin(), saved.GF_BUTSET.end(), file.begin() + 1000));
    EXPECT_TRUE(std::equal(saved.GF_PADSET.begin(), saved.GF_PADSET.end(), file.begin() + 2000));

    GeneratParClass loaded;
    loaded.set_MOMDAD(1, "keep", 1, 2, 3, 4, 5, 6);
    loaded.set_LayerFilter(1, true);
    EXPECT_TRUE(loaded.File_Load_Instance(77));
    EXPECT_EQ(loaded.GF_FILTER, saved.GF_FILTER);
    EXPECT_EQ(loaded.GF_BUTSET, saved.GF_BUTSET);
    EXPECT_EQ(loaded.GF_PADSET, saved.GF_PADSET);
    EXPECT_EQ(loaded.get_MOMDAD_name(), "keep");  // in no file
    EXPECT_TRUE(loaded.LAY_F[1]);
    EXPECT_FALSE(loaded.Pref_Loaded);  // the window's flag, not the loader's

    // The morpher pages keep a file of their own.
    GeneratParClass morpher;
    fill(morpher, 4);
    // Instance 88 writes soundMorph.prfn instead, and loading 88 reads that file back.
    ASSERT_TRUE(morpher.File_Save_Instance(88));
    EXPECT_NE(fileBytes("soundMorph.prfn"), fileBytes("soundGen.prfn"));
    GeneratParClass again;
    EXPECT_TRUE(again.File_Load_Instance(88));
    EXPECT_EQ(again.GF_PADSET, morpher.GF_PADSET);
}

// A missing file, an empty one or one of 1999 bytes each make the load answer false and leave all
// three blocks unchanged.
TEST_F(GeneratorSettingsFile, ShortMissingOrForeignKindLoadsNothing) {
    GeneratParClass gen;
    fill(gen, 5);
    const GeneratParClass before = gen;
    EXPECT_FALSE(gen.File_Load_Instance(88));  // no file
    writeFile("soundMorph.prfn", Bytes8{});
    EXPECT_FALSE(gen.File_Load_Instance(88));
    writeFile("soundMorph.prfn", Bytes8(1999, 1));
    EXPECT_FALSE(gen.File_Load_Instance(88));
    EXPECT_EQ(gen.GF_FILTER, before.GF_FILTER);
    EXPECT_EQ(gen.GF_BUTSET, before.GF_BUTSET);
    EXPECT_EQ(gen.GF_PADSET, before.GF_PADSET);

    // An instance other than 77 or 88 is refused for both saving and loading and creates no file.
    EXPECT_FALSE(gen.File_Save_Instance(5));
    EXPECT_FALSE(gen.File_Load_Instance(5));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder_.path())) ++files;
    EXPECT_EQ(files, 1u);  // only the short file written above
}

// A file of exactly 2000 bytes fills both filters and leaves the pad block empty. Everything past
// byte 2000 becomes the pad block, so a 2500-byte file gives 500 pad bytes.
TEST_F(GeneratorSettingsFile, FiltersWithoutPadRecordOrWithALongOneLoadAsTheyStand) {
    Bytes8 bytes(2000, 0);
    bytes[7] = 1;
    bytes[1007] = 1;
    writeFile("soundGen.prfn", bytes);
    GeneratParClass gen;
    EXPECT_TRUE(gen.File_Load_Instance(77));
    EXPECT_EQ(gen.GF_FILTER[7], 1);
    EXPECT_EQ(gen.GF_BUTSET[7], 1);
    EXPECT_TRUE(gen.GF_PADSET.empty());

    bytes.resize(2500, 9);
    writeFile("soundGen.prfn", bytes);
    EXPECT_TRUE(gen.File_Load_Instance(77));
    EXPECT_EQ(gen.GF_PADSET, Bytes8(500, 9));
    gen.GF_PADSET.assign(100, 2);  // the window puts the pad's record back first
    // Save writes whatever the pad block holds, so after 100 bytes are put back the file is 2100
    // bytes again.
    ASSERT_TRUE(gen.File_Save_Instance(77));
    EXPECT_EQ(fileBytes("soundGen.prfn").size(), 2100u);
}

// With the size limit below 2100 bytes the save answers false, and the file from the first save is
// still there byte for byte instead of a cut-off one.
TEST_F(GeneratorSettingsFile, AFailedWriteAnswersFalseAndKeepsTheEarlierFile) {
    GeneratParClass gen;
    fill(gen, 1);
    ASSERT_TRUE(gen.File_Save_Instance(77));
    const Bytes8 earlier = fileBytes("soundGen.prfn");
    fill(gen, 2);
    {
        test::FileSizeLimit full(100);
        EXPECT_FALSE(gen.File_Save_Instance(77));
    }
    EXPECT_EQ(fileBytes("soundGen.prfn"), earlier);
}

// A damaged settings file behind a link cannot be moved aside (a link stays
// where it is): the musician is told, the defaults are used, and no save of
// the run writes the defaults through the link over it.
class GeneratorSettingsBehindALink : public test::ResetStateFixture {
protected:
    void SetUp() override {
        ResetStateFixture::SetUp();
        saved_ = dataFolder();
        setDataFolder(folder_.path());
    }
    void TearDown() override {
        setDataFolder(saved_);
        ResetStateFixture::TearDown();
    }
    test::TempFolder folder_;
    std::filesystem::path saved_;
};

// The link points at a 10-byte file, too short to load. loadSettings answers false but still marks
// the settings as loaded and shows one set-aside message naming the link's path. The later save
// answers nullopt, the target keeps its 10 bytes and the link stays a link.
TEST_F(GeneratorSettingsBehindALink, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver) {
    namespace fs = std::filesystem;
    const fs::path target = folder_ / "elsewhere.prfn";
    std::ofstream(target, std::ios::binary) << std::string(10, 'x');
    fs::create_symlink(target, folder_ / "soundGen.prfn");
    GeneratParClass gen;
    EXPECT_FALSE(gen.loadSettings(77));
    EXPECT_TRUE(gen.Pref_Loaded);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{settingsSetAside(
                                      "the genetics settings", (folder_ / "soundGen.prfn").string(), {})}));
    gen.set_ParFilter(3, true);
    EXPECT_EQ(gen.saveSettings(77), std::nullopt);
    EXPECT_EQ(fs::file_size(target), 10u);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder_ / "soundGen.prfn")));
}

// --- the stores ---------------------------------------------------------------

class GeneratorStores : public test::ResetStateFixture {};

// Entries near both ends of the 128-entry stores are filled first, so the check shows that
// resetIntakeState clears every entry of all four stores.
TEST_F(GeneratorStores, TheSharedResetEmptiesOffspringAndMorphSteps) {
    Module_GenSupport::MW_Kid_P[0].INITIALIZE();
    Module_GenSupport::MW_Kid_C[127].INITIALIZE();
    Module_GenSupport::Morphers_P[100].INITIALIZE();
    Module_GenSupport::Morphers_C[3].INITIALIZE();
    test::resetIntakeState();
    for (std::size_t i = 0; i < 128; ++i) {
        EXPECT_EQ(Module_GenSupport::MW_Kid_P[i].Data, nullptr) << i;
        EXPECT_EQ(Module_GenSupport::MW_Kid_C[i].Data, nullptr) << i;
        EXPECT_EQ(Module_GenSupport::Morphers_P[i].Data, nullptr) << i;
        EXPECT_EQ(Module_GenSupport::Morphers_C[i].Data, nullptr) << i;
    }
}

}  // namespace
}  // namespace vx
