#pragma once
// The 24 category tiles of a librarian window and its rename field, bound to
// the window's CategoryTiles. The window owns the notice label and the
// current-category label; the panel writes them. The window still calls
// CatText_Hide itself when the pointer enters one of its grids and when it
// is deactivated, and DISPLAY_CATS when its library grid changes category.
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
    static constexpr int kTileHeight = 20;
    static constexpr int kTileStep = 24;
    static constexpr int kFieldPixels = 11;

    // Tile n at (first.x, first.y + 24 n) in window; notice and current may be null.
    CategoryTilesPanel(QWidget& window, LibraryGrid<Kind>& grid, QPoint first, QLabel* notice, QLabel* current);
    ~CategoryTilesPanel() override;
    CategoryTilesPanel(const CategoryTilesPanel&) = delete;
    CategoryTilesPanel& operator=(const CategoryTilesPanel&) = delete;

    CategoryTiles<Kind>& logic() { return logic_; }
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

    CategoryTiles<Kind> logic_;
    // The widgets belong to the window, which may go first.
    std::array<QPointer<CatBox_Class>, CategoryTiles<Kind>::kTiles> tiles_{};
    QPointer<QLineEdit> field_;
    QPointer<QLabel> notice_;
    QPointer<QLabel> current_;
    std::unique_ptr<Events> events_;
};

using ProgramCategoryTilesPanel = CategoryTilesPanel<ProgramLibraryKind>;

extern template class CategoryTilesPanel<ProgramLibraryKind>;
extern template class CategoryTilesPanel<ComboLibraryKind>;

}  // namespace vx
