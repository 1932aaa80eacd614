/*
 * Keeps each DrawSurface call in ops, in call order, as one of five op structs held in a variant.
 * The structs compare field by field through a defaulted ==, so a test can match a whole draw
 * sequence, or only the text runs through texts(). Nothing is painted.
 */
#pragma once
// A drawing surface that records what a painter draws, for tests of row and
// cell painters.
#include <string>
#include <variant>
#include <vector>

#include "widgets/draw_surface.h"

namespace vx::test {

struct FillOp {
    SurfaceRect area;
    Rgb colour;
    bool operator==(const FillOp&) const = default;
};
struct PictureOp {
    SurfacePicture picture;
    SurfaceRect source;
    SurfaceRect target;
    bool operator==(const PictureOp&) const = default;
};
struct TextOp {
    std::string text;
    int x;
    int baseline;
    TextStyle style;
    Rgb colour;
    bool operator==(const TextOp&) const = default;
};
struct LineOp {
    int x1, y1, x2, y2;
    Rgb colour;
    bool operator==(const LineOp&) const = default;
};
// Unlike PictureOp, this places the picture at a double x,y with no source or target rectangle.
struct PictureAtOp {
    SurfacePicture picture;
    double x;
    double y;
    bool operator==(const PictureAtOp&) const = default;
};
using SurfaceOp = std::variant<FillOp, PictureOp, TextOp, LineOp, PictureAtOp>;

class RecordingSurface : public DrawSurface {
public:
    // The size is only reported back through width() and height(); no op is checked against it.
    RecordingSurface(double width, double height) : width_(width), height_(height) {}

    double width() const override { return width_; }
    double height() const override { return height_; }
    void fill(const SurfaceRect& area, Rgb colour) override { ops.push_back(FillOp{area, colour}); }
    void drawPicture(SurfacePicture picture, const SurfaceRect& source, const SurfaceRect& target) override {
        ops.push_back(PictureOp{picture, source, target});
    }
    void drawPictureAt(SurfacePicture picture, double x, double y) override {
        ops.push_back(PictureAtOp{picture, x, y});
    }
    void drawText(const std::string& text, int x, int baseline, const TextStyle& style, Rgb colour) override {
        ops.push_back(TextOp{text, x, baseline, style, colour});
    }
    void drawLine(int x1, int y1, int x2, int y2, Rgb colour) override {
        ops.push_back(LineOp{x1, y1, x2, y2, colour});
    }

    // The texts drawn, in order.
    std::vector<TextOp> texts() const {
        std::vector<TextOp> out;
        // Keeps only TextOp entries, in the order they were drawn, so an empty result means no
        // text was drawn.
        for (const auto& op : ops)
            if (const auto* t = std::get_if<TextOp>(&op)) out.push_back(*t);
        return out;
    }

    // Public so a test can read, compare or clear it between paints.
    std::vector<SurfaceOp> ops;

private:
    double width_;
    double height_;
};

}  // namespace vx::test
