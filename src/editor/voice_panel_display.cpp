// The layer panel's values and element operations: loading a layer, showing
// one change, the clicks on its windowless elements and their setters.
#include <string>

#include "base/commands.h"
#include "editor/access_module.h"
#include "editor/editx.h"
#include "editor/module_conf.h"
#include "editor/voice_panel.h"
#include "librarian/module_list.h"
#include "librarian/pop_menus.h"
#include "librarian/renwin.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/par_module.h"
#include "params/part_channels.h"
#include "params/program_module.h"
#include "params/table_lookup.h"
#include "widgets/split_pick.h"

namespace vx {
namespace {

// Offsets 0 to 114 are the layer's control offsets, so a load copies 115 bytes.
constexpr int kLastOffset = 114;
constexpr int kLoadLength = kLastOffset + 1;
// Offsets 99 and 100 are handled apart from the plain controls, and only on program layers.
constexpr int kSplitPoint = 99;
constexpr int kLayerMode = 100;
// Offset 117 sets LCD_M's category line; it lies past kLastOffset, so no control takes it.
constexpr int kCategory = 117;
// A panel accepts parameters mL_ID to mL_ID + 255, e.g. 200 to 455 when mL_ID is 200, before the
// extra filters in Disp_Param.
constexpr int kBlockSpan = 255;
// Layer B's own split offset: 200 + 99.
constexpr int kLayerBSplit = 299;
constexpr int kHighestKey = 127;
constexpr int kNoteNameShift = 24;  // the split byte counts from the note-name table's index 24
constexpr int kGraphWidth = 218, kGraphHeight = 80;
// ZoneS_Click places the split picker 360 units left of the zone strip and 50 below its bottom
// edge.
constexpr int kPickerLeftShift = 360, kPickerBelow = 50;

// Title button codes.
constexpr int kVoice1Button = 100, kVoice4Button = 103;
// These buttons select layer 0 and layer 1 through the Access hook.
constexpr int kLayerAButton = 110, kLayerBButton = 111;
constexpr int kSequencerButton = 140;
constexpr int kViewArrowButton = 150;

// Codes returned by LCD_M's release for its name and category areas.
constexpr int kRenameArea = 10, kCategoryArea = 15;

// The envelope graph an offset moves, or -1.
int graphOf(int offset) {
    // Offset 37, for example, falls in 35–39 and moves graph 1; offsets 32 to 34 move none.
    if (offset >= 28 && offset <= 31) return 0;
    if (offset >= 35 && offset <= 39) return 1;
    if (offset >= 65 && offset <= 69) return 2;
    return -1;
}

template <class Array>
auto* element(Array& elements, int index) {
    // A negative or too large index gives nullptr, so every setter below ignores elements that are
    // not there.
    return index >= 0 && index < static_cast<int>(elements.size()) ? elements[static_cast<std::size_t>(index)].get()
                                                                   : nullptr;
}

void access(int code, int param) {
    // Without an installed Access hook a click does nothing; the third argument is always 0.
    if (MIDI_Module::hooks.Access) MIDI_Module::hooks.Access(code, param, 0);
}

}  // namespace

std::string Voice_Class::splitLabel(int value) {
    // Widening to 64 bits keeps value + 24 from overflowing int; value 36 looks up entry 60.
    const std::string& name = entryAt(Key_Piano_Module::KeyListCol, static_cast<std::int64_t>(value) + kNoteNameShift);
    // An empty table entry falls back to the number itself, so 36 would show as "36".
    return name.empty() ? std::to_string(value) : name;
}

void Voice_Class::Disp_Voice(int part, const Bytes& layer) {
    // A layer shorter than 115 bytes changes nothing, not even CHANX; bytes past offset 114 are
    // ignored.
    if (layer.size() < static_cast<std::size_t>(kLoadLength)) return;
    // CHANX is set first, because Disp_Param drops every change whose part differs from it.
    CHANX = part;
    for (auto& graph : EnvC)
        if (graph) graph->VoiceX = part;
    // The whole layer goes in before anything repaints, so a paint never shows half a load.
    for (int i = 0; i < kLoadLength; ++i) set_Layer(i, layer[static_cast<std::size_t>(i)]);
    reDraw(false);
}

void Voice_Class::set_Layer(int index, int value) {
    // Every offset except 99 and 100 goes straight to its control; a missing control simply
    // ignores the value.
    if (index != kSplitPoint && index != kLayerMode) {
        if (auto* c = Par_Module::control(Par_Module::ZVKPAR, VoiceNo(), index)) c->SetValue(value);
        return;
    }
    // Split and mode are applied only when isProgramLayer accepts mL_ID; other panels drop them.
    if (!isProgramLayer(mL_ID)) return;
    if (index == kSplitPoint) {
        if (StatT[2]) StatT[2]->Caption = splitLabel(value);
        // The panel at mL_ID 0 covers keys 0 up to the split, any other panel the split up to 127:
        // a split of 60 gives 0–60 and 60–127.
        if (Zones) mL_ID == 0 ? Zones->Set_KeyVal(0, value) : Zones->Set_KeyVal(value, kHighestKey);
    } else if (auto* c = Par_Module::control(Par_Module::ZVKPAR, VoiceNo(), kLayerMode)) {
        c->SetValue(value);
    }
}

void Voice_Class::Disp_Param(int parameter, int value, int part, bool redraw) {
    // Changes for another part are dropped.
    if (part != CHANX) return;
    // Panel 0 takes only parameters up to 199.
    if (mL_ID == 0 && parameter > 199) return;
    // Panel 200 takes parameter 99 from the block below it, drops the rest of that block, and also
    // drops its own split at 299.
    if (mL_ID == 200) {
        if (parameter > 399) return;
        // Layer B's panel shows the program's one split point as the zone above it.
        if (parameter == kSplitPoint) {
            StatT_Caption(2, splitLabel(value));
            if (Zones) {
                Zones->Set_KeyZone(value, kHighestKey, nullptr, ScaleWN);
                if (redraw) invalidateArea(Zones->Left, Zones->Top, Zones->Width, Zones->Height);
            }
            return;
        }
        if (parameter < 200 || parameter == kLayerBSplit) return;
    }
    // A parameter outside mL_ID..mL_ID+255 belongs to another block; past this line the offset
    // lies in 0 to 255.
    if (parameter < mL_ID || parameter > mL_ID + kBlockSpan) return;
    const int offset = parameter - static_cast<int>(mL_ID);

    // The control takes the value first, then the graph is told which offset changed; the repaint
    // covers the whole 218 by 80 graph.
    if (const int k = graphOf(offset); k >= 0) {
        ParV_SetValue(offset, value, redraw);
        if (auto& graph = EnvC[static_cast<std::size_t>(k)]) {
            graph->set_EnvSnd(offset);
            if (redraw) invalidateArea(graph->Left, graph->Top, kGraphWidth, kGraphHeight);
        }
    } else if (offset == kSplitPoint) {
        // Only panel 0 shows a split here; panel 200 handled 99 above and returned on 299.
        if (mL_ID != 0) return;
        StatT_Caption(2, splitLabel(value));
        if (Zones) {
            Zones->Set_KeyZone(0, value, nullptr, ScaleWN);
            if (redraw) invalidateArea(Zones->Left, Zones->Top, Zones->Width, Zones->Height);
        }
    } else if (offset == kLayerMode) {
        // The mode selector is shown only on panel 0, and only when ParS exists.
        if (mL_ID != 0 || !ParS) return;
        ParS->SetValue(value, nullptr, ScaleWN);
        if (redraw) invalidateArea(ParS->Left, ParS->Top, ParS->Width, ParS->Height);
    } else if (offset <= kLastOffset) {
        ParV_SetValue(offset, value, redraw);
    } else if (offset == kCategory) {
        // Only panels 0 and 512 show a category, and its label is taken by value from the program
        // library's category table.
        if ((mL_ID != 0 && mL_ID != 512) || !LCD_M) return;
        // Combos show the program library's labels too; above the table the line is empty, as records show it.
        LCD_M->Set_Names("*", "*", entryAt(Module_List::P_LIB.Cat_Label, value), nullptr, ScaleWN);
        if (redraw) invalidateArea(LCD_M->Left, LCD_M->Top, LCD_M->Width, LCD_M->Height);
    }
}

// Shared by Disp_Param for graph and plain offsets; without redraw no repaint is queued.
void Voice_Class::ParV_SetValue(int index, int value, bool redraw) {
    auto* c = Par_Module::control(Par_Module::ZVKPAR, VoiceNo(), index);
    if (!c) return;
    c->SetValue(value);
    if (redraw) invalidateArea(c->Left, c->Top, c->width, c->Height);
}

// Paints one offset during draw_Voice; a graph offset draws the whole graph as well as its
// control.
void Voice_Class::Layer_Disp(PanelGraphics* g, int index, bool invalidate) {
    if (const int k = graphOf(index); k >= 0) {
        if (auto& graph = EnvC[static_cast<std::size_t>(k)]) graph->draw_EnvSnd(g, ScaleWN);
        get_Image(g, index, invalidate);
    } else if (index == kSplitPoint) {
        // Offsets 99 and 100 paint nothing on non-program layers, matching set_Layer.
        if (!isProgramLayer(mL_ID)) return;
        if (StatT[2]) StatT[2]->Paint(g, ScaleWN);
        if (Zones) Zones->Draw(g, ScaleWN);
    } else if (index == kLayerMode) {
        if (isProgramLayer(mL_ID)) get_Image(g, index, invalidate);
    } else if (index >= 0 && index <= kLastOffset) {
        get_Image(g, index, invalidate);
    }
}

void Voice_Class::get_Image(PanelGraphics* g, int index, bool invalidate) {
    auto* c = Par_Module::control(Par_Module::ZVKPAR, VoiceNo(), index);
    if (!c) return;
    // A null g skips the paint but still honours invalidate.
    if (g) g->control(*c, ScaleWN);
    if (invalidate) invalidateArea(c->Left, c->Top, c->width, c->Height);
}

void Voice_Class::draw_Voice(PanelGraphics* g) {
    // Without graphics or with a hidden canvas, nothing is painted.
    if (!g || !canvas_.isShown()) return;
    const float s = ScaleWN;
    // Elements are painted back to front: background, logo, LCD, title buttons, the five labels,
    // LEDs, zone, mode selector, the 115 controls, and the graphs last so they end on top.
    g->background(H_O_R, s);
    // Of the stacked strips only the top one carries the logo.
    if (!H_O_R || mL_ID == 0 || mL_ID == 512) g->logo();
    if (LCD_M) LCD_M->Paint(g, s);
    for (auto& b : TBarL)
        if (b) b->Paint(g, s);
    for (int i = 0; i <= 4; ++i)
        if (auto& label = StatT[static_cast<std::size_t>(i)]) label->Paint(g, s);
    for (auto& led : SLed)
        if (led) led->Paint(g, s);
    if (Zones) Zones->Paint(g, s);
    if (ParS) ParS->Paint(g, s);
    for (int i = 0; i <= kLastOffset; ++i) Layer_Disp(g, i, false);
    for (auto& graph : EnvC)
        if (graph) graph->draw_EnvSnd(g, s);
}

void Voice_Class::TBarL_Click(int code) {
    // Buttons 100 to 103 select voices 0 to 3, so 102 selects voice 2; unlisted codes do nothing.
    if (code >= kVoice1Button && code <= kVoice4Button)
        access(Cmd::SelectVoice, code - kVoice1Button);
    else if (code == kLayerAButton)
        access(Cmd::SelectLayer, 0);
    else if (code == kLayerBButton)
        access(Cmd::SelectLayer, 1);
    else if (code == kSequencerButton)
        EditX::SwitchPanels();
    else if (code == kViewArrowButton)
        Module_Conf::Switch_View(!H_O_R);
}

// Only queues a repaint; an out-of-range index is ignored.
void Voice_Class::TBarL_Paint(int index) {
    if (auto* b = element(TBarL, index)) invalidateArea(b->LEFT, b->TOP, b->width, b->Height);
}

void Voice_Class::rename() {
    // Program layers rename the edit program of part CHANX, if Declaration_Module has one; other
    // layers rename the combo edit buffer.
    if (isProgramLayer(mL_ID)) {
        if (const T4_Program* edit = Declaration_Module::editProgram(CHANX)) renwin::Set_RenameP(*edit, 0, 0, "ED");
    } else {
        renwin::Set_RenameC(Declaration_Module::T4_CMBE, 0, 0, "CD");
    }
}

// The tag passed to CategoryPop follows isProgramLayer, as in rename.
void Voice_Class::category() { Program_Module::CategoryPop(isProgramLayer(mL_ID) ? "ED" : "CD", 0, 0); }

// Label 1 opens the rename window and label 2 the category pop-up; other labels ignore clicks.
void Voice_Class::StatT_Click(int index) {
    if (index == 1)
        rename();
    else if (index == 2)
        category();
}

void Voice_Class::LCD_M_Click(int code) {
    // Only the panels that show the whole sound's name: the program layers and combo voice 1.
    if (!isProgramLayer(mL_ID) && mL_ID != 512) return;
    if (code == kRenameArea)
        rename();
    else if (code == kCategoryArea)
        category();
}

void Voice_Class::SLed_Click(int index) {
    auto* led = element(SLed, index);
    if (!led) return;
    // MouseDown runs first, so the value copied into SyncV is the LED's state after the click.
    led->MouseDown(nullptr, ScaleWN);
    invalidateArea(led->Left, led->Top, led->Width, led->Height);
    Program_Module::SyncV[static_cast<std::size_t>(index)] = led->mValue;
}

void Voice_Class::ZoneS_Click() {
    // Without a zone strip or a picker hook, no picker opens.
    if (!Zones || !SplitPick::hooks.ShowMe) return;
    const EditX::Place editor = EditX::Bounds();
    // With the editor at Left 100 and the zone at Left 500, the picker opens at x = 100 + 500 −
    // 360 = 240.
    SplitPick::hooks.ShowMe(kSplitPoint, editor.Left + Zones->Left - kPickerLeftShift,
                            editor.Top + Zones->Top + Zones->Height + kPickerBelow);
}

// The LCD setters change the text at once but queue a repaint only when redraw is set.
void Voice_Class::LCD_M_Set_Prg(const std::string& text, bool redraw) {
    if (!LCD_M) return;
    LCD_M->Set_Prg(text, nullptr, ScaleWN);
    if (redraw) invalidateArea(LCD_M->Left, LCD_M->Top, LCD_M->Width, LCD_M->Height);
}

void Voice_Class::LCD_M_Set_Cat(const std::string& text, bool redraw) {
    if (!LCD_M) return;
    LCD_M->Set_Cat(text, nullptr, ScaleWN);
    if (redraw) invalidateArea(LCD_M->Left, LCD_M->Top, LCD_M->Width, LCD_M->Height);
}

void Voice_Class::LCD_M_Set_Names(const std::string& label, const std::string& name, const std::string& category,
                                  bool redraw) {
    if (!LCD_M) return;
    LCD_M->Set_Names(label, name, category, nullptr, ScaleWN);
    if (redraw) invalidateArea(LCD_M->Left, LCD_M->Top, LCD_M->Width, LCD_M->Height);
}

void Voice_Class::StatT_Caption(int index, const std::string& text) {
    auto* label = element(StatT, index);
    if (!label) return;
    label->Caption = text;
    // A hidden label still gets the caption but queues no repaint.
    if (label->Visible) invalidateArea(label->Left, label->Top, label->Width, label->Height);
}

void Voice_Class::SyncLed(int index, bool on) {
    auto* led = element(SLed, index);
    if (!led) return;
    // Always repaints, unlike the LCD setters.
    led->SetValue(on, nullptr, ScaleWN);
    invalidateArea(led->Left, led->Top, led->Width, led->Height);
}

void Voice_Class::ZoneS_SetValue(int lowKey, int highKey) {
    if (!Zones) return;
    // Sets the zone as a low and high key pair directly, without the per-layer rule of set_Layer.
    Zones->Set_KeyVal(lowKey, highKey);
    invalidateArea(Zones->Left, Zones->Top, Zones->Width, Zones->Height);
}

void Voice_Class::ParS_Visible(bool show) {
    if (!ParS) return;
    ParS->Visible = show;
    // Only showing queues a repaint; hiding queues none.
    if (show) invalidateArea(ParS->Left, ParS->Top, ParS->Width, ParS->Height);
}

void Voice_Class::Zones_Visible(bool show) {
    if (!Zones) return;
    Zones->Visible = show;
    if (show) invalidateArea(Zones->Left, Zones->Top, Zones->Width, Zones->Height);
}

void Voice_Class::LCD_M_Visible(bool show) {
    // An unchanged state returns early, so repeated calls queue nothing.
    if (!LCD_M || LCD_M->Visible == show) return;
    LCD_M->Visible = show;
    if (show) invalidateArea(LCD_M->Left, LCD_M->Top, LCD_M->Width, LCD_M->Height);
}

void Voice_Class::Sled_Visible(int index, bool show) {
    auto* led = element(SLed, index);
    if (!led) return;
    led->Visible = show;
    if (show) invalidateArea(led->Left, led->Top, led->Width, led->Height);
}

void Voice_Class::StatT_Visible(int index, bool show) {
    auto* label = element(StatT, index);
    if (!label) return;
    label->Visible = show;
    if (show) invalidateArea(label->Left, label->Top, label->Width, label->Height);
}

void Voice_Class::TBarL_Visible(int index, bool show) {
    auto* b = element(TBarL, index);
    if (!b) return;
    b->Visible = show;
    if (show) invalidateArea(b->LEFT, b->TOP, b->width, b->Height);
}

}  // namespace vx
