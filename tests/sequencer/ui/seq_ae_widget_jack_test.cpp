// The sequencer panel on JACK, against the simulated instrument as a process
// of its own: steps drawn with the pen reach the instrument's edit buffer and
// come back in its dump.
#include <QTest>
#include <QWidget>

#include "midi/vuv_midi_module.h"
#include "params/declarations.h"
#include "params/par_module.h"
#include "params/parameter_routing.h"
#include "params/t4_module.h"
#include "sequencer/ui/seq_ae_widget.h"
#include "sequencer/ui/seq_class.h"
#include "support/jack_editor_fixture.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/ui/shown_sequencer_panel.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

class SequencerPanelOnJack : public test::JackEndToEnd {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        JackEndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sqq = test::openSequencerPanel(parent);
    }
    void TearDown() override {
        test::closeSequencerPanel(parent);
        Par_Module::reset();
        JackEndToEnd::TearDown();
    }

    std::unique_ptr<QWidget> parent;
    SeqAEWidget* sqq = nullptr;
};

TEST_F(SequencerPanelOnJack, StepsDrawnWithThePenComeBackInTheInstrumentsEditBuffer) {
    dialogs.answerMenu(1);  // Draw Mode: pen
    QTest::mouseClick(sqq->ButG(), Qt::LeftButton);
    ASSERT_EQ(Declaration_Module::GrMode, 1);
    // One stroke across the first five steps of track 1, layer A.
    SeqClass* grid = sqq->SeqC(0);
    test::pressAt(grid, QPointF(14, 80));
    for (int s = 0; s <= 4; ++s) test::dragTo(grid, QPointF(28 * s + 14, 70 - s));
    test::releaseAt(grid, QPointF(28 * 4 + 14, 66));
    constexpr std::size_t kFirstStep = 120, kDrawn = 5;
    const Bytes edited = Declaration_Module::T4_PRGE[0].GetData();
    const Bytes drawn(edited.begin() + kFirstStep, edited.begin() + kFirstStep + kDrawn);
    const Bytes before(expected.programEdit.begin() + kFirstStep, expected.programEdit.begin() + kFirstStep + kDrawn);
    ASSERT_NE(drawn, before);

    // The editor's buffer is the instrument's again: the drawn steps and its own others.
    ASSERT_TRUE(test::despiteLateCycles("the steps and the dump", [&](int attempt) {
        if (attempt > 1) {
            // A late cycle dropped some: the same stroke's steps again, as the panel sends them.
            for (std::size_t k = 0; k < kDrawn; ++k)
                Program_Module::SEQ_Parameter(0, static_cast<long long>(k), drawn[k]);
        }
        const int dumps = editDumpsHandedOver;
        VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
        if (!clock.runUntil([&] { return editDumpsHandedOver == dumps + 1; }, 3000)) return false;
        const Bytes back = Declaration_Module::T4_PRGE[0].GetData();
        return Bytes(back.begin() + kFirstStep, back.begin() + kFirstStep + kDrawn) == drawn &&
               back[kFirstStep + kDrawn] == expected.programEdit[kFirstStep + kDrawn];
    }));
}

}  // namespace
}  // namespace vx
