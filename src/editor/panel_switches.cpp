// The view, layer and panel switches of the main editor window. They work on
// the registered panels and the toolbar's state only: nothing here reaches a
// window, and nothing goes to the instrument, since the record displays hold
// the busy flag while they show values.
#include <vector>

#include "base/services.h"
#include "editor/editx.h"
#include "editor/module_conf.h"
#include "editor/tool_bar.h"
#include "editor/voice_panel.h"
#include "librarian/bank_overview.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "sequencer/seq_ae_panel.h"

namespace vx {
namespace {

constexpr int kToolBarHeight = 23;
constexpr int kStripPitch = Voice_Class::kHorizontalHeight;
constexpr int kParkedTop = -9977;  // layer B's panel in the single program view

Voice_Class* panel(VoicePanelView* view) { return dynamic_cast<Voice_Class*>(view); }

// The mode's panels in order; none while any of them is missing (no window).
std::vector<Voice_Class*> modePanels(int mode) {
    std::vector<Voice_Class*> out;
    auto take = [&](auto accessor, int count) {
        for (int i = 0; i < count; ++i) {
            Voice_Class* p = panel(accessor(i));
            if (!p) {
                out.clear();
                return;
            }
            out.push_back(p);
        }
    };
    if (mode == Program_Module::kProgramMode) take(EditX::PEA, 2);
    if (mode == Program_Module::kComboMode) take(EditX::CEA, 4);
    if (mode == Program_Module::kMultiMode) take(EditX::MEA, 4);
    return out;
}

Voice_Class* firstPanel(int mode) {
    if (mode == Program_Module::kProgramMode) return panel(EditX::PEA(0));
    if (mode == Program_Module::kComboMode) return panel(EditX::CEA(0));
    if (mode == Program_Module::kMultiMode) return panel(EditX::MEA(0));
    return nullptr;
}

SeqAE::Panel* sequencerPanel() { return dynamic_cast<SeqAE::Panel*>(EditX::SQQ()); }

// The layer's place in its mode's row: 0/512 0, 200/768 1, 1024 2, 1280 3;
// -1 for any other id.
int layerIndex(int layerId) {
    switch (layerId) {
        case 0:
        case 512:
            return 0;
        case 200:
        case 768:
            return 1;
        case 1024:
            return 2;
        case 1280:
            return 3;
        default:
            return -1;
    }
}

bool inModeRow(int mode, int layerId) {
    if (mode == Program_Module::kProgramMode) return Voice_Class::isProgramLayer(layerId);
    if (mode == Program_Module::kComboMode) return layerIndex(layerId) >= 0 && !Voice_Class::isProgramLayer(layerId);
    return Voice_Class::validLayerId(layerId);
}

// Moves a panel keeping the size of its arrangement.
void moveTo(Voice_Class& p, int left, int top) {
    if (p.H_O_R)
        p.setBounds(left, top, Voice_Class::kHorizontalWidth, Voice_Class::kHorizontalHeight);
    else
        p.setBounds(left, top, Voice_Class::kVerticalWidth, Voice_Class::kVerticalHeight);
}

void displayEditBuffer(int mode) {
    if (mode == Program_Module::kProgramMode) {
        if (T4_Program* edit = Declaration_Module::editProgram(Program_Module::CUR_CHANNEL)) edit->Display();
    } else if (mode == Program_Module::kComboMode) {
        Declaration_Module::T4_CMBE.Display();
    }
}

// Puts the layer on the sequencer panel's small panel, always vertical, and
// displays the edit buffer, when the layer belongs to the mode.
void layerToSequencer(int mode) {
    const int id = Program_Module::Layer_ID;
    if (mode != Program_Module::kProgramMode && mode != Program_Module::kComboMode) return;
    if (!inModeRow(mode, id)) return;
    if (SeqAE::Panel* sqq = sequencerPanel()) sqq->EAsmPanel().SetMe(layerIndex(id), id, false);
    displayEditBuffer(mode);
}

}  // namespace

namespace Module_Conf {

void Switch_View(bool all) {
    ToolBarClass::SeeMore_Visible(all);
    const int mode = Program_Module::Doviz_Mode;
    if (mode != Program_Module::kProgramMode && mode != Program_Module::kComboMode) return;
    const std::vector<Voice_Class*> panels = modePanels(mode);
    if (panels.empty()) return;
    for (Voice_Class* p : panels) p->Block_Me = true;
    const int base = mode == Program_Module::kProgramMode ? 0 : 512;
    const int step = mode == Program_Module::kProgramMode ? 200 : 256;
    auto stripTop = [](std::size_t i) { return kToolBarHeight + kStripPitch * static_cast<int>(i); };
    panels[0]->SetMe(0, base, all);
    if (mode == Program_Module::kProgramMode) {
        moveTo(*panels[0], 0, kToolBarHeight);
        for (std::size_t i = 1; i < panels.size(); ++i) {
            if (all) {
                panels[i]->SetMe(static_cast<int>(i), base + step * static_cast<int>(i), true);
                moveTo(*panels[i], 0, stripTop(i));
            } else {
                // Parked out of sight, arrangement and layer kept.
                moveTo(*panels[i], panels[i]->canvas().left(), kParkedTop);
            }
        }
    } else {
        if (all)
            for (std::size_t i = 1; i < panels.size(); ++i)
                panels[i]->SetMe(static_cast<int>(i), base + step * static_cast<int>(i), true);
        // The hidden voices stay below the first one in the single view too.
        for (std::size_t i = 0; i < panels.size(); ++i) moveTo(*panels[i], 0, stripTop(i));
    }
    panels[0]->canvas().setVisible(true);
    for (std::size_t i = 1; i < panels.size(); ++i) panels[i]->canvas().setVisible(all);
    displayEditBuffer(mode);
    for (Voice_Class* p : panels) p->Block_Me = false;
    for (Voice_Class* p : panels) p->reDraw(false);
}

void Switch_Layers(int layerId) {
    const int mode = Program_Module::Doviz_Mode;
    // No caller passes another mode's layer; should one come, nothing changes.
    if (!inModeRow(mode, layerId)) return;
    Program_Module::Layer_ID = layerId;
    if (Declarations::Panel_Mode == 0) {
        if (mode != Program_Module::kProgramMode && mode != Program_Module::kComboMode) return;
        Voice_Class* first = firstPanel(mode);
        if (!first || first->H_O_R) return;
        first->SetMe(0, layerId, false);
        displayEditBuffer(mode);
    } else if (Declarations::Panel_Mode == 1) {
        if (SeqAE::Panel* sqq = sequencerPanel()) sqq->InitializeMe();
        layerToSequencer(mode);
    }
}

void Switch_Panels(int panelMode) {
    Declarations::Panel_Mode = panelMode;
    const int mode = Program_Module::Doviz_Mode;
    SeqAE::Panel* sqq = sequencerPanel();
    if (panelMode == 0) {
        if (sqq) {
            sqq->CloseMe();
            sqq->HideMe();
        }
        if (Voice_Class* first = firstPanel(mode)) Switch_View(first->H_O_R);
    } else if (panelMode == 1) {
        for (Voice_Class* p : modePanels(mode)) p->HideMe();
        layerToSequencer(mode);
        ToolBarClass::SeeMore_Visible(false);
        if (sqq) {
            sqq->InitializeMe();
            sqq->RestoreMe();
        }
    }
}

}  // namespace Module_Conf

void EditX::SwitchPanels() { Module_Conf::Switch_Panels(Declarations::Panel_Mode == 1 ? 0 : 1); }

namespace ToolBarClass {

void ButtM_SetValue(int index, bool value) {
    if (index < 0 || index >= static_cast<int>(state.ButtM.size())) return;
    state.ButtM[static_cast<std::size_t>(index)] = value;
    if (services().notifier) notifier().notify(kTopic);
}

void ButtM_Click(int index) { TMAIN::ButtM_Click(index); }

void SeeMore_Visible(bool visible) {
    state.SeeMoreVisible = visible;
    if (services().notifier) notifier().notify(kTopic);
}

void TBarArr_Click() {
    if (Declarations::Panel_Mode == 1) return;
    const Voice_Class* first = firstPanel(Program_Module::Doviz_Mode);
    const bool stacked = first && first->H_O_R;
    state.TBarArrPicture = stacked ? kArrowDown : kArrowRight;
    if (services().notifier) notifier().notify(kTopic);
    Module_Conf::Switch_View(!stacked);
}

void SeeMore_Change(int value) {
    // Only the scroll bar's own range has offsets; any other value puts the strips at 0.
    state.SeeMoreValue = value < 0 || value > kLastView ? 0 : value;
    if (services().notifier) notifier().notify(kTopic);
    if (Declarations::Panel_Mode != 0) return;
    const Voice_Class* first = firstPanel(Program_Module::Doviz_Mode);
    if (!first || !first->H_O_R) return;
    for (Voice_Class* p : modePanels(Program_Module::Doviz_Mode))
        p->canvas().setLeft(kStripLefts[static_cast<std::size_t>(state.SeeMoreValue)]);
}

}  // namespace ToolBarClass
}  // namespace vx
