#include "sequencer/seq_ae_panel.h"

#include "app/window_stand_ins.h"
#include "editor/module_conf.h"
#include "editor/voice_panel.h"

namespace vx::SeqAE {

VoicePanelView* Panel::EAsm() { return &eAsm_; }

void Panel::Event_Open() {
    eAsm_.ConstructorX(0, kSmallScale, 0, 653, 165, 459, 268);
    eAsm_.SAM = true;
}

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

void Panel::TBarS_Click() { Module_Conf::Switch_Panels(0); }

}  // namespace vx::SeqAE
