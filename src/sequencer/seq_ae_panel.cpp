#include "sequencer/seq_ae_panel.h"

#include <array>

#include "base/window_stand_ins.h"
#include "params/editor_links.h"

namespace vx::SeqAE {
namespace {

constexpr std::array<const char*, kMembers> kTabCaptions{"Layer B", "Voice 2", "Voice 3", "Voice 4"};

}  // namespace

VoicePanelView* Panel::EAsm() { return &eAsmView_; }

void Panel::Event_Open() {
    LBGrid_Open();
    LabPro_Open();
    BevelB_Open();
    BevelButton2_Open();
    BevelButton3_Open();
    for (int t = 0; t < kMembers; ++t) {
        ButR_Open(t);
        ButF_Open(t);
    }
    TBarS_Open();
    for (int t = 0; t < kMembers; ++t) TBarL_Open(t);
    ButG_Open();
    for (int t = 0; t < kMembers; ++t) ButE_Open(t);
    openEAsm_();
}

void Panel::LBGrid_Open() { container_.showControl("LBGrid", -1, true); }
void Panel::LabPro_Open() { container_.showControl("LabPro", -1, true); }
void Panel::BevelB_Open() { container_.showControl("BevelB", -1, true); }
void Panel::BevelButton2_Open() { container_.showControl("BevelButton2", -1, true); }
void Panel::BevelButton3_Open() { container_.showControl("BevelButton3", -1, true); }
void Panel::ButR_Open(int track) { container_.setCaption("ButR", track, "Reset"); }

void Panel::ButF_Open(int track) {
    container_.setCaption("ButF", track, "Functions");
    container_.showControl("ButF", track, true);
}

void Panel::TBarS_Open() { container_.setCaption("TBarS", -1, "VOICE PARAMETERS"); }

void Panel::TBarL_Open(int tab) {
    if (tab >= 0 && tab < kMembers) container_.setCaption("TBarL", tab, kTabCaptions[static_cast<std::size_t>(tab)]);
}

void Panel::ButG_Open() { container_.setCaption("ButG", -1, "Draw Mode"); }

void Panel::ButE_Open(int track) {
    container_.setCaption("ButE", track, "Edit");
    container_.showControl("ButE", track, true);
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

void Panel::TBarS_Click() { Module_Conf::switchPanels(0); }

}  // namespace vx::SeqAE
