#pragma once
// The editor's drags as Qt carries them: the item under the editor's own
// MIME type and no other, so text, files and other programs' drags never
// decode as one of ours.
#include <QDrag>
#include <QMimeData>
#include <functional>
#include <memory>
#include <optional>

#include "librarian/drag_registry.h"

namespace vx {

std::unique_ptr<QMimeData> dragMimeData(const DragItem& item);

// The item a drag's data carries; nothing for any other drag.
std::optional<DragItem> ownDragItem(const QMimeData* mime);

// Runs a drag built by a list. QDrag::exec turns a loop of its own until the
// drop, so tests put a recorder in its place; an empty launcher runs exec.
using DragLauncher = std::function<void(QDrag& drag, Qt::DropActions actions)>;
void setDragLauncher(DragLauncher launcher);
void launchDrag(QDrag& drag, Qt::DropActions actions);

}  // namespace vx
