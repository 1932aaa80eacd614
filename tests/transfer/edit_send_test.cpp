// Auditions through the instrument's edit buffer, the combo bank push and the
// three-button question.
#include <gtest/gtest.h>

#include "support/editor_fixture.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// Checks ZZZZZ's edit-buffer sends, the combo bank push and the three-button question. An audition
// builds its dump in DM::MIDIOutXBuffer, updates the editor's views before any byte leaves, and
// then puts those same bytes on the wire. It copies the source into the edited part's buffer only
// when asked. The push replaces a DM::T4_COMB slot with a new record. MOKBox writes the pressed
// button into DM::OKSelect. The fixture supplies midi, views, instrument, dialogs and wire().
class EditSend : public test::EditorTest {};

// Six cases cross three choices: program or combo, a separate source or the edit buffer itself,
// and loading to edit or not. Each case checks the built message, the wire, the first view call
// and the instrument's copy.
TEST_F(EditSend, AnAuditionLandsInBothEditBuffersAndStartsNoOnLineTest) {
    struct Case {
        const char* what;
        bool combo;
        bool ownEditBuffer;  // the current edit buffer itself is passed
        // When false, the edit buffer must keep the bytes it held before the send.
        bool toEdit;
        // The first views-log line must start with this prefix: the names call when loading to
        // edit, the Set_Prg call when not.
        const char* firstView;
    };
    const Case cases[] = {
        {"program to edit", false, false, true, "PRX.LCD_P_Set_Names(B:003,"},
        {"program, name only", false, false, false, "PRX.LCD_P_Set_Prg("},
        {"program edit buffer itself", false, true, true, "PRX.LCD_P_Set_Names(B:003,"},
        {"combo to edit", true, false, true, "CRX.LCD_C_Set_Names(006,"},
        {"combo, name only", true, false, false, "CRX.LCD_C_Set_Prg("},
        {"combo edit buffer itself", true, true, true, "CRX.LCD_C_Set_Names(006,"},
    };
    // CUR_CHANNEL 1 makes DM::T4_PRGE[1] the edited part, so editP is index 1 and part 0 is
    // checked unchanged after the loop.
    PM::CUR_CHANNEL = 1;
    // Bank 1, program 2 and combo 5 show in the prefixes as B:003 and 006: the bank as a letter
    // and each number plus one.
    PM::Cur_SBn = 1;
    PM::Cur_SPr = 2;
    PM::Cur_CPr = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        midi.clearSent();
        views->log.clear();
        DM::MIDIOutXBuffer.clear();
        T4_Program program = test::withBlock<T4_Program>(test::counting(400, 40));
        program.SetName("Audition");
        T4_Combo combo = test::withBlock<T4_Combo>(test::counting(1024, 50));
        combo.SetName("Combo Audition");
        T4_Program& editP = DM::T4_PRGE[1];
        T4_Combo& editC = DM::T4_CMBE;
        // With ownEditBuffer, source and destination are the same object, so loading to edit must
        // not lose the bytes it copies from.
        const T4_Program& sourceP = c.ownEditBuffer ? editP : program;
        const T4_Combo& sourceC = c.ownEditBuffer ? editC : combo;
        // Snapshot taken before the send, so the name-only cases can show the buffer unchanged.
        const Bytes before = c.combo ? *editC.Data : *editP.Data;
        const Block sourceBlock = c.combo ? sourceC.Data : sourceP.Data;
        const Bytes source = *sourceBlock;
        // Built with the same formatter before sending. A combo dump is 1176 bytes and a program
        // dump 444.
        const Bytes expected = c.combo ? ZZZZZ::Format_Doviz_Combo_Edit(sourceC)
                                       : ZZZZZ::Format_Doviz_Program_Edit(sourceP);
        ASSERT_EQ(expected.size(), c.combo ? 1176u : 444u);
        // The editor's side is shown before anything leaves.
        std::size_t wireAtFirstView = 99;
        views->overview->afterCall = [&] {
            if (wireAtFirstView == 99) wireAtFirstView = wire().size();
        };

        if (c.combo)
            ZZZZZ::Send_Edit_Combo(sourceC, c.toEdit);
        else
            ZZZZZ::Send_Edit_Program(sourceP, c.toEdit);

        EXPECT_EQ(DM::MIDIOutXBuffer, expected);
        EXPECT_EQ(wire(), expected);
        // Zero bytes on the wire at the first overview call shows that the views were updated
        // before sending.
        EXPECT_EQ(wireAtFirstView, 0u);
        ASSERT_FALSE(views->log.empty());
        // rfind at position 0 is a starts-with test.
        EXPECT_EQ(views->log.front().rfind(c.firstView, 0), 0u) << views->log.front();
        const Block editBlock = c.combo ? editC.Data : editP.Data;
        EXPECT_EQ(*editBlock, c.toEdit ? source : before);
        if (c.toEdit) {
            // Compares Block handles, not bytes. Loading must give the edit buffer a block of its
            // own, even when the source is that buffer.
            EXPECT_NE(editBlock, sourceBlock) << "the edit buffer holds its own copy";
        }
        if (c.combo) {
            EXPECT_EQ(instrument->comboEdit, source);
        } else {
            // Program dumps are compared through keptByInstrument; combos are compared as sent.
            EXPECT_EQ(instrument->programEdit, test::keptByInstrument(source));
        }
        EXPECT_EQ(EditX::TimerONLINE, 0) << "no on-line test";
        EXPECT_FALSE(Declarations::GONOT);
        // The hook captures wireAtFirstView by reference, so it is cleared before that local goes
        // out of scope.
        views->overview->afterCall = nullptr;
    }
    // The other parts' edit buffers never change.
    EXPECT_EQ(*DM::T4_PRGE[0].Data, test::counting(400, 0));
}

// A view callback overwrites DM::MIDIOutXBuffer during the send. The wire must still carry the
// dump built before the views ran.
TEST_F(EditSend, TheMessageBuiltIsSentEvenWhenShowingBuildsAnother) {
    T4_Program program = test::withBlock<T4_Program>(test::counting(400, 40));
    const Bytes expected = ZZZZZ::Format_Doviz_Program_Edit(program);
    views->pea[0]->afterCall = [] { DM::MIDIOutXBuffer = Bytes{0xF0, 0x01, 0x26, 0x06, 0xF7}; };
    ZZZZZ::Send_Edit_Program(program, true);
    EXPECT_EQ(wire(), expected);
}

// PUSHcb writes into DM::T4_COMB[0][index] a new record holding its own copy of the bytes, so BnPr
// and PM_FLT start reset. The bank argument is ignored.
TEST_F(EditSend, TheComboPushStoresANewRecordWithACopy) {
    T4_Combo combo = test::withBlock<T4_Combo>(test::counting(1024, 3));
    T4_Combo& slot = DM::T4_COMB[0][9];
    slot.SetData(test::counting(1024, 99));
    slot.BnPr = "010";
    slot.PM_FLT[4] = true;

    ZZZZZ::PUSHcb(combo, 3, 9);
    (*combo.Data)[0] ^= 0xFF;  // later changes to the source stay out of the slot

    EXPECT_EQ(*slot.Data, test::counting(1024, 3));
    EXPECT_EQ(slot.BnPr, "") << "a new record, not the old one with new bytes";
    EXPECT_FALSE(slot.PM_FLT[4]);
    EXPECT_FALSE(DM::T4_COMB[3][9].Data) << "the bank argument is not used";

    // The slot pushed onto itself keeps its bytes.
    ZZZZZ::PUSHcb(slot, 0, 9);
    // Pushing a slot onto itself must keep its data rather than clearing it before the copy.
    EXPECT_EQ(*slot.Data, test::counting(1024, 3));
    // A slot outside the bank is left alone; the program push does nothing.
    ZZZZZ::PUSHcb(combo, 0, 128);
    // PUSHpr leaves DM::T4_PROG untouched, and neither push sends MIDI or calls a view.
    ZZZZZ::PUSHpr(DM::T4_PRGE[0], 0, 5);
    EXPECT_FALSE(DM::T4_PROG[0][5].Data);
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_TRUE(views->log.empty());
}

// Each answer 0..2 picks Cancel, OK or NO and lands in DM::OKSelect. Every text is asked in the
// editor's own three-answer style.
TEST_F(EditSend, TheQuestionBoxLeavesThePressedButtonInOKSelect) {
    const std::string texts[] = {"Would you like to save changes to the  Zezu4  Bank?",
                                 "Data not received or received incomplete - request again?",
                                 "Sort programs into corresponding library categories?"};
    // Starting at 2 means the first answer, 0, must overwrite it.
    DM::OKSelect = 2;
    for (int answer : {0, 1, 2}) {
        dialogs.answer(answer);
        ZZZZZ::MOKBox(texts[answer]);
        EXPECT_EQ(DM::OKSelect, answer);
    }
    ASSERT_EQ(dialogs.asked().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialogs.asked()[i].text, texts[i]);
        EXPECT_EQ(dialogs.asked()[i].options, (std::vector<std::string>{"&Cancel", "&OK", "&NO"}));
        EXPECT_EQ(dialogs.asked()[i].style, AskStyle::ThreeAnswers) << "the editor's own box";
    }
    // A box closed some other way is no OK.
    DM::OKSelect = 1;
    dialogs.answer(-1);
    ZZZZZ::MOKBox("Sort bank programs into corresponding library categories?");
    EXPECT_EQ(DM::OKSelect, 0);
}

}  // namespace
}  // namespace vx
