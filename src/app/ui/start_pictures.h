#pragma once
// The pictures cut from the picture pack, and the four masked pictures that
// start-up builds for the parameter controls and the layer and voice panels.
#include <QImage>

namespace vx {

namespace appMode_Module {

// Each piece of the pack decoded anew (format sniffed from its bytes); null
// when the pack is missing, short or the piece does not decode.
QImage get_Knob_T4_Filmstrip();
QImage get_Knob_T4_Filmstrip_Mask();
QImage get_dovspl();
QImage get_dovsplmask();

}  // namespace appMode_Module

// The picture as ARGB32 with the mask laid over it from the top-left corner:
// alpha = 255 - the mask's grey (black opaque, white transparent). Pixels the
// mask does not reach stay opaque. Null when either picture is null.
QImage maskedPicture(const QImage& picture, const QImage& mask);

// Built by App::InitPic and kept for the run; empty before, and empty when a
// picture they are built from is missing.
namespace Declarations {
inline QImage KnobFilmImage;  // 55 frames of 56 x 50 side by side
// The slider-part pictures: nothing fills them, and no panel uses the slider
// kinds that read them.
inline QImage slidhx, slidvx, slidhl, slidhr, slidvt, slidvb;
}  // namespace Declarations

namespace Migration_Module {
inline QImage zezu4_logo;
inline QImage dz_8;
// EnvBack, transparent over 216 x 68 but for the 205 x 65 graph area at (6, 3).
inline QImage Env_Back;
}  // namespace Migration_Module

namespace App {

// Builds KnobFilmImage, zezu4_logo, dz_8 and Env_Back, in that order.
void InitPic();
// Tests: back to the empty pictures.
void resetStartPictures();

}  // namespace App
}  // namespace vx
