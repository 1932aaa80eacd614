#pragma once
// The sequencer panel of the main editor window: four track grids, the
// per-track buttons, the layer and voice tabs, the sync LEDs, the small layer
// panel and the template controls. The panel reaches its widgets only through
// Container; the grids' logic (seq_grid::SeqRow) is reached through it too.
#include <functional>
#include <string>

#include "params/views.h"
#include "sequencer/seq_grid.h"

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
    virtual void setCaption(const std::string& control, int index, const std::string& text) = 0;
    virtual void showControl(const std::string& control, int index, bool visible) = 0;
    // Repaints the panel's own surface inside the rectangle.
    virtual void repaintRect(int left, int top, int width, int height) = 0;
    // The logic of track grid 0-3; null outside.
    virtual seq_grid::SeqRow* SeqCRow(int track) = 0;
};

class Panel : public SequencerPanelView {
public:
    static constexpr int kHiddenLeft = -3000;
    static constexpr float kSmallScale = 0.4f;

    // eAsm: the small layer panel (the editor's Voice_Class), already placed
    // inside the container. A template, so that this floor needs only the view
    // the panel is: the layer panel's own calls are made where it is known.
    template <class Layer>
    Panel(Container& container, Layer& eAsm)
        : container_(container), eAsm_(eAsm), eAsmView_(eAsm), openEAsm_([&eAsm] {
              eAsm.ConstructorX(0, kSmallScale, 0, 653, 165, 459, 268);
              eAsm.SAM = true;
          }) {}

    VoicePanelView* EAsm() override;
    // Not shown yet: the step grids do not exist.
    void StatAE_Caption(const std::string&) override {}
    void Display_Voice(int, int, int) override {}
    void Set_SeqSlider(int) override {}

    Voice_Class& EAsmPanel() { return eAsm_; }
    Container& container() { return container_; }

    // The controls' own open handlers in creation order, then the panel's:
    // the small panel as a program layer A at 0.4, marked as the sequencer's.
    void Event_Open();
    // Until the track grids exist: each records its call.
    void CloseMe();
    void InitializeMe();
    void HideMe();
    // Over the editor's content area below the toolbar.
    void RestoreMe();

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

    // Until their commands exist, every other handler does nothing.
    // The template list's header and cells; false leaves the press to the list.
    bool LBGrid_HeaderPressed(int) { return false; }
    bool LBGrid_CellClick(int, int) { return false; }
    void BevelB_Action(int) {}
    void BevelButton2_Action() {}
    void BevelButton3_Action() {}
    void SeqC_Label_Click(int, int, int, int) {}
    void SeqC_ValueChanged(int, int, int) {}
    void ButR_Click(int) {}
    void ButF_Click(int) {}
    // "VOICE PARAMETERS": the voice panels take the place back.
    void TBarS_Click();
    void TBarL_Click(int) {}
    void ButG_Click() {}
    void ButE_Click(int) {}

private:
    Container& container_;
    Voice_Class& eAsm_;
    VoicePanelView& eAsmView_;
    std::function<void()> openEAsm_;
};

}  // namespace SeqAE
}  // namespace vx
