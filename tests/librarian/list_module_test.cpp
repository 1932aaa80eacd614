// Selecting a program or combo: the current selection, the edit buffer and
// the messages to the instrument, in order.
#include <gtest/gtest.h>

#include "support/editor_fixture.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

class ListSelection : public test::EditorTest {};

// Bank 2, slot 5 is shown as "C:006": the bank as a letter counted from A, and the slot counted
// from one.
TEST_F(ListSelection, ChoosingAProgramLoadsACopyAndTellsTheInstrument) {
    DM::T4_PROG[2][5].SetData(test::counting(400, 77));
    // Channel index 1 puts the channel messages on the second MIDI channel, which is why the
    // status bytes below are 0xB1 and 0xC1.
    PM::CUR_CHANNEL = 1;
    List_Module::Select_Program(2, 5, true, true, true);
    EXPECT_EQ(PM::Cur_SBn, 2);
    EXPECT_EQ(PM::Cur_SPr, 5);
    const T4_Program& edit = DM::T4_PRGE[1];
    EXPECT_EQ(*edit.Data, *DM::T4_PROG[2][5].Data);
    // The edit buffer gets its own bytes rather than sharing the bank entry's buffer.
    EXPECT_NE(edit.Data, DM::T4_PROG[2][5].Data);
    EXPECT_EQ(edit.BnPr, "C:006");
    // Bank select on controller 0x20 comes first, then the program change, then one
    // system-exclusive message.
    EXPECT_EQ(wire(), (Bytes{0xB1, 0x20, 0x02, 0xC1, 0x05, 0xF0, 0x01, 0x26, 0x05, 0x02, 0x05, 0xF7}));
    EXPECT_EQ(events, (std::vector<std::string>{"list.Select_Program(2,5) after 0 bytes"}));
}

TEST_F(ListSelection, ChoosingAComboAlwaysSelectsBankZero) {
    DM::T4_COMB[0][7].SetData(test::counting(1024, 77));
    // A program bank of 3 must not carry over into the combo selection: the bank select below
    // still sends 0.
    PM::Cur_SBn = 3;
    List_Module::Select_Combo(7, true, true, true);
    EXPECT_EQ(PM::Cur_CPr, 7);
    EXPECT_EQ(*DM::T4_CMBE.Data, *DM::T4_COMB[0][7].Data);
    // Combo names carry no bank letter, so slot 7 becomes "008".
    EXPECT_EQ(DM::T4_CMBE.BnPr, "008");
    EXPECT_EQ(wire(), (Bytes{0xB0, 0x20, 0x00, 0xC0, 0x07, 0xF0, 0x01, 0x26, 0x21, 0x07, 0xF7}));
}

TEST_F(ListSelection, NoProgramOrNoFlagsChangesOnlyWhatIsAsked) {
    DM::T4_PROG[1][1].SetData(test::counting(400, 77));
    const Bytes edit = *DM::T4_PRGE[0].Data;
    // A slot of -1 on either side is ignored completely: the selection does not change and no
    // event is recorded.
    List_Module::Select_Program(1, -1, true, true, true);
    List_Module::Select_Combo(-1, true, true, true);
    EXPECT_EQ(PM::Cur_SBn, 0);
    EXPECT_EQ(PM::Cur_SPr, 0);
    EXPECT_TRUE(events.empty());

    // With all three flags false, only the current bank and slot move.
    List_Module::Select_Program(1, 1, false, false, false);
    EXPECT_EQ(PM::Cur_SBn, 1);
    EXPECT_EQ(PM::Cur_SPr, 1);
    EXPECT_EQ(*DM::T4_PRGE[0].Data, edit);
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_TRUE(views->log.empty());
}

}  // namespace
}  // namespace vx
