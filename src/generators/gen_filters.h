#pragma once
// The generator filter panel's model: the panel's own generator object and
// the user's view of its filters. A grid of the table's rows to exclude one
// by one, a button per parameter group to exclude a whole group, a box per
// program layer or combo voice to include, "Reset All", and the two buttons
// that act on the edit buffer ("Add to Lib", "Write"). Every genetics and
// morpher page embeds its own, so each page has its own generator object.
#include <array>
#include <functional>
#include <memory>

#include "generators/check_grid.h"
#include "generators/generat_par_class.h"

namespace vx {

class GenFilters {
public:
    static constexpr long long kRegularButtons = 21;  // buttons 0-21
    static constexpr long long kNameButton = 100;     // the name characters
    static constexpr long long kLastButtonIndex = 120;
    static constexpr long long kIncludes = 4;

    struct Hooks {
        // Once, at the end of opening.
        std::function<void()> OpenMe;
        // Once per filter change the user makes.
        std::function<void()> Changed;
        // The switches' states changed: repaint them at once (now) or at
        // the next paint.
        std::function<void(bool now)> showSwitches;
    };

    explicit GenFilters(OwnerDrawnList& grid);

    Hooks hooks;
    std::unique_ptr<GeneratParClass> GEN_OBJ;
    long long NoOfFilters = 0;
    bool ComboType = false;

    CheckGrid& PPGrid() { return grid_; }

    // Makes the generator object, fills the grid, includes every layer and
    // voice, then raises OpenMe.
    void Event_Open();

    // Whether index j has a group button, and whether it is lit.
    bool hasButton(long long j) const;
    bool buttonLit(long long j) const;
    bool includeOn(long long k) const;

    // The user's changes, each raising Changed once.
    void EXCLF_Clicked(long long button, bool on);
    void INCLAY_Clicked(long long k, bool on);
    void ResetBut_Changed();
    // Group button's byte, then every row of group excluded or included.
    void ExcludeParameters(long long button, long long group, bool on);

    // The edit buffer of the panel's kind to the add-to-library dialog, or
    // asked from the instrument to open the write dialog.
    void BUT_ADD_Changed();
    void BUT_WRITE_Changed();

    // Shows the object's filter blocks as they are; raises nothing.
    void LoadPref();
    void SetAsComboType() { ComboType = true; }

private:
    bool rowTicked(long long row) const;

    std::array<bool, kLastButtonIndex + 1> lit_{};
    std::array<bool, kIncludes> include_{};
    CheckGrid grid_;
};

}  // namespace vx
