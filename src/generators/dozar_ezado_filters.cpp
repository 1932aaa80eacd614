/*
 * Builds and drives the exclusion filter panel: four check grids, each reading and writing its
 * column's Generator_Module mask directly, so a grid cannot disagree with its mask. The
 * constructor resets Generator_Module before building the grids. Event_Open fills the grids,
 * raises OpenMe, and then ties the scroll bars. Reset, the quick boxes and grid clicks change the
 * mask and repaint the grid; Reset also has showBox show the quick boxes unticked.
 */
#include "generators/dozar_ezado_filters.h"

#include <algorithm>
#include <cstddef>

#include "params/declaration_module.h"

namespace vx::DozarEzado {
namespace {

// Guards every index into a mask and into SndLab to rows 0-199.
bool isRow(long long row) { return row >= 0 && row < ExclusionFilters::kGridRows; }

}  // namespace

ExclusionFilters::ExclusionFilters(const std::array<OwnerDrawnList*, kColumns>& grids) {
    Generator_Module::reset();
    for (int c = 0; c < kColumns; ++c) {
        // The lambdas keep a reference to this mask, so the mask must outlive the grid.
        Generator_Module::ExclusionMask& mask = *ExcFPar(c);
        grids_[static_cast<std::size_t>(c)] = std::make_unique<CheckGrid>(
            *grids[static_cast<std::size_t>(c)],
            CheckGrid::Setup{
                .widths = {30, 18, 170},
                .captionPressTells = false,
                .ticked = [&mask](long long row) { return isRow(row) && mask[static_cast<std::size_t>(row)]; },
                .setTicked =
                    [&mask](long long row, bool on) {
                        if (isRow(row)) mask[static_cast<std::size_t>(row)] = on;
                    },
                .caption =
                    [](long long row) {
                        // The caption is the row's label from Declaration_Module::SndLab.
                        return isRow(row) ? Declaration_Module::SndLab[static_cast<std::size_t>(row)] : std::string();
                    },
                .changed =
                    [this] {
                        if (hooks.Changed) hooks.Changed();
                    },
            });
    }
}

Generator_Module::ExclusionMask* ExclusionFilters::ExcFPar(long long column) {
    return Generator_Module::exclusionMask(column);
}

CheckGrid* ExclusionFilters::PPGrid(long long column) {
    return column >= 0 && column < kColumns ? grids_[static_cast<std::size_t>(column)].get() : nullptr;
}

void ExclusionFilters::Event_Open() {
    // Rows are filled before OpenMe, and the bars are tied afterwards, so each bar is sized to a
    // filled grid.
    for (int c = 0; c < kColumns; ++c) SetParGrid(c);
    if (hooks.OpenMe) hooks.OpenMe();
    for (int c = 0; c < kColumns; ++c)
        if (hooks.tieBar) hooks.tieBar(c);
}

void ExclusionFilters::SetParGrid(long long column) {
    if (CheckGrid* grid = PPGrid(column)) grid->setRows(kGridRows);
}

void ExclusionFilters::PushRR_Click(long long column) {
    Generator_Module::ExclusionMask* mask = ExcFPar(column);
    if (!mask) return;
    // Only entries 0-199 are cleared.
    std::fill(mask->begin(), mask->begin() + kGridRows, false);
    PPGrid(column)->list().repaintRows();
    for (int k = 0; k < kQuickBoxes; ++k)
        if (hooks.showBox) hooks.showBox(static_cast<int>(column), k, false);
}

void ExclusionFilters::PushBH_Click() {
    if (hooks.HideMe) hooks.HideMe();
}

void ExclusionFilters::EXCL_Action(long long column, long long box, bool on) {
    Generator_Module::ExclusionMask* mask = ExcFPar(column);
    if (!mask || box < 0 || box >= kQuickBoxes) return;
    // A -1 entry is skipped by isRow. Box 0 sets row 41 only; box 1 sets rows 101, 102 and 104.
    // Unticking box 1 also clears 101 and 102, which box 2 shares.
    for (int row : kQuickRows[static_cast<std::size_t>(box)])
        if (isRow(row)) (*mask)[static_cast<std::size_t>(row)] = on;
    PPGrid(column)->list().repaintRows();
}

void ExclusionFilters::PPGrid_Click(long long column) {
    Generator_Module::ExclusionMask* mask = ExcFPar(column);
    if (!mask) return;
    // With no row selected the index fails isRow and nothing changes.
    const long long row = PPGrid(column)->list().listIndex();
    if (!isRow(row)) return;
    (*mask)[static_cast<std::size_t>(row)] = !(*mask)[static_cast<std::size_t>(row)];
}

int ExclusionFilters::gridHeight(long long panelHeight) {
    // For example, a panel 500 high gives (500 - 112 - 30) / 18 = 19 rows and a height of 19 * 18
    // + 2 = 344. A panel too small for any row gives 2. The height is capped at 1 << 24.
    const long long rows = std::max<long long>(0, (panelHeight - kGridTop - 30) / CheckGrid::kRowHeight);
    return static_cast<int>(std::min<long long>(rows * CheckGrid::kRowHeight + 2, 1 << 24));
}

}  // namespace vx::DozarEzado
