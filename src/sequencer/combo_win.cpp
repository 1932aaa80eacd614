/*
 * Keeps the value-entry pop-up's target and turns picks into step writes. ShowMe stores the kind,
 * step and layer base in TyPeX, PIndex and LayerID, and CombB_Change reads them back later. ShowMe
 * must therefore run before any change is fed in, and a later ShowMe retargets every change that
 * follows.
 */
#include "sequencer/combo_win.h"

#include <cctype>

#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/parameter_routing.h"
#include "params/seq_module.h"
#include "params/view_registry.h"

namespace vx {
namespace {

// Row range 0-125: for example 125 passes, while 126 and -1 fail.
bool isStepValue(long long v) { return v >= 0 && v < ComboWinModel::kRows; }

}  // namespace

ComboWinModel::Fill ComboWinModel::ShowMe(const std::string& kind, long long index, long long x, long long y,
                                          long long base) {
    LayerID = base;
    PIndex = index;
    TyPeX = kind;
    Fill fill;
    // Any other kind gets an empty list and no selection, only a position.
    if (kind == "S" || kind == "K") {
        for (int r = 0; r < kRows; ++r)
            // Note names as the grid captions the same values, two per semitone.
            fill.rows.push_back(kind == "S" ? std::to_string(r)
                                            : Declarations::KeyListSeq[static_cast<std::size_t>(r)]);
        if (Seq_Module::placeOf(index)) {
            // The step table holds values beyond 125 as well; such a value leaves selected at -1.
            const int v = Seq_Module::SEQ_PARM[static_cast<std::size_t>(index)];
            if (isStepValue(v)) fill.selected = v;
        }
    }
    // The label's point is in the editor's content area; the pop-up stands on the screen.
    const EditX::Place window = EditX::Bounds();
    // Subtracting the width puts the given point at the top right: with window.Left 100 and x 300,
    // left is 100+300-91 = 309.
    fill.left = static_cast<int>(window.Left + x) - kWidth;
    fill.top = static_cast<int>(window.Top + y);
    return fill;
}

void ComboWinModel::CombB_Change(int selectedRow, const std::string& text) const {
    if (selectedRow < 0 || Declarations::GONOT) return;
    std::optional<long long> value;
    // Any kind other than "S" or "K" leaves value empty, so nothing is written.
    if (TyPeX == "S")
        value = leadingNumber(text);
    else if (TyPeX == "K")
        value = selectedRow;
    if (value && isStepValue(*value)) Program_Module::SEQ_Parameter(LayerID, PIndex, *value);
}

std::optional<long long> ComboWinModel::leadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const std::size_t first = i;
    long long v = 0;
    constexpr long long kFar = 1'000'000;  // beyond any step value; stops the count from overflowing
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        // Once v reaches kFar, further digits are skipped, so a long run such as "99999999" stays
        // at 9999999 and fails the range check.
        if (v < kFar) v = v * 10 + (text[i] - '0');
        ++i;
    }
    // Only a sign or no digit at all, as in "-" or "x1", gives nothing.
    if (i == first) return std::nullopt;
    return negative ? -v : v;
}

}  // namespace vx
