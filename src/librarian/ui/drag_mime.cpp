/*
 * Packs a drag item into QMimeData under the editor's own type, reads it back from a drop, and
 * runs drags through a launcher that tests can swap in.
 */
#include "librarian/ui/drag_mime.h"

#include <string>

namespace vx {
namespace {

DragLauncher g_launcher;

}  // namespace

std::unique_ptr<QMimeData> dragMimeData(const DragItem& item) {
    auto mime = std::make_unique<QMimeData>();
    const std::string payload = encodeDragItem(item);
    mime->setData(kDragMimeType, QByteArray(payload.data(), static_cast<qsizetype>(payload.size())));
    return mime;
}

std::optional<DragItem> ownDragItem(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(kDragMimeType)) return std::nullopt;
    const QByteArray payload = mime->data(kDragMimeType);
    // The bytes are copied by their count rather than up to a terminator, so a payload holding
    // zero bytes decodes whole.
    return decodeDragItem(std::string(payload.constData(), static_cast<std::size_t>(payload.size())));
}

void setDragLauncher(DragLauncher launcher) { g_launcher = std::move(launcher); }

void launchDrag(QDrag& drag, Qt::DropActions actions) {
    if (g_launcher)
        g_launcher(drag, actions);
    else
        drag.exec(actions, Qt::CopyAction);
}

}  // namespace vx
