// The value-entry pop-up's logic: what it lists and preselects for a step,
// where it stands, and which picks and typed texts write a step.
#include "sequencer/combo_win.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "params/view_registry.h"
#include "support/intake_fixture.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Loads flags and labels, shows layer 0, and sets screen bounds whose origin, 200 by 150, the
// placement checks add to the label's point.
class ValuePopUp : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        Declarations::InitFlags();
        Declarations::LoadLabels();
        Program_Module::Layer_ID = 0;
        EditX::hooks.Bounds = [] { return EditX::Place{200, 150, 1148}; };
    }
    // stepByte reads a stored step byte by base and step index. nrpnCount counts the NRPN changes
    // the fixture's instrument has received.
    std::uint8_t stepByte(int base, int k) const { return *Seq_Module::stepByte(base, k); }
    std::size_t nrpnCount() const { return instrument->nrpnChanges().size(); }

    ComboWinModel pop;
};

TEST_F(ValuePopUp, OpeningListsEveryValuePreselectsTheStepAndWritesNothing) {
    struct Row {
        const char* kind;
        int value, selected;
    };
    // Kinds S and K both list 126 rows, values 0 to 125. A stored value of 126 or more has no row,
    // so nothing is preselected (-1).
    for (const Row& r : {Row{"S", 0, 0}, Row{"S", 64, 64}, Row{"S", 125, 125}, Row{"S", 126, -1}, Row{"S", 127, -1},
                         Row{"S", 200, -1}, Row{"K", 48, 48}, Row{"K", 127, -1}}) {
        SCOPED_TRACE(std::string(r.kind) + " " + std::to_string(r.value));
        Seq_Module::SEQ_PARM[21] = r.value;
        const Bytes before = *DM::T4_PRGE[0].Data;
        const auto fill = pop.ShowMe(r.kind, 21, 500, 300, 768);
        ASSERT_EQ(fill.rows.size(), 126u);
        EXPECT_EQ(fill.selected, r.selected);
        EXPECT_EQ(pop.TyPeX, r.kind);
        EXPECT_EQ(pop.PIndex, 21);
        EXPECT_EQ(pop.LayerID, 768);
        // Its top right corner at the label's point on the screen.
        EXPECT_EQ(fill.left, 200 + 500 - 91);
        EXPECT_EQ(fill.top, 150 + 300);
        // Opening must change neither the program block nor the parameter value, and must send
        // nothing, even after the clock moves on.
        EXPECT_EQ(*DM::T4_PRGE[0].Data, before);
        EXPECT_EQ(Seq_Module::SEQ_PARM[21], r.value);
    }
    clock.advance(100);
    EXPECT_TRUE(instrument->nrpnChanges().empty());
    const auto numbers = pop.ShowMe("S", 0, 0, 0, 0);
    EXPECT_EQ(numbers.rows[0], "0");
    EXPECT_EQ(numbers.rows[125], "125");
    // Note rows name each value as the grid does: two values a semitone.
    const auto notes = pop.ShowMe("K", 0, 0, 0, 0);
    EXPECT_EQ(notes.rows[0], "C0");
    EXPECT_EQ(notes.rows[24], "C1");
    EXPECT_EQ(notes.rows[25], "C1+");
    // Row 125 is 62 semitones above C0, which is D5, and it is odd, so it gets a '+'.
    EXPECT_EQ(notes.rows[125], "D5+");
    EXPECT_TRUE(pop.ShowMe("P", 0, 0, 0, 0).rows.empty());
}

TEST_F(ValuePopUp, APickOrATypedNumberWritesTheStepOnlyWhenItIsAStepValue) {
    struct Row {
        const char* kind;
        int row;
        const char* text;
        bool busy;
        int written;  // -1: nothing
    };
    // For S the typed text decides: a whole number from 0 to 125 after leading spaces, with any
    // fraction dropped ("12.7" writes 12). Empty text, letters, negatives, 126 or a number too
    // large writes nothing. For K the row decides and the text is ignored. Row -1, kind P, or a
    // set GONOT writes nothing.
    const std::vector<Row> rows = {
        {"S", 3, "99", false, 99},  {"S", 3, "130", false, -1}, {"S", 3, "12.7", false, 12},
        {"S", 3, "abc", false, -1}, {"S", 3, "", false, -1},    {"S", 3, "-5", false, -1},
        {"S", 3, " 7", false, 7},   {"S", 3, "126", false, -1}, {"S", 3, "99999999999999999999", false, -1},
        {"K", 1, "C5", false, 1},   {"K", 125, "", false, 125}, {"S", -1, "50", false, -1},
        {"K", -1, "x", false, -1},  {"S", 3, "99", true, -1},   {"P", 3, "99", false, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " row " + std::to_string(r.row) + " '" + r.text + "'");
        Seq_Module::SEQ_PARM[37] = 3;
        *Seq_Module::stepByte(200, 37) = 3;
        pop.ShowMe(r.kind, 37, 0, 0, 200);
        Declarations::GONOT = r.busy;
        const std::size_t before = nrpnCount();
        pop.CombB_Change(r.row, r.text);
        Declarations::GONOT = false;
        clock.advance(100);
        if (r.written >= 0) {
            EXPECT_EQ(stepByte(200, 37), r.written);
            ASSERT_EQ(nrpnCount(), before + 1);
            // A write sends one NRPN numbered base + 120 + step, here 200 + 120 + 37 = 357,
            // carrying the written value.
            EXPECT_EQ(instrument->nrpnChanges().back().number, 200 + 120 + 37);
            EXPECT_EQ(instrument->nrpnChanges().back().value, r.written);
        } else {
            EXPECT_EQ(stepByte(200, 37), 3);
            EXPECT_EQ(nrpnCount(), before);
        }
    }
    // The layer or voice of the click, even when another is shown since.
    Program_Module::Layer_ID = 0;
    // CombB_Change uses the base 1024 kept by ShowMe, not Program_Module::Layer_ID.
    pop.ShowMe("S", 5, 0, 0, 1024);
    pop.CombB_Change(0, "44");
    EXPECT_EQ(stepByte(1024, 5), 44);
}

}  // namespace
}  // namespace vx
