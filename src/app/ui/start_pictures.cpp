/*
 * Decodes the picture-pack pieces and builds the masked start-up pictures kept in Declarations and
 * Migration_Module. maskedPicture writes the inverted grey of a mask into each pixel's alpha byte;
 * InitPic feeds it the knob filmstrip from the pack and skin pictures from the resources folder,
 * while envelopeBackground draws its own mask.
 */
#include "app/ui/start_pictures.h"

#include <QRect>
#include <algorithm>

#include "app/picture_pack.h"
#include "app/ui/skin_pictures.h"

namespace vx {

namespace appMode_Module {
namespace {
QImage decode(PicturePack::Piece piece) {
    const Bytes bytes = PicturePack::cut(piece);
    // An empty cut gives a null picture without calling the decoder.
    if (bytes.empty()) return {};
    return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()));
}
}  // namespace

QImage get_Knob_T4_Filmstrip() { return decode(PicturePack::Piece::KnobFilmstrip); }
QImage get_Knob_T4_Filmstrip_Mask() { return decode(PicturePack::Piece::KnobFilmstripMask); }
QImage get_dovspl() { return decode(PicturePack::Piece::Splash); }
QImage get_dovsplmask() { return decode(PicturePack::Piece::SplashMask); }

}  // namespace appMode_Module

QImage maskedPicture(const QImage& picture, const QImage& mask) {
    if (picture.isNull() || mask.isNull()) return {};
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage grey = mask.convertToFormat(QImage::Format_Grayscale8);
    // Only the overlap is written, so outside it each pixel keeps the alpha the ARGB32 conversion
    // gave it.
    const int w = std::min(out.width(), grey.width());
    const int h = std::min(out.height(), grey.height());
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        const uchar* m = grey.constScanLine(y);
        // Grey 0 gives alpha 255 (opaque), grey 255 gives alpha 0; the colour bytes stay as they
        // are.
        for (int x = 0; x < w; ++x) line[x] = (line[x] & 0x00FFFFFFu) | (QRgb(255 - m[x]) << 24);
    }
    return out;
}

namespace App {
namespace {

QImage envelopeBackground(const QImage& envBack) {
    if (envBack.isNull()) return {};
    // The mask: white over 216 x 68, then black over the graph area.
    QImage mask(216, 68, QImage::Format_Grayscale8);
    mask.fill(255);
    // QRect's bottom is top + height - 1, so rows 3 to 67 and columns 6 to 210 turn black.
    const QRect graph(6, 3, 205, 65);
    for (int y = graph.top(); y <= graph.bottom(); ++y)
        std::fill_n(mask.scanLine(y) + graph.left(), graph.width(), uchar(0));
    return maskedPicture(envBack, mask);
}

}  // namespace

void InitPic() {
    Declarations::KnobFilmImage = maskedPicture(appMode_Module::get_Knob_T4_Filmstrip(),
                                                appMode_Module::get_Knob_T4_Filmstrip_Mask());
    Migration_Module::zezu4_logo = maskedPicture(_x_zezu4logo::zezu4logo(), _x_zezu4logo_mask::zezu4logo_mask());
    Migration_Module::dz_8 = maskedPicture(_x_dz8::dz8(), _x_dz8mask::dz8mask());
    Migration_Module::Env_Back = envelopeBackground(_x_EnvBack::EnvBack());
}

void resetStartPictures() {
    Declarations::KnobFilmImage = QImage();
    Migration_Module::zezu4_logo = QImage();
    Migration_Module::dz_8 = QImage();
    Migration_Module::Env_Back = QImage();
}

}  // namespace App
}  // namespace vx
