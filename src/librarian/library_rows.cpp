// The library list's row painters and the picture of several dragged
// records, on the row surface with the record rows' colours and font.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "librarian/library_store.h"
#include "librarian/record_rows.h"

namespace vx {
namespace {
namespace C = RowColours;

// One text of a row: its left edge, baseline, point size and weight, and a colour pair from which
// `paintLibraryRow` picks the selected or unselected colour.
struct LibraryText {
    std::string text;
    int x;
    int baseline;
    int size;
    bool bold;
    C::Pair colour;
};

// Clamps to 0..INT_MAX before the cast to int, so a negative width paints nothing and a huge one
// cannot wrap into a negative size.
int side(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, INT_MAX)); }

// Selected rows get a flat fill; others stretch the first kRowPictureWidth columns of the
// background picture across the whole width. Texts go on top, and the separator is drawn last on
// the bottom pixel row (h - 1), over anything that reaches it.
void paintLibraryRow(DrawSurface& g, bool selected, SurfacePicture background, long long width, long long height,
                     const std::vector<LibraryText>& texts) {
    const int w = side(width);
    const int h = side(height);
    if (selected)
        g.fill({0, 0, w, h}, C::kSelectedBackground);
    else
        g.drawPicture(background, {0, 0, kRowPictureWidth, h}, {0, 0, w, h});
    // An empty text is skipped, which is how the ARP and UNI marks disappear when their flags are
    // off.
    for (const auto& t : texts)
        if (!t.text.empty()) g.drawText(t.text, t.x, t.baseline, {kRowFont, t.size, t.bold}, t.colour.of(selected));
    g.drawLine(0, h - 1, w, h - 1, C::kSeparator);
}

// The label of the record's own category byte; none above the table.
template <class Library>
std::string labelOf(const Library& library, long long cat, long long row) {
    // `get_Cat` gives 0 for a row that does not exist, so such a row shows category 0's label.
    const int own = library.get_Cat(cat, row);
    return own >= 0 && own < static_cast<int>(library.Cat_Label.size())
               ? library.Cat_Label[static_cast<std::size_t>(own)]
               : std::string();
}

// Rows show 1-based: row 0 prints "1". LLONG_MAX prints no number, and `row + 1` is never computed
// for it.
std::string number(long long row) { return row == LLONG_MAX ? std::string() : std::to_string(row + 1); }

}  // namespace

// Two-line row with bold number and name. The marks are placed from the right edge: for a width of
// 400, ARP starts at 282, UNI at 304 and BPM at 326. Kinds without kRowMarks get empty marks here,
// so only the label shows on the second line.
template <class Kind>
void LibraryClass<Kind>::f_ROW_BOX_exp(DrawSurface& g, bool selected, long long cat, long long row, long long width,
                                       long long height) {
    const int w = side(width);
    paintLibraryRow(g, selected, SurfacePicture::LcdBackground, width, height,
                    {{number(row), 6, 15, 12, true, C::kLabel},
                     {get_Name(cat, row), 66, 15, 12, true, C::kName},
                     {labelOf(*this, cat, row), 16, 42, 11, false, C::kCategory},
                     {getPar_Arp(cat, row) ? "ARP" : "", w - 118, 42, 10, false, C::kArpSeq},
                     {getPar_Uni(cat, row) ? "UNI" : "", w - 96, 42, 10, false, C::kUnison},
                     {get_BPM(cat, row), w - 74, 42, 10, false, C::kTempo}});
}

// Regular weight, with the label on a middle line at x 100.
template <class Kind>
void LibraryClass<Kind>::f_ROW_BOX_ncat(DrawSurface& g, bool selected, long long cat, long long row, long long width,
                                        long long height) {
    paintLibraryRow(g, selected, SurfacePicture::LcdBackground, width, height,
                    {{number(row), 6, 15, 12, false, C::kLabel},
                     {get_Name(cat, row), 66, 15, 12, false, C::kName},
                     {labelOf(*this, cat, row), 100, 28, 11, false, C::kCategory}});
}

// The short row: the small background, with only the number and the name.
template <class Kind>
void LibraryClass<Kind>::f_ROW_BOX_nn(DrawSurface& g, bool selected, long long cat, long long row, long long width,
                                      long long height) {
    paintLibraryRow(g, selected, SurfacePicture::LcdBackgroundSmall, width, height,
                    {{number(row), 6, 13, 12, false, C::kLabel}, {get_Name(cat, row), 66, 13, 12, false, C::kName}});
}

// A 48-pixel picture of a multi-record drag: the first record's number and name, then "..." with
// the last. `first` is the first dragged row: first 4 with three records gives "5 …" and "... 7
// …". At least one record is needed for DRAG.front(), and DRAG must hold DRAG_COUNT entries.
template <class Kind>
void LibraryClass<Kind>::drag_PaintSeveral(DrawSurface& g, long long first) const {
    if (DRAG_COUNT <= 0) return;
    const int w = side(static_cast<long long>(g.width()));
    g.drawPicture(SurfacePicture::LcdBackground, {0, 0, kRowPictureWidth, 48}, {0, 0, w, 48});
    const TextStyle style{kRowFont, 12, false};
    const Rgb colour = C::kLabel.unselected;
    g.drawText(std::to_string(first + 1) + " " + DRAG.front().trimName(), 6, 15, style, colour);
    g.drawText(
        "... " + std::to_string(first + DRAG_COUNT) + " " + DRAG[static_cast<std::size_t>(DRAG_COUNT - 1)].trimName(),
        6, 31, style, colour);
}

// The member templates are defined only in this file, so each member is instantiated here for both
// library kinds.
#define VX_ROW_MEMBERS(K)                                                                                          \
    template void LibraryClass<K>::f_ROW_BOX_exp(DrawSurface&, bool, long long, long long, long long, long long);  \
    template void LibraryClass<K>::f_ROW_BOX_ncat(DrawSurface&, bool, long long, long long, long long, long long); \
    template void LibraryClass<K>::f_ROW_BOX_nn(DrawSurface&, bool, long long, long long, long long, long long);   \
    template void LibraryClass<K>::drag_PaintSeveral(DrawSurface&, long long) const;
VX_ROW_MEMBERS(ProgramLibraryKind)
VX_ROW_MEMBERS(ComboLibraryKind)
#undef VX_ROW_MEMBERS

}  // namespace vx
