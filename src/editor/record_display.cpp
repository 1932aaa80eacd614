// Showing a program or combo on the editor: the overview display, the layer
// or voice panels and the sequencer panel. Every view gets copies of the
// bytes, and the busy flag keeps anything a view routes back from being sent.
#include <cstdio>
#include <string>

#include "base/services.h"
#include "editor/editx.h"
#include "params/declarations.h"
#include "params/edit_notices.h"
#include "params/overview_views.h"
#include "params/program_module.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {
namespace {

// Offset of the split point byte, which both program voice panels show with the same value.
constexpr int kSplitPoint = 99;
// Steps 120 to 183 inclusive: 64 sequencer parameters, shown first and in order.
constexpr int kStepFirst = 120;
constexpr int kStepLast = 183;
constexpr int kTempo = 101;
constexpr int kClockDivide = 102;
constexpr int kSeqControlsFirst = 105;  // trigger, on/off, four track destinations
constexpr int kSeqControlsLast = 110;

// Zero-pads to at least three digits: 7 gives "007" and 128 stays "128". A wider number keeps all
// its digits, and 24 chars hold any long long.
std::string threeDigits(long long n) {
    char text[24];
    std::snprintf(text, sizeof text, "%03lld", n);
    return text;
}

// What differs between the kinds on the way to the views.
template <class Kind>
struct Shown;

template <>
struct Shown<ProgramKind> {
    // The editor's current selection, "A:001" to "D:128".
    static std::string label() {
        // Cur_SBn counts banks from 0 and Cur_SPr counts programs from 0, so bank 2, program 0
        // gives "C:001". The 1LL makes the sum a long long for "%lld".
        return std::string(1, static_cast<char>('A' + Program_Module::Cur_SBn)) + ":" +
               threeDigits(Program_Module::Cur_SPr + 1LL);
    }
    static void overview(const T4_Program& r) {
        if (auto* prx = TMAIN::PRX()) prx->LCD_P_Set_Names(r.BnPr, r.Name(), r.Category());
    }
    // Program layer bases are 0 and 200; a base of 512 or more hides the program panels.
    static bool panelsShown(int layerBase) { return layerBase <= 200; }
    // With base 200, block offset 200 is added to each parameter; a combo base of 768 gives 768 -
    // 512 = 256.
    static constexpr int kFirstBase = 0;  // block offset = layer base - first base
    // The value sent with the shown notice: 0 for a program, 1 for a combo.
    static constexpr int kNoticeIndex = 0;
};

template <>
struct Shown<ComboKind> {
    static std::string label() { return threeDigits(Program_Module::Cur_CPr + 1LL); }
    static void overview(const T4_Combo& r) {
        if (auto* crx = TMAIN::CRX()) crx->LCD_C_Set_Names(r.BnPr, r.Name(), r.Category());
    }
    static bool panelsShown(int layerBase) { return layerBase >= 512; }
    static constexpr int kFirstBase = 512;
    static constexpr int kNoticeIndex = 1;
};

}  // namespace

// Sets the label first so the overview and the panels read the new one. The notice is sent before
// the panel check, so it goes out even when Layer_ID belongs to the other kind. Panel_Mode 0 shows
// the voice panels, 1 the sequencer, and any other value neither.
template <class Kind>
template <class Self>
void T4_Record<Kind>::showOnEditor(Self& self) {
    // Held to the end of the function, over Display_P and Display_S as well.
    Declarations::BusyScope busy;
    BnPr = Shown<Kind>::label();
    Shown<Kind>::overview(self);
    if (services().notifier) notifier().notify(kEditShownTopic, Shown<Kind>::kNoticeIndex);
    // The overview and the notice are already done when a base of the other kind stops here.
    if (!Shown<Kind>::panelsShown(Program_Module::Layer_ID)) return;
    if (Declarations::Panel_Mode == 0)
        self.Display_P();
    else if (Declarations::Panel_Mode == 1)
        Display_S(self);
}

template <class Kind>
template <class Self>
void T4_Record<Kind>::Display_S(const Self& self) {
    SequencerPanelView* sqq = EditX::SQQ();
    // With no sequencer panel open, nothing is shown.
    if (!sqq) return;
    const int base = Program_Module::Layer_ID;
    // Kept as long long so a base below the first base gives a negative offset rather than
    // wrapping. With base 200 and parameter 120, the position is 320.
    const long long offset = static_cast<long long>(base) - Shown<Kind>::kFirstBase;
    auto show = [&](int parameter) {
        const long long pos = offset + parameter;
        // Throwing stops the remaining parameters, while parameters already shown keep their new
        // values.
        if (pos < 0) throw OutOfBlockError("negative block position");
        sqq->Display_Voice(parameter, byteAt(static_cast<std::size_t>(pos)), base);
    };
    for (int p = kStepFirst; p <= kStepLast; ++p) show(p);
    show(kTempo);
    show(kClockDivide);
    // Parameters 103 and 104 are not sent to the sequencer panel.
    for (int p = kSeqControlsFirst; p <= kSeqControlsLast; ++p) show(p);
    // The sequencer's embedded voice panel gets the record's names and the whole voice at the
    // current base.
    if (VoicePanelView* easm = sqq->EAsm()) {
        easm->LCD_M_Set_Names(BnPr, Name(), Category(), true);
        easm->Disp_Voice(Program_Module::CUR_CHANNEL, self.GetVoice(base));
    }
}

void T4_Program::Display() { showOnEditor(*this); }

void T4_Program::Display_P() {
    const int part = Program_Module::CUR_CHANNEL;
    VoicePanelView* first = EditX::PEA(0);
    VoicePanelView* second = EditX::PEA(1);
    if (first) first->LCD_M_Set_Names(BnPr, Name(), Category(), false);
    // Both panels get the same split point byte, each with the flag false.
    for (VoicePanelView* panel : {first, second})
        if (panel) panel->Disp_Param(kSplitPoint, byteAt(kSplitPoint), part, false);
    // Any first panel that does not show layer A shows layer B.
    if (first) first->Disp_Voice(part, GetLayer(first->L_ID() == kLayerA ? kLayerA : kLayerB));
    // The second panel shows layer B whatever the first one shows.
    if (second) second->Disp_Voice(part, GetLayer(kLayerB));
}

void T4_Combo::Display() { showOnEditor(*this); }

void T4_Combo::Display_P() {
    // The voice panels always show part 0.
    constexpr int part = 0;
    // Panels 1 to 3 are fixed to voices 2 to 4; only the first panel follows its own base.
    constexpr int kOtherVoices[] = {kVoice2, kVoice3, kVoice4};
    VoicePanelView* first = EditX::CEA(0);
    const int firstBase = first ? first->L_ID() : 0;
    // With no first panel the base is 0, which matches no voice base, so no voice is shown.
    const bool knownBase = firstBase == kVoice1 || firstBase == kVoice2 || firstBase == kVoice3 || firstBase == kVoice4;
    if (first && knownBase) first->Disp_Voice(part, GetVoice(firstBase));
    for (int k = 1; k <= 3; ++k)
        if (VoicePanelView* panel = EditX::CEA(k)) panel->Disp_Voice(part, GetVoice(kOtherVoices[k - 1]));
    if (first) {
        // Only voice 1 shows the combo's bank, name and category; any other base shows that
        // voice's name with a blank bank and category.
        if (firstBase == kVoice1)
            first->LCD_M_Set_Names(BnPr, Name(), Category(), true);
        else
            first->LCD_M_Set_Names("", VoiceName(firstBase), "", true);
    }
    for (int k = 1; k <= 3; ++k)
        if (VoicePanelView* panel = EditX::CEA(k)) panel->LCD_M_Set_Names("", VoiceName(kOtherVoices[k - 1]), "", true);
}

}  // namespace vx
