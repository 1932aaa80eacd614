#pragma once
// The layer or voice panel: one program layer, combo voice or multi part, with
// row VoiceNo of the shared parameter controls and its own windowless elements.
// Rectangles stay in panel units; only the canvas and repaint requests are
// multiplied by the panel's scale.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/envelope_graph.h"
#include "editor/panel_elements.h"
#include "params/views.h"

namespace vx {

// The panel's own widget, as the core reaches it. Sizes and positions are in
// canvas pixels.
class PanelCanvas {
public:
    virtual ~PanelCanvas() = default;
    virtual int left() const = 0;
    virtual int top() const = 0;
    virtual void place(int left, int top, int width, int height) = 0;
    virtual void setLeft(int left) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void invalidate(bool erase) = 0;
    virtual void invalidateRect(int left, int top, int width, int height, bool erase) = 0;
    // False once the panel itself was hidden, whether or not its window shows.
    virtual bool isShown() const = 0;
    // A skin picture by file name; null when there is none.
    virtual std::shared_ptr<const PanelPicture> picture(const std::string& file) = 0;
};

// What an arrangement shows or hides on a panel, in the order it is applied.
enum class PanelElement { Lcd, Selector, Button, Led, Label };
struct VisibilityChange {
    PanelElement element;
    int index;
    bool show;
    bool operator==(const VisibilityChange&) const = default;
};
std::vector<VisibilityChange> arrangementVisibility(bool horizontal, std::int64_t layerId);

class Voice_Class : public VoicePanelView {
public:
    static constexpr int kVerticalWidth = 1148, kVerticalHeight = 670;
    static constexpr int kHorizontalWidth = 4840, kHorizontalHeight = 172;
    static constexpr int kOutOfSight = -10000;
    static constexpr int kAssignOutside = -2222;

    explicit Voice_Class(PanelCanvas& canvas) : canvas_(canvas) {}

    std::int64_t Cur_Cnt = -1;
    std::array<std::shared_ptr<EnvClassV>, 3> EnvC;
    std::shared_ptr<ParaLedClass_V> ParS;
    float ScaleWN = 0.0f;
    std::array<std::shared_ptr<LedClass_V>, 4> SLed;
    std::array<std::shared_ptr<LabelClass_V>, 8> StatT;  // 5-7 are never created
    std::array<std::shared_ptr<ButtonClass_V>, 7> TBarL;
    std::int64_t mVoiceNo = 0;
    std::shared_ptr<ZoneKeyClass_V> Zones;
    std::shared_ptr<LCDClass_V> LCD_M;
    std::int64_t mL_ID = 0;
    std::int64_t CHANX = 0;
    bool H_O_R = false;
    bool SAM = false;
    bool BlockMe = false;   // the arrangement switch is rebuilding the panel
    bool Block_Me = false;  // the view switch is moving panels
    std::int64_t msX = 0, msY = 0;

    // The panel as the record display and the view refresh reach it. None of
    // these sends, reports a change or touches the busy flag; they store the
    // new state and invalidate what changed.
    int L_ID() const override { return static_cast<int>(mL_ID); }
    int VoiceNo() const override { return static_cast<int>(mVoiceNo); }
    void Disp_Param(int parameter, int value, int part, bool redraw) override;
    void LCD_M_Set_Prg(const std::string& text, bool redraw) override;
    void LCD_M_Set_Cat(const std::string& text, bool redraw) override;
    void LCD_M_Set_Names(const std::string& label, const std::string& name, const std::string& category,
                         bool redraw) override;
    // Loads offsets 0-114 and invalidates the whole panel once; a block
    // shorter than that changes nothing.
    void Disp_Voice(int part, const Bytes& layer) override;
    void SyncLed(int index, bool on) override;

    // One offset of a load.
    void set_Layer(int index, int value);
    void ParV_SetValue(int index, int value, bool redraw);
    // Paints the element or elements that show offset index.
    void Layer_Disp(PanelGraphics* g, int index, bool invalidate);
    // Paints control index of the row; with invalidate its rectangle is repainted too.
    void get_Image(PanelGraphics* g, int index, bool invalidate);
    // Paints the whole panel: ground, logo, elements, controls 0-114, then the
    // graphs over everything. Nothing while the panel is hidden.
    void draw_Voice(PanelGraphics* g);

    // Mouse input in canvas pixels, turned into panel units by the scale. A
    // press answers whether its drags and release should follow; the drags
    // go to the pressed control or graph wherever the pointer is.
    std::int64_t FindControl(std::int64_t x, std::int64_t y) const;  // panel units
    bool E_MouseDown(std::int64_t x, std::int64_t y, bool contextual = false);
    void E_MouseDrag(std::int64_t x, std::int64_t y);
    void E_MouseUp(std::int64_t x, std::int64_t y);
    void E_MouseMove(std::int64_t x, std::int64_t y) {
        msX = x;
        msY = y;
    }
    // Routed by the control under the last move's position, not the wheel's.
    bool E_MouseWheel(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy);
    void E_MouseEnter();
    // An arrow key (first byte 28-31) for the control pressed last, the one
    // with the keyboard focus; true when a visible knob or switch took it.
    bool E_KeyDown(const std::string& key);

    // Clicks on the elements; an index or code without an action does nothing.
    void TBarL_Click(int code);
    void TBarL_Paint(int index);
    void StatT_Click(int index);
    void SLed_Click(int index);
    void LCD_M_Click(int code);
    void ZoneS_Click();

    void StatT_Caption(int index, const std::string& text);
    void ZoneS_SetValue(int lowKey, int highKey);
    // Showing invalidates the element; hiding leaves it on screen until the next full paint.
    void ParS_Visible(bool show);
    void Zones_Visible(bool show);
    void LCD_M_Visible(bool show);
    void Sled_Visible(int index, bool show);
    void StatT_Visible(int index, bool show);
    void TBarL_Visible(int index, bool show);

    // The split point's note name, or its number where the note table has no name.
    static std::string splitLabel(int value);

    // A row outside 0-3 or a layer id outside the six changes nothing and answers false.
    bool ConstructorX(std::int64_t voice, float scale, std::int64_t layerId, std::int64_t left, std::int64_t top,
                      std::int64_t width, std::int64_t height);
    bool SetMe(std::int64_t voice, std::int64_t layerId, bool horizontal);
    void HideMe();
    // Width and height in panel units.
    void setBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);
    void reDraw(bool erase);
    // In canvas pixels.
    void reDrawRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height, bool erase);

    void Change_VH(bool horizontal);
    void Initialize_H();
    void Initialize_V();

    // The caption update the vertical arrangement makes; nothing for an index outside 0-6.
    void TBarL_Caption(int index, const std::string& text);

    PanelCanvas& canvas() { return canvas_; }

    static bool validLayerId(std::int64_t layerId);
    static bool isProgramLayer(std::int64_t layerId) { return layerId == 0 || layerId == 200; }

private:
    void placeAssignOutside();
    void setVisible(const VisibilityChange& change);
    void placeArrowPicture(const char* file);
    // Invalidates a rectangle given in panel units, at the panel's scale.
    void invalidateArea(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height);
    void rename();
    void category();
    struct Units {
        std::int64_t x, y;
    };
    // False while the scale is no size at all.
    bool toUnits(std::int64_t x, std::int64_t y, Units& out) const;

    PanelCanvas& canvas_;
};

}  // namespace vx
