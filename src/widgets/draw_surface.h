#pragma once
// The drawing surface a record row is painted on: a list cell or a drag
// picture. The core says what goes where; the window layer draws it.
#include <cstdint>
#include <string>

namespace vx {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

struct SurfaceRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const SurfaceRect&) const = default;
};

// Pictures the surface owns and the core names.
enum class SurfacePicture { LcdBackground, LcdBackgroundSmall, SendIcon };

struct TextStyle {
    std::string font;  // "System" is the platform's system font
    int size = 0;      // points
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

// Coordinates are pixels of the cell, origin at its top-left corner; the
// cell clips what runs past its edges. Texts are byte strings drawn one byte
// per character (Latin-1), whatever bytes they hold.
class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    virtual double width() const = 0;
    virtual double height() const = 0;
    virtual void fill(const SurfaceRect& area, Rgb colour) = 0;
    // Draws the area `source` of the picture stretched over `target`.
    virtual void drawPicture(SurfacePicture picture, const SurfaceRect& source, const SurfaceRect& target) = 0;
    // Draws the whole picture unscaled with its top-left corner at (x, y);
    // nothing when the picture is missing.
    virtual void drawPictureAt(SurfacePicture picture, double x, double y) = 0;
    // `baseline` is the y of the text's baseline, `x` its left end.
    virtual void drawText(const std::string& text, int x, int baseline, const TextStyle& style, Rgb colour) = 0;
    // As drawText, for a text that another on its line follows at x `right`:
    // a surface that measures texts narrows it to end before that; one that
    // does not draws it as drawText does.
    virtual void drawTextBefore(const std::string& text, int x, int baseline, int right, const TextStyle& style,
                                Rgb colour) {
        (void)right;
        drawText(text, x, baseline, style, colour);
    }
    virtual void drawLine(int x1, int y1, int x2, int y2, Rgb colour) = 0;
};

}  // namespace vx
