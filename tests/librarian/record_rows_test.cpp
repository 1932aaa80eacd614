// What the record row painters draw: the exact operations on a recording
// surface, for both kinds of record, every kind of row and both states.
#include "librarian/record_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "records/record_fixture.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "support/recording_surface.h"

namespace vx {
namespace {

using test::FillOp;
using test::LineOp;
using test::PictureOp;
using test::RecordingSurface;
using test::SurfaceOp;
using test::TextOp;

// Builds an expected text operation in the System face, so each case gives only the string, x,
// baseline, point size, weight and colour.
TextOp text(const std::string& s, int x, int baseline, int size, bool bold, Rgb colour) {
    return TextOp{s, x, baseline, TextStyle{"System", size, bold}, colour};
}

// Background, texts and separator, as every row paints them.
std::vector<SurfaceOp> frame(bool selected, bool nameOnly, int w, int h, const std::vector<TextOp>& texts) {
    std::vector<SurfaceOp> ops;
    // A selected row is filled over its full w by h, black in the name-only layout and blue (0,
    // 120, 215) otherwise; an unselected row stretches the 240-pixel-wide LCD background picture
    // over the same area instead.
    if (selected)
        ops.push_back(FillOp{{0, 0, w, h}, nameOnly ? Rgb{0, 0, 0} : Rgb{0, 120, 215}});
    else
        ops.push_back(PictureOp{SurfacePicture::LcdBackground, {0, 0, 240, h}, {0, 0, w, h}});
    // Texts sit between background and separator in the order the painter issues them, because the
    // whole operation list is compared for equality.
    ops.insert(ops.end(), texts.begin(), texts.end());
    // The separator is the row's bottom pixel line in grey 143: for h = 48 it runs at y = 47 from
    // x = 0 to x = w.
    ops.push_back(LineOp{0, h - 1, w, h - 1, {143, 143, 143}});
    return ops;
}

// Chooses the selected or unselected colour, so one case list serves both states.
Rgb pick(bool selected, Rgb s, Rgb u) { return selected ? s : u; }

class RecordRows : public test::RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        // Par_Arp_onoff is set to 104, the same offset at which the block below stores its
        // arpeggiator switch; the status test writes its arpeggiator value there as well.
        Parameter_Module::Par_Arp_onoff = 104;
        // Program category 3 and combo category 4 get the labels the painters are expected to draw
        // as "Pads" and "Splits".
        Module_List::P_LIB.Cat_Label[3] = "Pads";
        Module_List::C_LIB.Cat_Label[4] = "Splits";

        // A zeroed 400-byte program block; only the offsets set below differ from zero.
        Bytes p(400, 0);
        p[100] = 1;    // A-B mode: stacked
        p[104] = 1;    // arpeggiator on
        p[95] = 1;     // unison
        p[101] = 120;  // tempo
        p[117] = 3;    // category
        program.SetData(p);
        program.SetName("Warm Pad");  // trailing blanks stay

        combo.SetData(Bytes(1024, 0));
        combo.SetName("ABCDEFGHIJKLMNOP");  // 16 characters, never shortened
        // Voices sit at bases 768, 1024 and 1280; the expanded combo row draws them as
        // 16-character blank-padded lines at baselines 14, 28 and 42.
        combo.SetVoiceName(768, "Bass");
        combo.SetVoiceName(1024, "Lead");
        combo.SetVoiceName(1280, "Strings");
        combo.SetCat(4);
    }

    T4_Program program;
    T4_Combo combo;
};

TEST_F(RecordRows, EveryPainterDrawsItsTextsInPlaceSizeAndColour) {
    const std::string pName = "Warm Pad        ";
    const std::string cName = "ABCDEFGHIJKLMNOP";
    // Each case is checked once selected and once unselected; only the colours picked below change
    // with the state.
    for (bool sel : {true, false}) {
        const Rgb label = pick(sel, {240, 198, 70}, {236, 182, 19});
        const Rgb name = pick(sel, {255, 255, 254}, {244, 244, 244});
        const Rgb cat{139, 181, 226};
        const Rgb second = pick(sel, {247, 247, 247}, {198, 236, 244});
        struct Case {
            const char* painter;
            std::function<void(RecordingSurface&)> paint;
            int w, h;
            std::vector<SurfaceOp> expected;
        };
        // Program labels join a bank letter to the row plus one padded to three digits: bank 2 row
        // 0 gives "C: 001" and bank 0 row 41 gives "A: 042". A combo label is the row plus one
        // alone, so row 5 gives "6". On a 300-wide row the program status texts sit at w - 106, w
        // - 78, w - 54 and w - 30, that is 194, 222, 246 and 270. In name-only rows the names drop
        // to baseline 13.
        const Case cases[] = {
            {"program expanded", [&](auto& g) { program.ROW_DRAW_exp(sel, 2, 0, g); }, 300, 48,
             frame(sel, false, 300, 48,
                   {text("C: 001", 6, 15, 12, true, label), text(pName, 50, 15, 12, true, name),
                    text("Pads", 8, 42, 11, false, cat),
                    text("STK", 194, 42, 10, false, pick(sel, {0, 0, 1}, {222, 216, 86})),
                    text("ARP", 222, 42, 10, false, {225, 131, 36}),
                    text("UNI", 246, 42, 10, false, pick(sel, {221, 191, 249}, {202, 154, 245})),
                    text("120", 270, 42, 10, false, pick(sel, {196, 236, 255}, {81, 199, 255}))})},
            {"program name and category", [&](auto& g) { program.ROW_DRAW_ncat(sel, 0, 41, g); }, 250, 32,
             frame(sel, false, 250, 32,
                   {text("A: 042", 6, 15, 12, false, label), text(pName, 50, 15, 12, false, name),
                    text("Pads", 100, 28, 11, false, cat)})},
            {"program name only", [&](auto& g) { program.ROW_DRAW_nn(sel, 3, 127, g); }, 200, 20,
             frame(sel, true, 200, 20,
                   {text("D: 128", 6, 13, 12, false, label), text(pName, 50, 13, 12, false, name)})},
            {"combo expanded", [&](auto& g) { combo.ROW_DRAW_exp(sel, 2, 5, g); }, 320, 48,
             frame(sel, false, 320, 48,
                   {text("6", 6, 15, 12, true, label), text(cName, 32, 15, 12, true, name),
                    text("Splits", 8, 42, 11, false, cat), text("Bass            ", 200, 14, 10, false, second),
                    text("Lead            ", 200, 28, 10, false, second),
                    text("Strings         ", 200, 42, 10, false, second)})},
            {"combo name and category", [&](auto& g) { combo.ROW_DRAW_ncat(sel, 0, 0, g); }, 250, 32,
             frame(sel, false, 250, 32,
                   {text("1", 6, 15, 12, false, label), text(cName, 32, 15, 12, false, name),
                    text("Splits", 100, 28, 11, false, cat)})},
            {"combo name only", [&](auto& g) { combo.ROW_DRAW_nn(sel, 1, 9, g); }, 200, 20,
             frame(sel, true, 200, 20, {text("10", 6, 15, 12, false, label), text(cName, 32, 13, 12, false, name)})},
        };
        // Each painter draws onto a fresh recording surface of the case's size, and that surface's
        // width and height are what it paints to.
        for (const auto& c : cases) {
            RecordingSurface g(c.w, c.h);
            c.paint(g);
            EXPECT_EQ(g.ops, c.expected) << c.painter << (sel ? " selected" : " unselected");
        }
    }
}

TEST_F(RecordRows, RowLabels) {
    struct Case {
        long long bank, row;
        const char* label;
        int nameOnlyBaseline;
    };
    // A bank outside 0 to 3 drops the letter, so bank 4 row 9 gives "10". In these cases the
    // name-only label baseline is 13 for a non-negative bank and 15 for a negative one; it is 15
    // in the other layouts.
    const Case programs[] = {{2, 0, "C: 001", 13}, {-1, -1, "0", 15}, {4, 9, "10", 13}, {-7, 127, "128", 15}};
    for (const auto& c : programs) {
        for (int kind = 0; kind < 3; ++kind) {
            RecordingSurface g(300, 48);
            paintRow(program, static_cast<RowKind>(kind), false, c.bank, c.row, g);
            // The label is the first text drawn in every layout.
            const auto label = g.texts().front();
            EXPECT_EQ(label.text, c.label) << c.bank << "/" << c.row;
            EXPECT_EQ(label.baseline, static_cast<RowKind>(kind) == RowKind::NameOnly ? c.nameOnlyBaseline : 15);
        }
    }
    // A combo label is the row plus one whatever the bank, even -1 or 99, with baseline 15 in
    // every layout.
    for (long long bank : {-1LL, 0LL, 3LL, 99LL})
        for (int kind = 0; kind < 3; ++kind) {
            RecordingSurface g(300, 48);
            paintRow(combo, static_cast<RowKind>(kind), true, bank, 127, g);
            EXPECT_EQ(g.texts().front().text, "128") << bank;
            EXPECT_EQ(g.texts().front().baseline, 15);
        }
}

TEST_F(RecordRows, ExpandedProgramStatusTexts) {
    // Byte 100 picks the A-B mode text (0 NOR, 1 STK, 2 SPL, 3 and 255 none). A nonzero byte 104
    // gives ARP, otherwise a nonzero byte 106 gives SEQ. Any nonzero byte 95 shows UNI, and byte
    // 101 is drawn as the tempo.
    struct Case {
        std::uint8_t arp, seq, uni, abMode, tempo;
        const char* at78;  // "" for nothing drawn
        bool uniShown;
        const char* abText;
    };
    // SEQ follows the record's sequencer switch; the arpeggiator wins over it.
    const Case cases[] = {
        {1, 1, 0, 0, 0, "ARP", false, "NOR"},
        {0, 1, 1, 2, 250, "SEQ", true, "SPL"},
        {0, 0, 0, 3, 30, "", false, ""},
        {200, 0, 9, 255, 7, "ARP", true, ""},
    };
    for (const auto& c : cases) {
        Bytes b = program.GetData();
        b[104] = c.arp;
        b[106] = c.seq;
        b[95] = c.uni;
        b[100] = c.abMode;
        b[101] = c.tempo;
        program.SetData(b);
        // On a width of 400 the status texts land at 294, 322, 346 and 370, the same offsets from
        // the right edge as on a 300-wide row.
        RecordingSurface g(400, 48);
        program.ROW_DRAW_exp(false, 0, 0, g);
        // Texts on the status line are keyed by x, so a missing, extra or moved text shows up as a
        // map difference.
        std::map<int, std::string> atBaseline42;
        for (const auto& t : g.texts())
            if (t.baseline == 42) atBaseline42[t.x] = t.text;
        // The category and the tempo appear in every case; a tempo of 7 is drawn as "7", with no
        // padding.
        std::map<int, std::string> expected{{8, "Pads"}, {370, std::to_string(c.tempo)}};
        if (*c.abText) expected[294] = c.abText;
        if (*c.at78) expected[322] = c.at78;
        if (c.uniShown) expected[346] = "UNI";
        EXPECT_EQ(atBaseline42, expected) << int(c.arp) << "/" << int(c.seq) << "/" << int(c.abMode);
    }
}

// A fractional surface size is truncated: 300.9 by 48.7 paints as 300 by 48, so the separator is
// at y = 47 and the tempo at 300 - 30 = 270.
TEST_F(RecordRows, SurfaceSizesDropTheirFractions) {
    RecordingSurface g(300.9, 48.7);
    program.ROW_DRAW_exp(true, 0, 0, g);
    EXPECT_EQ(std::get<FillOp>(g.ops.front()).area, (SurfaceRect{0, 0, 300, 48}));
    EXPECT_EQ(std::get<LineOp>(g.ops.back()), (LineOp{0, 47, 300, 47, {143, 143, 143}}));
    EXPECT_EQ(g.texts().back().x, 270);
}

TEST_F(RecordRows, NamesAreDrawnAsTheirBytes) {
    const std::string raw{'\x01', 'A', '\xE9', '\xFF', '\x00', 'Z', ' ', ' ',
                          '\x7F', 'a', 'b',    'c',    'd',    'e', ' ', ' '};
    Bytes b = program.GetData();
    // The 16 bytes at offset 184 are the program's name; they are copied in as they stand,
    // including control bytes, a zero byte and high bytes.
    std::copy(raw.begin(), raw.end(), b.begin() + 184);
    program.SetData(b);
    RecordingSurface g(300, 20);
    program.ROW_DRAW_nn(false, 0, 0, g);
    // Text 0 is the label and text 1 the name, which must come back byte for byte, cut neither at
    // the zero byte nor at the trailing blanks.
    EXPECT_EQ(g.texts().at(1).text, raw);
}

// Records that never got a data block make every painter throw MissingObjectError. The surface
// must still be empty, so the check comes before the background is drawn.
TEST_F(RecordRows, ARecordWithoutABlockRaisesBeforeDrawing) {
    T4_Program p;
    T4_Combo c;
    for (int kind = 0; kind < 3; ++kind) {
        RecordingSurface g(300, 48);
        EXPECT_THROW(paintRow(p, static_cast<RowKind>(kind), false, 0, 0, g), MissingObjectError);
        EXPECT_THROW(paintRow(c, static_cast<RowKind>(kind), true, 0, 0, g), MissingObjectError);
        EXPECT_TRUE(g.ops.empty());
    }
}

// List rows take the layout named for a height of 20, 32 or 48; any other height, such as 60 or 0,
// falls back to names and category. Drag pictures use the expanded layout for those other heights
// instead.
TEST(RowKinds, ListsAndDragPicturesChooseByHeight) {
    struct Case {
        long long height;
        RowKind list, drag;
    };
    const Case cases[] = {{20, RowKind::NameOnly, RowKind::NameOnly},
                          {32, RowKind::NameCategory, RowKind::NameCategory},
                          {48, RowKind::Expanded, RowKind::Expanded},
                          {60, RowKind::NameCategory, RowKind::Expanded},
                          {0, RowKind::NameCategory, RowKind::Expanded}};
    for (const auto& c : cases) {
        EXPECT_EQ(listRowKind(c.height), c.list) << c.height;
        EXPECT_EQ(dragRowKind(c.height), c.drag) << c.height;
    }
}

}  // namespace
}  // namespace vx
