#include "phantom/ui/phantom_window_bar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include "phantom/phantom_commands.h"

namespace vx {

void installPhantomBar(QMainWindow& window, bool combo) {
    // The bar's items arrive with the phantom bars' model; until then an
    // empty bar keeps the window's frame as it will be.
    (void)combo;
    window.menuBar()->setVisible(true);
}

void showPhantomItems(QMainWindow& window, bool active) {
    for (QAction* a : window.menuBar()->findChildren<QAction*>()) {
        const std::string name = a->objectName().toStdString();
        if (!name.empty()) a->setVisible(PhantomCommands::Visible(name, active));
    }
}

}  // namespace vx
