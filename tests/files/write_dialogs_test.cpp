// The write dialogs' pages without their windows: where the lists go for a
// page height, what the instrument page lists, and its write, end to end with
// the simulated instrument.
#include <gtest/gtest.h>

#include "files/write_dialogs.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/wire_messages.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using test::counting;

// Each expected slotHeight is rows × 22 + 2. For example, 488 under banks gives 15 rows and 332,
// while 100 gives 0 rows and the floor of 2. A negative height stops at that floor too instead of
// going below it.
TEST(WritePageLayouts, ListsShowWholeRowsAndNeverANegativeHeight) {
    struct Row {
        int height;
        bool underBanks;
        WritePageLayout expected;
    };
    const std::vector<Row> rows{
        {488, true, {60, 90, 150, 332, 15}}, {290, true, {60, 90, 150, 134, 6}}, {260, true, {60, 90, 150, 90, 4}},
        {100, true, {60, 90, 150, 2, 0}},    {488, false, {0, 0, 61, 420, 19}},  {290, false, {0, 0, 61, 222, 10}},
        {260, false, {0, 0, 61, 178, 8}},    {100, false, {0, 0, 61, 24, 1}},    {-50, false, {0, 0, 61, 2, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.height) + (r.underBanks ? " under banks" : " slots only"));
        const WritePageLayout l = r.underBanks ? WritePages::layoutUnderBanks(r.height)
                                               : WritePages::layoutSlotsOnly(r.height);
        EXPECT_EQ(l.bankTop, r.expected.bankTop);
        EXPECT_EQ(l.bankHeight, r.expected.bankHeight);
        EXPECT_EQ(l.slotTop, r.expected.slotTop);
        EXPECT_EQ(l.slotHeight, r.expected.slotHeight);
        EXPECT_EQ(l.rows, r.expected.rows);
    }
}

class WriteToInstrument : public test::IntakeFixture {
protected:
    // Each test gets a known edit program on channel 0 (400 bytes, category 2) and a known edit
    // combo (1024 bytes), then the message log is emptied so the set-up's traffic is not counted.
    void SetUp() override {
        IntakeFixture::SetUp();
        Program_Module::CUR_CHANNEL = 0;
        T4_Program p;
        p.SetData(counting(400, 21));
        p.SetName("Edit Program");
        p.SetCat(2);
        *DM::editProgram(0) = p;
        T4_Combo c;
        c.SetData(counting(1024, 22));
        c.SetName("Edit Combo");
        c.SetCat(2);
        DM::T4_CMBE = c;
        midi.clearLog();
    }
};

TEST_F(WriteToInstrument, TheSlotListsShowTheEditorsBanksAsStored) {
    // All 128 slots of bank 2 and of the combo bank are filled with counting data keyed by slot,
    // so the rows can be matched to the slots they stand for.
    for (long long i = 0; i < 128; ++i) {
        DM::bankProgram(2, i)->SetData(counting(400, static_cast<std::uint8_t>(i)));
        DM::bankCombo(i)->SetData(counting(1024, static_cast<std::uint8_t>(i)));
    }
    DM::bankProgram(2, 0)->SetName("  Lead");
    DM::bankProgram(2, 0)->SetCat(4);
    DM::bankCombo(127)->SetName("Last");
    const auto banks = WritePages::bankRows();
    ASSERT_EQ(banks.size(), 4u);
    EXPECT_EQ(banks[0], (std::array<std::string, 2>{"1", "BANK A"}));
    EXPECT_EQ(banks[3], (std::array<std::string, 2>{"4", "BANK D"}));

    const auto c = WritePages::programSlotRows(2);
    ASSERT_EQ(c.size(), 128u);
    // Rows carry the 1-based slot number, the name padded to 16 characters with its leading spaces
    // kept, and the category as Cat plus its number.
    EXPECT_EQ(c[0], (std::array<std::string, 3>{"C: 001", "  Lead          ", "Cat4"}));
    EXPECT_EQ(c[127][0], "C: 128");
    EXPECT_EQ(c[127][1], DM::bankProgram(2, 127)->Name());
    // Bank 4 lies past the four banks listed and -1 lies before them, so both give no rows.
    EXPECT_TRUE(WritePages::programSlotRows(4).empty());
    EXPECT_TRUE(WritePages::programSlotRows(-1).empty());

    const auto combos = WritePages::comboSlotRows();
    ASSERT_EQ(combos.size(), 128u);
    EXPECT_EQ(combos[0][0], "001");
    EXPECT_EQ(combos[127][0], "128");
    EXPECT_EQ(combos[127][1], "Last            ");
}

TEST_F(WriteToInstrument, ActionRenamesRecategorisesAndSendsTheEditBufferToTheSlot) {
    struct Row {
        std::string typed;
        std::string stored;  // the 16 name bytes
    };
    // Names are padded with spaces or cut to 16 bytes, and other byte values pass through
    // unchanged.
    const std::vector<Row> rows{
        {"20 characters long..", "20 characters lo"},
        {"abc", "abc             "},
        {"", "                "},
        {" bass", " bass           "},
        {std::string("\x01\xE9ta\x7F", 5), std::string("\x01\xE9ta\x7F", 5) + std::string(11, ' ')},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.typed);
        midi.clearLog();
        // Category 5, bank 1, slot 9: the header ends with the bank and slot given, and the
        // instrument keeps the 400-byte record with the name at bytes 184 to 199.
        ASSERT_TRUE(write_p::Action(r.typed, 5, 1, 9));
        auto sent = test::sentMessages(midi);
        ASSERT_EQ(sent.size(), 1u);
        const Bytes& m = sent[0].bytes;
        ASSERT_EQ(m.size(), 446u);
        EXPECT_EQ(Bytes(m.begin(), m.begin() + 6), (Bytes{0xF0, 0x01, 0x26, 0x02, 0x01, 0x09}));
        EXPECT_EQ(m.back(), 0xF7);
        const Bytes& kept = instrument->programs[1][9];
        ASSERT_EQ(kept.size(), 400u);
        EXPECT_EQ(std::string(kept.begin() + 184, kept.begin() + 200), r.stored);
        EXPECT_EQ(kept[ProgramKind::kCategoryPos], 5);
        const T4_Program* slot = DM::bankProgram(1, 9);
        EXPECT_EQ(slot->Name(), r.stored);
        EXPECT_EQ(slot->Cat(), 5);
        EXPECT_EQ(DM::editProgram(0)->Name(), r.stored);
        // The slot holds a different Data from the edit buffer, so the two are not one shared
        // block even though both carry the new name.
        EXPECT_NE(slot->Data, DM::editProgram(0)->Data);
    }

    midi.clearLog();
    // Combos have one bank, so only the slot is given, and 127 shows up as the last header byte,
    // 0x7F.
    ASSERT_TRUE(write_c::Action("abc", 5, 127));
    auto sent = test::sentMessages(midi);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].bytes.size(), 1177u);
    EXPECT_EQ(Bytes(sent[0].bytes.begin(), sent[0].bytes.begin() + 5), (Bytes{0xF0, 0x01, 0x26, 0x22, 0x7F}));
    EXPECT_EQ(std::string(instrument->combos[127].begin() + 184, instrument->combos[127].begin() + 200),
              "abc             ");
    EXPECT_EQ(instrument->combos[127][ComboKind::kCategoryPos], 5);
    EXPECT_EQ(DM::bankCombo(127)->Name(), "abc             ");
    EXPECT_NE(DM::bankCombo(127)->Data, DM::T4_CMBE.Data);
}

TEST_F(WriteToInstrument, WithoutABankOrSlotNothingIsRenamedOrSent) {
    // These snapshots let the test show that a refused write also leaves both edit buffers
    // unrenamed.
    const Bytes program = DM::editProgram(0)->GetData();
    const Bytes combo = DM::T4_CMBE.GetData();
    struct Row {
        long long bank, slot;
    };
    // Bank -1 or 4 and slot -1 or 128 fall outside the four banks of 128 slots, and each of them
    // is refused.
    for (const Row& r : std::vector<Row>{{-1, 9}, {1, -1}, {-1, -1}, {4, 0}, {0, 128}}) {
        EXPECT_FALSE(write_p::Action("new", 5, r.bank, r.slot)) << r.bank << " " << r.slot;
    }
    EXPECT_FALSE(write_c::Action("new", 5, -1));
    EXPECT_FALSE(write_c::Action("new", 5, 128));
    // No message reaches the instrument for any of the refused writes.
    EXPECT_TRUE(test::sentMessages(midi).empty());
    EXPECT_EQ(DM::editProgram(0)->GetData(), program);
    EXPECT_EQ(DM::T4_CMBE.GetData(), combo);
}

}  // namespace
}  // namespace vx
