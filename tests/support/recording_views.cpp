#include "support/recording_views.h"

#include "editor/editx.h"
#include "generators/dozar_ezado.h"
#include "performance/vmixer.h"

namespace vx::test {
namespace {

std::string args(std::initializer_list<std::string> parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return "(" + out + ")";
}
std::string num(int v) { return std::to_string(v); }

}  // namespace

void RecordingPanel::Disp_Param(int parameter, int value, int part, bool redraw) {
    log_.push_back(name_ + ".Disp_Param" + args({num(parameter), num(value), num(part), num(redraw)}));
}
void RecordingPanel::LCD_M_Set_Prg(const std::string& text, bool redraw) {
    log_.push_back(name_ + ".LCD_M_Set_Prg" + args({text, num(redraw)}));
}
void RecordingPanel::LCD_M_Set_Cat(const std::string& text, bool redraw) {
    log_.push_back(name_ + ".LCD_M_Set_Cat" + args({text, num(redraw)}));
}
void RecordingStrip::ParV_SetValue(int offset, int value) {
    log_.push_back(name_ + ".ParV_SetValue" + args({num(offset), num(value)}));
}
void RecordingSequencer::StatAE_Caption(const std::string& text) {
    log_.push_back("SQQ.StatAE_Caption(" + text + ")");
}
void RecordingSequencer::Display_Voice(int offset, int value, int base) {
    log_.push_back("SQQ.Display_Voice" + args({num(offset), num(value), num(base)}));
}
void RecordingSequencer::Set_SeqSlider(int step) { log_.push_back("SQQ.Set_SeqSlider(" + num(step) + ")"); }

RecordingViews::RecordingViews(CallLog& external) : log(external) {
    for (int i = 0; i < 2; ++i) {
        pea[i] = std::make_unique<RecordingPanel>("PEA" + num(i), log, 200 * i, i);
        EditX::panels.PEA[i] = pea[i].get();
    }
    for (int i = 0; i < 4; ++i) {
        cea[i] = std::make_unique<RecordingPanel>("CEA" + num(i), log, 512 + 256 * i, i);
        mea[i] = std::make_unique<RecordingPanel>("MEA" + num(i), log, 0, i);
        mixer[i] = std::make_unique<RecordingStrip>("Mix" + num(i), log);
        dozar[i] = std::make_unique<RecordingStrip>("ArpSeqSw" + num(i), log);
        EditX::panels.CEA[i] = cea[i].get();
        EditX::panels.MEA[i] = mea[i].get();
        VMixer::strips[i] = mixer[i].get();
        DozarEzado::switchStrips[i] = dozar[i].get();
    }
    easm = std::make_unique<RecordingPanel>("EAsm", log, 0, 0);
    sqq = std::make_unique<RecordingSequencer>(log, *easm);
    EditX::panels.SQQ = sqq.get();
}

RecordingViews::~RecordingViews() {
    EditX::panels = EditX::Panels{};
    VMixer::reset();
    DozarEzado::switchStrips = {};
}

}  // namespace vx::test
