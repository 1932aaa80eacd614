#pragma once
// The drag plumbing of the lists whose drags carry one kind of record: a
// drag starts with a fresh live id that ends with it, and only a live drag
// of the list's own kind reaches the host.
#include <functional>
#include <optional>

#include "librarian/drag_registry.h"

namespace vx {

struct ListDragEvents {
    // True starts the drag; the host may set the item's text.
    std::function<bool(DragItem& item, long long row)> DragRow;
    // True refuses the drop.
    std::function<bool(int x, int y, const DragItem& item, int action)> DragOver;
    std::function<void(const DragItem& item, int action)> DropObject;
};

namespace ListDrags {

inline std::optional<DragItem> start(DragKind kind, const ListDragEvents& events, long long row) {
    DragItem item;
    item.kind = kind;
    item.id = DragRegistry::start();
    if (events.DragRow && events.DragRow(item, row)) return item;
    DragRegistry::end(item.id);
    return std::nullopt;
}

inline void end(const DragItem& item) { DragRegistry::end(item.id); }

inline bool accepts(DragKind kind, const DragItem& item) { return item.kind == kind && DragRegistry::isLive(item.id); }

inline bool over(DragKind kind, const ListDragEvents& events, int x, int y, const DragItem& item, int action) {
    if (!accepts(kind, item)) return true;
    return events.DragOver ? events.DragOver(x, y, item, action) : false;
}

inline void drop(DragKind kind, const ListDragEvents& events, const DragItem& item, int action) {
    if (accepts(kind, item) && events.DropObject) events.DropObject(item, action);
}

}  // namespace ListDrags
}  // namespace vx
