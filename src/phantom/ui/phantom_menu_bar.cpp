/*
 * Registers a phantom window's menu handlers, whose Close hides the window, then fills its bar
 * with the program or combo bar.
 */
#include "phantom/ui/phantom_menu_bar.h"

#include <QPointer>
#include <QWidget>

#include "editor/ui/menu_bar_view.h"
#include "phantom/phantom_menus.h"

namespace vx {

void renderPhantomBar(QMenuBar* bar, QWidget* window, bool combo) {
    PhantomMenus::AddMenuHandlers(window, combo, [w = QPointer<QWidget>(window)] {
        if (w) w->hide();
    });
    renderMenuBar(bar, PhantomMenus::barOf(combo), window);
}

}  // namespace vx
