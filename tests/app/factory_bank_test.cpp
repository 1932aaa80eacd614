/*
 * Tests the cached factory data that _x_zevevurazu::zevevurazu reads from the resources folder,
 * and the bank sections and initialized records of the shipped file.
 */
#include "app/factory_bank.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/paths.h"
#include "files/atomic_file.h"
#include "files/vuv_filel_module.h"
#include "librarian/module_list.h"
#include "params/parameter_module.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {
namespace {

class FactoryBank : public ::testing::Test {
protected:
    // Each test gets its own temporary folder, named by the random seed and the test name.
    // TearDown resets the cache and restores the resources folder.
    void SetUp() override {
        saved_ = resourcesFolder();
        _x_zevevurazu::reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("vx_factory_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        _x_zevevurazu::reset();
        setResourcesFolder(saved_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_, saved_;
};

// A missing file caches an empty result, which is not retried until reset. Once the file is read,
// its bytes stay cached even after the file is removed.
TEST_F(FactoryBank, ReadOnceAndKeptEvenWhenTheFileChangesOrWasMissing) {
    setResourcesFolder(dir_);
    EXPECT_TRUE(_x_zevevurazu::zevevurazu().empty());  // no file yet
    ASSERT_TRUE(saveFileAtomically(dir_ / "zevevurazu", Bytes{1, 2, 3}));
    EXPECT_TRUE(_x_zevevurazu::zevevurazu().empty());  // not tried again

    _x_zevevurazu::reset();
    EXPECT_EQ(_x_zevevurazu::zevevurazu(), (Bytes{1, 2, 3}));
    std::filesystem::remove(dir_ / "zevevurazu");
    EXPECT_EQ(_x_zevevurazu::zevevurazu(), (Bytes{1, 2, 3}));
}

TEST_F(FactoryBank, TheShippedFileHoldsEveryBankAndInitSounds) {
    setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
    const Bytes& text = _x_zevevurazu::zevevurazu();
    auto section = [&](const std::string& start, const std::string& end) {
        return VUV_FileL_Module::GET_DATA_FROM_FILE(Bytes(start.begin(), start.end()), Bytes(end.begin(), end.end()),
                                                    text);
    };
    for (int bank = 0; bank < 4; ++bank) {
        const auto n = std::to_string(bank);
        // Each program bank holds 128 records of 400 bytes (51200), and the combo bank holds 128
        // of 1024 bytes (131072).
        EXPECT_EQ(section("T4 PrgBnk " + n + ">", "<T4 PrgBnk " + n).size(), 51200u) << bank;
    }
    EXPECT_EQ(section("T4 CmbBnk 0>", "<T4 CmbBnk 0").size(), 131072u);

    // INITIALIZE gives a valid record with tempo 120 and a blank 16-character name.
    T4_Program p;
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

}  // namespace
}  // namespace vx
