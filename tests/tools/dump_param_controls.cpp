// Developer tool: builds the parameter controls as start-up does and prints
// them row by row, for review against the set-up table.
//   dump_param_controls A   voice-panel controls of panel 0, tops before the panel's lift
//   dump_param_controls B   sequencer-panel controls of panel 0
// Columns: index|caption|min|max|kind|code|labelwidth|group|left|top|width|height|visible(1/0)
#include <cstdio>
#include <cstring>

#include "params/par_module.h"
#include "params/param_control_table.h"
#include "params/t4_module.h"

namespace {

void print(const vx::ZvkCon& c, int topShift) {
    std::printf("%d|%s|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d|%d\n", c.xIndex, c.Caption.c_str(), c.Min, c.Max, c.CntType,
                c.Param, c.ValueLabWidth, c.Group, c.Left, c.Top + topShift, c.width, c.Height, c.Visible ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    const char* which = argc > 1 ? argv[1] : "";
    if (std::strcmp(which, "A") != 0 && std::strcmp(which, "B") != 0) {
        std::fprintf(stderr, "usage: %s A|B\n", argv[0]);
        return 2;
    }
    vx::T4_Module::InitializeParameters();
    if (which[0] == 'A') {
        for (int i = 0; i < vx::kVoicePanelRowCount; ++i) print(*vx::Par_Module::ZVKPAR[0][i], vx::kVoicePanelLift);
    } else {
        for (const vx::ParamControlRow& row : vx::kSeqPanelControls) print(*vx::Par_Module::ZVQPAR[0][row.index], 0);
    }
    return 0;
}
