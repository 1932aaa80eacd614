/*
 * Drag plumbing for lists whose drags carry one record kind. start takes a fresh live id from
 * DragRegistry and ends it again when the drag is refused; over and drop pass only a live drag of
 * the list's own kind on to the host's events.
 */
#include "librarian/list_drags.h"

namespace vx::ListDrag {

std::optional<DragItem> start(DragKind kind, const ListDragEvents& events, long long row) {
    DragItem item;
    item.kind = kind;
    item.id = DragRegistry::start();
    // The drag starts only when the host's DragRow answers true and leaves the item's kind as
    // given. Otherwise the id just taken is ended, so a refused drag leaves nothing live.
    if (events.DragRow && events.DragRow(item, row) && item.kind == kind) return item;
    DragRegistry::end(item.id);
    return std::nullopt;
}

void end(const DragItem& item) { DragRegistry::end(item.id); }

bool takes(DragKind kind, const DragItem& item) { return item.kind == kind && DragRegistry::isLive(item.id); }

bool over(DragKind kind, const ListDragEvents& events, int x, int y, const DragItem& item, int action) {
    // A drag of another kind, or one already ended, answers true and so is refused; with no
    // DragOver set, the drop is allowed.
    if (!takes(kind, item)) return true;
    return events.DragOver ? events.DragOver(x, y, item, action) : false;
}

void drop(DragKind kind, const ListDragEvents& events, const DragItem& item, int action) {
    if (takes(kind, item) && events.DropObject) events.DropObject(item, action);
}

}  // namespace vx::ListDrag
