#include "app/ui/menu_bar_app.h"

#include <QAction>
#include <QMenuBar>

#include "app/menu_bar_app.h"
#include "app/ui/menu_actions.h"

namespace vx {

std::unique_ptr<QMenuBar> buildMenuBarApp() {
    auto bar = std::make_unique<QMenuBar>(nullptr);
    for (const auto& m : MenuBarApp::menus()) {
        QMenu* menu = bar->addMenu(QString::fromStdString(m.caption));
        menu->setObjectName(QString::fromStdString(m.name));
        for (const auto& item : m.items) {
            QAction* action = menu->addAction(QString::fromStdString(item.caption));
            action->setObjectName(QString::fromStdString(item.name));
            action->setMenuRole(QAction::NoRole);
        }
    }
    installBarActions(bar.get(), nullptr);
    return bar;
}

}  // namespace vx
