#pragma once
// The sequencer panel of the main editor window: four track grids, the
// per-track buttons, the layer and voice tabs, the sync LEDs, the small layer
// panel and the template controls. The panel reaches its widgets only through
// Container; the grids' logic (seq_grid::SeqRow) is reached through it too.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "params/views.h"
#include "sequencer/seq_grid.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {

class Voice_Class;

namespace SeqAE {

inline constexpr int kMembers = 4;  // every control array: tracks, tabs, LEDs

// The panel's container widget, as the core reaches it. Controls are named as
// the panel names them; a member of an array by its name and index 0-3, a
// single control with index -1. An unknown name or index is ignored.
class Container {
public:
    virtual ~Container() = default;
    virtual void place(int left, int top, int width, int height) = 0;
    virtual void setLeft(int left) = 0;
    virtual void setVisible(bool visible) = 0;
    // Its place in the main window.
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void setCaption(const std::string& control, int index, const std::string& text) = 0;
    // "" for an unknown control.
    virtual std::string caption(const std::string& control, int index) const = 0;
    // A control's place in the panel; all zeros for an unknown control.
    virtual seq_grid::Rect bounds(const std::string& control, int index) const = 0;
    // The cross-hair over the four grids, or their default cursor.
    virtual void setPenCursor(bool pen) = 0;
    virtual void showControl(const std::string& control, int index, bool visible) = 0;
    virtual void enableControl(const std::string& control, int index, bool enabled) = 0;
    // A drop-down button's menu; item i reports i.
    virtual void setMenuItems(const std::string& control, const std::vector<std::string>& items) = 0;
    // Repaints the whole panel now and shows the standard cursor over it.
    virtual void repaintNow() = 0;
    // Sync LED 0-3 lit or dark, repainted, raising nothing.
    virtual void setLed(int index, bool on) = 0;
    // Repaints the panel's own surface inside the rectangle.
    virtual void repaintRect(int left, int top, int width, int height) = 0;
    // The logic of track grid 0-3; null outside.
    virtual seq_grid::SeqRow* SeqCRow(int track) = 0;
    // The same, or null while the grid is not built yet (it then holds no selection).
    virtual seq_grid::SeqRow* builtSeqCRow(int track) { return SeqCRow(track); }
};

// Where the panel paints its own surface, under its child controls.
class Surface {
public:
    virtual ~Surface() = default;
    // The skin background with its rings.
    virtual void circles(int width, int height, float scale) = 0;
    // A skin plate with a white rounded outline and a heading.
    virtual void frame(const std::string& caption, int left, int top, int width, int height, float scale) = 0;
    virtual void control(ZvkCon& control, float scale) = 0;
    // The status label StatAE.
    virtual void statusLabel(float scale) = 0;
};

struct Frame {
    const char* caption;
    int left, top, width, height;
};
// The first plate is wider: the tempo, clock, trigger and on/off controls lie in it.
inline constexpr std::array<Frame, kMembers> kFrames{{
    {"Sequencer 1", 8, 3, 800, 156},
    {"Sequencer 2", 8, 168, 610, 156},
    {"Sequencer 3", 8, 335, 610, 156},
    {"Sequencer 4", 8, 501, 610, 156},
}};
// The parameter controls of ZVQPAR the panel hosts, in painting order.
inline constexpr std::array<int, 8> kControls{101, 102, 105, 106, 107, 108, 109, 110};
inline constexpr int kTempo = 101, kClockDivide = 102, kTrigger = 105, kOnOff = 106;
inline constexpr int kFirstDestination = 107, kLastDestination = 110;
inline constexpr int kFirstStepOffset = 120, kLastStepOffset = 183;
// Hit tests look at 101-110; 103 and 104 are never set up.
inline constexpr int kFirstHit = 101, kLastHit = 110;

// The status label's place and look.
struct StatusLook {
    int left, top, width, height, textSize;
    std::uint32_t textColour, backColour;
};
inline constexpr StatusLook kStatAE{830, 145, 230, 13, 11, 0xCEFDFD, 0x2E3335};

// The windows the panel opens or hides; an empty hook does nothing.
struct Hooks {
    // The value-entry pop-up: kind "K" (note names) or "S" (numbers), step
    // index 0-63, its place in window coordinates, the layer base to write.
    std::function<void(const std::string& kind, int step, int x, int y, int base)> ShowComboWin;
    // Hides the sequencer functions window; it stays open.
    std::function<void()> HideSeqFn;
    // Shows the functions window, made when needed, for the layer base.
    std::function<void(int base)> ShowSeqFn;
    // Opens the step editor on a track of the layer or voice at base.
    std::function<void(int base, int track)> ShowSE;
};

// The tabs' captions and the layer or voice each makes current through the
// dispatcher: (code, parameter).
struct TabCommand {
    const char* caption;
    int code, param;
};
inline constexpr std::array<TabCommand, 6> kTabCommands{{
    {"Voice 1", 901, 0},
    {"Voice 2", 901, 1},
    {"Voice 3", 901, 2},
    {"Voice 4", 901, 3},
    {"Layer A", 900, 0},
    {"Layer B", 900, 1},
}};
// "Load From...": banks A-D, a file, or none.
inline constexpr std::array<const char*, 6> kTemplateSources{"From Bank A", "From Bank B",  "From Bank C",
                                                             "From Bank D", "From File...", "Clear"};
inline constexpr int kFromFile = 4, kClearTemplates = 5;
inline constexpr int kBankTemplatesHeight = 183;
inline constexpr int kSendColumn = 2;
// The draw-mode menu; the index is the mode (Declaration_Module::GrMode).
inline constexpr std::array<const char*, 2> kDrawModes{"Sliders", "Pen"};
inline Hooks hooks;

class Panel : public SequencerPanelView {
public:
    static constexpr int kHiddenLeft = -3000;
    static constexpr float kSmallScale = 0.4f;

    // eAsm: the small layer panel (the editor's Voice_Class), already placed
    // inside the container; statAE: the status label (the editor's
    // LabelClass_V). Templates, so that this floor needs only the views: their
    // own calls are made where they are known.
    template <class Layer, class Label>
    Panel(Container& container, Layer& eAsm, Label& statAE)
        : container_(container),
          eAsm_(eAsm),
          eAsmView_(eAsm),
          openOwn_([&eAsm, &statAE] {
              eAsm.ConstructorX(0, kSmallScale, 0, 653, 165, 459, 268);
              eAsm.SAM = true;
              const StatusLook& k = kStatAE;
              statAE.Constructor(k.left, k.top, k.width, k.height, "", k.textSize, k.textColour, k.backColour, true,
                                 false, true);
          }),
          setStatAE_([&statAE](const std::string& text) { statAE.Caption = text; }) {}

    // Drawing scale of the panel's own surface; 1.0 once open.
    float ScaleWN = 0.0f;
    // The row of Par_Module::ZVQPAR whose controls the panel hosts.
    int VoiceNo = 0;
    // The control of the last press that found one.
    int Cur_Cnt = 0;
    // The last mouse position reported by a move.
    int msX = 0, msY = 0;

    VoicePanelView* EAsm() override;
    // "Caption:   value" of the last parameter changed; repaints the label only.
    void StatAE_Caption(const std::string& text) override;
    // A change of offset 100-183 of the block at base: shown when the base is
    // the shown one; steps go through the step routing.
    void Display_Voice(int offset, int value, int base) override;
    // Redraws step 0-63 from the step table.
    void Set_SeqSlider(int step) override;
    void SLed_SetValue(int voice, bool on) override { container_.setLed(voice, on); }
    void SelectSliders(int grid, int first, int last, bool on) override {
        if (seq_grid::SeqRow* row = container_.SeqCRow(grid)) row->SelectSliders(first, last, on);
    }

    Voice_Class& EAsmPanel() { return eAsm_; }
    Container& container() { return container_; }

    // The controls' own open handlers in creation order, then the panel's:
    // the small panel as a program layer A at 0.4, marked as the sequencer's,
    // and the status label.
    void Event_Open();
    // Removes every step mark and hides the functions window.
    void CloseMe();
    // Tabs, layer label and sync LEDs for the shown layer or voice, every
    // voice unlinked, then its steps loaded.
    void InitializeMe();
    void setBounds(int left, int top, int width, int height) { container_.place(left, top, width, height); }
    void HideMe();
    // Over the editor's content area below the toolbar.
    void RestoreMe();
    // Clears a track that holds anything, or fills an all-zero one with its
    // upper limit (rest on track 0, reset on the others).
    void ResetTrack(int track);

    // The hit id (101-110) under a panel point, edges excluded; -1 for none.
    int FindControl(int x, int y) const;
    // Shows a value on control index without reporting it.
    void ParV_SetValue(int index, int value);
    void PaintBUFF(Surface& g);
    // The panel's mouse: a press answers whether drags follow.
    bool Event_MouseDown(int x, int y, bool contextual = false);
    void Event_MouseDrag(int x, int y);
    void Event_MouseMove(int x, int y);
    // Goes to the control under the last move, not under the wheel's point.
    bool Event_MouseWheel(int x, int y, int dx, int dy);

    // The controls' open handlers: captions and visibility once open.
    void LBGrid_Open();
    void LabPro_Open();
    void BevelB_Open();
    void BevelButton2_Open();
    void BevelButton3_Open();
    void ButR_Open(int track);
    void ButF_Open(int track);
    void TBarS_Open();
    void TBarL_Open(int tab);
    void ButG_Open();
    void ButE_Open(int track);

    // The template list's header and cells; false leaves the press to the
    // list. A click on a row's "->" applies its template's 64 steps to the
    // shown layer or voice, each within its step's limits.
    bool LBGrid_HeaderPressed(int) { return false; }
    bool LBGrid_CellClick(int row, int column);
    // "Load From...": a bank's 128 templates, a file's, or none.
    void BevelB_Action(int value);
    // "Save" writes the templates to a file.
    void BevelButton2_Action();
    // "Add" appends the current part's layer A.
    void BevelButton3_Action();
    // A click on step s's value label at (x, y) in panel coordinates.
    void SeqC_Label_Click(int track, int step, int x, int y);
    // A step edited on a grid; index already holds the track.
    void SeqC_ValueChanged(int track, int index, int value);
    // "Reset", "Functions" and "Edit" of a track.
    void ButR_Click(int track) { ResetTrack(track); }
    void ButF_Click(int track);
    void ButE_Click(int track);
    // "VOICE PARAMETERS": the voice panels take the place back.
    void TBarS_Click();
    // Makes the layer or voice that the tab's caption names current.
    void TBarL_Click(int tab);
    // The draw-mode menu under the button's left edge.
    void ButG_Click();
    // The menu at screen point (x, y); a choice sets the mode and the grids' cursors.
    void SelectPenMode(int x, int y);
    // The LED's lamp has flipped to lit: the voice's link follows it.
    void SLed_Click(int voice, bool lit);

private:
    void Display_Sequencer();
    ZvkCon* control(int index) const;

    Container& container_;
    Voice_Class& eAsm_;
    VoicePanelView& eAsmView_;
    std::function<void()> openOwn_;
    std::function<void(const std::string&)> setStatAE_;
    // Drags go to Cur_Cnt only after a press that a control took.
    bool pressTaken_ = false;
};

}  // namespace SeqAE
}  // namespace vx
