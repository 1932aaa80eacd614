#include "params/parameter_display.h"

#include <optional>
#include <string>

#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/par_module.h"
#include "params/program_module.h"
#include "params/view_registry.h"

namespace vx::Program_Module {
namespace {

constexpr long long kCategory = 117;
constexpr long long kComboCategory = 629;
constexpr long long kSplitPoint = 99;
constexpr long long kLastSound = 114;  // offsets 0-114 have controls
constexpr long long kLastLayer = 183;  // offsets 0-183 before the name
constexpr long long kNameFirst = 184;
constexpr long long kNameLast = 199;
constexpr long long kLayerB = 200;

bool within(long long n, long long first, long long last) { return n >= first && n <= last; }
bool validPart(long long part) { return part >= 0 && part < 4; }
int voiceBase(int k) { return 512 + 256 * k; }

// Texts read from a record only when its block holds them.
template <class Record>
bool holds(const Record& r, std::size_t end) {
    return r.Data && r.Data->size() >= end;
}
std::optional<std::string> programName(long long part) {
    const auto& r = Declaration_Module::T4_PRGE[static_cast<std::size_t>(part)];
    if (!holds(r, kNamePos + kNameLength)) return std::nullopt;
    return r.Name();
}
std::optional<std::string> programCategory() {
    const auto& r = Declaration_Module::T4_PRGE[0];
    if (!holds(r, ProgramKind::kCategoryPos + 1)) return std::nullopt;
    return r.Category();
}
std::optional<std::string> comboCategory() {
    const auto& r = Declaration_Module::T4_CMBE;
    if (!holds(r, ComboKind::kCategoryPos + 1)) return std::nullopt;
    return r.Category();
}
// Voice 1's name is the combo's name.
std::optional<std::string> voiceName(int k) {
    const auto& r = Declaration_Module::T4_CMBE;
    if (!holds(r, static_cast<std::size_t>(256 * k) + kNamePos + kNameLength)) return std::nullopt;
    return k == 0 ? r.Name() : r.VoiceName(voiceBase(k));
}

void setPrg(VoicePanelView* panel, const std::optional<std::string>& text, bool redraw) {
    if (panel && text) panel->LCD_M_Set_Prg(*text, redraw);
}
void setCat(VoicePanelView* panel, const std::optional<std::string>& text, bool redraw) {
    if (panel && text) panel->LCD_M_Set_Cat(*text, redraw);
}
void disp(VoicePanelView* panel, long long n, long long v, long long part, bool redraw) {
    if (panel) panel->Disp_Param(static_cast<int>(n), static_cast<int>(v), static_cast<int>(part), redraw);
}

// The mixer strip and the DozarEzado switch strip of one column, each only
// while its window is open and only for offsets it shows.
void refreshStrips(int column, long long offset, long long value) {
    const int i = static_cast<int>(offset);
    const int v = static_cast<int>(value);
    if (Declarations::VMixer_ON && VMixer::stripShows(i))
        if (auto* strip = VMixer::Mix(column)) strip->ParV_SetValue(i, v);
    if (Generator_Module::DozarEzado_ON && DozarEzado::stripShows(i))
        if (auto* strip = DozarEzado::ArpSeqSw(column)) strip->ParV_SetValue(i, v);
}

// Panel 0 when it shows the block, else the panel built for the block; the
// first block has no other panel.
VoicePanelView* panelFor(VoicePanelView* (*family)(long long), int k, int base) {
    VoicePanelView* first = family(0);
    if (first && first->L_ID() == base) return first;
    return k == 0 ? nullptr : family(k);
}

// "Caption:   value text" of the control at (row, index) on the sequencer
// panel's status line. An index without a control leaves the line as it is.
void statusText(long long row, long long index) {
    auto* sqq = EditX::SQQ();
    const ZvkCon* control = Par_Module::control(Par_Module::ZVKPAR, static_cast<int>(row), static_cast<int>(index));
    if (!sqq || !control) return;
    sqq->StatAE_Caption(control->Caption + ":   " + control->ValueLabel);
}

// The views of one layout: the main window's panels of a family (PEA or CEA)
// or the sequencer panel's one embedded panel. The program and combo
// routines of both layouts share the rules below and differ only here.
struct Layout {
    VoicePanelView* (*family)(long long) = nullptr;  // null: the sequencer panel
    VoicePanelView* embedded = nullptr;

    static Layout panels(VoicePanelView* (*family)(long long)) { return Layout{family, nullptr}; }
    static Layout sequencer() {
        auto* sqq = EditX::SQQ();
        return Layout{nullptr, sqq ? sqq->EAsm() : nullptr};
    }
    bool onSequencer() const { return family == nullptr; }
    // Where the name and category lines are written, whichever block it shows.
    VoicePanelView* lcd() const { return onSequencer() ? embedded : family(0); }
    // The panel that shows block k (base b) now, if any.
    VoicePanelView* panel(int k, int base) const {
        if (!onSequencer()) return panelFor(family, k, base);
        return embedded && embedded->L_ID() == base ? embedded : nullptr;
    }

    // A change in block k: its panel (with the status text on the sequencer
    // panel), then the strips of column k whichever panel took it.
    void block(int k, int base, long long part, long long n, long long v, bool redraw) const {
        if (VoicePanelView* p = panel(k, base)) {
            disp(p, n, v, part, redraw);
            if (onSequencer()) statusText(k, n - base);
        }
        refreshStrips(k, n - base, v);
    }
};

void programRefresh(const Layout& views, long long part, long long n, long long v, bool redraw) {
    if (!validPart(part)) return;
    if (n == kCategory) {
        setCat(views.lcd(), programCategory(), redraw);
    } else if (within(n, kNameFirst, kNameLast)) {
        setPrg(views.lcd(), programName(0), redraw);
    } else if (n == kSplitPoint) {
        // Both layer panels show the split point; no strip does.
        if (!views.onSequencer()) {
            disp(EditX::PEA(0), n, v, part, redraw);
            disp(EditX::PEA(1), n, v, part, redraw);
        } else if (views.embedded) {
            disp(views.embedded, n, v, part, redraw);
            statusText(views.embedded->VoiceNo(), kSplitPoint);
        }
    } else if (within(n, 0, kLastSound)) {
        views.block(0, 0, part, n, v, redraw);
    } else if (within(n, kLayerB, kLayerB + kLastSound)) {
        views.block(1, static_cast<int>(kLayerB), part, n, v, redraw);
    }
}

void comboRefresh(const Layout& views, long long part, long long n, long long v, bool redraw) {
    if (!validPart(part)) return;
    if (n == kComboCategory) {
        setCat(views.lcd(), comboCategory(), redraw);
        return;
    }
    for (int k = 0; k < 4; ++k) {
        const int b = voiceBase(k);
        if (within(n, b, b + kLastLayer)) return views.block(k, b, part, n, v, redraw);
    }
    for (int k = 0; k < 4; ++k) {
        const int b = voiceBase(k);
        if (within(n, b + kNameFirst, b + kNameLast)) return setPrg(views.panel(k, b), voiceName(k), redraw);
    }
}

}  // namespace

void P_Parameter(long long part, long long n, long long v, bool redraw) {
    programRefresh(Layout::panels(EditX::PEA), part, n, v, redraw);
}
void PS_Parameter(long long part, long long n, long long v, bool redraw) {
    programRefresh(Layout::sequencer(), part, n, v, redraw);
}
void C_Parameter(long long part, long long n, long long v, bool redraw) {
    comboRefresh(Layout::panels(EditX::CEA), part, n, v, redraw);
}
void CS_Parameter(long long part, long long n, long long v, bool redraw) {
    comboRefresh(Layout::sequencer(), part, n, v, redraw);
}

// Multi mode: no panel choice and no strips.
void M_Parameter(long long part, long long n, long long v, bool redraw) {
    if (!validPart(part)) return;
    if (within(n, kNameFirst, kNameLast)) {
        setPrg(EditX::MEA(part), programName(part), redraw);
    } else if (within(n, 0, kLastLayer) || within(n, kLayerB, kLayerB + kLastLayer)) {
        disp(EditX::MEA(part), n, v, part, redraw);
    }
}

// The status text is written whether or not the panel took the change, and
// never for layer B.
void MS_Parameter(long long part, long long n, long long v, bool redraw) {
    if (!validPart(part)) return;
    VoicePanelView* panel = Layout::sequencer().embedded;
    if (!panel) return;
    if (within(n, kNameFirst, kNameLast)) {
        setPrg(panel, programName(part), redraw);
    } else if (within(n, 0, kLastLayer)) {
        disp(panel, n, v, part, redraw);
        statusText(panel->VoiceNo(), n);
    } else if (within(n, kLayerB, kLayerB + kLastLayer)) {
        disp(panel, n, v, part, redraw);
    }
}

void ShowParameter(long long part, long long n, long long v, bool redraw) {
    const bool panels = Declarations::Panel_Mode == 0;
    switch (Doviz_Mode) {
        case kProgramMode:
            (panels ? P_Parameter : PS_Parameter)(part, n, v, redraw);
            break;
        case kComboMode:
            (panels ? C_Parameter : CS_Parameter)(part, n, v, redraw);
            break;
        case kMultiMode:
            (panels ? M_Parameter : MS_Parameter)(part, n, v, redraw);
            break;
        default:
            break;
    }
}

}  // namespace vx::Program_Module
