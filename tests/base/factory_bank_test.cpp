/*
 * Checks the cached reader of the file zevevurazu in the resources folder, and the program banks,
 * combo bank and init sounds that the shipped copy holds. The fixture gives each test its own
 * temporary folder and resets the reader's cache before and after, so bytes cached by one test
 * never reach the next. Sections are cut from the cached bytes by start and end markers through
 * VUV_FileL_Module::GET_DATA_FROM_FILE. The derived fixture points at the source tree, builds the
 * parameter table, and checks every sound byte against that table's ranges.
 */
#include "base/factory_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "files/vuv_filel_module.h"
#include "librarian/module_list.h"
#include "params/module_gen_support.h"
#include "params/parameter_module.h"
#include "params/zvk_vir_cont.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {
namespace {

class FactoryBank : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is restored in TearDown, since tests here point it at a temporary folder or
        // at the source tree.
        saved_ = resourcesFolder();
        // Drops any bytes cached earlier, so the first read in this test really opens the file.
        _x_zevevurazu::reset();
        // The random seed and the test name make the folder unique per test and per run, so
        // repeated or parallel runs do not share files.
        dir_ = std::filesystem::temp_directory_path() /
               ("vx_factory_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // Reset again before the folder is restored, so the next test does not inherit bytes read
        // from this test's folder.
        _x_zevevurazu::reset();
        setResourcesFolder(saved_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_, saved_;
};

TEST_F(FactoryBank, ReadOnceAndKeptEvenWhenTheFileChangesOrWasMissing) {
    setResourcesFolder(dir_);
    EXPECT_TRUE(_x_zevevurazu::zevevurazu().empty());  // no file yet
    // Written only after the first read, so the check that follows shows that the cached empty
    // answer outlives the file's arrival.
    ASSERT_TRUE(saveFileAtomically(dir_ / "zevevurazu", Bytes{1, 2, 3}));
    EXPECT_TRUE(_x_zevevurazu::zevevurazu().empty());  // not tried again

    // Only reset forgets the cache, so the next read sees the three bytes.
    _x_zevevurazu::reset();
    EXPECT_EQ(_x_zevevurazu::zevevurazu(), (Bytes{1, 2, 3}));
    // Removing the file after a successful read leaves the cached bytes in place.
    std::filesystem::remove(dir_ / "zevevurazu");
    EXPECT_EQ(_x_zevevurazu::zevevurazu(), (Bytes{1, 2, 3}));
}

TEST_F(FactoryBank, TheShippedFileHoldsEveryBankAndInitSounds) {
    // The copy shipped in the source tree, found through the compile-time VX_SOURCE_DIR.
    setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
    const Bytes& text = _x_zevevurazu::zevevurazu();
    // Cuts the bytes between a start marker and an end marker, e.g. between "T4 PrgBnk 0>" and
    // "<T4 PrgBnk 0".
    auto section = [&](const std::string& start, const std::string& end) {
        return VUV_FileL_Module::GET_DATA_FROM_FILE(Bytes(start.begin(), start.end()), Bytes(end.begin(), end.end()),
                                                    text);
    };
    for (int bank = 0; bank < 4; ++bank) {
        const auto n = std::to_string(bank);
        // 51200 bytes are 128 programs of 400 bytes each, the slicing the next fixture relies on.
        EXPECT_EQ(section("T4 PrgBnk " + n + ">", "<T4 PrgBnk " + n).size(), 51200u) << bank;
    }
    // 131072 bytes are 128 combos of 1024 bytes each.
    EXPECT_EQ(section("T4 CmbBnk 0>", "<T4 CmbBnk 0").size(), 131072u);

    T4_Program p;
    // An initialised program is expected to have both tempos at 120 and a name of sixteen blanks;
    // the combo below is checked the same way.
    p.INITIALIZE();
    ASSERT_TRUE(p.OK());
    EXPECT_EQ(p.BPM1(), 120);
    EXPECT_EQ(p.BPM2(), 120);
    EXPECT_EQ(p.Name(), std::string(16, ' '));
    T4_Combo c;
    c.INITIALIZE();
    ASSERT_TRUE(c.OK());
    EXPECT_EQ(c.BPM4(), 120);
    EXPECT_EQ(c.Name(), std::string(16, ' '));
}

// The shipped file's sections, read through the one reader.
class ShippedFactoryBanks : public FactoryBank {
protected:
    void SetUp() override {
        // The base SetUp runs first, so the cache is reset and the old folder saved before the
        // folder is changed.
        FactoryBank::SetUp();
        setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
        // Builds the parameter table that expectLegal reads through Module_GenSupport::row;
        // TearDown resets both before the base clears the cache.
        Parameter_Module::ContructPar();
    }
    void TearDown() override {
        Parameter_Module::reset();
        Module_GenSupport::reset();
        FactoryBank::TearDown();
    }
    static Bytes section(const std::string& start, const std::string& end) {
        return VUV_FileL_Module::GET_DATA_FROM_FILE(Bytes(start.begin(), start.end()), Bytes(end.begin(), end.end()),
                                                    _x_zevevurazu::zevevurazu());
    }
    static Bytes programBank(int bank) {
        const auto n = std::to_string(bank);
        return section("T4 PrgBnk " + n + ">", "<T4 PrgBnk " + n);
    }
    static Bytes comboBank() { return section("T4 CmbBnk 0>", "<T4 CmbBnk 0"); }

    // Every parameter of a layer or voice (and its name characters, where the
    // block holds a name there) within the virtual table's range.
    static void expectLegal(const Bytes& block, std::size_t base, int rows, const std::string& where) {
        for (int n = 0; n < rows; ++n) {
            // Row n describes the byte at base + n, so a block is checked parameter by parameter.
            const ZvKVirCont* row = Module_GenSupport::row(n);
            ASSERT_NE(row, nullptr);
            // Rows with no definition carry no range and are skipped.
            if (row->Group == ZvKVirCont::kNoDefinition) continue;
            // at() throws if the block is shorter than base + rows instead of reading past it.
            const int value = block.at(base + static_cast<std::size_t>(n));
            // Stops at the first bad value in this block, naming the bank, program or combo, the
            // parameter, its caption and its range.
            ASSERT_TRUE(value >= row->Min && value <= row->Max)
                << where << " parameter " << n << " (" << row->Caption << ") = " << value << ", range " << row->Min
                << "-" << row->Max;
        }
    }
};

TEST_F(ShippedFactoryBanks, EverySoundStaysWithinTheParameterRanges) {
    for (int bank = 0; bank < 4; ++bank) {
        const Bytes data = programBank(bank);
        ASSERT_EQ(data.size(), 51200u);
        for (std::size_t p = 0; p < 128; ++p) {
            // Program p occupies bytes p*400 up to p*400+399; e.g. program 127 starts at 50800.
            const Bytes block(data.begin() + static_cast<std::ptrdiff_t>(p * 400),
                              data.begin() + static_cast<std::ptrdiff_t>(p * 400 + 400));
            const std::string where = "bank " + std::to_string(bank) + " program " + std::to_string(p);
            expectLegal(block, 0, 200, where + " layer A");  // with the program name at 184
            // Layer B starts at 200 and covers 184 bytes, ending at 384 within the 400-byte
            // program.
            expectLegal(block, 200, 184, where + " layer B");
        }
    }
    const Bytes data = comboBank();
    ASSERT_EQ(data.size(), 131072u);
    // Voice v of combo c starts at c*1024 + v*256, e.g. combo 1 voice 2 at 1536, and 200 bytes are
    // checked for each voice.
    for (std::size_t c = 0; c < 128; ++c)
        for (std::size_t voice = 0; voice < 4; ++voice)
            expectLegal(data, c * 1024 + voice * 256, 200,
                        "combo " + std::to_string(c) + " voice " + std::to_string(voice));
}

TEST_F(ShippedFactoryBanks, InitSoundsAreTheLastProgramOfBankAAndThe22ndCombo) {
    const Bytes programs = programBank(0);
    // 50800 is 127*400, so this is the 128th and last program of bank 0.
    const Bytes initProgram(programs.begin() + 50800, programs.begin() + 51200);
    // The name takes bytes 184 to 199 of the block: sixteen characters padded with blanks.
    EXPECT_EQ(std::string(initProgram.begin() + 184, initProgram.begin() + 200), "Init A128       ");
    const Bytes combos = comboBank();
    // 21504 is 21*1024, the 22nd combo counting from one.
    const Bytes initCombo(combos.begin() + 21504, combos.begin() + 22528);
    EXPECT_EQ(std::string(initCombo.begin() + 184, initCombo.begin() + 200), "Init Combo 022  ");

    // Initialised records take those blocks, with a blank name.
    auto blankName = [](Bytes block, std::size_t at) {
        // The lambda takes the block by value, so the shipped copies stay unchanged for the
        // comparisons.
        std::fill(block.begin() + static_cast<std::ptrdiff_t>(at), block.begin() + static_cast<std::ptrdiff_t>(at + 16),
                  std::uint8_t(' '));
        return block;
    };
    T4_Program p;
    p.INITIALIZE();
    // The initialised program must equal the shipped init block byte for byte, apart from its
    // blanked name.
    EXPECT_EQ(p.GetData(), blankName(initProgram, 184));
    T4_Combo c;
    c.INITIALIZE();
    EXPECT_EQ(c.GetData(), blankName(initCombo, 184));
}

}  // namespace
}  // namespace vx
