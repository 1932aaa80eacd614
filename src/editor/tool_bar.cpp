// The toolbar's buttons and the main editor's keys. The arrow and the scroll
// bar live with the view switches (panel_switches.cpp).
#include "editor/tool_bar.h"

#include "base/commands.h"
#include "base/menu_callees.h"
#include "base/services.h"
#include "editor/editx.h"
#include "editor/voice_panel.h"
#include "midi/midi_module.h"
#include "params/program_module.h"
#include "performance/key_play_module.h"

namespace vx::ToolBarClass {
namespace {

namespace PM = Program_Module;

constexpr char kHome = 1;
constexpr char kEnd = 4;
constexpr char kPageUp = kPageUpKey;
constexpr char kPageDown = 12;

// Whether the panels of the program or combo mode are stacked; multi mode
// and any other mode never scroll.
bool scrolls() {
    VoicePanelView* first = nullptr;
    if (PM::Doviz_Mode == PM::kProgramMode) first = EditX::PEA(0);
    if (PM::Doviz_Mode == PM::kComboMode) first = EditX::CEA(0);
    const auto* panel = dynamic_cast<const Voice_Class*>(first);
    return panel && panel->H_O_R;
}

void access(long long code, long long param) {
    if (MIDI_Module::hooks.Access) MIDI_Module::hooks.Access(code, param, 0);
}

// The layer or voice that Page Up (up) or Page Down shows next.
void step(bool up) {
    switch (PM::Layer_ID) {
        case 0:
            return access(Cmd::SelectLayer, 1);
        case 200:
            return access(Cmd::SelectLayer, 0);
        case 512:
            return access(Cmd::SelectVoice, up ? 1 : 3);
        case 768:
            return access(Cmd::SelectVoice, up ? 2 : 0);
        case 1024:
            return access(Cmd::SelectVoice, up ? 3 : 1);
        case 1280:
            return access(Cmd::SelectVoice, up ? 0 : 2);
        default:
            return;
    }
}

}  // namespace

void TBar_Click(long long FUNCT) { access(FUNCT == Cmd::ReceiveAll ? Cmd::ReceiveCurrent : FUNCT, 0); }

void MBarB_Click() {
    if (App::menuCallees.TMAIN) App::menuCallees.TMAIN();
}

bool Event_KeyDown(const std::string& key, bool repeat) {
    const char first = key.empty() ? '\0' : key[0];
    if (first == kHome) {
        EditX::SwitchPanels();
        return false;
    }
    if (first == kEnd) {
        TBarArr_Click();
        return false;
    }
    if (first != kPageUp && first != kPageDown) return Key_Play_Module::PlayNoteON(key, repeat);
    if (scrolls()) {
        const int value = state.SeeMoreValue;
        if (first == kPageUp && value > 0) SeeMore_Change(value - 1);
        if (first == kPageDown && value < kLastView) SeeMore_Change(value + 1);
        return true;
    }
    step(first == kPageUp);
    return false;
}

}  // namespace vx::ToolBarClass
