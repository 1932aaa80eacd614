/*
 * Builds the parentless application bar from the MenuBarApp model, passing null as its window.
 */
#include "app/ui/menu_bar_app.h"

#include <QMenuBar>

#include "editor/ui/menu_bar_view.h"

namespace vx {

std::unique_ptr<QMenuBar> buildMenuBarApp() {
    auto bar = std::make_unique<QMenuBar>(nullptr);
    renderMenuBar(bar.get(), MenuBarApp::MenuBarApp(), nullptr);
    return bar;
}

}  // namespace vx
