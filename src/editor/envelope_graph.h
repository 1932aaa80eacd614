#pragma once
// The envelope graph of a layer panel: one envelope (filter, VCA or envelope 3)
// of a program layer or combo voice shown as a filled polyline of five points,
// edited by dragging the three points that carry a handle. A windowless
// element: the panel places it, forwards presses in the graph's own panel
// units, and draws its picture at the panel's scale. Every dragged value is
// reported at once through the parameter route; the routing's refresh comes
// back through set_EnvSnd, which moves the point without reporting.
#include <array>
#include <cstdint>
#include <memory>

namespace vx {

class EnvClassV;
class PanelGraphics;

// The graph's two pictures, kept by the host's toolkit: the background
// composed once (SLFbk) and the graph as last painted (SLF).
class EnvelopePictures {
public:
    virtual ~EnvelopePictures() = default;
    // SLFbk: the skin colour, then the envelope frame picture.
    virtual void compose(const EnvClassV& graph) = 0;
    // SLF: SLFbk, then the shape, the handles and the held point's values.
    virtual void paint(const EnvClassV& graph) = 0;
};

class EnvClassV {
public:
    static constexpr int kPoints = 13;  // array entries; points 0-4 are used
    static constexpr int kKinds = 3;
    // Parameter offsets per kind (TypeX): attack, decay, sustain, release.
    static constexpr std::array<std::array<int, 4>, kKinds> kOffsets{{
        {28, 29, 30, 31},  // low-pass filter
        {36, 37, 38, 39},  // VCA
        {66, 67, 68, 69},  // envelope 3
    }};

    std::array<bool, 11> Box{};
    std::int64_t CurrentX = 0, CurrentY = 0;
    bool Down = false;
    std::int64_t DownIndex = 0;
    bool DragOn = false;
    std::int64_t DValX = 0, DvalY = 0;
    std::int64_t EHeight = 68;
    std::int64_t Eleft = 0, ETop = 0;
    std::int64_t EWidth = 216;
    std::int64_t MaxX = 127, MaxY = 127, MinY = 0;
    std::int64_t NumberOfLines = 3;
    std::int64_t offset = 0;
    std::array<bool, kPoints> SkipY{};
    std::int64_t TypeX = 0;
    std::array<std::int64_t, kPoints> ValueX{};
    std::array<std::int64_t, kPoints> ValueY{};
    std::array<std::int64_t, kPoints> XX{};
    std::int64_t xxx = 0;
    std::array<std::int64_t, kPoints> YY{};
    std::int64_t yyy = 0;
    std::int64_t LayerID = 0;
    // The part whose program edit buffer a program layer's graph reads: the
    // panel sets it to the part it shows.
    std::int64_t VoiceX = 0;
    std::int64_t Left = 0, Top = 0;
    float Scale = static_cast<float>(56.0 / 127.0);

    // Null: the graph keeps its points but paints nothing (tests of the model).
    std::shared_ptr<EnvelopePictures> Pictures;

    // Shows a changed parameter (offset 0-183 within the layer) from the edit buffer; no repaint.
    void set_EnvSnd(std::int64_t parameter);
    void Initialize(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height, std::int64_t lines);
    // Draws SLF into g at the panel's scale, without repainting it.
    void ParEnvel(PanelGraphics* g, float scale) const;
    void SetValueX(std::int64_t point, std::int64_t value);
    // Refuses a value outside MinY..MaxY.
    void SetValueY(std::int64_t point, std::int64_t value);
    void ValueChangedX(std::int64_t point, std::int64_t value) const;
    void ValueChangedY(std::int64_t point, std::int64_t value) const;
    void PaintMeP();
    // A press relative to the element's top-left, in panel units; true when a handle was grabbed.
    bool E_MouseDown(std::int64_t x, std::int64_t y);
    void E_MouseDrag(std::int64_t x, std::int64_t y);
    void E_MouseUp(std::int64_t x, std::int64_t y, PanelGraphics* g, float scale);
    void E_Open();
    void draw_EnvSnd(PanelGraphics* g, float scale);

    // The number of points drawn and hit: NumberOfLines + 2.
    int points() const;

private:
    void report(int which, std::int64_t value) const;
    void placeX();
    void placeY();
};

}  // namespace vx
