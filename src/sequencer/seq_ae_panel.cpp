/*
 * Drives the sequencer panel. Event_Open sets captions and visibility. InitializeMe fits the tabs
 * and LEDs to Program_Module::Layer_ID, then copies that block's 64 step bytes into
 * Seq_Module::SEQ_PARM and redraws the sliders. Grid edits, resets, label pop-ups and template
 * clicks all write steps through Program_Module::SEQ_Parameter at the current Layer_ID. The
 * template list Seq_Module::SEQ_COL keeps each template as a 16-byte head followed by its step
 * bytes. Mouse events find a ZVQPAR control by hit test, and Cur_Cnt with pressTaken_ ties a press
 * to its drags.
 */
#include "sequencer/seq_ae_panel.h"

#include <array>

#include "files/files_module.h"
#include "librarian/pop_menus.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/editor_links.h"
#include "params/par_module.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "params/view_registry.h"
#include "widgets/parameter_control/hit_test.h"

namespace vx::SeqAE {
namespace {

// Tab captions at open. InitializeMe then overwrites tab 0 to match the shown layer or voice.
constexpr std::array<const char*, kMembers> kTabCaptions{"Layer B", "Voice 2", "Voice 3", "Voice 4"};
// Bases 0 and 200 mark the program layers. Every other base is taken for a voice and labelled from
// kVoiceSize.
constexpr int kLayerA = 0, kLayerB = 200, kVoiceSize = 256;
// The pop-up's mode while it serves a note-name track.
constexpr int kNoteListPopUp = 5;
// Hit ids a press or wheel turn may take.
constexpr int kLastId = 999;

// FindControl's -1 for no control falls outside this range.
bool isHit(int id) { return id >= 0 && id <= kLastId; }

}  // namespace

VoicePanelView* Panel::EAsm() { return &eAsmView_; }

// The scale is set to 1.0 before openOwn_ builds the small layer panel and the status label.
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
    ScaleWN = 1.0f;
    openOwn_();
}

void Panel::LBGrid_Open() { container_.showControl("LBGrid", -1, true); }
void Panel::LabPro_Open() { container_.showControl("LabPro", -1, true); }
void Panel::BevelB_Open() {
    container_.showControl("BevelB", -1, true);
    container_.setMenuItems("BevelB", std::vector<std::string>(kTemplateSources.begin(), kTemplateSources.end()));
}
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

void Panel::CloseMe() {
    for (int t = 0; t < kMembers; ++t)
        if (seq_grid::SeqRow* row = container_.builtSeqCRow(t)) row->SelectSliders(0, seq_grid::kSteps - 1, false);
    if (Declaration_Module::SeqFun_Win > 0 && hooks.HideSeqFn) hooks.HideSeqFn();
}

void Panel::InitializeMe() {
    const int base = Program_Module::Layer_ID;
    const bool program = base == kLayerA || base == kLayerB;
    if (program) {
        // Tab 0 names the other layer: on layer A it reads "Layer B", so clicking it switches
        // layers through kTabCommands.
        container_.setCaption("TBarL", 0, base == kLayerA ? "Layer B" : "Layer A");
        for (int t = 1; t < kMembers; ++t) container_.showControl("TBarL", t, false);
        container_.setCaption("LayT", -1, base == kLayerA ? "A" : "B");
    } else {
        container_.setCaption("TBarL", 0, "Voice 1");
        for (int t = 1; t < kMembers; ++t) container_.showControl("TBarL", t, true);
        // For example, base 512 gives (512-256)/256 = 1, so the label reads "V-1".
        container_.setCaption("LayT", -1, "V-" + std::to_string((base - kVoiceSize) / kVoiceSize));
    }
    // Every voice is unlinked through the editor's switch, so the voice
    // panels' LEDs go dark with the panel's own.
    const std::array<int, kMembers> order = program ? std::array{1, 2, 3, 0} : std::array{0, 1, 2, 3};
    for (int v : order) {
        // On a program layer only LED 0 is shown and switched dark. Each of the four voices is
        // still unlinked below.
        const bool shown = !program || v == 0;
        container_.showControl("SLed", v, shown);
        if (shown) {
            container_.enableControl("SLed", v, true);
            container_.setLed(v, false);
        }
        EditX::syncMode(v, false);
    }
    Display_Sequencer();
}

void Panel::Display_Sequencer() {
    const int base = Program_Module::Layer_ID;
    for (int k = 0; k < Seq_Module::kStepCount; ++k) {
        const std::uint8_t* byte = Seq_Module::stepByte(base, k);
        // Steps before the stop keep their new values; later steps keep their old ones.
        if (!byte) return;  // an unknown base or a buffer too short loads nothing more
        Seq_Module::SEQ_PARM[static_cast<std::size_t>(k)] = *byte;
        Set_SeqSlider(k);
    }
}

void Panel::Set_SeqSlider(int step) {
    const auto place = Seq_Module::placeOf(step);
    // A step index with no track place is not drawn.
    if (!place) return;
    if (seq_grid::SeqRow* row = container_.SeqCRow(place->track)) row->SetSlider(place->step);
}

void Panel::Display_Voice(int offset, int value, int base) {
    // Changes to a block other than the shown one are dropped.
    if (base != Program_Module::Layer_ID) return;
    if (offset == kTempo || offset == kClockDivide || offset == kTrigger || offset == kOnOff) {
        ParV_SetValue(offset, value);
    } else if (offset >= kFirstDestination && offset <= kLastDestination) {
        // Oscillator frequencies (1-3) show the steps as note names.
        if (seq_grid::SeqRow* row = container_.SeqCRow(offset - kFirstDestination)) {
            // Offset 107 maps to track 0 and 110 to track 3. A value of 2 after 0 switches the row
            // to note names, and only a change in Assoc redraws every slider.
            const long long assoc = value >= 1 && value <= 3 ? 1 : 0;
            if (row->Assoc != assoc) {
                row->Assoc = assoc;
                row->SetAllSliders();
            }
        }
        ParV_SetValue(offset, value);
    } else if (offset >= kFirstStepOffset && offset <= kLastStepOffset) {
        // Offset 120 is step 0 and 183 is step 63.
        Program_Module::SEQ_Parameter(base, offset - kFirstStepOffset, value);
    }
}

void Panel::StatAE_Caption(const std::string& text) {
    setStatAE_(text);
    // Only the label's rectangle is repainted, not the whole panel.
    container_.repaintRect(kStatAE.left, kStatAE.top, kStatAE.width, kStatAE.height);
}

void Panel::ResetTrack(int track) {
    if (track < 0 || track >= kMembers) return;
    // The track's steps are the contiguous block that starts at track*kTrackSteps.
    const int first = track * Seq_Module::kTrackSteps;
    bool any = false;
    for (int k = first; k < first + Seq_Module::kTrackSteps; ++k)
        any = any || Seq_Module::SEQ_PARM[static_cast<std::size_t>(k)] > 0;
    for (int k = first; k < first + Seq_Module::kTrackSteps; ++k) {
        const auto limits = Seq_Module::stepLimits(k);
        // This toggles the track: any step above zero clears every step to 0. An all-zero track is
        // filled with each step's maximum, or 0 where a step has no limits.
        Program_Module::SEQ_Parameter(Program_Module::Layer_ID, k, any ? 0 : (limits ? limits->max : 0));
    }
}

void Panel::SeqC_ValueChanged(int, int index, int value) {
    Program_Module::SEQ_Parameter(Program_Module::Layer_ID, index, value);
}

void Panel::SeqC_Label_Click(int track, int step, int x, int y) {
    // An invalid track or step gives a negative index and opens nothing.
    const int k = Seq_Module::stepIndex(track, step);
    seq_grid::SeqRow* row = container_.SeqCRow(track);
    if (k < 0 || !row) return;
    const bool notes = row->Assoc != 0;
    // Only note rows set the pop-up's mode; numeric rows leave ComboWinON as it was.
    if (notes) Declaration_Module::ComboWinON = kNoteListPopUp;
    if (hooks.ShowComboWin)
        hooks.ShowComboWin(notes ? "K" : "S", k, container_.Left() + x, container_.Top() + y, Program_Module::Layer_ID);
}

void Panel::SLed_Click(int voice, bool lit) { EditX::syncMode(voice, lit); }

void Panel::BevelB_Action(int value) {
    // Menu values 0-3 are banks A-D.
    if (value >= 0 && value < kFromFile) {
        // The editor's own copy of the bank, in one go: no click can meet a half-filled list.
        Seq_Module::SEQ_COL = std::vector<Bytes>{};
        if (LBGrid) LBGrid->DeleteAllRows();
        for (const T4_Program& program : Declaration_Module::T4_PROG[static_cast<std::size_t>(value)]) {
            const Bytes item = Seq_Module::templateOf(program);
            // Splits each template into its 16-byte head and its step bytes, which
            // LBGrid_CellClick later reads from byte 16 on.
            AddSeqTemp(Bytes(item.begin(), item.begin() + 16), Bytes(item.begin() + 16, item.end()));
        }
        if (LBGrid) {
            LBGrid->setVisible(true);
            LBGrid->setHeight(kBankTemplatesHeight);
        }
    } else if (value == kFromFile) {
        // The file load fills the list itself; the grid is not touched here.
        Files_Module::F_LOAD(Files_Module::kTemplates);
    } else if (value == kClearTemplates) {
        Seq_Module::SEQ_COL = std::vector<Bytes>{};
        if (LBGrid) {
            LBGrid->DeleteAllRows();
            LBGrid->setVisible(false);
        }
    }
}

void Panel::BevelButton3_Action() {
    const auto part = static_cast<std::size_t>(Program_Module::CUR_CHANNEL);
    // A current channel with no T4_PRGE entry adds nothing.
    if (part >= Declaration_Module::T4_PRGE.size()) return;
    const Bytes item = Seq_Module::templateOf(Declaration_Module::T4_PRGE[part]);
    AddSeqTemp(Bytes(item.begin(), item.begin() + 16), Bytes(item.begin() + 16, item.end()));
    if (LBGrid) {
        // The grid height is recomputed from the list size after each append.
        LBGrid->setHeight(gridHeight(Seq_Module::SEQ_COL->size()));
        LBGrid->setVisible(true);
    }
}

void Panel::BevelButton2_Action() { Files_Module::F_SAVE(Files_Module::kTemplates); }

bool Panel::LBGrid_CellClick(int row, int column) {
    const auto& templates = Seq_Module::SEQ_COL;
    // Only the send column acts. An absent or short list, or a row outside it, is ignored.
    if (column != kSendColumn || row < 0 || !templates || static_cast<std::size_t>(row) >= templates->size())
        return false;
    if (LBGrid) LBGrid->selectRow(row);
    const Bytes item = (*templates)[static_cast<std::size_t>(row)];
    for (int k = 0; k < Seq_Module::kStepCount; ++k) {
        // Step k is byte 16+k. A shorter template stops early, and later steps keep their values.
        const std::size_t at = 16 + static_cast<std::size_t>(k);
        if (at >= item.size()) break;
        // A file's bytes are not checked on reading: each step keeps within its limits.
        const auto value = Seq_Module::limitStep(k, item[at]);
        // A step whose value limitStep rejects is skipped.
        if (value) Program_Module::SEQ_Parameter(Program_Module::Layer_ID, k, *value);
    }
    container_.repaintNow();
    // Returns false even after applying, so the list still handles the press.
    return false;
}

void Panel::ButF_Click(int track) {
    // The track is set before the window shows, so the functions window opens on it.
    Seq_Module::SeqFunSeq = track;
    // Hidden and shown again, never closed: the window keeps its state and undo history.
    if (Declaration_Module::SeqFun_Win > 0 && hooks.HideSeqFn) hooks.HideSeqFn();
    if (hooks.ShowSeqFn) hooks.ShowSeqFn(Program_Module::Layer_ID);
}

void Panel::ButE_Click(int track) {
    if (hooks.ShowSE) hooks.ShowSE(Program_Module::Layer_ID, track);
}

void Panel::TBarL_Click(int tab) {
    const std::string caption = container_.caption("TBarL", tab);
    // The click is matched by caption, not by tab index, so InitializeMe's captions decide the
    // target. An unmatched caption does nothing.
    for (const TabCommand& c : kTabCommands)
        if (caption == c.caption) {
            if (MIDI_Module::hooks.Access) MIDI_Module::hooks.Access(c.code, c.param, 0);
            return;
        }
}

void Panel::ButG_Click() {
    const EditX::Place window = EditX::Bounds();
    const seq_grid::Rect button = container_.bounds("ButG", -1);
    // Window, container and button offsets add up to a screen point at the button's bottom left.
    SelectPenMode(static_cast<int>(window.Left) + container_.Left() + button.x,
                  static_cast<int>(window.Top) + container_.Top() + button.y + button.height);
}

void Panel::SelectPenMode(int x, int y) {
    const int chosen = Program_Module::PopMenu({kDrawModes[0], kDrawModes[1]}, x, y);
    // A cancelled or out-of-range choice leaves the mode and the cursor unchanged.
    if (chosen < 0 || chosen >= static_cast<int>(kDrawModes.size())) return;
    Declaration_Module::GrMode = chosen;
    // Mode 1 ("Pen") gives the cross-hair; mode 0 gives the default cursor.
    container_.setPenCursor(chosen == 1);
}

// Controls are looked up in row VoiceNo of ZVQPAR.
ZvkCon* Panel::control(int index) const { return Par_Module::control(Par_Module::ZVQPAR, VoiceNo, index); }

int Panel::FindControl(int x, int y) const {
    // The lowest visible index that holds the point wins.
    for (int i = kFirstHit; i <= kLastHit; ++i) {
        const ZvkCon* c = control(i);
        if (c && c->Visible && strictlyInside(x, y, c->Left, c->Top, c->width, c->Height)) return i;
    }
    return -1;
}

void Panel::ParV_SetValue(int index, int value) {
    ZvkCon* c = control(index);
    if (!c) return;
    c->SetValue(value);
    // Only the control's rectangle is repainted.
    container_.repaintRect(c->Left, c->Top, c->width, c->Height);
}

void Panel::PaintBUFF(Surface& g) {
    // The background and frames use ScaleWN, while controls and the label always paint at 1.0.
    g.circles(container_.Width(), container_.Height(), ScaleWN);
    for (const Frame& f : kFrames) g.frame(f.caption, f.left, f.top, f.width, f.height, ScaleWN);
    for (int index : kControls)
        if (ZvkCon* c = control(index)) g.control(*c, 1.0f);
    g.statusLabel(1.0f);
}

bool Panel::Event_MouseDown(int x, int y, bool contextual) {
    // The flag is reset on every press, so drags after a press that found no control do nothing.
    pressTaken_ = false;
    const int id = FindControl(x, y);
    if (!isHit(id)) return false;
    Cur_Cnt = id;
    ZvkCon* c = control(id);
    // The control receives coordinates relative to its own top left.
    pressTaken_ = c && c->E_MouseDown(Program_Module::Layer_ID, x - c->Left, y - c->Top, kLedPicture, contextual);
    return pressTaken_;
}

void Panel::Event_MouseDrag(int x, int y) {
    if (!pressTaken_ || !isHit(Cur_Cnt)) return;
    if (ZvkCon* c = control(Cur_Cnt)) c->E_MouseDrag(x - c->Left, y - c->Top);
}

void Panel::Event_MouseMove(int x, int y) {
    msX = x;
    msY = y;
}

bool Panel::Event_MouseWheel(int x, int y, int dx, int dy) {
    // The last move point picks the control, but x and y still give the offsets handed to it.
    const int id = FindControl(msX, msY);
    if (!isHit(id)) return false;
    ZvkCon* c = control(id);
    return c && c->E_MouseWheel(Program_Module::Layer_ID, x - c->Left, y - c->Top, dx, dy);
}

void Panel::HideMe() {
    container_.setVisible(false);
    // Hiding also moves the panel far off to the left.
    container_.setLeft(kHiddenLeft);
}

void Panel::RestoreMe() {
    // Fixed place: 23 pixels down, 1148 by 694.
    container_.place(0, 23, 1148, 694);
    container_.setVisible(true);
}

void Panel::TBarS_Click() { Module_Conf::switchPanels(0); }

}  // namespace vx::SeqAE
