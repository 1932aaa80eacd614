// The genetics page's logic over fake lists with the real engine: breeding
// from the parents' first selected rows, the selectors, and auditions that
// reach the simulated instrument through the latest-only send.
#include "generators/genetics_control.h"

#include <gtest/gtest.h>

#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"
#include "params/program_module.h"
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
using Box = List_prgBox_Class;
using Control = GeneticsControl<T4_Program>;
// Any function code past 3 copies parent 1 into every offspring.
constexpr long long kCopyParent1 = 9;

struct FakeList {
    test::FakeOwnerDrawnList list;
    Box box{list};
};

class GeneticsControlTest : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        test::buildVirtualParameters();
        for (long long b = 0; b < 4; ++b)
            for (long long n = 0; n < 128; ++n)
                DM::bankProgram(b, n)->SetData(test::counting(400, static_cast<std::uint8_t>(b * 128 + n)));
        gen = std::make_unique<GeneratParClass>();
        Control::View view;
        view.generator = [this] { return gen.get(); };
        view.autoAudition = [this] { return auto_; };
        view.showOffspring = [this] { ++shown; };
        control = std::make_unique<Control>(mom.box, dad.box, kids.box, top.box, std::move(view));
        control->Open();
    }
    void TearDown() override {
        control.reset();
        gen.reset();
        test::restoreVirtualParameters();
        EditorTest::TearDown();
    }
    static Bytes block(const T4_Program* p) { return p && p->Data ? *p->Data : Bytes{}; }

    FakeList mom, dad, kids, top;
    std::unique_ptr<GeneratParClass> gen;
    std::unique_ptr<Control> control;
    bool auto_ = true;
    int shown = 0;
};

TEST_F(GeneticsControlTest, BreedsFromTheFirstSelectedRowOfEachParentList) {
    EXPECT_EQ(mom.list.rows, 128);
    EXPECT_EQ(dad.list.rows, 128);
    EXPECT_EQ(mom.box.BANK[5], 0);

    // No selection in either list: the message, nothing changed.
    for (bool momSelected : {false, true}) {
        mom.list.selectRows(momSelected ? std::vector<long long>{0} : std::vector<long long>{});
        EXPECT_FALSE(control->Breed(0));
        EXPECT_FALSE(Module_GenSupport::MW_Kid_P[0].Data);
        EXPECT_EQ(kids.list.rows, 0);
        EXPECT_EQ(shown, 0);
    }
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Select Parent 1 and 2!", "Select Parent 1 and 2!"}));

    // Bank A row 0 and bank B row 127, "Random" on a scripted source.
    control->Select(GenList::Dad, 1);
    dad.list.selectRows({127});
    {
        test::ScriptedRandom random;
        ASSERT_TRUE(control->Breed(3));
    }
    EXPECT_EQ(kids.list.rows, 128);
    EXPECT_TRUE(kids.list.selected.empty());
    EXPECT_EQ(kids.box.BANK[127], 4);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(test::sentMessages(midi).empty());
    EXPECT_EQ(block(DM::offspringProgram(0)), block(&Module_GenSupport::MW_Kid_P[0]));

    // Several rows selected: the first; a copy of parent 1 shows which.
    mom.list.selectRows({4, 7});
    ASSERT_TRUE(control->Breed(kCopyParent1));
    EXPECT_EQ(block(&Module_GenSupport::MW_Kid_P[100]), block(DM::bankProgram(0, 4)));

    // Both lists "From Kids" on rows 3 and 9: the next run breeds from this run's offspring.
    control->Select(GenList::Mom, Control::kFromKids);
    control->Select(GenList::Dad, Control::kFromKids);
    EXPECT_EQ(mom.box.BANK[3], 4);
    mom.list.selectRows({3});
    dad.list.selectRows({9});
    const Bytes third = block(DM::offspringProgram(3));
    ASSERT_TRUE(control->Breed(kCopyParent1));
    EXPECT_EQ(block(&Module_GenSupport::MW_Kid_P[0]), third);
    EXPECT_EQ(control->kdrow, 0);

    // A broken parent: the engine refuses and the lists stay as they were.
    control->Select(GenList::Mom, 2);
    mom.list.selectRows({6});
    DM::bankProgram(2, 6)->SetData(Bytes(12, 0));
    const Bytes before = block(&Module_GenSupport::MW_Kid_P[0]);
    EXPECT_FALSE(control->Breed(0));
    EXPECT_EQ(block(&Module_GenSupport::MW_Kid_P[0]), before);
    EXPECT_EQ(shown, 3);
}

TEST_F(GeneticsControlTest, SelectorsFillTheirListOrLeaveItAsItWas) {
    for (const auto& [index, caption] : std::vector<std::pair<long long, std::string>>{
             {0, "BANK A"}, {3, "BANK D"}, {10, "Arps"}, {11, "By Category"}, {12, "From Kids"}})
        EXPECT_EQ(Control::caption(index), caption);
    EXPECT_EQ(Control::generateCaption(2), "Mutate");

    control->Select(GenList::Mom, 2);
    EXPECT_EQ(mom.box.BANK[0], 2);
    mom.list.selectRows({5});
    // The offspring copy before any breeding: nothing changes.
    control->Select(GenList::Mom, Control::kFromKids);
    EXPECT_EQ(mom.box.BANK[0], 2);
    EXPECT_EQ(mom.list.selected, std::vector<long long>{5});
    // A dismissed category menu: nothing changes either.
    dialogs.dismissMenu();
    control->Select(GenList::Mom, Control::kByCategory);
    EXPECT_EQ(mom.list.rows, 128);
    EXPECT_EQ(mom.list.selected, std::vector<long long>{5});
}

TEST_F(GeneticsControlTest, ChosenRowsAuditionOnTheInstrumentWithoutEchoingParameters) {
    mom.list.selectRows({0});
    dad.list.selectRows({1});
    ASSERT_TRUE(control->Breed(0));

    // A parent row: its bank program.
    control->Chosen(GenList::Dad, 1, 20);
    clock.advance(500);
    EXPECT_EQ(instrument->programEdit, test::keptByInstrument(block(DM::bankProgram(1, 20))));

    // Offspring row 5: there and in the edit buffer, one dump and no NRPN.
    const std::size_t sentBefore = test::sentMessages(midi).size();
    control->Chosen(GenList::Kids, 4, 5);
    clock.advance(500);
    const Bytes kid = block(&Module_GenSupport::MW_Kid_P[5]);
    EXPECT_EQ(block(&DM::T4_PRGE[static_cast<std::size_t>(Program_Module::CUR_CHANNEL)]), kid);
    EXPECT_EQ(instrument->programEdit, test::keptByInstrument(kid));
    const auto sent = test::sentMessages(midi);
    ASSERT_EQ(sent.size(), sentBefore + 1);
    EXPECT_EQ(sent.back().bytes.size(), 444u);

    // "Auto Audition" off: the row is remembered, nothing goes out.
    auto_ = false;
    control->Chosen(GenList::Kids, 4, 7);
    control->Chosen(GenList::Top, 5, 0);
    clock.advance(500);
    EXPECT_EQ(control->kdrow, 7);
    EXPECT_EQ(control->torow, 0);
    EXPECT_EQ(test::sentMessages(midi).size(), sentBefore + 1);

    // A broken parent sends nothing.
    auto_ = true;
    DM::bankProgram(0, 9)->SetData(Bytes(12, 0));
    control->Chosen(GenList::Mom, 0, 9);
    clock.advance(500);
    EXPECT_EQ(test::sentMessages(midi).size(), sentBefore + 1);
}

TEST_F(GeneticsControlTest, KeptOffspringGoToTheTopStoreAndItsListInOrder) {
    mom.list.selectRows({0});
    dad.list.selectRows({1});
    ASSERT_TRUE(control->Breed(0));
    control->Chosen(GenList::Kids, 4, 2);
    control->KeepOffspring();
    control->Chosen(GenList::Kids, 4, 6);
    control->KeepOffspring();
    const Bytes second = block(&Module_GenSupport::MW_Kid_P[6]);
    EXPECT_EQ(DM::TOP_P_KidsCount, 2);
    EXPECT_EQ(top.box.BANK, (std::vector<long long>{5, 5}));
    EXPECT_EQ(top.box.PROG, (std::vector<long long>{0, 1}));
    EXPECT_TRUE(top.list.selected.empty());
    // A later breeding changes neither kept block.
    ASSERT_TRUE(control->Breed(3));
    EXPECT_EQ(block(DM::keeperProgram(1)), second);

    // A short record is skipped and still answers true; nothing is sent on keeps.
    EXPECT_TRUE(SndMutCont::AddToTopOf_P(test::withBlock<T4_Program>(Bytes(10, 0))));
    EXPECT_EQ(DM::TOP_P_KidsCount, 2);
    EXPECT_TRUE(test::sentMessages(midi).empty());

    // Clear, then keep: row (5, 0) alone; the notices tell the count.
    control->ClearTop();
    EXPECT_EQ(top.list.rows, 0);
    control->KeepOffspring();
    EXPECT_EQ(top.box.PROG, std::vector<long long>{0});
    std::vector<std::string> told;
    for (const Notice& n : noticesOf(SndMutCont::kTopTopic)) told.push_back(n.text + std::to_string(n.value));
    EXPECT_EQ(told, (std::vector<std::string>{"kept1", "kept2", "cleared0", "kept1"}));

    // A full store answers false and changes nothing; a page opening later mirrors it.
    while (SndMutCont::AddToTopOf_P(Module_GenSupport::MW_Kid_P[0])) {
    }
    const long long full = DM::TOP_P_KidsCount;
    EXPECT_FALSE(SndMutCont::AddToTopOf_P(Module_GenSupport::MW_Kid_P[1]));
    EXPECT_EQ(DM::TOP_P_KidsCount, full);
    FakeList later;
    Control::View none;
    Control mirror(mom.box, dad.box, kids.box, later.box, none);
    mirror.Open();
    EXPECT_EQ(later.list.rows, full);
}

}  // namespace
}  // namespace vx
