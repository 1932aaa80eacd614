/*
 * Puts the phantom menu bar on a main window and toggles its phantom-only items by handing off to
 * renderPhantomBar and PhantomMenus.
 */
#include "phantom/ui/phantom_window_bar.h"

#include <QMainWindow>
#include <QMenuBar>

#include "phantom/phantom_menus.h"
#include "phantom/ui/phantom_menu_bar.h"

namespace vx {

void installPhantomBar(QMainWindow& window, bool combo) {
    // The bar is made visible before renderPhantomBar fills it.
    window.menuBar()->setVisible(true);
    renderPhantomBar(window.menuBar(), &window, combo);
}

void showPhantomItems(bool combo, bool active) { PhantomMenus::ShowView(combo, active); }

}  // namespace vx
