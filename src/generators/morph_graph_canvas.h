#pragma once
// Where a morph graph is drawn: the morpher pages' painter implements it,
// tests record what reaches it. The generator object collects the columns;
// the canvas only paints them.
namespace vx {

class GeneratParClass;

class MorphGraphCanvas {
public:
    virtual ~MorphGraphCanvas() = default;
    // Paints the columns gen holds (mh_Par_G, mh_Par_MA, mh_Par_DA, mh_Par_RA,
    // at least two of them) with mh_Spacer and mh_Kolory, and copies the graph
    // into its target.
    virtual void mh_PaintGraph(const GeneratParClass& gen) = 0;
};

}  // namespace vx
