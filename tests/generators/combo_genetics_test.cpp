// The genetics logic of the combo kind over fake lists with the real engine:
// one "COMBO BANK" selector, breeding from the parents' first selected rows,
// auditions through the latest-only combo send, and the top offspring.
#include <gtest/gtest.h>

#include <cstdint>

#include "generators/genetics_control.h"
#include "librarian/drag_coordinators.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"
#include "params/top_offspring.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/record_blocks.h"
#include "support/scripted_random.h"
#include "support/virtual_parameters.h"
#include "support/wire_messages.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using ComboControl = GeneticsControl<T4_Combo>;

// Binds the real list-box class to a fake owner-drawn list, so the control drives the real box
// while the test reads rows and selections from the fake.
struct ComboList {
    test::FakeOwnerDrawnList list;
    List_cmbBox_Class box{list};
};

// Null or dataless combos give empty bytes, so comparisons never go through a null pointer.
Bytes blockOf(const T4_Combo* c) { return c && c->Data ? *c->Data : Bytes{}; }

class ComboGeneticsTest : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        test::buildVirtualParameters();
        // Each bank slot n gets 1024 bytes from counting with n × 3 (for example, 15 for slot 5)
        // before Open fills the lists from the bank.
        for (long long n = 0; n < 128; ++n)
            DM::bankCombo(n)->SetData(test::counting(1024, static_cast<std::uint8_t>(n * 3)));
        gen = std::make_unique<GeneratParClass>();
        gen->LAY_F.fill(true);  // every voice, as the filter panel opens
        ComboControl::View view;
        // The view hands out the generator and reads the audition flag on each call, so a test can
        // change audition between choices; showOffspring only counts.
        view.generator = [this] { return gen.get(); };
        view.autoAudition = [this] { return audition; };
        view.showOffspring = [this] { ++shown; };
        control = std::make_unique<ComboControl>(mom.box, dad.box, kids.box, top.box, std::move(view));
        control->Open();
    }
    void TearDown() override {
        // The control is destroyed before the generator its view hands out, and then the
        // parameters are restored.
        control.reset();
        gen.reset();
        test::restoreVirtualParameters();
        EditorTest::TearDown();
    }
    void breed(long long p1, long long p2) {
        mom.list.selectRows({p1});
        dad.list.selectRows({p2});
        // A seeded random source for the breeding makes the offspring repeatable.
        test::SeededRandom random;
        ASSERT_TRUE(control->Breed(0));
    }
    std::vector<Bytes> offspring() const {
        std::vector<Bytes> out;
        for (const T4_Combo& kid : Module_GenSupport::MW_Kid_C) out.push_back(blockOf(&kid));
        return out;
    }
    std::size_t dumpsSent() const { return test::sentMessages(midi).size(); }

    ComboList mom, dad, kids, top;
    std::unique_ptr<GeneratParClass> gen;
    std::unique_ptr<ComboControl> control;
    bool audition = true;
    int shown = 0;
};

TEST_F(ComboGeneticsTest, BreedsFromTheSelectedParentsOrAsksForBoth) {
    EXPECT_EQ(ComboControl::caption(0), "COMBO BANK");
    EXPECT_EQ(mom.list.rows, 128);
    // Parent list rows point at bank 0, with the row number as the combo's slot.
    EXPECT_EQ(dad.box.BANK[127], 0);
    EXPECT_EQ(dad.box.PROG[127], 127);
    EXPECT_TRUE(mom.list.selected.empty());

    struct Case {
        const char* what;
        std::vector<long long> mom, dad;
        bool asks;
        long long p1 = -1, p2 = -1;
    };
    const std::vector<Case> cases{
        {"none", {}, {}, true},
        {"first parent only", {5}, {}, true},
        {"second parent only", {}, {7}, true},
        {"both: the lowest selected row each", {9, 5}, {7, 2}, false, 5, 2},
        {"one combo as both parents", {9}, {9}, false, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t told = dialogs.messages().size();
        const auto before = offspring();
        mom.list.selectRows(c.mom);
        dad.list.selectRows(c.dad);
        const int shownBefore = shown;
        {
            test::SeededRandom random;
            EXPECT_EQ(control->Breed(0), !c.asks);
        }
        if (c.asks) {
            // A missing parent only shows the message: the offspring do not change and
            // showOffspring is not called.
            ASSERT_EQ(dialogs.messages().size(), told + 1);
            EXPECT_EQ(dialogs.messages().back(), "Select Parent 1 and 2!");
            EXPECT_TRUE(offspring() == before);
            EXPECT_EQ(shown, shownBefore);
            continue;
        }
        EXPECT_EQ(dialogs.messages().size(), told);
        // The same run straight on the engine, with the rows the lists show.
        const auto bred = offspring();
        {
            test::SeededRandom random;
            GeneratParClass direct;
            direct.LAY_F.fill(true);
            // The same seeded run on a fresh engine with the resolved parents must give the same
            // offspring, so the control adds nothing to the breeding itself.
            ASSERT_TRUE(direct.Generate_T4_C(0, 0, c.p1, 0, c.p2));
        }
        EXPECT_TRUE(bred == offspring());
        EXPECT_EQ(kids.list.rows, 128);
        // Offspring rows are bank 1, with the slot taken from the row number, and no row is
        // selected.
        EXPECT_EQ(kids.box.BANK, std::vector<long long>(128, 1));
        EXPECT_EQ(kids.box.PROG[127], 127);
        EXPECT_TRUE(kids.list.selected.empty());
        EXPECT_EQ(blockOf(DM::offspringCombo(40)), bred[40]);
        EXPECT_EQ(shown, shownBefore + 1);
    }
    EXPECT_TRUE(test::sentMessages(midi).empty()) << "a breeding sends nothing";

    // "COMBO BANK" refills the list from the bank and drops its selection.
    DM::bankCombo(3)->SetName("Fresh");
    // Refilling drops the selection, so the breed that follows finds no parent.
    control->Select(GenList::Mom, 0);
    EXPECT_TRUE(mom.list.selected.empty());
    EXPECT_EQ(mom.list.rows, 128);
    EXPECT_FALSE(control->Breed(1));

    // A damaged parent: the engine refuses; offspring and kdrow stay.
    control->Chosen(GenList::Kids, 1, 11);
    // A 20-byte parent is not a whole combo, so the engine refuses. kdrow, set to 11 by the choice
    // above, stays as it is.
    DM::bankCombo(4)->SetData(Bytes(20, 0));
    mom.list.selectRows({4});
    dad.list.selectRows({5});
    const auto before = offspring();
    EXPECT_FALSE(control->Breed(2));
    EXPECT_TRUE(offspring() == before);
    EXPECT_EQ(control->kdrow, 11);
}

TEST_F(ComboGeneticsTest, ChosenRowsAuditionTheComboTheyStandFor) {
    breed(5, 7);
    // One keeper, taken from bank slot 60, and a 30-byte offspring at row 6 set up the cases
    // below.
    DM::TOP_C_Kids[0].CopyFrom(*DM::bankCombo(60));
    DM::TOP_C_KidsCount = 1;
    Module_GenSupport::MW_Kid_C[6].SetData(Bytes(30, 0));
    struct Case {
        const char* what;
        GenList list;
        long long bank, number;
        bool audition;
        const T4_Combo* sent;  // null: nothing goes out
        long long kdrow, torow;
    };
    const auto& kid = Module_GenSupport::MW_Kid_C;
    // Bank 0 means a parent list, 1 the offspring and 2 the kept list. kdrow follows the last
    // offspring row and torow the last kept row, even when nothing is auditioned.
    const std::vector<Case> cases{
        {"first parent", GenList::Mom, 0, 5, true, DM::bankCombo(5), 0, 0},
        {"second parent, unticked", GenList::Dad, 0, 9, false, nullptr, 0, 0},
        {"offspring", GenList::Kids, 1, 3, true, &kid[3], 3, 0},
        {"offspring, unticked", GenList::Kids, 1, 4, false, nullptr, 4, 0},
        {"offspring not whole", GenList::Kids, 1, 6, true, nullptr, 6, 0},
        {"kept combo", GenList::Top, 2, 0, true, DM::keeperCombo(0), 6, 0},
        {"past the kept ones", GenList::Top, 2, 1, true, nullptr, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audition = c.audition;
        const std::size_t before = dumpsSent();
        const Bytes edit = blockOf(&DM::T4_CMBE);
        control->Chosen(c.list, c.bank, c.number);
        EXPECT_FALSE(Declarations::GONOT);
        // On an audition the edit buffer changes at once, before the dump goes out.
        EXPECT_EQ(blockOf(&DM::T4_CMBE), c.sent ? blockOf(c.sent) : edit) << "shown at once";
        // After 500 ms the 1176-byte dump has reached the simulated instrument's combo edit.
        clock.advance(500);
        EXPECT_EQ(control->kdrow, c.kdrow);
        EXPECT_EQ(control->torow, c.torow);
        ASSERT_EQ(dumpsSent(), before + (c.sent ? 1 : 0));
        if (!c.sent) continue;
        EXPECT_EQ(test::sentMessages(midi).back().bytes.size(), 1176u);
        EXPECT_EQ(instrument->comboEdit, blockOf(c.sent));
    }
    // Only the dumps: no parameter message went out.
    for (const test::Sent& s : test::sentMessages(midi)) EXPECT_EQ(s.bytes.front(), 0xF0);
}

TEST_F(ComboGeneticsTest, SteppingThroughOffspringSendsTheLatestWithoutABacklog) {
    mom.list.selectRows({5});
    dad.list.selectRows({7});
    {
        test::SeededRandom random;
        ASSERT_TRUE(control->Breed(0));
    }
    // A key every 50 ms; keys pressed while a dump holds the line wait for it.
    const std::int64_t start = clock.nowMs();
    // 21 keys over 1000 ms, against dumps spaced at least 376 ms apart, leave room for only a few
    // sends, so the rows passed over are dropped rather than queued.
    for (long long row = 0; row <= 20; ++row) {
        const std::int64_t due = start + row * 50;
        // The guard keeps the clock from moving back when it is already past a key's due time.
        if (clock.nowMs() < due) clock.advance(due - clock.nowMs());
        control->Chosen(GenList::Kids, 1, row);
        // The edit buffer follows every key at once, whatever is sent.
        EXPECT_EQ(blockOf(&DM::T4_CMBE), blockOf(&Module_GenSupport::MW_Kid_C[static_cast<std::size_t>(row)]));
    }
    clock.advance(2000);
    const auto sent = test::sentMessages(midi);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_LE(sent.size(), 5u) << "no backlog of the rows passed";
    for (std::size_t i = 1; i < sent.size(); ++i) {
        EXPECT_GE(sent[i].start, sent[i - 1].end) << "never interleaved";
        EXPECT_GE(sent[i].start - sent[i - 1].start, 376) << "no closer than the wire allows";
    }
    // The first key's dump starts at once, with no delay.
    EXPECT_EQ(sent.front().start, start);
    EXPECT_EQ(instrument->comboEdit, blockOf(&Module_GenSupport::MW_Kid_C[20])) << "the last row goes out last";
}

TEST_F(ComboGeneticsTest, KeptCombosGoToTheTopStoreAndItsList) {
    breed(1, 2);
    control->Chosen(GenList::Kids, 1, 2);
    control->KeepOffspring();
    control->KeepOffspring();  // twice: two entries
    const Bytes kept = offspring()[2];
    EXPECT_EQ(DM::TOP_C_KidsCount, 2);
    // Kept rows are bank 2, numbered from 0 by their place in the store.
    EXPECT_EQ(top.box.BANK, (std::vector<long long>{2, 2}));
    EXPECT_EQ(top.box.PROG, (std::vector<long long>{0, 1}));
    EXPECT_TRUE(top.list.selected.empty());
    breed(3, 4);
    // The store holds its own copy, so a new breeding that rewrites the offspring leaves entry 1
    // as it was.
    EXPECT_EQ(blockOf(DM::keeperCombo(1)), kept) << "later runs leave a kept combo alone";

    // The row chosen last carries over to the new run; a broken one is skipped.
    control->KeepOffspring();
    EXPECT_EQ(blockOf(DM::keeperCombo(2)), offspring()[2]);
    Module_GenSupport::MW_Kid_C[2].SetData(Bytes(8, 0));
    // Keeping a broken row adds nothing, so the count stays at 3.
    control->KeepOffspring();
    EXPECT_EQ(DM::TOP_C_KidsCount, 3);

    // Clearing empties both the store and its list, and the next keep starts again at entry 0.
    control->ClearTop();
    EXPECT_EQ(DM::TOP_C_KidsCount, 0);
    EXPECT_EQ(top.list.rows, 0);
    control->Chosen(GenList::Kids, 1, 9);
    control->KeepOffspring();
    EXPECT_EQ(top.box.PROG, std::vector<long long>{0});
    EXPECT_EQ(blockOf(DM::keeperCombo(0)), offspring()[9]);

    // Full at 1001: the next keep changes neither the count nor the list.
    while (DM::TOP_C_KidsCount < 1001) ASSERT_TRUE(SndMutCont::AddToTopOf_C(Module_GenSupport::MW_Kid_C[0]));
    EXPECT_EQ(top.list.rows, 1001);
    control->KeepOffspring();
    EXPECT_EQ(DM::TOP_C_KidsCount, 1001);
    EXPECT_EQ(top.list.rows, 1001);
    EXPECT_TRUE(test::sentMessages(midi).empty()) << "keeping sends nothing";
}

TEST_F(ComboGeneticsTest, KeepsFromTheLibraryReachTheStoreWithoutAPageAndShowWhenOneOpens) {
    control.reset();
    // With no page open, a keep from the library still reaches the store, and the page built later
    // shows both kept combos when it opens.
    EXPECT_TRUE(ComboDrag::addToTop(*DM::bankCombo(12)));
    EXPECT_TRUE(ComboDrag::addToTop(*DM::bankCombo(13)));
    ComboList later;
    // An empty view is enough here, since only Open is called.
    ComboControl page(mom.box, dad.box, kids.box, later.box, {});
    page.Open();
    EXPECT_EQ(later.box.PROG, (std::vector<long long>{0, 1}));
    EXPECT_EQ(blockOf(DM::keeperCombo(1)), blockOf(DM::bankCombo(13)));
}

}  // namespace
}  // namespace vx
