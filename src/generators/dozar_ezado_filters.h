#pragma once
// The DozarEzado exclusion filter panel as the core keeps it: a check grid
// per target column over the column's exclusion mask, the three quick sets,
// Reset and CLOSE. The masks are Generator_Module's own, so a tick is what
// the next copy into that column reads. The Qt panel
// (generators/ui/pm_filters_cont.h) places the controls and holds the quick
// boxes' values.
#include <array>
#include <functional>
#include <memory>

#include "generators/check_grid.h"
#include "generators/generator_module.h"

namespace vx::DozarEzado {

class ExclusionFilters {
public:
    static constexpr int kColumns = 4;
    static constexpr long long kGridRows = 200;
    static constexpr int kQuickBoxes = 3;
    static constexpr int kGridTop = 112;

    // Rows of each quick box, ascending: "Volume", "Arp ON/OFF + BPM",
    // "Seq. ON/OFF + BPM". Rows 101 and 102 belong to both of the last two.
    static constexpr std::array<std::array<int, 3>, kQuickBoxes> kQuickRows{
        {{41, -1, -1}, {101, 102, 104}, {101, 102, 106}}};
    static constexpr std::array<const char*, kQuickBoxes> kQuickCaptions{"Volume", "Arp ON/OFF + BPM",
                                                                         "Seq. ON/OFF + BPM"};

    struct Hooks {
        std::function<void()> OpenMe;
        // After each tick the user changes in a grid's tick column.
        std::function<void()> Changed;
        std::function<void()> HideMe;
        // Ties the column's scroll bar to its grid and sizes it.
        std::function<void(int column)> tieBar;
        // Shows a quick box's value, set without running its action.
        std::function<void(int column, int box, bool on)> showBox;
    };

    // Clears all four masks: a new panel shows no tick, so no mask may hold one.
    explicit ExclusionFilters(const std::array<OwnerDrawnList*, kColumns>& grids);
    ExclusionFilters(const ExclusionFilters&) = delete;
    ExclusionFilters& operator=(const ExclusionFilters&) = delete;

    Hooks hooks;

    // The mask of column 0-3 (ExcFParA-D), null for any other.
    static Generator_Module::ExclusionMask* ExcFPar(long long column);
    // Null for a column outside 0-3.
    CheckGrid* PPGrid(long long column);

    // Fills the four grids, raises OpenMe, then ties the bars.
    void Event_Open();
    // Rows "000" .. "199" with their descriptions; the mask is not touched.
    void SetParGrid(long long column);
    // Clears the column's rows 0-199 in mask and grid and shows its quick boxes
    // unticked; raises nothing.
    void PushRR_Click(long long column);
    void PushBH_Click();
    // A quick box of a column toggled by the user to `on`: its rows follow.
    void EXCL_Action(long long column, long long box, bool on);
    // Inverts the mask entry of the column's selected row; the tick is left.
    void PPGrid_Click(long long column);
    void ExcludeParameters(long long, bool) {}

    // The height of the grids and bars in a panel `panelHeight` high: whole
    // rows only, never below 2.
    static int gridHeight(long long panelHeight);

private:
    std::array<std::unique_ptr<CheckGrid>, kColumns> grids_;
};

}  // namespace vx::DozarEzado
