/*
 * Builds the default menu bar from table on first use through MenuBar::shared, and hands back the
 * same bar after that.
 */
#include "app/menu_bar_app.h"

#include <memory>

namespace vx::MenuBarApp {

std::vector<MenuBar::Item> table() {
    return {MenuBar::menu("EditMenu", "Edit", {MenuBar::item("VoiceMenu", "Voice")})};
}

MenuBar::Bar& MenuBarApp() {
    static std::unique_ptr<MenuBar::Bar> bar;
    return MenuBar::shared(bar, "MenuBarApp", table);
}

}  // namespace vx::MenuBarApp
