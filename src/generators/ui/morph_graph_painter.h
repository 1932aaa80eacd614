#pragma once
// Paints a morph step's graph for the morpher pages: on an opaque dark
// ground, the background picture, then per column three 4-pixel frames
// (parent A, parent B, the step) in the column's section colour; the whole
// surface is then copied into the target it was given (a morph screen's PPP).
#include <QImage>
#include <cstdint>

#include "generators/morph_graph_canvas.h"

namespace vx {

class MorphGraphPainter : public MorphGraphCanvas {
public:
    static constexpr QRgb kGround = 0xFF313131;

    explicit MorphGraphPainter(QImage* target = nullptr) : target_(target) {}

    // The target the graph is copied into; null copies nowhere.
    void setTarget(QImage* target) { target_ = target; }

    // Sets the graph of gen up and makes the surface of its size.
    void mh_InitializeMe(GeneratParClass& gen, std::int64_t left, std::int64_t top, std::int64_t width,
                         std::int64_t height);

    // Fewer than two columns draw nothing, so the screen keeps its graph.
    void mh_PaintGraph(const GeneratParClass& gen) override;

    // The graph's own surface, reused from one paint to the next.
    QImage mh_PPP_image;

private:
    // Makes the surface anew when the geometry of gen differs from it.
    bool fitSurface(const GeneratParClass& gen);

    QImage* target_;
};

}  // namespace vx
