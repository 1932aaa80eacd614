#pragma once
// The 24 category tiles of a librarian window and its rename field, bound to
// a CategoryTiles. The window owns the notice label and the current-category
// label; the panel writes them. The window still calls CatText_Hide itself
// when the pointer enters one of its grids and when it is deactivated, and
// DISPLAY_CATS when its library grid changes category.
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "librarian/category_tiles.h"
#include "librarian/ui/cat_box_class.h"

namespace vx {

template <class Kind>
class CategoryTilesPanel final : public CategoryTilesView {
public:
    static constexpr int kTiles = CategoryTiles<Kind>::kTiles;
    static constexpr int kTileHeight = 20;
    static constexpr int kTileStep = 24;
    static constexpr int kFieldPixels = 11;
    using Tiles = std::array<CatBox_Class*, kTiles>;

    // Makes the field, then tile n at (first.x, first.y + 24 n) in window,
    // answered by a logic of its own over grid. Notice and current may be null.
    CategoryTilesPanel(QWidget& window, LibraryGrid<Kind>& grid, QPoint first, QLabel* notice, QLabel* current);
    // Takes the tiles and the field a window made in its own order and place;
    // they answer once bound to the window's logic.
    CategoryTilesPanel(const Tiles& tiles, QLineEdit* field, QLabel* notice, QLabel* current);
    ~CategoryTilesPanel() override;
    CategoryTilesPanel(const CategoryTilesPanel&) = delete;
    CategoryTilesPanel& operator=(const CategoryTilesPanel&) = delete;

    // The tiles ask logic and tell it what the user does from now on.
    void bind(CategoryTiles<Kind>& logic);
    CategoryTiles<Kind>& logic() { return *logic_; }
    CatBox_Class* CatBox(int tile) const { return tiles_.at(static_cast<std::size_t>(tile)).data(); }
    QLineEdit* CatText() const { return field_; }

    // CategoryTilesView
    void refreshTile(int tile) override;
    void showField(int tile, const std::string& text) override;
    void hideField() override;
    bool fieldVisible() const override;
    std::string fieldText() const override;
    void setNotice(const std::string& text) override;
    void setCurrentLabel(const std::string& text) override;
    std::pair<int, int> screenPoint(int tile, int x, int y) const override;

private:
    class Events;

    void adopt(const Tiles& tiles, QLineEdit* field);

    std::unique_ptr<CategoryTiles<Kind>> own_;
    CategoryTiles<Kind>* logic_ = nullptr;
    // The widgets belong to the window, which may go first.
    std::array<QPointer<CatBox_Class>, kTiles> tiles_{};
    QPointer<QLineEdit> field_;
    QPointer<QLabel> notice_;
    QPointer<QLabel> current_;
    std::unique_ptr<Events> events_;
};

using ProgramCategoryTilesPanel = CategoryTilesPanel<ProgramLibraryKind>;
using ComboCategoryTilesPanel = CategoryTilesPanel<ComboLibraryKind>;

extern template class CategoryTilesPanel<ProgramLibraryKind>;
extern template class CategoryTilesPanel<ComboLibraryKind>;

}  // namespace vx
