/*
 * Builds the drag picture for either library through one template: an empty list or a bad side
 * gives a null picture, a single record is drawn as its own row through Drag_Program, and several
 * records are painted into a 48-pixel-high strip by the library's own drag_PaintSeveral.
 */
#include "librarian/ui/library_drag_picture.h"

#include <QPainter>
#include <algorithm>

#include "librarian/ui/qt_draw_surface.h"

namespace vx {
namespace {

template <class Library>
QImage picture(const Library& library, long long first, long long width, long long height) {
    if (library.DRAG_COUNT <= 0 || width <= 0 || height <= 0) return QImage();
    // A single record takes the full height given, so the row kind matches the list's rows.
    if (library.DRAG_COUNT == 1) return Drag_Program(library.DRAG.front(), -1, -1, width, height);
    // The strip's width is cut to kMaxDragSide, and its height is always 48 whatever was asked.
    QImage image(static_cast<int>(std::min<long long>(width, kMaxDragSide)), 48, QImage::Format_RGB32);
    if (image.isNull()) return image;
    image.fill(Qt::black);
    QPainter painter(&image);
    QPainterSurface surface(painter, image.rect());
    library.drag_PaintSeveral(surface, first);
    return image;
}

}  // namespace

QImage get_DragPicture(const Library_pClass& library, long long first, long long width, long long height) {
    return picture(library, first, width, height);
}

QImage get_DragPicture(const Library_cClass& library, long long first, long long width, long long height) {
    return picture(library, first, width, height);
}

}  // namespace vx
