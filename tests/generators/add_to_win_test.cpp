// The add-to-library form of both kinds: set up from a record, named and
// categorised, filed into its library; the category menu of labelled
// categories; records and bytes the form must not lose.
#include "generators/add_to_win.h"

#include <gtest/gtest.h>

#include "librarian/librarian_windows.h"
#include "librarian/module_list.h"
#include "support/intake_fixture.h"

namespace vx {
namespace {

// Maps each library kind to its form, its library, its librarian hooks, the position of its
// category byte and its record size, so one typed test covers both kinds.
template <class LibraryKind>
struct KindOf;
template <>
struct KindOf<ProgramLibraryKind> {
    static AddToWin::Form<ProgramLibraryKind>& form() { return AddToWin::P; }
    static Library_pClass& library() { return Module_List::P_LIB; }
    static P_BANK::Hooks& librarian() { return P_BANK::hooks; }
    static constexpr std::size_t kCategoryByte = 117;
    static constexpr std::size_t kSize = 400;
};
template <>
struct KindOf<ComboLibraryKind> {
    static AddToWin::Form<ComboLibraryKind>& form() { return AddToWin::C; }
    static Library_cClass& library() { return Module_List::C_LIB; }
    static C_BANK::Hooks& librarian() { return C_BANK::hooks; }
    static constexpr std::size_t kCategoryByte = 629;
    static constexpr std::size_t kSize = 1024;
};

template <class LibraryKind>
class AddToLibrary : public test::ResetStateFixture {
protected:
    using K = KindOf<LibraryKind>;
    using Record = typename LibraryKind::Record;
    // The form's show and the librarian's category display are replaced by counters, so a test
    // counts set-ups shown and library refreshes without any windows.
    void SetUp() override {
        ResetStateFixture::SetUp();
        K::form().show = [this] { ++shows; };
        K::librarian().DISPLAY_CATS = [this] { ++refreshes; };
    }
    // A record of known bytes, its name and category byte given.
    static Record record(const std::string& name, int category) {
        Bytes b(K::kSize);
        // Byte i is i × 7 mod 128; for example, byte 20 is 12. Every byte stays below 128, and the
        // record is not all one value.
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 7 % 128);
        Record r;
        r.SetData(b);
        r.SetName(name);
        (*r.Data)[K::kCategoryByte] = static_cast<std::uint8_t>(category);
        return r;
    }
    // The last record filed under the category.
    static Bytes lastFiled(long long category) {
        // Index getCatSize − 1 is the record filed last, so the category must already hold at
        // least one record.
        return K::library().getItem(K::library().getCatSize(category) - 1, category);
    }
    int shows = 0;
    int refreshes = 0;
};

using AddToLibraryKinds = ::testing::Types<ProgramLibraryKind, ComboLibraryKind>;
TYPED_TEST_SUITE(AddToLibrary, AddToLibraryKinds);

TYPED_TEST(AddToLibrary, ASetUpShowsTheTrimmedNameAndTheLabelAndOkFilesTheNameAsTyped) {
    using K = typename TestFixture::K;
    auto& form = K::form();
    auto source = TestFixture::record("  Warm Pad      ", 5);
    ASSERT_TRUE(form.AddToLib(source));
    EXPECT_EQ(this->shows, 1);
    EXPECT_EQ(form.SText, "Add To Librarian:");
    // The name is shown with its leading and trailing spaces trimmed, and the category comes from
    // the record's category byte.
    EXPECT_EQ(form.EText, "Warm Pad");
    EXPECT_EQ(form.categX, 5);
    EXPECT_EQ(form.Categ, K::library().Cat_Label[5]);
    EXPECT_TRUE(form.CategShown);

    struct Case {
        std::string typed;
        std::string stored;
    };
    // What is filed is the typed name, not the shown one: padded with spaces or cut to 16 bytes,
    // with other byte values kept as they are.
    const Case cases[] = {
        {"", std::string(16, ' ')},
        {"abc", "abc" + std::string(13, ' ')},
        {"Twenty Characters!!!", "Twenty Character"},
        {"Caf\xE9 M\xFCller", "Caf\xE9 M\xFCller" + std::string(5, ' ')},
        {"Warm Pad", "Warm Pad" + std::string(8, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(form.AddToLib(source));
        (*source.Data)[0] ^= 0x55;  // an audition after the set-up
        const long long before = K::library().getCatSize(5);
        const int refreshed = this->refreshes;
        ASSERT_TRUE(form.PushButton2_Action(c.typed));
        EXPECT_EQ(K::library().getCatSize(5), before + 1);
        EXPECT_EQ(this->refreshes, refreshed + 1);
        // The expected record is the original with the stored name written over bytes 184 to 199.
        Bytes want = *TestFixture::record("  Warm Pad      ", 5).Data;
        std::copy(c.stored.begin(), c.stored.end(), want.begin() + 184);
        EXPECT_EQ(TestFixture::lastFiled(5), want);
        EXPECT_FALSE(form.ATL.Data) << "the copy goes with the dialog";
        (*source.Data)[0] ^= 0x55;
    }
}

TYPED_TEST(AddToLibrary, ACategoryTheLibraryCannotHoldFilesUnderTheFirstAndAnEmptyLabelStillFiles) {
    using K = typename TestFixture::K;
    auto& form = K::form();
    // 31 is one past the categories 0 to 30 that the menu offers, and 200 is further out. Both
    // fall back to category 0, and the filed category byte is rewritten to 0.
    for (int byte : {31, 200}) {
        SCOPED_TRACE(byte);
        ASSERT_TRUE(form.AddToLib(TestFixture::record("Odd", byte)));
        EXPECT_EQ(form.categX, 0);
        EXPECT_EQ(form.Categ, K::library().Cat_Label[0]);
        const long long before = K::library().getCatSize(0);
        ASSERT_TRUE(form.PushButton2_Action("Odd"));
        EXPECT_EQ(K::library().getCatSize(0), before + 1);
        EXPECT_EQ(TestFixture::lastFiled(0)[K::kCategoryByte], 0);
    }
    // An emptied label still files: category 7 ends up holding one record.
    K::library().Cat_Label[7].clear();
    ASSERT_TRUE(form.AddToLib(TestFixture::record("Blank", 7)));
    EXPECT_EQ(form.Categ, "");
    ASSERT_TRUE(form.PushButton2_Action("Blank"));
    EXPECT_EQ(K::library().getCatSize(7), 1);
}

TYPED_TEST(AddToLibrary, NoWholeRecordSetsNothingUpAndCancelFilesNothing) {
    using K = typename TestFixture::K;
    auto& form = K::form();
    typename TestFixture::Record none;
    typename TestFixture::Record shortOne;
    // A record one byte short of whole is refused, just like a record with no data.
    shortOne.SetData(Bytes(K::kSize - 1, 0));
    EXPECT_FALSE(form.AddToLib(none));
    EXPECT_FALSE(form.AddToLib(shortOne));
    EXPECT_EQ(this->shows, 0);
    EXPECT_FALSE(form.PushButton2_Action("x")) << "nothing set up, nothing filed";

    ASSERT_TRUE(form.AddToLib(TestFixture::record("Kept", 3)));
    // Cancel drops the set-up: nothing is filed under category 3 and the library is not refreshed.
    form.PushButton1_Action();
    EXPECT_EQ(K::library().getCatSize(3), 0);
    EXPECT_EQ(this->refreshes, 0);
}

TYPED_TEST(AddToLibrary, TheCategoryMenuOffersEveryLabelledCategoryByNumber) {
    using K = typename TestFixture::K;
    auto& form = K::form();
    ASSERT_TRUE(form.AddToLib(TestFixture::record("Menu", 2)));
    // The library's default labels.
    this->dialogs.answerMenu(23);
    // The menu tags are exactly the category numbers 0 to 30 whose label is non-empty, in
    // ascending order.
    EXPECT_TRUE(form.PopCatAP());
    ASSERT_EQ(this->dialogs.asked().size(), 1u);
    const auto& items = this->dialogs.asked().back().items;
    std::vector<long long> tags;
    for (const MenuItem& i : items) tags.push_back(*i.tag);
    std::vector<long long> want;
    for (long long c = 0; c < 31; ++c)
        if (!K::library().Cat_Label[static_cast<std::size_t>(c)].empty()) want.push_back(c);
    EXPECT_EQ(tags, want);
    EXPECT_EQ(items[19].text, "Sound FX");
    EXPECT_EQ(items[23].text, "Sound FX");
    EXPECT_EQ(form.categX, 23);
    EXPECT_EQ(form.Categ, "Sound FX");

    // A dismissal changes nothing; an emptied label is no longer offered.
    this->dialogs.dismissMenu();
    // A dismissed menu returns false and keeps the category chosen before.
    EXPECT_FALSE(form.PopCatAP());
    EXPECT_EQ(form.categX, 23);
    // Clearing label 5 drops tag 5 from the next menu.
    K::library().Cat_Label[5].clear();
    this->dialogs.answerMenu(6);
    EXPECT_TRUE(form.PopCatAP());
    for (const MenuItem& i : this->dialogs.asked().back().items) EXPECT_NE(*i.tag, 5);
    EXPECT_EQ(form.categX, 6);
    // OK files under the category picked in the menu, 6, and not under the record's byte 2.
    ASSERT_TRUE(form.PushButton2_Action("Menu"));
    EXPECT_EQ(K::library().getCatSize(6), 1);
}

// Newly built libraries hold the default labels: 24 program labels are set, and every combo
// category from 0 to 30 except 27 is labelled.
TEST(AddToLibraryMenus, TheDefaultLabelsGive24ProgramAnd30ComboCategories) {
    const Library_pClass programs;
    EXPECT_EQ(std::count_if(programs.Cat_Label.begin(), programs.Cat_Label.end(),
                            [](const std::string& l) { return !l.empty(); }),
              24);
    Library_cClass combos;
    std::vector<long long> offered;
    for (long long c = 0; c < 31; ++c)
        if (!combos.Cat_Label[static_cast<std::size_t>(c)].empty()) offered.push_back(c);
    EXPECT_EQ(offered.size(), 30u);
    EXPECT_EQ(std::find(offered.begin(), offered.end(), 27), offered.end());
    EXPECT_EQ(combos.Cat_Label[28], "Bright Bass");
}

}  // namespace
}  // namespace vx
