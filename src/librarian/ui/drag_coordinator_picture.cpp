/*
 * Turns a drag coordinator into a 160 x 48 picture: the coordinator paints itself through a
 * QPainter-backed surface onto a black image, and a coordinator that carries nothing gives a null
 * image.
 */
#include "librarian/ui/drag_coordinator_picture.h"

#include <QPainter>

#include "librarian/ui/qt_draw_surface.h"

namespace vx {
namespace {

template <class Coordinator>
QImage picture(const Coordinator& coordinator) {
    if (coordinator.DRAG_COUNT <= 0) return QImage();
    QImage image(Coordinator::kPictureWidth, Coordinator::kPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    QPainterSurface surface(painter, image.rect());
    coordinator.get_DragPicture(surface);
    return image;
}

}  // namespace

QImage get_DragPicture(const drag_Class_Prg& coordinator) { return picture(coordinator); }
QImage get_DragPicture(const drag_Class_Cmb& coordinator) { return picture(coordinator); }

QImage get_DragPicture(DragKind kind) {
    // The coordinator of each kind is looked up on every call, so a null QImage comes back until
    // it has been made.
    if (kind == DragKind::Program) return New_LIBW_Module::DRAG_P ? picture(*New_LIBW_Module::DRAG_P) : QImage();
    return New_LIBW_Module::DRAG_C ? picture(*New_LIBW_Module::DRAG_C) : QImage();
}

}  // namespace vx
