#pragma once
// The owner-drawn list the librarian's grids and lists stand on, as the core
// sees it: `OwnerDrawnList` is the list (a window's list view, or a fake in
// tests) and `ListInput` is what the list tells its owner. The list knows
// only how many rows it has; every row is painted by the owner.
#include <optional>
#include <vector>

#include "librarian/drag_registry.h"

namespace vx {

class DrawSurface;

// One press on the list. x, y are in the list's coordinates; cellX, cellY in
// the row's cell; globalX, globalY on the screen.
struct ListClick {
    long long row = -1;  // -1 below the last row
    int x = 0;
    int y = 0;
    int cellX = 0;
    int cellY = 0;
    int globalX = 0;
    int globalY = 0;
    bool contextual = false;  // the secondary button
};

class ListInput {
public:
    virtual ~ListInput() = default;
    // Paints row's whole cell; the list draws nothing of its own.
    virtual void paintCell(long long row, bool selected, DrawSurface& g) = 0;
    // The set of selected rows changed, by the user or by a program.
    virtual void selectionChanged() = 0;
    // Before the list handles a press; true means handled, and the list
    // leaves its selection alone. A contextual press never changes it.
    virtual bool mousePressed(const ListClick& click) = 0;
    virtual void doubleClicked() = 0;
    // The list has handled a press or a release, selection changes included.
    virtual void clickEnded() = 0;
    // Rows dragged out from row: the item to carry, or nothing (no drag).
    virtual std::optional<DragItem> dragRow(long long row) = 0;
    // The drag started by dragRow is over, dropped or not.
    virtual void dragEnded(const DragItem& item) = 0;
    // Whether a drag of the editor's own type may land here at all.
    virtual bool acceptsDrop(const DragItem& item) = 0;
    // True refuses the drop at (x, y).
    virtual bool dragOver(int x, int y, const DragItem& item, int action) = 0;
    virtual void drop(const DragItem& item, int action) = 0;
};

// A ListInput that answers every question with "no"; owners override what
// they handle.
class ListInputBase : public ListInput {
public:
    void selectionChanged() override {}
    bool mousePressed(const ListClick&) override { return false; }
    void doubleClicked() override {}
    void clickEnded() override {}
    std::optional<DragItem> dragRow(long long) override { return std::nullopt; }
    void dragEnded(const DragItem&) override {}
    bool acceptsDrop(const DragItem&) override { return false; }
    bool dragOver(int, int, const DragItem&, int) override { return true; }
    void drop(const DragItem&, int) override {}
};

class OwnerDrawnList {
public:
    virtual ~OwnerDrawnList() = default;
    // The owner told of the list's events; null tells no one.
    virtual void setInput(ListInput* input) = 0;
    virtual long long rowCount() const = 0;
    // Rows hold nothing, so this only says how many there are: rows are
    // added or removed at the end, and the remaining rows keep their
    // selection.
    virtual void setRowCount(long long rows) = 0;
    virtual long long rowHeight() const = 0;
    virtual void setRowHeight(long long height) = 0;
    virtual int listWidth() const = 0;
    // The lowest selected row, -1 when none.
    virtual long long listIndex() const = 0;
    // Selects exactly these rows (those outside the list are left out) in
    // one operation; a change of the selected set is told as one
    // selectionChanged.
    virtual void selectRows(const std::vector<long long>& rows) = 0;
    // Selected rows, ascending.
    virtual std::vector<long long> selectedRows() const = 0;
    // Every visible row is painted again.
    virtual void repaintRows() = 0;
    // The row at (x, y) in the list's coordinates, -1 when none.
    virtual long long rowAt(int x, int y) const = 0;
    // Whether drags of the editor's own type may be dropped here.
    virtual void acceptOwnDrops(bool accept) = 0;

    // --- for lists that size and show themselves (the library grids) ---

    // The width of the whole control, frame and scroll bar included.
    virtual int controlWidth() const { return listWidth(); }
    // Replaces every row in one change: n empty rows, none selected. The
    // cleared selection is not told.
    virtual void resetRows(long long rows) {
        setRowCount(0);
        setRowCount(rows);
    }
    virtual void setShown(bool) {}
    virtual bool shown() const { return true; }
    // The control's top edge in its window and its height, frame included.
    virtual int listTop() const { return 0; }
    virtual void setListHeight(int) {}
    // The vertical scroll bar: on shows it while rows lie outside the list.
    virtual void setScrollBarOn(bool) {}
    virtual void scrollToTop() {}
};

}  // namespace vx
