#include "app/ui/menu_bar_app.h"

#include <QAction>
#include <QMenuBar>

#include "app/ui/menu_actions.h"

namespace vx {

void addMenus(QMenuBar* bar, const std::vector<MenuBarApp::Menu>& menus) {
    for (const auto& m : menus) {
        QMenu* menu = bar->addMenu(QString::fromStdString(m.caption));
        menu->setObjectName(QString::fromStdString(m.name));
        for (const auto& item : m.items) {
            QAction* action = menu->addAction(QString::fromStdString(item.caption));
            action->setObjectName(QString::fromStdString(item.name));
            action->setMenuRole(QAction::NoRole);
        }
    }
}

std::unique_ptr<QMenuBar> buildMenuBarApp() {
    auto bar = std::make_unique<QMenuBar>(nullptr);
    addMenus(bar.get(), MenuBarApp::menus());
    installBarActions(bar.get(), nullptr);
    return bar;
}

}  // namespace vx
