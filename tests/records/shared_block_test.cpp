// Two records on one block: in-place writers reach both, replacers do not, and
// copies handed out stay independent. The same for programs and combos.
#include <gtest/gtest.h>

#include "records/record_fixture.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "support/factory_banks.h"

namespace vx {
namespace {

template <class Record>
class SharedBlock : public test::RecordTest {
protected:
    static constexpr std::size_t kSize = Record::kBlockSize;
    void SetUp() override {
        test::RecordTest::SetUp();
        a.SetData(test::counting(kSize));
        // Assigning the pointer shares the block rather than copying its bytes, so the tests
        // compare pointers to tell shared blocks from separate ones.
        b.Data = a.Data;
    }
    Record a, b;
};

using Kinds = ::testing::Types<T4_Program, T4_Combo>;
TYPED_TEST_SUITE(SharedBlock, Kinds);

TYPED_TEST(SharedBlock, InPlaceWritersAreSeenByEverySharer) {
    this->a.SetName("Shared");
    EXPECT_EQ(this->b.NameTrim(), "Shared");
    // Byte 190 is name index 6 (184 + 6). Since 3 is below twenty, NameCL through a turns it into
    // a space in place, and b sees it.
    this->b.Data->at(190) = 3;
    this->a.NameCL();
    EXPECT_EQ(this->b.Name()[6], ' ');
    EXPECT_EQ(this->a.Data, this->b.Data);
}

TYPED_TEST(SharedBlock, ReplacersGiveTheRecordABlockOfItsOwn) {
    const Bytes original = test::counting(this->kSize);
    using Record = TypeParam;
    Record source;
    source.SetData(test::counting(this->kSize, 9));
    // Long enough for either payload position.
    Bytes message = test::dumpMessage(0x03, {0, 0}, Bytes(this->kSize, 1));

    // Each replacer must leave y holding the untouched original, even after x is renamed, which
    // shows x got a block of its own instead of writing into the shared one.
    const std::vector<std::pair<const char*, std::function<void(Record&)>>> replacers = {
        {"SetCat", [](Record& r) { r.SetCat(4); }},
        {"SetData", [](Record& r) { r.SetData(Bytes(TypeParam::kBlockSize, 2)); }},
        {"CopyFrom", [&](Record& r) { r.CopyFrom(source); }},
        {"INITIALIZE", [](Record& r) { r.INITIALIZE(); }},
        {"UnPackE", [&](Record& r) { r.UnPackE(message); }},
        {"UnPackR", [&](Record& r) { r.UnPackR(message); }},
    };
    for (const auto& [what, replace] : replacers) {
        Record x, y;
        x.SetData(original);
        y.Data = x.Data;
        replace(x);
        EXPECT_NE(x.Data, y.Data) << what;
        EXPECT_EQ(*y.Data, original) << what;
        x.SetName("changed");
        EXPECT_EQ(*y.Data, original) << what;
    }
}

TYPED_TEST(SharedBlock, GetDataIsACopy) {
    Bytes copy = this->a.GetData();
    copy[0] = 99;
    this->a.SetName("after");
    // GetData hands out a copy: changing the copy leaves a's byte 0 at its counting value. SetName
    // writing bytes 184 to 199 of a leaves the copy's 184 as it was.
    EXPECT_EQ(this->a.Data->at(0), 0);
    EXPECT_EQ(copy[184], 184);
}

TYPED_TEST(SharedBlock, CopyFromTakesTheBlockOnly) {
    TypeParam target;
    target.BnPr = "mine";
    this->a.BnPr = "theirs";
    this->a.PM_FLT[7] = true;
    // CopyFrom puts equal bytes into a fresh block and leaves the target's other fields, BnPr and
    // PM_FLT, untouched. A source with no block makes it throw.
    target.CopyFrom(this->a);
    EXPECT_EQ(*target.Data, *this->a.Data);
    EXPECT_NE(target.Data, this->a.Data);
    EXPECT_EQ(target.BnPr, "mine");
    EXPECT_FALSE(target.PM_FLT[7]);

    TypeParam empty;
    EXPECT_THROW(target.CopyFrom(empty), MissingObjectError);
}

}  // namespace
}  // namespace vx
