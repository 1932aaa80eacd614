#pragma once
// A test skin: every skin picture a solid colour of its own at the table's
// size, so a painter's test can tell which picture landed where. The shipped
// pictures come back (from their files) when the skin goes out of scope.
#include <QColor>
#include <QImage>
#include <cstddef>

#include "app/ui/skin_pictures.h"

namespace vx::test {

class SolidSkin {
public:
    SolidSkin() {
        for (std::size_t i = 0; i < kSkinPictures.size(); ++i) {
            const auto picture = static_cast<Skin>(i);
            QImage image(SkinPictures::row(picture).width, SkinPictures::row(picture).height, QImage::Format_RGB32);
            image.fill(colour(picture));
            SkinPictures::inject(picture, image);
        }
    }
    ~SolidSkin() { SkinPictures::resetAll(); }
    SolidSkin(const SolidSkin&) = delete;
    SolidSkin& operator=(const SolidSkin&) = delete;

    // The colour of a picture: different for every picture.
    static QRgb colour(Skin picture) {
        const int i = static_cast<int>(picture);
        return qRgb(40 + 3 * i, 220 - 2 * i, 90 + i);
    }
};

}  // namespace vx::test
