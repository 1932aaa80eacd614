#include "widgets/ui/window_background.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include "app/ui/skin_pictures.h"
#include "widgets/prefer_module.h"

namespace vx::Prefer_Module {

void DrawWinBackGround(QPainter& g, std::int64_t, std::int64_t, std::int64_t width, std::int64_t height) {
    if (!g.isActive()) return;
    const QImage& tile = _x_Par_GBack::Par_GBack();
    if (tile.isNull()) return;
    const QRectF source(0, 0, kBackgroundCell, kBackgroundCell);
    // No yield between cells: this runs inside a paint event, and the cells are cheap.
    forEachBackgroundCell(width, height, [&](std::int64_t x, std::int64_t y) {
        g.drawImage(QRectF(double(x), double(y), kBackgroundCell, kBackgroundCell), tile, source);
    });
}

}  // namespace vx::Prefer_Module
