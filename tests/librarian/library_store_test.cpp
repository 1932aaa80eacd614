// The program and combo libraries: the record store, its refusals, the
// category labels and the category menu, run on both twins where they share
// behaviour.
#include "librarian/library_store.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <numeric>

#include "librarian/module_list.h"
#include "librarian/pop_menus.h"
#include "librarian/renwin.h"
#include "params/parameter_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/services_fixture.h"
#include "transfer/bank_objects.h"

namespace vx {
namespace {

// Maps each library type to its shared instance in Module_List, so one typed fixture runs on both.
template <class Library>
Library& theLibrary();
template <>
Library_pClass& theLibrary<Library_pClass>() {
    return Module_List::P_LIB;
}
template <>
Library_cClass& theLibrary<Library_cClass>() {
    return Module_List::C_LIB;
}

template <class Library>
class LibraryStore : public test::ResetStateFixture {
protected:
    static constexpr std::size_t kSize = static_cast<std::size_t>(Library::ItemSize);
    static constexpr std::size_t kCatByte = Library::kCategoryByte;

    // A reference to the shared library, so whatever a test stores stays there unless the
    // fixture's reset clears it.
    Library& lib = theLibrary<Library>();

    // A whole record whose bytes show where they came from, named `name`.
    static Bytes record(std::uint8_t seed, const std::string& name = "") {
        // The name field is padded with spaces or cut to kNameLength, then written at kNamePos
        // over the counting bytes.
        Bytes r = test::counting(kSize, seed);
        std::string field = name;
        field.resize(kNameLength, ' ');
        std::copy(field.begin(), field.end(), r.begin() + kNamePos);
        return r;
    }
    // A refused add is a non-fatal failure; the returned copy already carries the category that
    // AddItem stamped in.
    Bytes add(std::uint8_t seed, long long cat, const std::string& name = "") {
        Bytes r = record(seed, name);
        EXPECT_TRUE(lib.AddItem(r, cat));
        return r;
    }
    // Every stored record and every label, to see that nothing changed.
    std::vector<Bytes> everything() const {
        std::vector<Bytes> all;
        for (long long c = -1; c <= 31; ++c)
            for (long long i = -1; i <= lib.getCatSize(c); ++i) all.push_back(lib.getItem(i, c));
        for (auto& label : lib.Cat_Label) all.emplace_back(label.begin(), label.end());
        return all;
    }
};

using Twins = ::testing::Types<Library_pClass, Library_cClass>;
TYPED_TEST_SUITE(LibraryStore, Twins);

TYPED_TEST(LibraryStore, StoresCopiesInCategoriesAndDeletesByIndex) {
    auto& lib = this->lib;
    constexpr auto kSize = TestFixture::kSize;
    constexpr auto kCatByte = TestFixture::kCatByte;

    // All 31 categories start empty, and reading row 0 of an empty one gives empty bytes and an
    // empty name.
    for (long long c = 0; c <= 30; ++c) {
        EXPECT_EQ(lib.getCatSize(c), 0) << c;
        EXPECT_TRUE(lib.getItem(0, c).empty());
        EXPECT_EQ(lib.get_Name(c, 0), "");
    }
    EXPECT_FALSE(lib.hasData());

    // AddItem stamps the category into the caller's record and files a copy.
    Bytes r = TestFixture::record(1, "First");
    // The byte is zeroed first, so the stamp written by AddItem can be seen.
    r[kCatByte] = 0;
    ASSERT_TRUE(lib.AddItem(r, 5));
    EXPECT_EQ(r[kCatByte], 5);
    EXPECT_EQ(lib.getCatSize(5), 1);
    EXPECT_EQ(lib.get_Cat(5, 0), 5);
    const Bytes stored = lib.getItem(0, 5);
    EXPECT_EQ(stored, r);
    // Changes to the caller's record after the add, and to a record handed out by getItem, must
    // not reach the stored copy.
    r[kNamePos] = 'X';
    r[0] ^= 0xFF;
    EXPECT_EQ(lib.getItem(0, 5), stored) << "a later change of the caller's record reached the library";
    Bytes handedOut = lib.getItem(0, 5);
    handedOut[3] ^= 0xFF;
    EXPECT_EQ(lib.getItem(0, 5), stored) << "getItem handed out the stored bytes";
    EXPECT_TRUE(lib.hasData());

    // DeleteItemS: any order, repeats and indices past the end; each goes once.
    const Bytes a = this->add(10, 7), b = this->add(20, 7), c = this->add(30, 7);
    // Rows 2 and 0 are removed once each, the repeated 2 does nothing and 9 is past the end; only
    // b is left, so the indices refer to rows as they were before the call.
    EXPECT_TRUE(lib.DeleteItemS({2, 0, 2, 9}, 7));
    ASSERT_EQ(lib.getCatSize(7), 1);
    EXPECT_EQ(lib.getItem(0, 7), b);
    // An empty index list deletes nothing and returns false.
    EXPECT_FALSE(lib.DeleteItemS({}, 7));
    EXPECT_EQ(lib.getCatSize(7), 1);

    // DeleteItem keeps the order of the rest; a row past the end changes nothing.
    EXPECT_FALSE(lib.DeleteItem(3, 7));
    EXPECT_EQ(lib.getCatSize(7), 1);
    this->add(40, 8);
    const Bytes middle = this->add(41, 8);
    const Bytes last = this->add(42, 8);
    // Deleting the middle of three rows moves the last one up to row 1.
    EXPECT_TRUE(lib.DeleteItem(1, 8));
    ASSERT_EQ(lib.getCatSize(8), 2);
    EXPECT_EQ(lib.getItem(1, 8), last);
    (void)a, (void)c, (void)middle;

    // ReplaceItem keeps the category byte the record brings.
    Bytes replacement = TestFixture::record(50);
    // ReplaceItem does not stamp the category it is given, so get_Cat reports 19 while the record
    // stays filed in category 8.
    replacement[kCatByte] = 19;
    EXPECT_TRUE(lib.ReplaceItem(8, 0, replacement));
    EXPECT_EQ(lib.get_Cat(8, 0), 19);
    EXPECT_EQ(lib.getItem(0, 8), replacement);
    EXPECT_EQ(lib.getCatSize(8), 2);

    // Clearing empties records only.
    lib.Cat_Label[8] = "Mine";
    EXPECT_TRUE(lib.ClearCat(8));
    EXPECT_EQ(lib.getCatSize(8), 0);
    EXPECT_EQ(lib.getCatSize(7), 1);
    lib.ClearAll();
    for (long long cat = 0; cat <= 30; ++cat) EXPECT_EQ(lib.getCatSize(cat), 0);
    EXPECT_EQ(lib.Cat_Label[8], "Mine");
    // Label 1 still holds its default after ClearAll.
    EXPECT_EQ(lib.Cat_Label[1], "Keys");
    EXPECT_EQ(kSize, static_cast<std::size_t>(lib.ItemSize));
}

// Records filed only in categories 26 to 30 leave hasData false; one record in 25 turns it true.
TYPED_TEST(LibraryStore, HasDataLooksAtCategoriesZeroToTwentyFiveOnly) {
    for (long long c = 26; c <= 30; ++c) this->add(static_cast<std::uint8_t>(c), c);
    EXPECT_FALSE(this->lib.hasData());
    this->add(1, 25);
    EXPECT_TRUE(this->lib.hasData());
}

// Bytes 13, 9 and 19 are below 20 and read back as spaces; byte 20 is kept.
TYPED_TEST(LibraryStore, NamesReadBackWithControlBytesBlankedAndWriteOnlyTheNameField) {
    auto& lib = this->lib;
    Bytes r = TestFixture::record(3, "Ab");
    r[kNamePos + 2] = 13;
    r[kNamePos + 3] = 9;
    r[kNamePos + 4] = 19;
    r[kNamePos + 5] = 20;  // 20 stays: only bytes below it are blanked
    this->lib.AddItem(r, 2);
    Bytes expected = r;
    expected[kNamePos + 2] = expected[kNamePos + 3] = expected[kNamePos + 4] = ' ';

    const std::string name = lib.get_Name(2, 0);
    EXPECT_EQ(name, std::string(expected.begin() + kNamePos, expected.begin() + kNamePos + kNameLength));
    EXPECT_EQ(name.size(), kNameLength);
    // get_Name writes the blanks back into the stored record, as well as returning them.
    EXPECT_EQ(lib.getItem(0, 2), expected) << "the blanks stay in the stored record, nothing else changes";

    struct {
        const char* given;
        const char* field;
    } const rows[] = {
        {"Nine Char", "Nine Char       "},
        {"Twenty Characters!!!", "Twenty Character"},
        {"", "                "},
    };
    // set_Name pads to 16 characters with spaces or cuts to the first 16: "Twenty Characters!!!"
    // becomes "Twenty Character", and an empty name becomes 16 spaces.
    for (const auto& row : rows) {
        ASSERT_TRUE(lib.set_Name(2, 0, row.given));
        Bytes want = expected;
        // copy_n reads kNameLength bytes, so each field literal must be at least that long.
        std::copy_n(row.field, kNameLength, want.begin() + kNamePos);
        EXPECT_EQ(lib.getItem(0, 2), want) << row.given;
        EXPECT_EQ(lib.get_Name(2, 0), row.field);
    }
}

TYPED_TEST(LibraryStore, RefusesCategoriesIndicesAndRecordSizesOutsideTheStore) {
    auto& lib = this->lib;
    constexpr auto kSize = TestFixture::kSize;
    this->add(1, 30);
    this->add(2, 30);
    const long long count = lib.getCatSize(30);
    const auto before = this->everything();

    // -1, 31 and 255 are all outside the categories 0 to 30 that hold records, even though a label
    // slot 31 exists. Every changing call returns false and every read returns empty, zero or
    // false.
    for (long long cat : {-1LL, 31LL, 255LL}) {
        SCOPED_TRACE(cat);
        Bytes r = TestFixture::record(9);
        const Bytes caller = r;
        EXPECT_FALSE(lib.AddItem(r, cat));
        // The category check runs before the stamp, so a refused add leaves the caller's bytes as
        // they were.
        EXPECT_EQ(r, caller) << "a refused add stamped the caller's record";
        EXPECT_FALSE(lib.DeleteItem(0, cat));
        EXPECT_FALSE(lib.DeleteItemS({0, 1}, cat));
        EXPECT_FALSE(lib.set_Name(cat, 0, "x"));
        EXPECT_FALSE(lib.ReplaceItem(cat, 0, TestFixture::record(5)));
        EXPECT_FALSE(lib.ClearCat(cat));
        EXPECT_EQ(lib.getCatSize(cat), 0);
        EXPECT_TRUE(lib.getItem(0, cat).empty());
        EXPECT_EQ(lib.get_Name(cat, 0), "");
        EXPECT_EQ(lib.get_Cat(cat, 0), 0);
        EXPECT_FALSE(lib.getPar_Arp(cat, 0));
        EXPECT_FALSE(lib.getPar_Uni(cat, 0));
        EXPECT_EQ(lib.get_BPM(cat, 0), "");
        EXPECT_FALSE(lib.setLabel(cat, "x"));
    }
    // -1, count (one past the last row) and count + 5 are all refused in category 30, which holds
    // two records.
    for (long long index : {-1LL, count, count + 5}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(lib.DeleteItem(index, 30));
        EXPECT_FALSE(lib.DeleteItemS({index}, 30));
        EXPECT_FALSE(lib.set_Name(30, index, "Past the end"));
        EXPECT_FALSE(lib.ReplaceItem(30, index, TestFixture::record(5)));
        EXPECT_TRUE(lib.getItem(index, 30).empty());
        EXPECT_EQ(lib.get_Name(30, index), "");
        EXPECT_EQ(lib.get_Cat(30, index), 0);
        EXPECT_FALSE(lib.getPar_Arp(30, index));
        EXPECT_FALSE(lib.getPar_Uni(30, index));
        EXPECT_EQ(lib.get_BPM(30, index), "");
    }
    // Only a record of exactly kSize bytes is accepted; 0, one byte short, one byte over and
    // double size are refused by both add and replace.
    for (std::size_t size : {std::size_t{0}, kSize - 1, kSize + 1, 2 * kSize}) {
        SCOPED_TRACE(size);
        Bytes r(size, 7);
        const Bytes caller = r;
        EXPECT_FALSE(lib.AddItem(r, 3));
        EXPECT_EQ(r, caller);
        EXPECT_FALSE(lib.ReplaceItem(30, 0, r));
    }
    // The snapshot proves that none of the refused calls changed a record or a label.
    EXPECT_EQ(this->everything(), before);
}

TYPED_TEST(LibraryStore, ACategoryByteAboveThirtyIsAnsweredAsStoredAndNamesNoLabel) {
    Bytes r = TestFixture::record(1);
    this->lib.AddItem(r, 4);
    // A category byte of 255 is stored as it is and reported back by get_Cat, but Record::Category
    // finds no label for it and returns an empty string.
    r[TestFixture::kCatByte] = 255;
    ASSERT_TRUE(this->lib.ReplaceItem(4, 0, r));
    EXPECT_EQ(this->lib.get_Cat(4, 0), 255);
    typename TypeParam::Record stored;
    stored.SetData(this->lib.getItem(0, 4));
    EXPECT_EQ(stored.Category(), "");
}

TYPED_TEST(LibraryStore, LabelsFollowTheSetterAndRefuseAHeaderInside) {
    auto& lib = this->lib;
    Bytes r = TestFixture::record(1);
    lib.AddItem(r, 9);
    typename TypeParam::Record stored;
    // The Record reads the library's labels when asked, so after setLabel the same object reports
    // the new text.
    stored.SetData(lib.getItem(0, 9));
    EXPECT_EQ(stored.Category(), "Bright Bass");

    EXPECT_TRUE(lib.setLabel(9, "Deep & Dark"));
    EXPECT_EQ(stored.Category(), "Deep & Dark");
    // A label is refused when it holds "CATEGORY" followed by two digits, wherever that sits and
    // even for 99. A single digit after it is accepted, and a refused label leaves the old one in
    // place.
    EXPECT_TRUE(lib.setLabel(9, "CATEGORY5 is fine"));
    for (const char* refused : {"CATEGORY05", "xxCATEGORY30yy", "CATEGORY99"}) {
        EXPECT_FALSE(lib.setLabel(9, refused)) << refused;
        EXPECT_EQ(lib.Cat_Label[9], "CATEGORY5 is fine");
    }
    // The explicit length keeps the embedded NUL, so arbitrary bytes are stored as labels
    // unchanged.
    const std::string bytes("\xFF\x00\xC3(", 4);
    EXPECT_TRUE(lib.setLabel(10, bytes));
    EXPECT_EQ(lib.Cat_Label[10], bytes);
}

TYPED_TEST(LibraryStore, CategoryMenuOffersLabelsZeroToTwentyThreeLiterally) {
    auto& lib = this->lib;
    lib.setLabel(2, "Bass & Pads");
    lib.setLabel(3, "-");
    struct {
        int scripted;
        long long answer;
    } const rows[] = {{0, 0}, {3, 3}, {23, 23}, {-1, -1}, {24, -1}, {30, -1}};
    for (const auto& row : rows) {
        this->dialogs.answerMenu(row.scripted);
        EXPECT_EQ(lib.pop_Category(), row.answer) << row.scripted;
    }
    // The last menu shown has 24 entries, each an Entry whose tag is its index. Labels such as "-"
    // and "Bass & Pads" are shown literally, not treated as a separator or a shortcut marker.
    const auto& menu = this->dialogs.asked().back();
    EXPECT_EQ(menu.kind, "items");
    EXPECT_EQ(menu.text, "cursor");
    ASSERT_EQ(menu.items.size(), 24u);
    for (std::size_t c = 0; c < 24; ++c) {
        EXPECT_EQ(menu.items[c].kind, MenuItem::Kind::Entry) << c;
        EXPECT_EQ(menu.items[c].text, lib.Cat_Label[c]);
        EXPECT_EQ(menu.items[c].tag, static_cast<long long>(c));
    }
    EXPECT_EQ(menu.items[0].text, "- Not Assigned -");
    EXPECT_EQ(menu.items[2].text, "Bass & Pads");
    EXPECT_EQ(menu.items[3].text, "-");
}

// Tests fixed on the program library, with C_LIB used directly for comparisons.
class LibraryLabels : public LibraryStore<Library_pClass> {};

TEST_F(LibraryLabels, HeadersSectionsAndDefaultTables) {
    // A header is "CATEGORY", a two-digit number and the label: 9 gives "CATEGORY09Bright Bass". A
    // program category with no default label, such as 24, gives the bare header, and -1 gives an
    // empty string.
    const std::string header9 = std::string("CATEGORY0") + "9";
    EXPECT_EQ(lib.cat_FormatHeader(9), header9 + "Bright Bass");
    EXPECT_EQ(lib.cat_FormatHeader(10), std::string("CATEGORY") + "10" + "Res Bass");
    EXPECT_EQ(lib.cat_FormatHeader(24), std::string("CATEGORY") + "24");
    EXPECT_EQ(lib.cat_FormatHeader(-1), "");
    EXPECT_EQ(Module_List::C_LIB.cat_FormatHeader(24), std::string("CATEGORY") + "24" + "Harmonics");

    // The section joins the 31 ten-byte headers (310 bytes) with their labels, so the two
    // libraries differ only in the lengths of their labels.
    EXPECT_EQ(lib.cat_getCategories().size(), 494u);
    EXPECT_EQ(Module_List::C_LIB.cat_getCategories().size(), 539u);
    const Bytes section = lib.cat_getCategories();
    const std::string text(section.begin(), section.end());
    // 26 bytes are the 10-byte header of category 0 plus the 16-character "- Not Assigned -".
    EXPECT_EQ(text.substr(0, 26), std::string("CATEGORY00") + "- Not Assigned -");
    // Program categories 24 to 30 have empty labels, so the section ends with 7 bare headers, 70
    // bytes.
    EXPECT_EQ(text.substr(text.size() - 70), [] {
        std::string bare;
        for (int c = 24; c <= 30; ++c) bare += categoryHeader(c);
        return bare;
    }());

    // The program defaults stop after 23. The combo table goes on to 31 (27 is empty), which is
    // one past the slots the constructor fills. -1 and 32 are empty in both.
    struct {
        long long cat;
        const char* program;
        const char* combo;
    } const defaults[] = {
        {0, "- Not Assigned -", "- Not Assigned -"},
        {19, "Sound FX", "Sound FX"},
        {23, "Sound FX", "Sound FX"},
        {24, "", "Harmonics"},
        {25, "", "Ring"},
        {26, "", "Noise"},
        {27, "", ""},
        {28, "", "Bright Bass"},
        {30, "", "Sub Bass"},
        {31, "", "Sound FX"},
        {-1, "", ""},
        {32, "", ""},
    };
    for (const auto& d : defaults) {
        EXPECT_EQ(Library_pClass::Default_Category(d.cat), d.program) << d.cat;
        EXPECT_EQ(Library_cClass::Default_Category(d.cat), d.combo) << d.cat;
    }
    // The constructor takes 0-30; slot 31 stays empty.
    EXPECT_EQ(Module_List::C_LIB.Cat_Label[30], "Sub Bass");
    EXPECT_EQ(Module_List::C_LIB.Cat_Label[31], "");
}

// A label is the text between a category's header and a header that follows it. With no later
// header (cases 2 and 30), or with empty text (case 4), or with the header missing, the default
// table answers instead.
TEST_F(LibraryLabels, LookupReadsTheTextBetweenAHeaderAndTheNext) {
    auto h = [](long long c) { return categoryHeader(c); };
    struct Row {
        const char* what;
        std::string section;
        long long cat;
        std::string program, combo;
    };
    const std::string seven = h(0) + "- Not Assigned -" + h(1) + "7 bytes" + h(2);
    const Row rows[] = {
        {"seven-byte label", seven, 1, "7 bytes", "7 bytes"},
        {"label before it", seven, 0, "- Not Assigned -", "- Not Assigned -"},
        {"next header missing", seven, 2, "Organs", "Organs"},
        {"empty stored label", h(4) + h(5) + "Five" + h(6), 4, "Soft Lead", "Soft Lead"},
        {"empty section", "", 24, "", "Harmonics"},
        {"last category", h(30) + "Thirty", 30, "", "Sub Bass"},
        {"outside", seven, -1, "", ""},
        {"non-UTF-8 bytes kept", h(7) + std::string("\xFF\x00z", 3) + h(8), 7, std::string("\xFF\x00z", 3),
         std::string("\xFF\x00z", 3)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // CAT_DATA is written directly on both libraries, so each row checks the same section
        // against both default tables.
        lib.CAT_DATA = row.section;
        Module_List::C_LIB.CAT_DATA = row.section;
        EXPECT_EQ(lib.get_CategoryName(row.cat), row.program);
        EXPECT_EQ(Module_List::C_LIB.get_CategoryName(row.cat), row.combo);
    }
}

// Category 1's label runs through the header for 5 that is embedded in it, up to the real header
// for 2, and category 5 still reads "L5".
TEST_F(LibraryLabels, AHeaderInsideALabelDoesNotShiftTheOthers) {
    std::string section;
    for (long long c = 0; c <= 30; ++c)
        section += categoryHeader(c) + (c == 1 ? "x" + categoryHeader(5) + "y" : "L" + std::to_string(c));
    lib.CAT_DATA = section;
    EXPECT_EQ(lib.get_CategoryName(1), "x" + categoryHeader(5) + "y");
    for (long long c : {0LL, 2LL, 4LL, 5LL, 6LL, 29LL}) EXPECT_EQ(lib.get_CategoryName(c), "L" + std::to_string(c));
}

TEST_F(LibraryLabels, CategoryPopAppliesLabelsThatLookLikeMenuSyntax) {
    for (const char* label : {"-", "Bass & Pads"}) {
        SCOPED_TRACE(label);
        lib.setLabel(6, label);
        dialogs.answerMenu(6);
        // Answering 6 sets renwin::categX to 6 and renwin::Categ to the label's literal text, even
        // when the label looks like a separator or has an ampersand.
        Program_Module::CategoryPop("RN", 0, 0);
        EXPECT_EQ(renwin::categX, 6);
        EXPECT_EQ(renwin::Categ, label);
        EXPECT_EQ(dialogs.asked().back().items.at(6).text, label);
        EXPECT_EQ(dialogs.asked().back().items.at(6).kind, MenuItem::Kind::Entry);
    }
}

// The 11 program bank slots and the combo bank slot start null. reset() nulls them again, puts
// back default labels (3 is "Strings") and empties the categories.
TEST_F(LibraryLabels, ModuleHoldsEmptyBankSlotsUntilSomeoneFillsThem) {
    EXPECT_EQ(Module_List::P5P_Bank.size(), 11u);
    for (auto& bank : Module_List::P5P_Bank) EXPECT_EQ(bank, nullptr);
    EXPECT_EQ(Module_List::P5C_Bank, nullptr);
    Module_List::P5P_Bank[1] = std::make_shared<BankpClass>(1);
    Module_List::P5C_Bank = std::make_shared<BankcClass>();
    lib.setLabel(3, "Changed");
    Bytes r = record(1);
    lib.AddItem(r, 3);
    Module_List::reset();
    EXPECT_EQ(Module_List::P5P_Bank[1], nullptr);
    EXPECT_EQ(Module_List::P5C_Bank, nullptr);
    EXPECT_EQ(lib.Cat_Label[3], "Strings");
    EXPECT_EQ(lib.getCatSize(3), 0);
}

TEST_F(LibraryLabels, ProgramRowsAnswerArpeggiatorUnisonAndTempo) {
    const auto savedArp = Parameter_Module::Par_Arp_onoff;
    // Points the program library at byte 104 for the arpeggiator; the old value is put back at the
    // end of the test.
    Parameter_Module::Par_Arp_onoff = 104;
    struct {
        std::uint8_t arp, unison, tempo;
        bool arpOn, unisonOn;
        const char* bpm;
    } const rows[] = {
        {0, 0, 0, false, false, "BPM 0"},
        {1, 0, 7, true, false, "BPM 7"},
        {0, 200, 120, false, true, "BPM 120"},
        {255, 1, 255, true, true, "BPM 255"},
    };
    for (const auto& row : rows) {
        Bytes p = record(1);
        p[104] = row.arp;
        p[95] = row.unison;
        p[101] = row.tempo;
        // The category is cleared each time, so row 0 is always the record just added.
        lib.ClearCat(12);
        lib.AddItem(p, 12);
        EXPECT_EQ(lib.getPar_Arp(12, 0), row.arpOn);
        EXPECT_EQ(lib.getPar_Uni(12, 0), row.unisonOn);
        EXPECT_EQ(lib.get_BPM(12, 0), row.bpm);

        // The same bytes placed at the front of a 1024-byte combo record still give no
        // arpeggiator, no unison and no tempo.
        Bytes c(1024, 0);
        std::copy(p.begin(), p.end(), c.begin());
        Module_List::C_LIB.ClearCat(12);
        Module_List::C_LIB.AddItem(c, 12);
        EXPECT_FALSE(Module_List::C_LIB.getPar_Arp(12, 0));
        EXPECT_FALSE(Module_List::C_LIB.getPar_Uni(12, 0));
        EXPECT_EQ(Module_List::C_LIB.get_BPM(12, 0), "");
    }
    Parameter_Module::Par_Arp_onoff = savedArp;
}

// Only the final count is checked; the times are printed for reading, not compared.
TEST_F(LibraryLabels, PrintsTheTimeOfManyAppendsAndOneLargeDelete) {
    using Clock = std::chrono::steady_clock;
    Bytes r = record(1);
    const auto start = Clock::now();
    for (int i = 0; i < 10000; ++i) lib.AddItem(r, 1);
    const auto appended = Clock::now();
    std::vector<long long> odd(5000);
    std::iota(odd.begin(), odd.end(), 0);
    // The indices are 1, 3, …, 9999, so the single DeleteItemS call removes every odd row and
    // leaves 5000.
    for (auto& i : odd) i = 2 * i + 1;
    lib.DeleteItemS(odd, 1);
    const auto deleted = Clock::now();
    EXPECT_EQ(lib.getCatSize(1), 5000);
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("10,000 appends: %.1f ms; deleting 5,000 of them: %.1f ms\n", ms(appended - start),
                ms(deleted - appended));
}

}  // namespace
}  // namespace vx
