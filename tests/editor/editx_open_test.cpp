// The main editor window's open event in the core, on the simulated
// instrument and virtual time: the panels built in their order, program mode
// told to the instrument, the window shown, and the splash only after that.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "editor/editx.h"
#include "editor/voice_panel.h"
#include "params/par_module.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "support/editor_fixture.h"
#include "support/recording_panel_canvas.h"
#include "support/wire_messages.h"

namespace vx {
namespace {

// Notes into a shared log the first time its panel is placed, which only
// the panel's construction does before the mode switch moves anything.
class FirstPlaceCanvas : public test::RecordingCanvas {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    void place(int l, int t, int width, int height) override {
        RecordingCanvas::place(l, t, width, height);
        if (!placed_ && log) log->push_back(name + " " + std::to_string(width) + "x" + std::to_string(height));
        placed_ = true;
    }

private:
    bool placed_ = false;
};

struct Panel {
    FirstPlaceCanvas canvas;
    Voice_Class panel{canvas};
};

class EditorOpen : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Par_Module::reset();
        T4_Module::InitializeParameters();
        auto set = [this](Panel& p, const std::string& name) {
            p.canvas.log = &log;
            p.canvas.name = name;
        };
        // Registered in another order than they are built.
        for (int i = 3; i >= 0; --i) {
            set(mea[i], "MEA" + std::to_string(i));
            EditX::panels.MEA[i] = &mea[i].panel;
            set(cea[i], "CEA" + std::to_string(i));
            EditX::panels.CEA[i] = &cea[i].panel;
        }
        for (int i = 1; i >= 0; --i) {
            set(pea[i], "PEA" + std::to_string(i));
            EditX::panels.PEA[i] = &pea[i].panel;
        }
        EditX::hooks.Show = [this] { log.push_back("show at " + std::to_string(clock.nowMs() - start)); };
        EditX::hooks.ShowIntro = [this] { log.push_back("splash at " + std::to_string(clock.nowMs() - start)); };
        instrument->silent = true;
        start = clock.nowMs();
    }
    void TearDown() override {
        EditX::panels = EditX::Panels{};
        EditorTest::TearDown();
    }

    std::array<Panel, 2> pea;
    std::array<Panel, 4> cea;
    std::array<Panel, 4> mea;
    std::vector<std::string> log;
    std::int64_t start = 0;
};

TEST_F(EditorOpen, BuildsThePanelsInOrderTellsTheInstrumentShowsTheWindowAndOnlyThenStartsTheSplash) {
    EditX::Event_Open();
    const std::vector<std::string> built(log.begin(), log.end());
    const std::vector<std::string> expected = {
        "PEA0 1148x670", "PEA1 1148x670", "CEA0 1148x670", "CEA1 1148x670", "CEA2 1148x670", "CEA3 1148x670",
        "MEA0 1148x670", "MEA1 1148x670", "MEA2 1148x670", "MEA3 1148x670", "show at 0",
    };
    EXPECT_EQ(built, expected);
    const std::array<int, 10> bases{0, 200, 512, 768, 1024, 1280, 0, 0, 0, 0};
    const std::array<const Voice_Class*, 10> panels{&pea[0].panel, &pea[1].panel, &cea[0].panel, &cea[1].panel,
                                                    &cea[2].panel, &cea[3].panel, &mea[0].panel, &mea[1].panel,
                                                    &mea[2].panel, &mea[3].panel};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i]->L_ID(), bases[i]) << i;
        EXPECT_EQ(panels[i]->VoiceNo(), static_cast<int>(i < 2 ? i : i < 6 ? i - 2 : i - 6)) << i;
    }
    EXPECT_EQ(Program_Module::Doviz_Mode, Program_Module::kProgramMode);
    EXPECT_TRUE(pea[0].canvas.shown);

    clock.advance(199);
    EXPECT_EQ(log.size(), expected.size()) << "no splash yet";
    clock.advance(1);
    EXPECT_EQ(log.back(), "splash at 200");
    // The program-mode messages at once, the edit-buffer request 100 ms later.
    EXPECT_EQ(test::sentPackets(midi, start),
              (std::vector<std::string>{"0: B0 63 03", "0: B0 62 17", "0: B0 06 00", "0: B0 26 00", "0: F0 01 26 30 F7",
                                        "100: F0 01 26 06 F7"}));
}

}  // namespace
}  // namespace vx
