/*
 * Connects the 24 category tiles, the rename field and two labels of a librarian window to a
 * CategoryTiles logic, acting as that logic's view. The first constructor makes the field and
 * tiles itself and owns its logic. The second adopts widgets the window made, and they answer only
 * once bind is called. bind fills each tile's handlers with lambdas that pass the tile's index to
 * logic_, and the Events filter passes field keys and notice enters to it. The destructor empties
 * the handlers and removes the filter, so widgets that outlive the panel stop calling into it.
 */
#include "librarian/ui/category_tiles_panel.h"

#include <QEvent>
#include <QKeyEvent>

#include "app/ui/failure_boundary.h"
#include "librarian/ui/qt_draw_surface.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

// Program libraries accept program drags; the combo library accepts combo drags.
template <class Kind>
constexpr DragKind kDragKind = std::is_same_v<Kind, ProgramLibraryKind> ? DragKind::Program : DragKind::Combo;

// The key as the field's key handler reads it: Enter as byte 3, Return as 13.
std::string keyText(const QKeyEvent& event) {
    // Keypad Enter and Return become different bytes, so the logic can tell them apart. Any other
    // key becomes its text as bytes, which may be empty.
    if (event.key() == Qt::Key_Enter) return "\x03";
    if (event.key() == Qt::Key_Return) return "\r";
    return NameBytes::bytes(event.text());
}

}  // namespace

// The field's keys and the pointer entering the notice label.
template <class Kind>
class CategoryTilesPanel<Kind>::Events : public QObject {
public:
    explicit Events(CategoryTilesPanel& panel) : panel_(panel) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        CategoryTiles<Kind>* logic = panel_.logic_;
        // Before bind there is no logic, so every event passes through untouched.
        if (!logic) return false;
        if (watched == panel_.field_ && event->type() == QEvent::KeyPress) {
            const std::string key = keyText(*static_cast<QKeyEvent*>(event));
            // The key always goes on to the field as well.
            atBoundary([&] { logic->CatText_KeyDown(key); });
        } else if (watched == panel_.notice_ && event->type() == QEvent::Enter) {
            atBoundary([&] { logic->NotifyT_MouseEnter(); });
        }
        // Returning false lets the field and the notice handle their events as usual.
        return false;
    }

private:
    CategoryTilesPanel& panel_;
};

template <class Kind>
CategoryTilesPanel<Kind>::CategoryTilesPanel(QWidget& window, LibraryGrid<Kind>& grid, QPoint first, QLabel* notice,
                                             QLabel* current)
    : notice_(notice), current_(current), events_(std::make_unique<Events>(*this)) {
    // The field first: tiles made after it would cover it, so showing it raises it.
    auto* field = new QLineEdit(&window);
    field->setObjectName("CatText");
    Tiles tiles{};
    for (int n = 0; n < kTiles; ++n) {
        auto* tile = new CatBox_Class(n, kDragKind<Kind>, &window);
        tile->setObjectName(QString("CatBox%1").arg(n));
        // Each tile is 20 pixels high on a 24-pixel step, leaving a 4-pixel gap between tiles. For
        // example, tile 3 sits at first.y + 72.
        tile->setGeometry(first.x(), first.y() + kTileStep * n, CatBox_Class::kWidth, kTileHeight);
        tile->show();
        tiles[static_cast<std::size_t>(n)] = tile;
    }
    adopt(tiles, field);
    // The logic is made after adopt because it takes this panel as its view; bind then points the
    // tiles at it.
    own_ = std::make_unique<CategoryTiles<Kind>>(grid, *this);
    bind(*own_);
}

template <class Kind>
CategoryTilesPanel<Kind>::CategoryTilesPanel(const Tiles& tiles, QLineEdit* field, QLabel* notice, QLabel* current)
    : notice_(notice), current_(current), events_(std::make_unique<Events>(*this)) {
    adopt(tiles, field);
}

template <class Kind>
void CategoryTilesPanel<Kind>::adopt(const Tiles& tiles, QLineEdit* field) {
    field_ = field;
    if (field_) {
        field_->setFont(systemFontPixels(kFieldPixels));
        field_->setFrame(true);
        // Opaque, so the tile under it does not show through.
        field_->setStyleSheet("QLineEdit { background-color: black; color: white; border: 1px solid gray; }");
        field_->setAttribute(Qt::WA_MacShowFocusRect, false);
        // The field stays hidden until showField places it over a tile.
        field_->hide();
        field_->installEventFilter(events_.get());
    }
    // Plain text, so a name containing markup characters is shown literally.
    for (QLabel* label : {notice_.data(), current_.data()})
        if (label) label->setTextFormat(Qt::PlainText);
    if (notice_) {
        notice_->setText("-");
        notice_->installEventFilter(events_.get());
    }
    // The raw pointers go into QPointers, which turn null if the window deletes those widgets.
    for (std::size_t n = 0; n < tiles.size(); ++n) tiles_[n] = tiles[n];
}

template <class Kind>
void CategoryTilesPanel<Kind>::bind(CategoryTiles<Kind>& logic) {
    logic_ = &logic;
    for (const auto& tile : tiles_) {
        if (!tile) continue;
        auto& h = tile->handlers;
        // The lambdas read logic_ at call time. MouseEnterCnt and PopUp_Num are left unset, so
        // those tile events do nothing.
        h.GetCaption = [this](CatBox_Class& t) { return logic_->GetCaption(t.index()); };
        h.getNumOfItems = [this](CatBox_Class& t) { return logic_->getNumOfItems(t.index()); };
        h.getBackColor = [this](CatBox_Class&) { return QRgb(logic_->getBackColor()); };
        h.getCurCat = [this](CatBox_Class&) { return logic_->getCurCat(); };
        h.MouseDown_Name = [this](CatBox_Class& t) { logic_->MouseDown_Name(t.index()); };
        h.MouseDown_NUM = [this](CatBox_Class& t) { logic_->MouseDown_NUM(t.index()); };
        h.PopUp_Name = [this](CatBox_Class& t, int x, int y) { logic_->PopUp_Name(t.index(), x, y); };
        h.Notify = [this](CatBox_Class& t, const std::string& text) { logic_->Notify(t.index(), text); };
        h.Drop = [this](CatBox_Class& t, const DragItem& item) { logic_->DropObject(t.index(), item); };
    }
}

template <class Kind>
CategoryTilesPanel<Kind>::~CategoryTilesPanel() {
    // The widgets may outlive the panel inside their window: they stop asking it.
    for (const auto& tile : tiles_)
        if (tile) tile->handlers = {};
    if (field_) field_->removeEventFilter(events_.get());
    if (notice_) notice_->removeEventFilter(events_.get());
}

template <class Kind>
void CategoryTilesPanel<Kind>::refreshTile(int tile) {
    // An index outside 0-23, or a tile already deleted, is ignored.
    if (tile < 0 || tile >= CategoryTiles<Kind>::kTiles) return;
    if (CatBox_Class* t = tiles_[static_cast<std::size_t>(tile)]) t->refreshMe();
}

template <class Kind>
void CategoryTilesPanel<Kind>::showField(int tile, const std::string& text) {
    if (!field_ || !CatBox(tile)) return;
    const QRect area = CatBox(tile)->geometry();
    field_->setText(NameBytes::shown(text));
    // The field covers only the tile's 170-pixel name area, at the tile's top and height.
    field_->setGeometry(area.left(), area.top(), CatBox_Class::kNameWidth, area.height());
    // Selecting all lets typing replace the old name. Raising the field puts it above the tiles
    // made after it, and focus sends the keys through Events.
    field_->selectAll();
    field_->show();
    field_->raise();
    field_->setFocus();
}

template <class Kind>
void CategoryTilesPanel<Kind>::hideField() {
    if (field_) field_->hide();
}

template <class Kind>
bool CategoryTilesPanel<Kind>::fieldVisible() const {
    // isHidden is used, not isVisible, so a shown field counts even while its window is hidden.
    return field_ && !field_->isHidden();
}

template <class Kind>
std::string CategoryTilesPanel<Kind>::fieldText() const {
    return field_ ? NameBytes::bytes(field_->text()) : std::string();
}

template <class Kind>
void CategoryTilesPanel<Kind>::setNotice(const std::string& text) {
    if (notice_) notice_->setText(NameBytes::shown(text));
}

template <class Kind>
void CategoryTilesPanel<Kind>::setCurrentLabel(const std::string& text) {
    if (current_) current_->setText(NameBytes::shown(text));
}

template <class Kind>
std::pair<int, int> CategoryTilesPanel<Kind>::screenPoint(int tile, int x, int y) const {
    const CatBox_Class* t = CatBox(tile);
    // The tile-local point is mapped to global screen coordinates. If the tile is gone, the point
    // is returned unchanged.
    const QPoint at = t ? t->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
    return {at.x(), at.y()};
}

// These instantiations match the extern template declarations in the header.
template class CategoryTilesPanel<ProgramLibraryKind>;
template class CategoryTilesPanel<ComboLibraryKind>;

}  // namespace vx
