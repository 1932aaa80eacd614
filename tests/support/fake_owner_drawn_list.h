#pragma once
// An owner-drawn list for core tests: rows are a count, the selection a set,
// and a change of the selected set is told to the owner once, as the list
// view tells it. Row r spans y from r * height to (r + 1) * height.
#include <algorithm>
#include <vector>

#include "librarian/owner_drawn_list.h"

namespace vx::test {

class FakeOwnerDrawnList : public OwnerDrawnList {
public:
    void setInput(ListInput* owner) override { input = owner; }
    long long rowCount() const override { return rows; }
    void setRowCount(long long n) override {
        rows = n;
        std::vector<long long> kept;
        for (long long r : selected)
            if (r < n) kept.push_back(r);
        if (kept == selected) return;
        selected = kept;
        if (input) input->selectionChanged();
    }
    long long rowHeight() const override { return height; }
    void setRowHeight(long long h) override { height = h; }
    int listWidth() const override { return widthPx; }
    long long listIndex() const override { return selected.empty() ? -1 : selected.front(); }
    void selectRows(const std::vector<long long>& wanted) override {
        std::vector<long long> next;
        for (long long r : wanted)
            if (r >= 0 && r < rows) next.push_back(r);
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        if (next == selected) return;
        selected = next;
        ++selectionOperations;
        if (input) input->selectionChanged();
    }
    std::vector<long long> selectedRows() const override { return selected; }
    void repaintRows() override { ++repaints; }
    long long rowAt(int, int y) const override {
        if (y < 0 || height <= 0) return -1;
        const long long r = y / height;
        return r < rows ? r : -1;
    }
    void acceptOwnDrops(bool accept) override { acceptsDrops = accept; }
    void resetRows(long long n) override {
        rows = n;
        selected.clear();
        ++resets;
    }
    void setShown(bool on) override { visible = on; }
    bool shown() const override { return visible; }
    int listTop() const override { return top; }
    void setListHeight(int h) override { heightPx = h; }
    void setScrollBarOn(bool on) override { scrollBar = on; }
    void scrollToTop() override { ++scrolledToTop; }

    // A press and release as the list view hands them on: the owner first;
    // when it leaves a plain press to the list, the row is selected; then
    // the owner hears that the click has been handled.
    bool click(long long row, int cellX, int cellY, bool contextual = false) {
        ListClick c;
        c.row = row;
        c.x = c.cellX = cellX;
        c.y = static_cast<int>(row * height) + cellY;
        c.cellY = cellY;
        c.contextual = contextual;
        const bool handled = input && input->mousePressed(c);
        if (!handled && !contextual && row >= 0 && row < rows) selectRows({row});
        if (input) input->clickEnded();
        return handled;
    }
    // A press in the middle of the row's height.
    bool press(long long row, bool contextual = false, int x = 10) {
        return click(row, x, static_cast<int>(height / 2), contextual);
    }

    ListInput* input = nullptr;
    long long rows = 0;
    long long height = 0;
    int widthPx = 300;
    std::vector<long long> selected;
    int repaints = 0;
    int selectionOperations = 0;
    bool acceptsDrops = false;
    int resets = 0;
    bool visible = true;
    int top = 0;
    int heightPx = 0;
    bool scrollBar = true;
    int scrolledToTop = 0;
};

}  // namespace vx::test
