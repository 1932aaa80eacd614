#include "app/ui/menu_bar_app.h"

#include <QAction>
#include <QKeySequence>
#include <QMenuBar>

#include "app/ui/menu_actions.h"
#include "editor/ui/menu_bar_view.h"

namespace vx {
namespace {

// "Cmd" is Ctrl (Command on macOS), "Option" is Alt.
QKeySequence shortcutOf(const std::string& text) {
    QString keys = QString::fromStdString(text);
    keys.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"));
    keys.replace(QStringLiteral("Option"), QStringLiteral("Alt"));
    return QKeySequence(keys, QKeySequence::PortableText);
}

}  // namespace

void addMenus(QMenuBar* bar, const std::vector<MenuBarApp::Menu>& menus) {
    for (const auto& m : menus) {
        QMenu* menu = bar->addMenu(QString::fromStdString(m.caption));
        menu->setObjectName(QString::fromStdString(m.name));
        for (const auto& item : m.items) {
            if (item.caption == "-") {
                menu->addSeparator()->setObjectName(QString::fromStdString(item.name));
                continue;
            }
            QAction* action = menu->addAction(QString::fromStdString(item.caption));
            if (!item.shortcut.empty()) action->setShortcut(shortcutOf(item.shortcut));
            action->setObjectName(QString::fromStdString(item.name));
            action->setMenuRole(QAction::NoRole);
        }
    }
}

std::unique_ptr<QMenuBar> buildMenuBarApp() {
    auto bar = std::make_unique<QMenuBar>(nullptr);
    renderMenuBar(bar.get(), MenuBarApp::MenuBarApp(), nullptr);
    return bar;
}

}  // namespace vx
