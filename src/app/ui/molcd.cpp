#include "app/ui/molcd.h"

#include <QString>

#include "app/paths.h"

namespace vx::_x_MoLCD {
namespace {
QImage& kept() {
    static QImage picture;
    return picture;
}
}  // namespace

const QImage& MoLCD() {
    QImage& picture = kept();
    if (picture.isNull()) {
        const auto path = resourcesFolder() / kFileName;
        QImage loaded(QString::fromStdString(path.string()));
        // One pixel format for every painter that reads it.
        if (!loaded.isNull()) picture = loaded.convertToFormat(QImage::Format_RGB32);
    }
    return picture;
}

void reset() { kept() = QImage(); }

}  // namespace vx::_x_MoLCD
