#pragma once
// A grid of check rows on the owner-drawn list: per row a number, a box and a
// caption in three columns. It paints each row's whole cell and routes a press
// by the column it lands in: the box ticks or unticks the row, the number and
// caption toggle it and let the list select the row. The owner keeps the
// ticks; the grid reads them, so a box never shows what the owner lacks.
#include <array>
#include <functional>
#include <string>

#include "librarian/owner_drawn_list.h"
#include "widgets/draw_surface.h"

namespace vx {

class CheckGrid : public ListInputBase {
public:
    struct Setup {
        std::array<int, 3> widths{30, 24, 170};
        // Whether a press on the number or caption tells `changed`.
        bool captionPressTells = true;
        std::function<bool(long long row)> ticked;
        std::function<void(long long row, bool on)> setTicked;
        std::function<std::string(long long row)> caption;
        // After each change the user makes, once.
        std::function<void()> changed;
    };

    static constexpr long long kRowHeight = 18;
    static constexpr Rgb kCell{0x21, 0x33, 0x3D};
    static constexpr Rgb kHighlight{0x9C, 0xC8, 0xF0};
    static constexpr Rgb kLine{0x5A, 0x6B, 0x75};
    static constexpr Rgb kText{0xFF, 0xFF, 0xFF};
    static constexpr Rgb kSelectedText{0, 0, 0};

    CheckGrid(OwnerDrawnList& list, Setup setup);
    ~CheckGrid() override;
    CheckGrid(const CheckGrid&) = delete;
    CheckGrid& operator=(const CheckGrid&) = delete;

    OwnerDrawnList& list() { return list_; }
    // Replaces every row: n rows, none selected.
    void setRows(long long n);
    // The column a cell x falls in, -1 past the three.
    int columnAt(int cellX) const;

    // ListInput
    void paintCell(long long row, bool selected, DrawSurface& g) override;
    bool mousePressed(const ListClick& click) override;

private:
    OwnerDrawnList& list_;
    Setup setup_;
};

}  // namespace vx
