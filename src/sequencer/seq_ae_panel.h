#pragma once
// The sequencer panel of the main editor window, as far as the window and the
// panel switches use it so far: its small layer panel, hiding and restoring
// its container, and the button that gives its place back to the voice
// panels. The step grids and their commands come later.
#include <functional>
#include <string>

#include "params/views.h"

namespace vx {

class Voice_Class;

namespace SeqAE {

// The panel's container widget, as the core reaches it.
class Container {
public:
    virtual ~Container() = default;
    virtual void place(int left, int top, int width, int height) = 0;
    virtual void setLeft(int left) = 0;
    virtual void setVisible(bool visible) = 0;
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

    // Builds the small panel as a program layer A at 0.4 and marks it as the sequencer's.
    void Event_Open();
    // Until the track grids exist: each records its call.
    void CloseMe();
    void InitializeMe();
    void HideMe();
    // Over the editor's content area below the toolbar.
    void RestoreMe();
    // "VOICE PARAMETERS": the voice panels take the place back.
    void TBarS_Click();

private:
    Container& container_;
    Voice_Class& eAsm_;
    VoicePanelView& eAsmView_;
    std::function<void()> openEAsm_;
};

}  // namespace SeqAE
}  // namespace vx
