#pragma once
// List rows of program and combo records: the three kinds of row, which
// height gives which, and the fixed colours the painters use.
#include "widgets/draw_surface.h"

namespace vx {

enum class RowKind { Expanded, NameCategory, NameOnly };

// The lists' rule: 48 expanded, 20 name-only, any other height name-and-category.
RowKind listRowKind(long long rowHeight);
// The drag pictures' rule: 20 name-only, 32 name-and-category, any other expanded.
RowKind dragRowKind(long long pictureHeight);

// Width of the LCD background picture's area that every unselected row shows.
inline constexpr int kRowPictureWidth = 240;
inline constexpr const char* kRowFont = "System";

namespace RowColours {
struct Pair {
    Rgb selected;
    Rgb unselected;
    Rgb of(bool isSelected) const { return isSelected ? selected : unselected; }
};
inline constexpr Rgb kSelectedBackground{0, 120, 215};
inline constexpr Rgb kSelectedNameOnlyBackground{0, 0, 0};
inline constexpr Pair kLabel{{240, 198, 70}, {236, 182, 19}};
inline constexpr Pair kName{{255, 255, 254}, {244, 244, 244}};
inline constexpr Pair kCategory{{139, 181, 226}, {139, 181, 226}};
inline constexpr Pair kSecondName{{247, 247, 247}, {198, 236, 244}};  // and combo voice names 2-4
inline constexpr Pair kABMode{{0, 0, 1}, {222, 216, 86}};
inline constexpr Pair kArpSeq{{225, 131, 36}, {225, 131, 36}};
inline constexpr Pair kUnison{{221, 191, 249}, {202, 154, 245}};
inline constexpr Pair kTempo{{196, 236, 255}, {81, 199, 255}};
inline constexpr Rgb kSeparator{143, 143, 143};
}  // namespace RowColours

// Calls the record's painter for a kind of row.
template <class Record>
void paintRow(const Record& record, RowKind kind, bool selected, long long bank, long long row, DrawSurface& g) {
    switch (kind) {
        case RowKind::Expanded:
            record.ROW_DRAW_exp(selected, bank, row, g);
            break;
        case RowKind::NameCategory:
            record.ROW_DRAW_ncat(selected, bank, row, g);
            break;
        case RowKind::NameOnly:
            record.ROW_DRAW_nn(selected, bank, row, g);
            break;
    }
}

}  // namespace vx
