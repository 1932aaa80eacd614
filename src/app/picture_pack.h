#pragma once
// The picture pack shipped in the resources folder as the file "tnapslpak":
// four picture files back to back at fixed positions, after 4,096 unused bytes.
#include <array>
#include <cstddef>

#include "base/midi_backend.h"

namespace vx {

namespace _x_tnapslpak {

inline constexpr const char* kFileName = "tnapslpak";

// The whole file, read once from the resources folder at the first call and
// kept for the run. A missing file gives the empty string, and is not tried
// again.
const Bytes& tnapslpak();

// Tests: forget the cached bytes, or supply them without a file.
void reset();
void inject(Bytes bytes);

}  // namespace _x_tnapslpak

namespace PicturePack {

enum class Piece { KnobFilmstrip, KnobFilmstripMask, Splash, SplashMask };

struct Span {
    std::size_t offset;
    std::size_t length;
};

// Where each piece lies, in the order of Piece.
inline constexpr std::array<Span, 4> kSpans{{
    {4096, 519286},     // knob film strip: 55 frames of 56 x 50
    {523382, 519286},   // its mask
    {1042668, 461526},  // splash picture
    {1504194, 461526},  // its mask
}};
inline constexpr std::size_t kMinimumSize = 1965720;

inline constexpr Span span(Piece piece) { return kSpans[static_cast<std::size_t>(piece)]; }

// The piece's bytes cut from the pack; empty when the pack does not hold the
// whole piece, so a short pack never hands a decoder half a picture.
Bytes cut(Piece piece);

}  // namespace PicturePack
}  // namespace vx
