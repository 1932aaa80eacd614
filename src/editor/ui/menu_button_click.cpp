/*
 * Finds the screen point under the menu button's bottom-left corner and passes it, with the
 * button's index, to ToolBarClass::MBar_Click inside atBoundary.
 */
#include "editor/ui/menu_button_click.h"

#include <QWidget>

#include "app/ui/failure_boundary.h"
#include "editor/tool_bar_menus.h"

namespace vx {

void MBar_Click(const QWidget& button, int index) {
    const QPoint at = button.mapToGlobal(QPoint(0, button.height()));
    atBoundary([&] { ToolBarClass::MBar_Click(index, at.x(), at.y()); });
}

}  // namespace vx
