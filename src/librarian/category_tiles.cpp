/*
 * Runs a librarian's category tiles for programs or combos. Each tile shows a category label and
 * size from the kind's library in Module_List, and clicks, the pop-up menu, drops and the rename
 * field act on that library through LibGrid and the view. library<Kind>, coordinator<Kind> and
 * kDragKind<Kind> pick the program or combo objects at compile time. Changes end in DISPLAY_CATS,
 * which re-reads the current category and refreshes every tile. Renames run from CatText_Show to
 * CatText_Hide, with CatToChange holding the tile being renamed in between.
 */
#include "librarian/category_tiles.h"

#include <type_traits>

#include "librarian/drag_coordinators.h"
#include "librarian/module_list.h"
#include "librarian/pop_menus.h"

namespace vx {
namespace {

template <class Kind>
auto& library() {
    if constexpr (std::is_same_v<Kind, ProgramLibraryKind>)
        return Module_List::P_LIB;
    else
        return Module_List::C_LIB;
}

template <class Kind>
auto* coordinator() {
    if constexpr (std::is_same_v<Kind, ProgramLibraryKind>)
        return New_LIBW_Module::DRAG_P.get();
    else
        return New_LIBW_Module::DRAG_C.get();
}

template <class Kind>
constexpr DragKind kDragKind = std::is_same_v<Kind, ProgramLibraryKind> ? DragKind::Program : DragKind::Combo;

template <class Kind>
const std::string& label(long long category) {
    // No range check here. Each caller checks isTile or the category range before asking.
    return library<Kind>().Cat_Label[static_cast<std::size_t>(category)];
}

}  // namespace

template <class Kind>
std::string CategoryTiles<Kind>::GetCaption(int tile) const {
    return isTile(tile) ? label<Kind>(tile) : std::string();
}

template <class Kind>
std::string CategoryTiles<Kind>::getNumOfItems(int tile) const {
    return isTile(tile) ? LibGrid.fun_getCatSizeString(tile) : std::string();
}

template <class Kind>
long long CategoryTiles<Kind>::getCurCat() const {
    return library<Kind>().Current_Cat;
}

template <class Kind>
void CategoryTiles<Kind>::MouseDown_Name(int tile) {
    if (!LibGrid.Enabled || !isTile(tile)) return;
    // Clicking another tile while a rename field is open commits that rename first. Clicking the
    // same tile leaves the field open.
    if (view_.fieldVisible() && CatToChange != tile) CatText_Hide();
    LibGrid.Select_CurCat(tile);
}

template <class Kind>
void CategoryTiles<Kind>::MouseDown_NUM(int tile) {
    if (!LibGrid.Enabled || !isTile(tile)) return;
    CatText_Hide();
    // The number area only marks the tile as LibGrid's move target, after committing any open
    // rename.
    LibGrid.Cur_MoveTo = tile;
}

template <class Kind>
std::vector<std::string> CategoryTiles<Kind>::popUpTexts(int tile) const {
    // One text per menu position. An empty text means the command is not offered, and PopUp_Name
    // ignores a choice landing on it.
    std::vector<std::string> texts(kMenuPositions);
    if (!isTile(tile)) return texts;
    const auto& lib = library<Kind>();
    const std::string& name = label<Kind>(tile);
    const std::string builtIn = lib.Default_Category(tile);
    // Paste is offered only when something has been copied, that is when COPY_COUNT is above 0.
    if (lib.COPY_COUNT > 0) texts[kPaste] = "Paste: " + lib.Copy_RangeString(true);
    if (lib.getCatSize(tile) > 0) texts[kClear] = "Clear " + name + " Category";
    texts[kRename] = "Rename -" + name + "- Category";
    // Byte for byte: a name differing only in case can be reset.
    if (name != builtIn) texts[kReset] = "Reset Category Name to -" + builtIn + "-";
    return texts;
}

template <class Kind>
void CategoryTiles<Kind>::PopUp_Name(int tile, int x, int y) {
    if (!isTile(tile)) return;
    const auto texts = popUpTexts(tile);
    const auto [sx, sy] = view_.screenPoint(tile, x, y);
    const int chosen = Program_Module::PopMenu(texts, sx, sy);
    // An empty position has no entry behind it.
    if (chosen < 0 || texts[static_cast<std::size_t>(chosen)].empty()) return;
    auto& lib = library<Kind>();
    switch (chosen) {
        case kPaste:
            paste(tile);
            break;
        case kClear:
            lib.ClearCat(tile);
            DISPLAY_CATS();
            break;
        case kRename:
            CatToChange = tile;
            CatText_Show();
            break;
        case kReset:
            RenameCategory(lib.Default_Category(tile), tile);
            break;
        default:
            break;
    }
}

template <class Kind>
void CategoryTiles<Kind>::paste(long long category) {
    auto& lib = library<Kind>();
    // The library files copies; the buffer's records keep their blocks, and
    // the whole loop runs before anything is shown, so no click sees half of it.
    for (const auto& record : lib.entries()) {
        // Entries without a data block are skipped rather than filed.
        if (!record.Data) continue;
        Bytes copy = *record.Data;
        lib.AddItem(copy, category);
    }
    // A single pasted record makes the target category current, while several leave the current
    // category where it was.
    if (lib.COPY_COUNT == 1) lib.Current_Cat = category;
    DISPLAY_CATS();
}

template <class Kind>
void CategoryTiles<Kind>::Notify(int tile, const std::string& text) {
    if (!isTile(tile)) return;
    NotifyT = text + label<Kind>(tile);
    view_.setNotice(NotifyT);
}

template <class Kind>
void CategoryTiles<Kind>::DropObject(int tile, const DragItem& item) {
    if (!isTile(tile)) return;
    // Only the live drag of this library's kind; anything else is left alone.
    if (item.kind != kDragKind<Kind> || !DragRegistry::isLive(item.id)) return;
    // A drag from the library's own list moves entries from the current category into the tile's
    // category. Other tags go to the kind's coordinator, if there is one.
    if (item.text == DragTag::kLibrary) {
        LibGrid.fun_MoveFromCurCatToOtherCat(tile);
        return;
    }
    if (auto* drag = coordinator<Kind>()) drag->drop_toLibList(item, tile, item.text);
}

template <class Kind>
bool CategoryTiles<Kind>::CatText_KeyDown(const std::string& key) {
    // Either '\x03' or '\r' ends editing and commits the field. The key is never reported as
    // handled.
    if (!key.empty() && (key[0] == '\x03' || key[0] == '\r')) CatText_Hide();
    return false;
}

template <class Kind>
void CategoryTiles<Kind>::DISPLAY_CATS() {
    const long long current = library<Kind>().Current_Cat;
    LibGrid.fun_DisplayCat(current);
    CurCLab = current >= 0 && current < kLibraryCategories ? label<Kind>(current) : std::string();
    view_.setCurrentLabel(CurCLab);
    // No yield between tiles: every tile shows the same library.
    for (int n = 0; n < kTiles; ++n) view_.refreshTile(n);
}

template <class Kind>
void CategoryTiles<Kind>::CatText_Show() {
    // Only tiles 1 to kTiles-1 open the rename field, so tile 0's label cannot be edited here.
    if (CatToChange < 1 || CatToChange >= kTiles) return;
    view_.showField(static_cast<int>(CatToChange), label<Kind>(CatToChange));
}

template <class Kind>
void CategoryTiles<Kind>::CatText_Hide() {
    // Without an open field this does nothing, so callers such as MouseDown_NUM may call it
    // unconditionally.
    if (!view_.fieldVisible()) return;
    RenameCategory(view_.fieldText(), CatToChange);
    view_.hideField();
}

template <class Kind>
void CategoryTiles<Kind>::RenameCategory(const std::string& name, long long category) {
    // Names shorter than kShortestName are dropped without a rename, and longer ones are cut to
    // kLongestName characters.
    if (name.size() < kShortestName) return;
    // One byte per character, so the cut never splits one.
    const std::string stored = name.substr(0, kLongestName);
    // A label the library refuses leaves the tiles, the bank display and the category display
    // untouched.
    if (!library<Kind>().setLabel(category, stored)) return;
    if (category >= 0 && category < kTiles) view_.refreshTile(static_cast<int>(category));
    // DISPLAY_BANK is an optional hook and runs before the categories are redrawn.
    if (DISPLAY_BANK) DISPLAY_BANK();
    DISPLAY_CATS();
}

// Explicit instantiations for the two library kinds.
template class CategoryTiles<ProgramLibraryKind>;
template class CategoryTiles<ComboLibraryKind>;

}  // namespace vx
