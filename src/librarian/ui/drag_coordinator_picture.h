#pragma once
// The picture under the pointer while a coordinator's drag moves.
#include <QImage>

#include "librarian/drag_coordinators.h"

namespace vx {

// 160 x 48, 32 bits; null while the coordinator carries nothing.
QImage get_DragPicture(const drag_Class_Prg& coordinator);
QImage get_DragPicture(const drag_Class_Cmb& coordinator);
// The picture of the coordinator of that kind; null before it exists.
QImage get_DragPicture(DragKind kind);

}  // namespace vx
