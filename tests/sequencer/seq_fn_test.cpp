// The sequencer functions' track and range: the range rule between the two
// sliders, the marks it leaves on the panel's grids, and what activation,
// deactivation and closing do to them.
#include "sequencer/seq_fn.h"

#include <gtest/gtest.h>

#include "params/declaration_module.h"
#include "params/seq_module.h"
#include "support/editor_fixture.h"

namespace vx {
namespace {

using Marks = std::array<bool, 16>;

Marks marked(int first, int last) {
    Marks m{};
    for (int s = first; s <= last; ++s) m[static_cast<std::size_t>(s)] = true;
    return m;
}

class SequencerFunctions : public test::EditorTest {
protected:
    // The grids' marks, as the recording panel keeps them.
    const std::array<Marks, 4>& marks() const { return views->sqq->marks; }
    void expectOnlyMarked(int track, int first, int last) const {
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(marks()[static_cast<std::size_t>(t)], t == track ? marked(first, last) : Marks{}) << "grid " << t;
    }
    SeqFn fn;
};

TEST_F(SequencerFunctions, TheRangeRuleKeepsTwoStepsOrMoreAndMarksTheChosenTrack) {
    struct Case {
        int from, to;  // the stored range before
        int slider, value;
        int wantFrom, wantTo;
        const char *fromLabel, *toLabel;
    };
    const Case cases[] = {
        {0, 5, SeqFn::kFromSlider, 9, 9, 10, "10", "11"},    // From past To pushes To
        {5, 10, SeqFn::kToSlider, 3, 2, 3, "3", "4"},        // To below From pulls From
        {5, 10, SeqFn::kToSlider, 5, 4, 5, "5", "6"},        // To onto From
        {0, 5, SeqFn::kFromSlider, 14, 14, 15, "15", "16"},  // the From slider's top
        {5, 10, SeqFn::kToSlider, 1, 0, 1, "1", "2"},        // the To slider's bottom
        {3, 8, SeqFn::kFromSlider, 40, 14, 15, "15", "16"},  // held within the slider's range
        {3, 8, SeqFn::kToSlider, 12, 3, 12, "4", "13"},      // no push when none is needed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to << " slider " << c.slider << " to " << c.value);
        SeqFn model;
        Seq_Module::SeqFunSeq = 2;
        Seq_Module::SeqFunFrom = c.from;
        Seq_Module::SeqFunTo = c.to;
        model.Event_Activate();
        model.setSlider(c.slider, c.value);
        EXPECT_EQ(Seq_Module::SeqFunFrom, c.wantFrom);
        EXPECT_EQ(Seq_Module::SeqFunTo, c.wantTo);
        EXPECT_EQ(model.slider(SeqFn::kFromSlider), c.wantFrom);
        EXPECT_EQ(model.slider(SeqFn::kToSlider), c.wantTo);
        EXPECT_EQ(model.label(0), c.fromLabel);
        EXPECT_EQ(model.label(1), c.toLabel);
        expectOnlyMarked(2, c.wantFrom, c.wantTo);
    }
}

TEST_F(SequencerFunctions, MarksShowOnlyWhileActiveAndFollowTheChosenTrack) {
    EXPECT_EQ(fn.label(0), "-");
    Seq_Module::SeqFunSeq = 2;
    fn.Event_Open();
    EXPECT_EQ(Declaration_Module::SeqFun_Win, 1);
    // The first activation in a run covers the whole track.
    fn.Event_Activate();
    EXPECT_EQ(Seq_Module::SeqFunTo, 15);
    EXPECT_EQ(fn.slider(0), 0);
    EXPECT_EQ(fn.slider(1), 15);
    EXPECT_EQ(fn.label(0), "1");
    EXPECT_EQ(fn.label(1), "16");
    expectOnlyMarked(2, 0, 15);

    fn.setSlider(SeqFn::kFromSlider, 4);
    fn.Event_Deactivate();
    expectOnlyMarked(-1, 0, 0);
    EXPECT_EQ(Seq_Module::SeqFunFrom, 4);
    fn.Event_Activate();
    expectOnlyMarked(2, 4, 15);
    fn.SeqNu_Click(1);  // one range for all tracks
    EXPECT_EQ(Seq_Module::SeqFunSeq, 1);
    expectOnlyMarked(1, 4, 15);

    // A new instance shows the stored range, though its sliders needed no move.
    Seq_Module::SeqFunFrom = 0;
    Seq_Module::SeqFunTo = 1;
    SeqFn again;
    again.Event_Activate();
    EXPECT_EQ(again.label(0), "1");
    EXPECT_EQ(again.label(1), "2");
    expectOnlyMarked(1, 0, 1);

    // Without a panel nothing is marked, and nothing fails.
    EditX::panels.SQQ = nullptr;
    fn.SeqNu_Click(3);
    EXPECT_EQ(Seq_Module::SeqFunSeq, 3);
}

TEST_F(SequencerFunctions, ClosingTakesTheMarksTheUndoHistoryAndTheFlagButKeepsTheRange) {
    fn.Event_Open();
    Seq_Module::SeqFunSeq = 3;
    fn.Event_Activate();
    fn.setSlider(SeqFn::kToSlider, 9);
    Seq_Module::SeqFunUndo.emplace();
    fn.Event_Close();  // as the close box does, with no deactivation first
    expectOnlyMarked(-1, 0, 0);
    EXPECT_FALSE(Seq_Module::SeqFunUndo);
    EXPECT_EQ(Declaration_Module::SeqFun_Win, 0);
    EXPECT_EQ(Seq_Module::SeqFunSeq, 3);
    EXPECT_EQ(Seq_Module::SeqFunTo, 9);
}

}  // namespace
}  // namespace vx
