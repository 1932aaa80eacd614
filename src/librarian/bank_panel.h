#pragma once
// The bank overview's two panels as one logic: the program panel's four
// grids of banks A-D and the combo panel's one grid, each row a stored
// record painted at every paint. A click selects the record on the
// instrument; the list notices move the rows quietly, repaint them and give
// them the view's row height; the LCD, the row menus, the current-sound
// field and the drags hand on to the shared routines. The Qt panels place
// the controls and pass their events here.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/notifier.h"
#include "librarian/grid_list_box.h"

namespace vx {

class DrawSurface;

// What tells the two panels apart.
struct ProgramPanelKind {
    using Grid = List_prgBox_Class;
    static constexpr int kGrids = 4;
    static constexpr int kGridStride = 280;
    static constexpr int kGridWidth = 270;
    static constexpr int kDesignTop = 52;
    static constexpr int kViewLists = 0;
    static constexpr const char* kEditKind = "PR";
};

struct ComboPanelKind {
    using Grid = List_cmbBox_Class;
    static constexpr int kGrids = 1;
    static constexpr int kGridStride = 0;
    static constexpr int kGridWidth = 300;
    static constexpr int kDesignTop = 105;
    static constexpr int kViewLists = 1;
    static constexpr const char* kEditKind = "CB";
};

template <class Kind>
class BankPanel {
public:
    using Grid = typename Kind::Grid;
    static constexpr int kGridTop = 52;
    static constexpr int kMinGridHeight = 20;
    static constexpr int kRows = 128;
    static constexpr const char* kDragTag = "drag prx prg";

    // One list per grid, grid i showing bank i (the combo panel: bank 0).
    // Listens to the list notices until destroyed.
    explicit BankPanel(const std::vector<OwnerDrawnList*>& lists);
    ~BankPanel();
    BankPanel(const BankPanel&) = delete;
    BankPanel& operator=(const BankPanel&) = delete;

    Grid& PgGrid(int i) { return *grids_[static_cast<std::size_t>(i)]; }
    int gridCount() const { return static_cast<int>(grids_.size()); }

    // The panel's hooks: lay the grids out again (after a view change), and
    // show the panel (the program panel, when asked for from a librarian).
    std::function<void()> PositionAllGrids;
    std::function<void()> ShowPanel;
    // A drop writing slots into this panel's kind: "k of n" while it writes,
    // "" once it has written the last.
    std::function<void(const std::string& text)> ShowDropProgress;

    // Each grid takes the row height and fills its 128 rows.
    void Open();

    // Placement: the grids' height for a panel height, read from the grid's
    // present top (at least 20); then grid i's left, top and width.
    static int getGridH(int panelHeight, int gridTop) {
        return panelHeight - gridTop - 4 < kMinGridHeight ? kMinGridHeight : panelHeight - gridTop - 4;
    }
    static int gridLeft(int i) { return Kind::kGridStride * i; }
    static int gridWidth() { return Kind::kGridWidth; }

    // The heading: the program panel's view pop-up at the mouse.
    void Prglab_MouseDown();
    // The current-sound field opens the edit-buffer rename dialog.
    void CurSndTc_MouseDown(const std::string& text);
    // An LCD click by zone: 10 the name, 15 the category; others nothing.
    void LCD_Click(int zone);
    // A key typed on the panel: true when the note player took it.
    bool KeyDown(const std::string& key);

    // Paints row of grid i, the area past the rows black.
    void paint(int i, long long row, bool selected, DrawSurface& g);

private:
    void follow(const Notice& notice);
    void wire(int i);

    std::vector<std::unique_ptr<Grid>> grids_;
    std::vector<OwnerDrawnList*> lists_;
    Notifier* notifier_ = nullptr;
    Notifier::Token subscription_ = 0;
};

using PRXCore = BankPanel<ProgramPanelKind>;
using CRXCore = BankPanel<ComboPanelKind>;

extern template class BankPanel<ProgramPanelKind>;
extern template class BankPanel<ComboPanelKind>;

}  // namespace vx
