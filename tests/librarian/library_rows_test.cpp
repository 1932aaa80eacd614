// The library list's row painters on a recording surface: the exact
// drawing of each view, selected and not, for both libraries, and rows
// whose data is missing or odd.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "librarian/module_list.h"
#include "params/parameter_module.h"
#include "support/editor_fixture.h"
#include "support/recording_surface.h"

namespace vx {
namespace {

using test::FillOp;
using test::LineOp;
using test::PictureOp;
using test::SurfaceOp;
using test::TextOp;

// Unpacks a 0xRRGGBB value into its three bytes, so 0x8F8F8F gives {0x8F, 0x8F, 0x8F}; each
// uint8_t cast keeps only the low byte of its shift.
constexpr Rgb rgb(unsigned v) { return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)}; }

// Each test starts with labels P0–P30 and C0–C30 and with one record in category 5 of each
// library, so every painted text can be traced back to where it came from.
class LibraryRows : public test::EditorTest {
protected:
    void SetUp() override {
        test::EditorTest::SetUp();
        // Tells the program library which record byte holds the arpeggiator switch; TearDown puts
        // back the value arp_ took when the fixture was built, before this line ran.
        Parameter_Module::Par_Arp_onoff = 104;
        // Labels are numbered by slot, so a row showing "P7" proves the label came from the
        // record's own byte 7 and not from category 5, where the record is filed.
        for (int c = 0; c < 31; ++c)
            Module_List::P_LIB.Cat_Label[static_cast<std::size_t>(c)] = "P" + std::to_string(c);
        for (int c = 0; c < 31; ++c)
            Module_List::C_LIB.Cat_Label[static_cast<std::size_t>(c)] = "C" + std::to_string(c);
        // Item 0 of category 5, its own category byte 7, both flags, tempo 120.
        Bytes p(400, 0);
        // Byte 104 is the arpeggiator switch (set above), 95 is unison and 101 is tempo; all three
        // are set so every badge and the tempo text appear.
        p[104] = 1;
        p[95] = 1;
        p[101] = 120;
        addAs(Module_List::P_LIB, p, "Warm Pad", 7);
        // The combo record carries the same bytes, yet the expected combo rows draw neither badges
        // nor tempo.
        Bytes c(1024, 0);
        c[104] = 1;
        c[95] = 1;
        c[101] = 120;
        addAs(Module_List::C_LIB, c, "Big Combo", 7);
    }
    void TearDown() override {
        Parameter_Module::Par_Arp_onoff = arp_;
        test::EditorTest::TearDown();
    }

    // The record is first filed in category 5, which stamps 5 into its category byte; the byte is
    // then overwritten and the record put back in place, because ReplaceItem keeps whatever byte
    // the record brings. An ASSERT failure here returns only from this helper.
    template <class Library>
    static void addAs(Library& lib, Bytes block, const std::string& name, int ownCategory) {
        typename Library::Record r;
        r.SetData(block);
        r.SetName(name);
        Bytes whole = r.GetData();
        ASSERT_TRUE(lib.AddItem(whole, 5));
        whole[Library::kCategoryByte] = static_cast<std::uint8_t>(ownCategory);
        ASSERT_TRUE(lib.ReplaceItem(5, lib.getCatSize(5) - 1, whole));
    }

    std::int64_t arp_ = Parameter_Module::Par_Arp_onoff;
};

TextStyle font(int size, bool bold = false) { return {"System", size, bold}; }

TEST_F(LibraryRows, EachViewDrawsItsBackgroundTextsAndSeparatorExactly) {
    const std::string pName = "Warm Pad        ";
    const std::string cName = "Big Combo       ";
    const Rgb sep = rgb(0x8F8F8F);
    struct Case {
        const char* what;
        bool combo;
        int view;  // 0 expanded, 1 names and categories, 2 names only
        bool selected;
        std::vector<SurfaceOp> ops;
    };
    // An unselected row draws one of these background pictures across its full height, and the
    // names-only view uses the small picture. A selected row draws a solid fill instead.
    const SurfaceOp lcd48 = PictureOp{SurfacePicture::LcdBackground, {0, 0, 240, 48}, {0, 0, 300, 48}};
    const SurfaceOp lcd32 = PictureOp{SurfacePicture::LcdBackground, {0, 0, 240, 32}, {0, 0, 300, 32}};
    const SurfaceOp lcd20 = PictureOp{SurfacePicture::LcdBackgroundSmall, {0, 0, 240, 20}, {0, 0, 300, 20}};
    // Row 0 is shown as "1", names are padded to 16 characters, and the separator sits on the
    // row's last pixel line (47, 31 or 19). Selection changes only some colours; the label and ARP
    // colours stay the same.
    const std::vector<Case> cases = {
        {"program expanded",
         false,
         0,
         false,
         {lcd48, TextOp{"1", 6, 15, font(12, true), rgb(0xECB613)},
          TextOp{pName, 66, 15, font(12, true), rgb(0xF4F4F4)}, TextOp{"P7", 16, 42, font(11), rgb(0x8BB5E2)},
          TextOp{"ARP", 182, 42, font(10), rgb(0xE18324)}, TextOp{"UNI", 204, 42, font(10), rgb(0xCA9AF5)},
          TextOp{"BPM 120", 226, 42, font(10), rgb(0x51C7FF)}, LineOp{0, 47, 300, 47, sep}}},
        {"program expanded, selected",
         false,
         0,
         true,
         {FillOp{{0, 0, 300, 48}, rgb(0x0078D7)}, TextOp{"1", 6, 15, font(12, true), rgb(0xF0C646)},
          TextOp{pName, 66, 15, font(12, true), rgb(0xFFFFFE)}, TextOp{"P7", 16, 42, font(11), rgb(0x8BB5E2)},
          TextOp{"ARP", 182, 42, font(10), rgb(0xE18324)}, TextOp{"UNI", 204, 42, font(10), rgb(0xDDBFF9)},
          TextOp{"BPM 120", 226, 42, font(10), rgb(0xC4ECFF)}, LineOp{0, 47, 300, 47, sep}}},
        {"program names and categories",
         false,
         1,
         false,
         {lcd32, TextOp{"1", 6, 15, font(12), rgb(0xECB613)}, TextOp{pName, 66, 15, font(12), rgb(0xF4F4F4)},
          TextOp{"P7", 100, 28, font(11), rgb(0x8BB5E2)}, LineOp{0, 31, 300, 31, sep}}},
        {"program names only, selected",
         false,
         2,
         true,
         {FillOp{{0, 0, 300, 20}, rgb(0x0078D7)}, TextOp{"1", 6, 13, font(12), rgb(0xF0C646)},
          TextOp{pName, 66, 13, font(12), rgb(0xFFFFFE)}, LineOp{0, 19, 300, 19, sep}}},
        {"combo expanded: no badges, no tempo",
         true,
         0,
         false,
         {lcd48, TextOp{"1", 6, 15, font(12, true), rgb(0xECB613)},
          TextOp{cName, 66, 15, font(12, true), rgb(0xF4F4F4)}, TextOp{"C7", 16, 42, font(11), rgb(0x8BB5E2)},
          LineOp{0, 47, 300, 47, sep}}},
        {"combo names only",
         true,
         2,
         false,
         {lcd20, TextOp{"1", 6, 13, font(12), rgb(0xECB613)}, TextOp{cName, 66, 13, font(12), rgb(0xF4F4F4)},
          LineOp{0, 19, 300, 19, sep}}},
    };
    // The surface height is indexed by the view number, so it matches the row height passed to
    // each painter.
    const int heights[] = {48, 32, 20};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::RecordingSurface g(300, heights[c.view]);
        // A generic lambda is needed because P_LIB and C_LIB are different types; every case
        // paints row 0 of category 5.
        auto paint = [&](auto& lib) {
            if (c.view == 0) lib.f_ROW_BOX_exp(g, c.selected, 5, 0, 300, 48);
            if (c.view == 1) lib.f_ROW_BOX_ncat(g, c.selected, 5, 0, 300, 32);
            if (c.view == 2) lib.f_ROW_BOX_nn(g, c.selected, 5, 0, 300, 20);
        };
        if (c.combo)
            paint(Module_List::C_LIB);
        else
            paint(Module_List::P_LIB);
        // The whole op list is compared, so any extra, missing or reordered drawing call fails the
        // case.
        EXPECT_EQ(g.ops, c.ops);
    }
}

TEST_F(LibraryRows, NumbersBadgesAndLabelsFollowTheRowAndTheRecordsOwnByte) {
    auto& lib = Module_List::P_LIB;
    Bytes p(400, 0);
    p[95] = 1;
    // 127 more records make row 127 the 128th. Their category byte 200 has no label, and their
    // arpeggiator byte is 0, so only UNI is shown.
    for (int i = 1; i < 128; ++i) addAs(lib, p, "Uni", 200);
    test::RecordingSurface last(300, 48);
    lib.f_ROW_BOX_exp(last, false, 5, 127, 300, 48);
    const auto texts = last.texts();
    ASSERT_EQ(texts.size(), 4u) << "number, name, UNI and tempo; no label for byte 200, no ARP";
    EXPECT_EQ(texts[0].text, "128");
    EXPECT_EQ(texts[2].text, "UNI");
    // UNI stays at x 204 even when no ARP is drawn before it, so each badge has a fixed slot.
    EXPECT_EQ(texts[2].x, 204);

    // Row 0 is "Warm Pad", whose own byte is 7, so renaming label 7 must change the last text of
    // its next paint.
    lib.setLabel(7, "Renamed");
    test::RecordingSurface again(300, 32);
    lib.f_ROW_BOX_ncat(again, false, 5, 0, 300, 32);
    EXPECT_EQ(again.texts().back().text, "Renamed") << "a changed label shows at the next paint";

    // Row 5000 is past the end and category 40 is outside the store; both painters must still run
    // without throwing.
    test::RecordingSurface past(300, 48);
    EXPECT_NO_THROW(lib.f_ROW_BOX_exp(past, true, 5, 5000, 300, 48));
    EXPECT_NO_THROW(lib.f_ROW_BOX_nn(past, true, 40, 0, 300, 20));
    // Only the ops from the second call are last, so this checks that the out-of-range names-only
    // row still ends with its separator.
    EXPECT_TRUE(std::holds_alternative<LineOp>(past.ops.back())) << "the row is painted to its separator";
}

}  // namespace
}  // namespace vx
