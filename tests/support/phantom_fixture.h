#pragma once
// A phantom collection of either kind on test services, in a data folder of
// its own, with banks whose every entry holds distinct bytes and a name.
#include <gtest/gtest.h>

#include <string>

#include "base/paths.h"
#include "phantom/phantom_collection.h"
#include "support/fake_phantom_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"

namespace vx::test {

template <class Collection>
class PhantomFixture : public ServicesFixture {
protected:
    using Record = typename Collection::Record;
    using Host = FakePhantomHost<Collection>;
    static constexpr std::size_t kRecord = Collection::kRecordSize;
    static constexpr std::size_t kBank = Collection::kBankSize;

    void SetUp() override {
        ServicesFixture::SetUp();
        resetIntakeState();
        setDataFolder(folder.path());
        for (int c = 0; c < 32; ++c) {
            Module_List::P_LIB.Cat_Label[static_cast<std::size_t>(c)] = "P" + std::to_string(c);
            Module_List::C_LIB.Cat_Label[static_cast<std::size_t>(c)] = "C" + std::to_string(c);
        }
        c.ACTIVE = true;
    }
    void TearDown() override {
        resetIntakeState();
        setDataFolder({});
        ServicesFixture::TearDown();
    }

    // Bank `seed`: entry i holds counting bytes from seed * 7 + i, named
    // "b<seed> e<i>", category i % 24.
    static Bytes bank(int seed) {
        Bytes out;
        for (int i = 0; i < 128; ++i) {
            Record r;
            r.SetData(counting(kRecord, static_cast<std::uint8_t>(seed * 7 + i)));
            r.SetName("b" + std::to_string(seed) + " e" + std::to_string(i));
            r.SetCat(i % 24);
            const Bytes b = r.GetData();
            out.insert(out.end(), b.begin(), b.end());
        }
        return out;
    }
    // Banks 0 to n - 1, named "Bank0", "Bank1", ...
    void addBanks(int n) {
        for (int i = 0; i < n; ++i) c.add_Bank(bank(i), "Bank" + std::to_string(i));
    }
    static Bytes entryOf(const Bytes& bankBytes, long long entry) {
        const auto at = bankBytes.begin() + static_cast<std::ptrdiff_t>(entry * static_cast<long long>(kRecord));
        return Bytes(at, at + static_cast<std::ptrdiff_t>(kRecord));
    }

    TempFolder folder;
    Collection c;
};

using PhantomKinds = ::testing::Types<Phantom_P_Class, Phantom_C_Class>;

}  // namespace vx::test
