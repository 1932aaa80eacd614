#include "librarian/ui/drag_mime.h"

#include <string>

namespace vx {

std::unique_ptr<QMimeData> dragMimeData(const DragItem& item) {
    auto mime = std::make_unique<QMimeData>();
    const std::string payload = encodeDragItem(item);
    mime->setData(kDragMimeType, QByteArray(payload.data(), static_cast<qsizetype>(payload.size())));
    return mime;
}

std::optional<DragItem> ownDragItem(const QMimeData* mime) {
    if (!mime || !mime->hasFormat(kDragMimeType)) return std::nullopt;
    const QByteArray payload = mime->data(kDragMimeType);
    return decodeDragItem(std::string(payload.constData(), static_cast<std::size_t>(payload.size())));
}

}  // namespace vx
