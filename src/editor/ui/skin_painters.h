#pragma once
// The skin behind the editor's panels: the ringed background, the captioned
// section plates, a mixer strip's back and the two panel backgrounds. Each
// paints at once into the painter it is given and keeps nothing.
#include <array>
#include <cstdint>
#include <string>

class QPainter;

namespace vx::Par_Module {

// A section plate of a panel background, in panel units at scale 1.
struct SkinFrame {
    const char* caption;  // "" draws no heading
    int left, top, width, height;
};

// The horizontal strip's frames, in painting order, each 154 high.
inline constexpr std::array<SkinFrame, 11> kHorizontalFrames{{
    {"", 885, 10, 250, 154},
    {"OSCILLATORS", 13, 11, 562, 154},
    {"LOW PASS FILTER", 1146, 10, 562, 154},
    {"AMP", 1719, 10, 562, 154},
    {"ENVELOPE 3", 2292, 10, 562, 154},
    {"LFO", 2866, 10, 549, 154},
    {"MODULATORS", 3427, 10, 384, 154},
    {"CONTROLS", 3822, 10, 595, 154},
    {" UNISON", 4427, 10, 128, 154},
    {" ASSIGN", 4704, 10, 128, 154},
    {"PUSH IT!", 4565, 10, 128, 154},
}};

// The vertical panel's frames, in painting order. The unison heading loses its
// leading blank at exactly scale 1.0; the last frame's heading is the panel's own label.
inline constexpr std::array<SkinFrame, 10> kVerticalFrames{{
    {"", 885, 11, 250, 154},
    {"LOW PASS FILTER", 13, 174, 562, 154},
    {"AMP", 13, 337, 562, 154},
    {"ENVELOPE 3", 13, 500, 562, 154},
    {"LFO", 587, 500, 549, 154},
    {"MODULATORS", 587, 174, 200, 317},
    {"CONTROLS", 798, 174, 200, 317},
    {" UNISON", 1008, 366, 128, 124},
    {"OSCILLATORS", 13, 11, 562, 154},
    {"", 1009, 174, 128, 183},
}};

// Where the small logo sits on the vertical panel, and the part of it shown
// at any scale but 1.0; both unscaled.
inline constexpr int kSmallLogoLeft = 414, kSmallLogoTop = 594;
inline constexpr int kSmallLogoWidth = 130, kSmallLogoHeight = 48;
// The large logo, unscaled.
inline constexpr int kLogoLeft = 617, kLogoTop = 20;

// The dark ground with 16 rings around (940, 310). Above scale 0.8 at full
// size whatever the scale; at 0.8 or below shrunk, with single rings and a
// raised frame.
void MakeCircles(QPainter& g, std::int64_t width, std::int64_t height, float scale);
// A skin-coloured plate with a white rounded outline and a bold heading.
void f_Punch_Skin(QPainter& g, const std::string& caption, std::int64_t left, std::int64_t top, std::int64_t width,
                  std::int64_t height, float scale);
// A mixer strip's whole back, unscaled: dark border, skin ground, light
// double frame, corner pictures and the caption.
void Mixer_Back(QPainter& g, std::int64_t width, std::int64_t height, const std::string& caption);
// The horizontal strip, 4840 x 172, always at scale 1.0.
void Back_HOR(QPainter& g);
// The vertical panel at its scale.
void Back_VER(QPainter& g, std::int64_t width, std::int64_t height, float scale);

}  // namespace vx::Par_Module
