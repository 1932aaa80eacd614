/*
 * Paints and routes input for a check grid on an owner-drawn list. The constructor sets the row
 * height and registers the grid as the list's input handler. The destructor unregisters it, so the
 * list never calls a grid that has gone. paintCell draws each row from the Setup callbacks, so the
 * box shows the owner's tick state. mousePressed finds the pressed column with columnAt. A press
 * on the box is consumed. A press on the number or caption toggles the row and lets the list
 * select it.
 */
#include "generators/check_grid.h"

#include <cstdio>

#include "params/declarations.h"

namespace vx {

namespace {

constexpr int kBoxSide = 11;
constexpr int kBaseline = 13;
const TextStyle kFont{"System", 12, false};

}  // namespace

CheckGrid::CheckGrid(OwnerDrawnList& list, Setup setup) : list_(list), setup_(std::move(setup)) {
    list_.setRowHeight(kRowHeight);
    list_.setInput(this);
}

CheckGrid::~CheckGrid() { list_.setInput(nullptr); }

void CheckGrid::setRows(long long n) { list_.resetRows(n); }

int CheckGrid::columnAt(int cellX) const {
    int left = 0;
    for (std::size_t c = 0; c < setup_.widths.size(); ++c) {
        // Columns run left to right. With the default widths {30, 24, 170}, x 0-29 is column 0,
        // 30-53 is column 1, 54-223 is column 2, and 224 or more gives -1.
        if (cellX >= left && cellX < left + setup_.widths[c]) return static_cast<int>(c);
        left += setup_.widths[c];
    }
    return -1;
}

void CheckGrid::paintCell(long long row, bool selected, DrawSurface& g) {
    const int h = static_cast<int>(g.height());
    const int w = static_cast<int>(g.width());
    const auto [numberWidth, boxWidth, captionWidth] = setup_.widths;
    g.fill({0, 0, w, h}, kCell);
    // The highlight spans the three columns only, not any width left over to the right.
    if (selected) g.fill({0, 0, numberWidth + boxWidth + captionWidth, h}, kHighlight);
    const Rgb text = selected ? kSelectedText : kText;

    char number[24];
    // Row 7 prints as "007"; a row of 1000 or more prints in full.
    std::snprintf(number, sizeof number, "%03lld", row);
    g.drawText(number, 4, kBaseline, kFont, text);

    // The box, centred in its column, with a cross when ticked.
    const int bx = numberWidth + (boxWidth - kBoxSide) / 2;
    // With numberWidth 30 and boxWidth 24, bx = 30 + 6 = 36, so the box spans x 36-46; in an
    // 18-high row, by = 3.
    const int by = (h - kBoxSide) / 2;
    const int r = bx + kBoxSide - 1, b = by + kBoxSide - 1;
    g.drawLine(bx, by, r, by, text);
    g.drawLine(bx, b, r, b, text);
    g.drawLine(bx, by, bx, b, text);
    g.drawLine(r, by, r, b, text);
    if (setup_.ticked && setup_.ticked(row)) {
        g.drawLine(bx + 2, by + 2, r - 2, b - 2, text);
        g.drawLine(bx + 2, b - 2, r - 2, by + 2, text);
    }

    if (setup_.caption) g.drawText(setup_.caption(row), numberWidth + boxWidth + 4, kBaseline, kFont, text);
    g.drawLine(numberWidth, 0, numberWidth, h - 1, kLine);
    g.drawLine(numberWidth + boxWidth, 0, numberWidth + boxWidth, h - 1, kLine);
}

bool CheckGrid::mousePressed(const ListClick& click) {
    // A contextual press or a row outside the list answers false and leaves the press to the list.
    if (click.contextual || click.row < 0 || click.row >= list_.rowCount()) return false;
    const int column = columnAt(click.cellX);
    // A press past the columns, or on a grid without tick callbacks, is consumed with no change.
    if (column < 0 || !setup_.ticked || !setup_.setTicked) return true;
    const bool on = !setup_.ticked(click.row);
    if (column == 1) {
        // A tick while the editor itself is writing is no user's.
        if (Declarations::GONOT) return true;
        setup_.setTicked(click.row, on);
        list_.repaintRows();
        if (setup_.changed) setup_.changed();
        // Answering true keeps the list from selecting the row on a box press.
        return true;
    }
    setup_.setTicked(click.row, on);
    list_.repaintRows();
    // A number or caption toggle tells `changed` only when captionPressTells is set.
    if (setup_.captionPressTells && setup_.changed) setup_.changed();
    return false;  // the list selects the row
}

}  // namespace vx
