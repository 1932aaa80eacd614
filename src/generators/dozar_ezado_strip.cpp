/*
 * Each strip registers itself in switchStrips for its column while it lives, keeps in L_ID the
 * edit-buffer block it mirrors, and copies that block's two switch bytes into Arp and Seq.
 * RePaintMe sets L_ID from Layer_ID, and DisplayPar reads at that base. WholeShown re-reads only
 * while the panel is on and the strip's base matches the mode.
 */
#include "generators/dozar_ezado_strip.h"

#include <cstddef>

#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "sysex/map_module.h"

namespace vx::DozarEzado {
namespace {

using MapModule::isComboBase;
using MapModule::isProgramBase;

}  // namespace

SwitchStrip::SwitchStrip(int index) : VoiceNo(index) {
    // An index outside 0-3 is not registered, but VoiceNo still keeps it.
    if (auto* slot = index >= 0 && index < 4 ? &switchStrips[static_cast<std::size_t>(index)] : nullptr) *slot = this;
}

SwitchStrip::~SwitchStrip() {
    // Clears every slot still pointing here, so the registry never keeps a destroyed strip.
    for (auto& slot : switchStrips)
        if (slot == this) slot = nullptr;
}

void SwitchStrip::RePaintMe() {
    const long long mode = Program_Module::Layer_ID;
    if (isProgramBase(mode)) {
        // Only strips 0 and 1 map to program layers; strips 2-3 keep their last L_ID.
        if (VoiceNo == 0) L_ID = 0;
        if (VoiceNo == 1) L_ID = 200;
    } else if (isComboBase(mode)) {
        // Voice 1 gives 512, voice 4 gives 512 + 768 = 1280.
        L_ID = 512 + 256 * VoiceNo;
    }
    if (reDraw) reDraw();
}

void SwitchStrip::DisplayPar() {
    const Bytes* block = nullptr;
    long long start = 0;
    if (isProgramBase(L_ID)) {
        const T4_Program* edit = Declaration_Module::editProgram(Program_Module::CUR_CHANNEL);
        if (isWhole(edit)) block = edit->Data.get();
        start = L_ID;
    } else if (isComboBase(L_ID)) {
        const T4_Combo* edit = &Declaration_Module::T4_CMBE;
        if (isWhole(edit)) block = edit->Data.get();
        // Combo bases count from the combo block's start: L_ID 768 reads from offset 256.
        start = L_ID - 512;
    }
    // Without a whole edit buffer, Arp and Seq keep their old values and nothing repaints.
    if (!block) return;
    for (int offset : {kArpSwitch, kSeqSwitch})
        ParV_SetValue(offset, (*block)[static_cast<std::size_t>(start + offset)]);
}

void SwitchStrip::ParV_SetValue(int offset, int value) {
    if (offset == kArpSwitch)
        Arp = value;
    else if (offset == kSeqSwitch)
        Seq = value;
    else
        return;
    if (reDraw) reDraw();
}

void SwitchStrip::WholeShown(int kind) {
    if (!Generator_Module::DozarEzado_ON) return;
    const long long mode = Program_Module::Layer_ID;
    const bool program = kind == 0 && Program_Module::Doviz_Mode == Program_Module::kProgramMode &&
                         isProgramBase(mode) && VoiceNo < 2 && isProgramBase(L_ID);
    const bool combo = kind == 1 && Program_Module::Doviz_Mode == Program_Module::kComboMode && isComboBase(mode) &&
                       isComboBase(L_ID);
    if (program || combo) DisplayPar();
}

}  // namespace vx::DozarEzado
