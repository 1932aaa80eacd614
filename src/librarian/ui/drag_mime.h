#pragma once
// The editor's drags as Qt carries them: the item under the editor's own
// MIME type and no other, so text, files and other programs' drags never
// decode as one of ours.
#include <QMimeData>
#include <memory>
#include <optional>

#include "librarian/drag_registry.h"

namespace vx {

std::unique_ptr<QMimeData> dragMimeData(const DragItem& item);

// The item a drag's data carries; nothing for any other drag.
std::optional<DragItem> ownDragItem(const QMimeData* mime);

}  // namespace vx
