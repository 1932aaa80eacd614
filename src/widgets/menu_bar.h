#pragma once
// Menu bars as data: a bar is a fixed table of top menus and their items, each
// with a name, a caption, a shortcut text and a kind. Items are found by name;
// a caption may change while the editor runs, and the change is announced so
// that the bar's window follows it; so is an item shown or hidden by name.
// A family is a run of sibling items that share one name and differ by their
// index, which their handler receives. Handlers are bound by item name
// elsewhere (app/menu_handlers.h).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vx::MenuBar {

enum class Kind {
    Ordinary,
    AppMenu,  // shown in the application's own menu where the platform has one
    Quit,     // the application's Quit command
    Separator,
    Menu,  // a top menu or a submenu: its items follow in `items`
};

struct Item {
    std::string name;
    std::string caption;
    std::string shortcut;  // "Cmd+Shift+A" style; empty: none
    Kind kind = Kind::Ordinary;
    std::vector<Item> items;  // a menu's own items
    int index = -1;           // a family member's number; -1 for any other item
    bool visible = true;      // a hidden item, and a hidden menu's items, cannot be chosen
};

// Builders for the tables: a menu with its items, an item, a separator.
inline Item menu(const char* name, const char* caption, std::vector<Item> items) {
    return {name, caption, "", Kind::Menu, std::move(items)};
}
inline Item item(const char* name, const char* caption, const char* shortcut = "", Kind kind = Kind::Ordinary) {
    return {name, caption, shortcut, kind, {}};
}
inline Item separator(const char* name) { return {name, "-", "", Kind::Separator, {}}; }
inline Item member(const char* name, const char* caption, int index) {
    Item i{name, caption, "", Kind::Ordinary, {}};
    i.index = index;
    return i;
}

// A shortcut text taken apart: modifier words "Cmd", "Shift", "Option" and
// one character (a capital letter, a digit or the apostrophe), joined by "+".
struct Shortcut {
    bool cmd = false;
    bool shift = false;
    bool option = false;
    char key = 0;
    bool operator==(const Shortcut&) const = default;
};
// Nothing for an empty or malformed text.
std::optional<Shortcut> parseShortcut(const std::string& text);

// The notice a caption change raises: index the bar's number in the
// registry, text the item's name.
inline constexpr const char* kCaptionTopic = "menu.caption";
// The notice a visibility change raises: index the bar's number, value 1
// shown or 0 hidden, text the item's name.
inline constexpr const char* kVisibleTopic = "menu.visible";

class Bar {
public:
    Bar(std::string name, std::vector<Item> menus);
    ~Bar();
    Bar(const Bar&) = delete;
    Bar& operator=(const Bar&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<Item>& menus() const { return menus_; }
    // The item or menu of the name anywhere in the bar; null when none has it.
    const Item* find(const std::string& name) const;
    // Every menu and item, depth first in table order.
    std::vector<const Item*> all() const;
    // Sets the caption of the named item and announces it; a name no item
    // has is ignored.
    void setCaption(const std::string& name, const std::string& caption);
    // Shows or hides every item of the name (a whole family) and announces
    // it; a name no item has is ignored.
    void setVisible(const std::string& name, bool visible);
    // The bar's number in the registry.
    int id() const { return id_; }
    // Every caption and visibility back to the table's, without notices
    // (tests start clean).
    void resetCaptions() { menus_ = built_; }

private:
    std::string name_;
    std::vector<Item> menus_;
    std::vector<Item> built_;
    int id_ = -1;
};

// Every bar that exists, in the order they were built.
std::vector<Bar*> registry();
// The registered bar of a number; null for any other.
Bar* barOf(int id);

// The bar kept in slot, built from build on the first call. It is kept only
// once built, so a build that throws leaves the slot empty for the next call.
Bar& shared(std::unique_ptr<Bar>& slot, const std::string& name, const std::function<std::vector<Item>()>& build);

// Doubles every "&" of a caption made from data, so that none marks a mnemonic.
std::string literalCaption(const std::string& text);

}  // namespace vx::MenuBar
