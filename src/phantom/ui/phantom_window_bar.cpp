#include "phantom/ui/phantom_window_bar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <string>

#include "app/menu_handlers.h"
#include "phantom/phantom_commands.h"

namespace vx {

void installPhantomBar(QMainWindow& window, bool combo) {
    // The bar's items arrive with the phantom bars' model; until then an
    // empty bar keeps the window's frame as it will be.
    window.menuBar()->setVisible(true);
    // Every item runs on this window's collection. The groups told apart by
    // an index (banks A to D) arrive with the bar's item families.
    QPointer<QMainWindow> w(&window);
    const auto hide = [w] {
        if (w) w->hide();
    };
    for (const auto& command : PhantomCommands::Commands()) {
        if (command.indexed) continue;
        const std::string name = command.name;
        MenuHandlers::AddWindowHandler(&window, name, [name, combo, hide] {
            return combo ? PhantomCommands::RunCombo(name, 0, hide) : PhantomCommands::RunProgram(name, 0, hide);
        });
    }
}

void showPhantomItems(QMainWindow& window, bool active) {
    for (QAction* a : window.menuBar()->findChildren<QAction*>()) {
        const std::string name = a->objectName().toStdString();
        if (!name.empty()) a->setVisible(PhantomCommands::Visible(name, active));
    }
}

}  // namespace vx
