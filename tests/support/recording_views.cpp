/*
 * Records as text lines in a shared CallLog every call made on the editor panels, mixer and switch
 * strips, sequencer and program and combo overview. The constructor points the global registries
 * (EditX::panels, VMixer::strips, DozarEzado::switchStrips, TMAIN::panels) at recording objects,
 * and the destructor resets them. Each method formats a line such as Name.Method(arg,...) and
 * passes it to Recorder::note. The sequencer also hands step values and slider marks to test
 * hooks.
 */
#include "support/recording_views.h"

#include <algorithm>

#include "editor/editx.h"
#include "params/declarations.h"
#include "params/view_registry.h"

namespace vx::test {
namespace {

// Joins parts with commas inside parentheses: {"3","7"} gives "(3,7)", and no parts gives "()".
std::string args(std::initializer_list<std::string> parts) {
    std::string out;
    bool first = true;
    for (const auto& p : parts) {
        out += (first ? "" : ",") + p;
        first = false;
    }
    return "(" + out + ")";
}
std::string num(int v) { return std::to_string(v); }

}  // namespace

void Recorder::note(std::string line) {
    // The idle count grows only when a counter was given and GONOT is false. afterCall runs after
    // the push, so a hook already sees this line in the log.
    if (idleCalls_ && !Declarations::GONOT) ++*idleCalls_;
    log_.push_back(std::move(line));
    if (afterCall) afterCall();
}

void RecordingPanel::Disp_Param(int parameter, int value, int part, bool redraw) {
    // A bool passes through num, so redraw logs as 1 or 0, e.g. PEA0.Disp_Param(12,64,0,1).
    note(name_ + ".Disp_Param" + args({num(parameter), num(value), num(part), num(redraw)}));
}
void RecordingPanel::LCD_M_Set_Prg(const std::string& text, bool redraw) {
    note(name_ + ".LCD_M_Set_Prg" + args({text, num(redraw)}));
}
void RecordingPanel::LCD_M_Set_Cat(const std::string& text, bool redraw) {
    note(name_ + ".LCD_M_Set_Cat" + args({text, num(redraw)}));
}
void RecordingPanel::LCD_M_Set_Names(const std::string& label, const std::string& name, const std::string& category,
                                     bool redraw) {
    note(name_ + ".LCD_M_Set_Names" + args({label, name, category, num(redraw)}));
}
void RecordingPanel::Disp_Voice(int part, const Bytes& layer) {
    // The layer bytes are kept whole in voices, while the log line holds only their size.
    voices.push_back(layer);
    note(name_ + ".Disp_Voice" + args({num(part), num(static_cast<int>(layer.size()))}));
}
void RecordingPanel::SyncLed(int index, bool on) { note(name_ + ".SyncLed" + args({num(index), num(on)})); }
void RecordingStrip::ParV_SetValue(int offset, int value) {
    note(name_ + ".ParV_SetValue" + args({num(offset), num(value)}));
}
void RecordingSequencer::StatAE_Caption(const std::string& text) { note("SQQ.StatAE_Caption(" + text + ")"); }
void RecordingSequencer::Display_Voice(int offset, int value, int base) {
    note("SQQ.Display_Voice" + args({num(offset), num(value), num(base)}));
    // Only offsets 120 to 183 reach steps, shifted to start at 0: offset 125 arrives as 5, with
    // its base and value.
    if (steps && offset >= 120 && offset <= 183) steps(base, offset - 120, value);
}
void RecordingSequencer::Set_SeqSlider(int step) { note("SQQ.Set_SeqSlider(" + num(step) + ")"); }
void RecordingSequencer::SLed_SetValue(int voice, bool on) { note("SQQ.SLed_SetValue" + args({num(voice), num(on)})); }
void RecordingSequencer::SelectSliders(int grid, int first, int last, bool on) {
    note("SQQ.SelectSliders" + args({num(grid), num(first), num(last), num(on)}));
    // A grid out of range is still logged but leaves marks alone. For a grid in range, the row is
    // cleared first, then slots first to last, clamped to 0-15, are set to on: (1,-3,20,true)
    // marks all 16 slots of row 1.
    if (grid < 0 || grid >= static_cast<int>(marks.size())) return;
    auto& row = marks[static_cast<std::size_t>(grid)];
    row = {};
    for (int s = std::max(first, 0); s <= std::min(last, 15); ++s) row[static_cast<std::size_t>(s)] = on;
}

void RecordingOverview::LCD_P_Set_Names(const std::string& label, const std::string& name,
                                        const std::string& category) {
    note("PRX.LCD_P_Set_Names" + args({label, name, category}));
}
void RecordingOverview::LCD_P_Set_Prg(const std::string& name) { note("PRX.LCD_P_Set_Prg(" + name + ")"); }
void RecordingOverview::LCD_P_Set_Cat(const std::string& category) { note("PRX.LCD_P_Set_Cat(" + category + ")"); }
void RecordingOverview::LCD_C_Set_Names(const std::string& label, const std::string& name,
                                        const std::string& category) {
    note("CRX.LCD_C_Set_Names" + args({label, name, category}));
}
void RecordingOverview::LCD_C_Set_Prg(const std::string& name) { note("CRX.LCD_C_Set_Prg(" + name + ")"); }
void RecordingOverview::LCD_C_Set_Cat(const std::string& category) { note("CRX.LCD_C_Set_Cat(" + category + ")"); }

RecordingViews::RecordingViews(CallLog& external) : log(external) {
    int* idle = &idleCalls;
    for (int i = 0; i < 2; ++i) {
        // Each panel gets its name, the shared log, a number (200 * i here, 512 + 256 * i for CEA,
        // 0 for MEA and EAsm), its index and the idle counter. The pointer is then published so
        // that calls reach this recorder.
        pea[i] = std::make_unique<RecordingPanel>("PEA" + num(i), log, 200 * i, i, idle);
        EditX::panels.PEA[i] = pea[i].get();
    }
    for (int i = 0; i < 4; ++i) {
        cea[i] = std::make_unique<RecordingPanel>("CEA" + num(i), log, 512 + 256 * i, i, idle);
        mea[i] = std::make_unique<RecordingPanel>("MEA" + num(i), log, 0, i, idle);
        mixer[i] = std::make_unique<RecordingStrip>("Mix" + num(i), log, idle);
        dozar[i] = std::make_unique<RecordingStrip>("ArpSeqSw" + num(i), log, idle);
        EditX::panels.CEA[i] = cea[i].get();
        EditX::panels.MEA[i] = mea[i].get();
        VMixer::strips[i] = mixer[i].get();
        DozarEzado::switchStrips[i] = dozar[i].get();
    }
    easm = std::make_unique<RecordingPanel>("EAsm", log, 0, 0, idle);
    // easm is made first because the sequencer takes a reference to it.
    sqq = std::make_unique<RecordingSequencer>(log, *easm, idle);
    EditX::panels.SQQ = sqq.get();
    overview = std::make_unique<RecordingOverview>(log, idle);
    // One overview object fills both slots, so program and combo calls land in one log, told apart
    // by their PRX and CRX prefixes.
    TMAIN::panels = TMAIN::Panels{overview.get(), overview.get()};
}

RecordingViews::~RecordingViews() {
    // The destructor body runs before the members are destroyed, so the registrations are undone
    // while the recorders still exist.
    EditX::panels = EditX::Panels{};
    TMAIN::resetPanels();
    VMixer::reset();
    DozarEzado::switchStrips = {};
}

}  // namespace vx::test
