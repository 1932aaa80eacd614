#pragma once
// The value-entry pop-up's logic: the list it shows for one step, the row it
// preselects, where it stands, and what a picked row or a typed number
// writes. The window (ui/combo_win_window.h) holds one and feeds it its combo
// box's changes.
#include <optional>
#include <string>
#include <vector>

namespace vx {

class ComboWinModel {
public:
    static constexpr int kRows = 126;  // step values 0-125; reset and rest have no row
    static constexpr int kWidth = 91, kHeight = 22;

    std::string TyPeX;     // "S": numbers, "K": note names
    long long PIndex = 0;  // the step, 0-63
    long long LayerID = 0;

    struct Fill {
        std::vector<std::string> rows;  // row r stands for value r
        int selected = -1;              // -1: none
        int left = 0, top = 0;          // on the screen
    };
    // Retargets the pop-up to a step of the layer or voice at base and says
    // what to show: (x, y) is the label's point in the editor's content area,
    // where the pop-up's top right corner goes. Writes nothing.
    Fill ShowMe(const std::string& kind, long long index, long long x, long long y, long long base);

    // A pick or an edit: writes the step through the step routing, unless no
    // row is selected, the busy flag is set or the value is not 0-125. "S"
    // writes the typed number, "K" the selected row.
    void CombB_Change(int selectedRow, const std::string& text) const;

    // The whole number a text begins with, truncated toward zero ("12.7" is
    // 12); nothing for a text that does not begin with a number or one far
    // beyond any step value.
    static std::optional<long long> leadingNumber(const std::string& text);
};

}  // namespace vx
