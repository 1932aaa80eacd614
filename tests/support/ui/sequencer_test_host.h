#pragma once
// A sequencer panel for tests: four step-grid rows placed as the panel places
// them, registered as the editor's sequencer view. A row's ValueChanged goes
// to the routing for the shown layer or voice, the routing's call-back
// repaints the row's step, and caption clicks and every repaint request are
// recorded.
#include <QRect>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "editor/editx.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"
#include "params/views.h"
#include "sequencer/ui/seq_class.h"

namespace vx::test {

class SequencerTestHost : public QWidget, public SequencerPanelView {
public:
    static constexpr int kLeft = 137;
    static constexpr std::array<int, 4> kTops{5, 171, 337, 503};

    SequencerTestHost() {
        resize(600, 660);
        for (int i = 0; i < 4; ++i) {
            auto* row = new SeqClass(this);
            row->setGeometry(kLeft, kTops[static_cast<std::size_t>(i)], 458, 150);
            row->Row.SeqIndex = i;
            row->Row.ValueChanged = [](int index, int value) {
                Program_Module::SEQ_Parameter(Program_Module::Layer_ID, index, value);
            };
            row->Row.Label_Click = [this, i](int step, int x, int y) {
                valueEntries.push_back("row " + std::to_string(i) + " step " + std::to_string(step) + " at " +
                                       std::to_string(x) + "," + std::to_string(y));
            };
            row->Row.Hide_Combo = [this] { ++hideCombos; };
            auto repaint = row->Row.reDrawRect;
            row->Row.reDrawRect = [this, i, repaint](const seq_grid::Rect& r) {
                repaints.push_back({i, QRect(r.x, r.y, r.width, r.height)});
                repaint(r);
            };
            rows[static_cast<std::size_t>(i)] = row;
        }
        EditX::panels.SQQ = this;
    }
    ~SequencerTestHost() override {
        if (EditX::panels.SQQ == this) EditX::panels.SQQ = nullptr;
    }

    VoicePanelView* EAsm() override { return nullptr; }
    void StatAE_Caption(const std::string&) override {}
    void Display_Voice(int, int, int) override {}
    void Set_SeqSlider(int step) override {
        if (step >= 0 && step < 64) rows[static_cast<std::size_t>(step / 16)]->SetSlider(step % 16);
    }

    struct Repaint {
        int row;
        QRect area;
        bool operator==(const Repaint&) const = default;
    };
    std::array<SeqClass*, 4> rows{};
    std::vector<std::string> valueEntries;  // where the host opened its value entry
    std::vector<Repaint> repaints;
    int hideCombos = 0;
};

}  // namespace vx::test
