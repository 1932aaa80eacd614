#pragma once
// A librarian window's side of its 24 category tiles: what each tile shows,
// the clicks on it, its pop-up menu, the drops on it, the notice label above
// the tiles, the label of the current category and the rename field. The
// window's widgets reach it through CategoryTilesView; the library grid is
// the window's own. One class for both libraries.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "librarian/drag_registry.h"
#include "librarian/library_grid.h"

namespace vx {

// What the tiles' window shows for them.
class CategoryTilesView {
public:
    virtual ~CategoryTilesView() = default;
    virtual void refreshTile(int tile) = 0;
    // The rename field over the tile's name area, holding text (label bytes,
    // one byte per character), all of it selected and with the focus.
    virtual void showField(int tile, const std::string& text) = 0;
    virtual void hideField() = 0;
    virtual bool fieldVisible() const = 0;
    // The typed text as label bytes: one byte per character, "?" for a
    // character past Latin-1.
    virtual std::string fieldText() const = 0;
    virtual void setNotice(const std::string& text) = 0;
    virtual void setCurrentLabel(const std::string& text) = 0;
    // The screen point of (x, y) in the tile.
    virtual std::pair<int, int> screenPoint(int tile, int x, int y) const = 0;
};

template <class Kind>
class CategoryTiles {
public:
    static constexpr int kTiles = 24;
    static constexpr std::size_t kShortestName = 2;
    static constexpr std::size_t kLongestName = 20;
    static constexpr std::uint32_t kBackground = 0x282828;
    // Positions of the tile pop-up; the others stay empty.
    static constexpr int kMenuPositions = 9;
    static constexpr int kPaste = 1;
    static constexpr int kClear = 2;
    static constexpr int kRename = 6;
    static constexpr int kReset = 7;

    CategoryTiles(LibraryGrid<Kind>& grid, CategoryTilesView& view) : LibGrid(grid), view_(view) {}

    LibraryGrid<Kind>& LibGrid;
    // The category the rename field edits; kept after the rename ends.
    long long CatToChange = 0;
    std::uint32_t BackColor = kBackground;
    // What the notice label and the current-category label show.
    std::string NotifyT = "-";
    std::string CurCLab;
    // The window's bank grid drawn again (its rows show category names).
    std::function<void()> DISPLAY_BANK;

    // --- the tiles' questions; a tile outside 0-23 gets empty answers ---
    std::string GetCaption(int tile) const;
    std::string getNumOfItems(int tile) const;
    long long getCurCat() const;
    std::uint32_t getBackColor() const { return BackColor; }

    // --- what the tiles tell; nothing while the library grid takes no input ---
    // A name click shows the category and makes it the move-to category.
    void MouseDown_Name(int tile);
    // A number click only makes it the move-to category.
    void MouseDown_NUM(int tile);
    // The tile's pop-up at (x, y) of the tile.
    void PopUp_Name(int tile, int x, int y);
    // The pop-up's nine texts, empty where an entry's condition fails.
    std::vector<std::string> popUpTexts(int tile) const;
    // The notice label: text followed by the tile's name.
    void Notify(int tile, const std::string& text);
    // A drop on the tile; only the live drag of the library's kind acts.
    void DropObject(int tile, const DragItem& item);

    // --- the window's other controls ---
    void NotifyT_MouseEnter() { CatText_Hide(); }
    // Return or Enter ends the rename; the key always goes on to the field.
    bool CatText_KeyDown(const std::string& key);

    // The grid, the current-category label and every tile in line with the
    // library's current category.
    void DISPLAY_CATS();
    // Opens the rename field over the tile of CatToChange (never for 0).
    void CatText_Show();
    // Stores the typed name, if the field is open, and hides it.
    void CatText_Hide();
    // Under 2 bytes: nothing; over 20: the first 20. A name the library
    // refuses keeps the old one.
    void RenameCategory(const std::string& name, long long category);

private:
    static bool isTile(int tile) { return tile >= 0 && tile < kTiles; }
    void paste(long long category);

    CategoryTilesView& view_;
};

using ProgramCategoryTiles = CategoryTiles<ProgramLibraryKind>;

extern template class CategoryTiles<ProgramLibraryKind>;
extern template class CategoryTiles<ComboLibraryKind>;

}  // namespace vx
