#pragma once
// A list's side of the editor's drags, the same for every list that hands
// its drags to a host: each drag start takes a new live id, and only a live
// drag of the list's kind reaches the host.
#include <functional>
#include <optional>

#include "librarian/drag_registry.h"

namespace vx {

// What a list asks its host about drags. Unset: no drag starts, every drop
// is taken and goes nowhere.
struct ListDragEvents {
    // True starts the drag; the host may set the item's text.
    std::function<bool(DragItem& item, long long row)> DragRow;
    // True refuses the drop.
    std::function<bool(int x, int y, const DragItem& item, int action)> DragOver;
    std::function<void(const DragItem& item, int action)> DropObject;
};

namespace ListDrag {

// The item of a drag from row, or nothing when the host starts none.
std::optional<DragItem> start(DragKind kind, const ListDragEvents& events, long long row);
void end(const DragItem& item);
// Only the live drag of the list's kind.
bool takes(DragKind kind, const DragItem& item);
// True refuses the drop at (x, y).
bool over(DragKind kind, const ListDragEvents& events, int x, int y, const DragItem& item, int action);
void drop(DragKind kind, const ListDragEvents& events, const DragItem& item, int action);

}  // namespace ListDrag
}  // namespace vx
