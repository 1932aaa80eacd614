#pragma once
// The picture under the pointer while the library's drag list is dragged.
#include <QImage>

#include "librarian/library_store.h"

namespace vx {

// One record: its own row picture (bank -1, slot -1) of width x height;
// several: width x 48 naming the first and the last. A null picture for an
// empty list or a side of 0 or less; sides are cut to kMaxDragSide.
QImage get_DragPicture(const Library_pClass& library, long long first, long long width, long long height);
QImage get_DragPicture(const Library_cClass& library, long long first, long long width, long long height);

}  // namespace vx
