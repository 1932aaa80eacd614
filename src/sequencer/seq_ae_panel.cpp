#include "sequencer/seq_ae_panel.h"

#include "base/window_stand_ins.h"
#include "params/editor_links.h"

namespace vx::SeqAE {

VoicePanelView* Panel::EAsm() { return &eAsmView_; }

void Panel::Event_Open() { openEAsm_(); }

void Panel::CloseMe() { StandIns::calls.push_back("SeqAE.CloseMe"); }

void Panel::InitializeMe() { StandIns::calls.push_back("SeqAE.InitializeMe"); }

void Panel::HideMe() {
    container_.setVisible(false);
    container_.setLeft(kHiddenLeft);
}

void Panel::RestoreMe() {
    container_.place(0, 23, 1148, 694);
    container_.setVisible(true);
}

void Panel::TBarS_Click() { Module_Conf::switchPanels(0); }

}  // namespace vx::SeqAE
