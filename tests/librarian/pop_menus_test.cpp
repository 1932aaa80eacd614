// The shared pop-up menus: which index a list menu answers, and what the
// category menu changes for each target code.
#include <gtest/gtest.h>

#include "files/write_dialogs.h"
#include "librarian/pop_menus.h"
#include "librarian/renwin.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "transfer/list_module.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

class PopMenus : public test::IntakeFixture {};

TEST_F(PopMenus, PopMenuAnswersTheChosenEntryOrMinusOne) {
    const std::vector<std::string> items{"Copy", "-", "Paste"};
    struct {
        int scripted, expected;
    } const rows[] = {{0, 0}, {2, 2}, {-1, -1}, {1, -1}, {3, -1}, {-7, -1}};
    for (const auto& r : rows) {
        dialogs.answerMenu(r.scripted);
        EXPECT_EQ(Program_Module::PopMenu(items, 40, 50), r.expected) << r.scripted;
    }
    EXPECT_EQ(dialogs.asked().back().kind, "menu");
    // The menu is asked for with its position given as "40,50".
    EXPECT_EQ(dialogs.asked().back().text, "40,50");
    EXPECT_EQ(dialogs.asked().back().options, items);

    dialogs.answerMenu(0);
    // An empty list answers -1 even when the scripted answer is 0.
    EXPECT_EQ(Program_Module::PopMenu({}, 0, 0), -1);
    dialogs.answerMenu(0);
    EXPECT_EQ(Program_Module::PopMenu({"-x", "-"}, 0, 0), 0);  // only the exact "-" is a separator
}

TEST_F(PopMenus, CategoryPopAppliesTheChoiceToEachTarget) {
    // The stored program at bank 2, slot 9 and the stored combo at slot 4 are given known contents
    // for the "BN" and "CN" targets.
    DM::T4_PROG[2][9].SetData(Bytes(400, 0));
    DM::T4_PROG[2][9].SetName("Stored");
    DM::T4_COMB[0][4].SetData(Bytes(1024, 0));
    struct Row {
        const char* code;
        std::function<void()> check;
    };
    const Row rows[] = {
        {"RN",
         [] {
             EXPECT_EQ(renwin::categX, 5);
             EXPECT_EQ(renwin::Categ, "Cat5");
         }},
        {"WRP",
         [] {
             // "WRP" sets the category in both program write dialogs and leaves the combo write
             // dialog's category at 0.
             EXPECT_EQ(write_p::WriteProg.categX, 5);
             EXPECT_EQ(write_p::WritePhan.categX, 5);
             EXPECT_EQ(write_p::WritePhan.Categ, "Cat5");
             EXPECT_EQ(write_c::WriteProg.categX, 0);
         }},
        {"WRC",
         [] {
             EXPECT_EQ(write_c::WriteProg.Categ, "Cat5");
             EXPECT_EQ(write_c::WritePhan.categX, 5);
         }},
        {"ED",
         [&] {
             // "ED" stores the category at offset 117 of the edit buffer and sends it as NRPN 117.
             EXPECT_EQ(DM::T4_PRGE[0].Data->at(117), 5);
             EXPECT_EQ(instrument->nrpnChanges().back(), (test::SimulatedInstrument::Nrpn{0, 117, 5}));
         }},
        {"CD",
         [&] {
             // "CD" stores at the same offset 117 but sends NRPN 629.
             EXPECT_EQ(DM::T4_CMBE.Data->at(117), 5);  // routed as 629
             EXPECT_EQ(DM::T4_CMBE.Cat(), 5);          // and the record's own category
             EXPECT_EQ(instrument->nrpnChanges().back(), (test::SimulatedInstrument::Nrpn{0, 629, 5}));
         }},
        {"BN",
         [&] {
             EXPECT_EQ(DM::T4_PROG[2][9].Cat(), 5);
             // Loaded into the edit buffer through the intake, sent, stored by the instrument, selected.
             EXPECT_EQ(*DM::T4_PRGE[0].Data, *DM::T4_PROG[2][9].Data);
             // The edit buffer receives equal bytes in a separate buffer, not the stored slot's
             // own data.
             EXPECT_NE(DM::T4_PRGE[0].Data, DM::T4_PROG[2][9].Data);
             EXPECT_EQ(instrument->programs[2][9][117], 5);
             // The last message the instrument received has the 446-byte length of a program data
             // message.
             EXPECT_EQ(instrument->received().back().size(), 446u);
             ASSERT_EQ(noticesOf(List_Module::kSelectProgramTopic).size(), 1u);
             EXPECT_EQ(noticesOf(List_Module::kSelectProgramTopic)[0].index, 2);
             EXPECT_EQ(noticesOf(List_Module::kSelectProgramTopic)[0].value, 9);
         }},
        {"CN",
         [&] {
             EXPECT_EQ(DM::T4_COMB[0][4].Cat(), 5);
             EXPECT_EQ(instrument->combos[4], *DM::T4_COMB[0][4].Data);
             ASSERT_EQ(noticesOf(List_Module::kSelectComboTopic).size(), 1u);
             EXPECT_EQ(noticesOf(List_Module::kSelectComboTopic)[0].value, 4);
         }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        notices.clear();
        dialogs.answerMenu(5);
        // Only "CN" addresses combo slot 4 of bank 0; every other code is called with bank 2 and
        // slot 9.
        const bool combo = std::string(r.code) == "CN";
        // The combo edit buffer's display offers "CD" in combo mode.
        Program_Module::Doviz_Mode = std::string(r.code) == "CD" ? Program_Module::kComboMode
                                                                 : Program_Module::kProgramMode;
        Program_Module::CategoryPop(r.code, combo ? 0 : 2, combo ? 4 : 9);
        clock.advance(10);
        r.check();
        const auto& menu = dialogs.asked().back();
        EXPECT_EQ(menu.text, "cursor");
        // The category menu is shown at "cursor" and offers 24 entries, "Cat0" to "Cat23".
        ASSERT_EQ(menu.options.size(), 24u);
        EXPECT_EQ(menu.options[23], "Cat23");
    }
}

TEST_F(PopMenus, NothingChangesForAnUnknownCodeOrADismissedMenu) {
    const Bytes program = *DM::T4_PRGE[0].Data;
    // Unknown codes, the lower-case "ed", and a dismissed menu (answer -1) must all leave
    // everything unchanged.
    for (auto [code, answer] : {std::pair{"XX", 5}, {"", 5}, {"ed", 5}, {"ED", -1}, {"RN", -1}}) {
        dialogs.answerMenu(answer);
        Program_Module::CategoryPop(code, 0, 0);
    }
    EXPECT_EQ(*DM::T4_PRGE[0].Data, program);
    EXPECT_EQ(renwin::categX, 0);
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(PopMenus, WhileBusyTheEditBufferCategoryIsStoredButNotSent) {
    // With GONOT set, the "ED" choice still changes the edit buffer, but no MIDI goes out.
    Declarations::GONOT = true;
    dialogs.answerMenu(7);
    Program_Module::CategoryPop("ED", 0, 0);
    EXPECT_EQ(DM::T4_PRGE[0].Data->at(117), 7);
    EXPECT_TRUE(midi.sent().empty());
}

}  // namespace
}  // namespace vx
