/*
 * Handles the main editor window's events. Opening builds each voice panel with its layer base,
 * switches to program mode with the instrument told, shows the window and arms the splash timer.
 * The fetch timer's action asks the instrument for the edit buffer that matches the current layer.
 * SyncMode records a voice's sync flag and lights it on the first panel of the mode and on the
 * sequencer panel.
 */
#include "editor/editx.h"

#include "editor/module_conf.h"
#include "editor/voice_panel.h"
#include "midi/vuv_midi_module.h"
#include "params/program_module.h"
#include "transfer/transmit_support.h"

namespace vx::EditX {
namespace {

// Layers from 512 to 1536 count as combo layers; voice i's base is 512 + 256 × i, for example 1280
// for voice 3.
constexpr int kFirstComboLayer = 512;
constexpr int kLastComboLayer = 1536;

}  // namespace

void Event_Open() {
    auto build = [](VoicePanelView* view, int index, int base) {
        // A panel that is not a Voice_Class is left unbuilt.
        if (auto* p = dynamic_cast<Voice_Class*>(view))
            p->ConstructorX(index, 1.0f, base, 0, 0, Voice_Class::kVerticalWidth, Voice_Class::kVerticalHeight);
    };
    build(PEA(0), 0, 0);
    build(PEA(1), 1, 200);
    for (int i = 0; i < 4; ++i) build(CEA(i), i, kFirstComboLayer + 256 * i);
    // The four multi panels all take base 0.
    for (int i = 0; i < 4; ++i) build(MEA(i), i, 0);
    Module_Conf::Switch_Mode(Program_Module::kProgramMode, true);
    if (hooks.Show) hooks.Show();
    // Only once the window shows: the splash covers it.
    TimerIntr.single();
}

void Timer1_Action() {
    if (Program_Module::Doviz_Mode == Program_Module::kMultiMode) return;
    const int layer = Program_Module::Layer_ID;
    // Program layers are 0 and 200; a layer outside both these and the combo range sends no
    // request.
    if (layer == 0 || layer == 200)
        VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
    else if (layer >= kFirstComboLayer && layer <= kLastComboLayer)
        VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestComboEdit, 0, 0);
}

void SyncMode(int voice, bool on) {
    // A voice outside SyncV's size is ignored, and no flag or LED changes.
    if (voice < 0 || voice >= static_cast<int>(Program_Module::SyncV.size())) return;
    Program_Module::SyncV[static_cast<std::size_t>(voice)] = on;
    VoicePanelView* first = nullptr;
    if (Program_Module::Doviz_Mode == Program_Module::kProgramMode)
        first = PEA(0);
    else if (Program_Module::Doviz_Mode == Program_Module::kComboMode)
        first = CEA(0);
    else if (Program_Module::Doviz_Mode == Program_Module::kMultiMode)
        first = MEA(0);
    // Mode with no matching panel: only the sequencer panel, when present, shows the LED.
    if (first) first->SyncLed(voice, on);
    if (SequencerPanelView* sqq = SQQ()) sqq->SLed_SetValue(voice, on);
}

}  // namespace vx::EditX
