#include "app/ui/skin_pictures.h"

#include <QString>

#include "base/paths.h"

namespace vx {
namespace SkinPictures {
namespace {

std::array<QImage, kSkinPictures.size()>& kept() {
    static std::array<QImage, kSkinPictures.size()> pictures;
    return pictures;
}

// One pixel format per kind of picture for every painter that reads them.
QImage normalised(const QImage& image) {
    if (image.isNull()) return {};
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

}  // namespace

const QImage& get(Skin picture) {
    QImage& image = kept()[static_cast<std::size_t>(picture)];
    // With no resources folder a bare file name would be looked for in the
    // working folder.
    if (image.isNull() && !resourcesFolder().empty()) {
        const auto path = resourcesFolder() / row(picture).file;
        image = normalised(QImage(QString::fromStdString(path.string())));
    }
    return image;
}

void inject(Skin picture, const QImage& image) { kept()[static_cast<std::size_t>(picture)] = normalised(image); }

void reset(Skin picture) { kept()[static_cast<std::size_t>(picture)] = QImage(); }

void resetAll() {
    for (QImage& image : kept()) image = QImage();
}

}  // namespace SkinPictures

namespace _x_MousePointer_Cross {

const QCursor& MousePointer_Cross() {
    // Never destroyed: at exit it would outlive the application's cursor data.
    static const QCursor* cursor = new QCursor(Qt::CrossCursor);
    return *cursor;
}

}  // namespace _x_MousePointer_Cross
}  // namespace vx
